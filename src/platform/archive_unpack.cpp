/*
 * Checks and decodes packed file data. unpack compares the 9-byte header with the caller's sizes
 * and with the maxUnpackedSize bound, and sizes the output once. decode then fills it token by
 * token and refuses any token that would read or write out of range.
 */
#include "platform/archive_unpack.h"

#include "base/bytes.h"
#include "platform/archive_layout.h"

namespace platform::archive {

namespace {

bool decode(const uint8_t* in, size_t inSize, uint8_t escape, uint8_t* out, size_t outSize) {
  size_t i = 0;
  size_t o = 0;
  while (i < inSize) {
    const uint8_t b = in[i++];
    if (b != escape) {
      // Every write checks the remaining room, so the output never grows past outSize.
      if (o == outSize) return false;
      out[o++] = b;
      continue;
    }
    if (i == inSize) return false;
    const uint8_t y = in[i++];
    if (y == escape) {
      if (o == outSize) return false;
      out[o++] = escape;
      continue;
    }
    // Example: with escape 0x10, y 0x21 gives k 0x20, so the length is 4 + 4 = 8, with no extra
    // length byte and a one-byte distance.
    const uint32_t k = y > escape ? y - 1u : y;
    uint32_t length = k >> 3;
    if (k & 4) {
      if (i == inSize) return false;
      length |= uint32_t{in[i++]} << 5;
    }
    length += kMinCopy;
    if ((k & 3) == 3) return false;  // no four-byte distance field exists
    const size_t fieldBytes = (k & 3) + 1;
    if (inSize - i < fieldBytes) return false;
    const uint32_t distance = base::readUint(in + i, fieldBytes);
    i += fieldBytes;
    const uint64_t back = uint64_t{distance} + 1;
    if (back > o || length > outSize - o) return false;
    const uint8_t* from = out + (o - back);
    for (uint32_t n = 0; n < length; ++n) out[o + n] = from[n];  // front to back: overlaps repeat
    o += length;
  }
  return o == outSize;
}

}  // namespace

uint64_t maxUnpackedSize(uint64_t packedSize) {
  // The densest token is a copy of kMaxCopy bytes written in 4 bytes.
  return packedSize <= kPackedHeaderSize ? 0 : (packedSize - kPackedHeaderSize) * (kMaxCopy / 4 + 1);
}

bool unpack(const uint8_t* packed, size_t packedSize, uint32_t expectedSize, std::vector<uint8_t>& out) {
  out.clear();
  if (packedSize < kPackedHeaderSize || base::readU32(packed) != expectedSize || base::readU32(packed + 4) != packedSize ||
      expectedSize > maxUnpackedSize(packedSize)) {
    return false;
  }
  out.resize(expectedSize);
  // packed[8], the header's last byte, is the escape byte.
  if (!decode(packed + kPackedHeaderSize, packedSize - kPackedHeaderSize, packed[8], out.data(), out.size())) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace platform::archive
