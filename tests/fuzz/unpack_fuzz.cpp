// The archive's unpacker alone on arbitrary packed streams (the archive
// target rarely gets a valid table around a damaged stream). The size the
// entry claims is the stream header's own, so most inputs get past the first
// check.
#include <cstddef>
#include <cstdint>

#include "platform/archive_unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t claimed = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
  if (claimed > (1u << 20)) return 0;
  std::vector<uint8_t> out;
  platform::archive::unpack(data, size, claimed, out);
  return 0;
}
