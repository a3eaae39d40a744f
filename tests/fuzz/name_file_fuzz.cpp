// The player name file's reader on arbitrary bytes: whatever the file holds,
// the name is at most 8 bytes with no white space or zero byte in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/player_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = records::nameFromFile(std::vector<uint8_t>(data, data + size));
  if (name.size() > static_cast<size_t>(records::kPlayerNameMax)) std::abort();
  for (unsigned char c : name)
    if (c == 0 || c == ' ' || (c >= '\t' && c <= '\r')) std::abort();
  return 0;
}
