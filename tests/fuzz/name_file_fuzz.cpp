// The player name file's reader on arbitrary bytes: whatever the file holds,
// the name is 1 to 8 bytes with no blank or control byte in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/player_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = records::nameFromFile(std::vector<uint8_t>(data, data + size));
  if (name.empty() || name.size() > static_cast<size_t>(records::kPlayerNameMax)) std::abort();
  for (unsigned char c : name)
    if (c <= ' ' || c == 0x7F) std::abort();
  return 0;
}
