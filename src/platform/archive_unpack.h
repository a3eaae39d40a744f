// Packed file data of an archive: a 9-byte header (u32 unpacked size, u32
// packed size including the header, u8 escape byte) and the packed stream.
//
// Stream tokens:
//   byte b != escape           -> b
//   escape, escape             -> escape
//   escape, y                  -> a copy. k = y - 1 when y > escape, else k = y.
//                                 Length L = k >> 3; when k & 4 one byte x
//                                 follows and L |= x << 5. Then a distance
//                                 field of (k & 3) + 1 bytes, little-endian;
//                                 distance = field + 1. L + 4 bytes are copied
//                                 from distance bytes back, front to back (a
//                                 copy may overlap what it produces).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::archive {

constexpr size_t kPackedHeaderSize = 9;
constexpr int kMinCopy = 4;
constexpr int kMaxCopy = 8191 + kMinCopy;
constexpr uint32_t kMaxDistance = 1u << 24;

// The most bytes `packedSize` bytes of packed data (header included) can
// unpack to.
uint64_t maxUnpackedSize(uint64_t packedSize);

// Unpacks `packedSize` unscrambled bytes (header and stream) into `out`, which
// ends up holding exactly `expectedSize` bytes. False, with `out` empty, when
// the data is damaged: the header disagrees with the sizes given, the stream
// ends inside a token, a copy reaches before the start or past the end, or the
// output falls short. Never allocates more than expectedSize bytes.
bool unpack(const uint8_t* packed, size_t packedSize, uint32_t expectedSize, std::vector<uint8_t>& out);

}  // namespace platform::archive
