// The ranking server's url file on arbitrary bytes: the address read is one
// token, with no blank and no zero byte in it.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/online_ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url = records::urlFromFile(std::vector<uint8_t>(data, data + size));
  if (url.size() > size) std::abort();
  for (unsigned char c : url)
    if (c == 0 || std::isspace(c)) std::abort();
  return 0;
}
