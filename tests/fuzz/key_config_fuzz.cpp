// The key configuration reader on arbitrary file bytes.
#include <cstddef>
#include <cstdint>

#include "core/key_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  core::KeyConfig config{};
  core::decodeKeyConfig(std::vector<uint8_t>(data, data + size), config);
  return 0;
}
