// 24-bit BMP pictures as the project writes them (the generated pictures, the
// game's screenshots, the simulator's snapshots) and reads them back (the
// tools). All integers are little-endian.
//
//   offset size  field
//        0    2  "BM"
//        2    4  file size
//        6    4  0 (reserved)
//       10    4  offset of the pixels (54)
//       14    4  size of the info header (40)
//       18    4  width
//       22    4  height; rows run bottom-up (a reader also takes a negative
//                height, rows top-down)
//       26    2  planes (1)
//       28    2  bits per pixel (24)
//       30    4  compression (0: none)
//       34    4  size of the pixels
//       38    4  horizontal pixels per metre
//       42    4  vertical pixels per metre
//       46    4  colours in the palette (0)
//       50    4  important colours (0)
//       54       the pixels: each row width * 3 bytes (blue, green, red),
//                zero-padded to a multiple of 4
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bytes.h"

namespace base {

constexpr uint32_t kBmpHeaderSize = 54;
constexpr uint32_t kBmpPixelsPerMetre = 2835;  // 72 dots per inch

constexpr uint32_t bmpRowBytes(int width) { return (static_cast<uint32_t>(width) * 3 + 3) & ~3u; }

// The header of a width x height picture stored bottom-up.
inline void writeBmpHeader(ByteWriter& w, int width, int height, uint32_t pixelsPerMetre) {
  const uint32_t imageBytes = bmpRowBytes(width) * static_cast<uint32_t>(height);
  w.bytes("BM", 2);
  w.u32(kBmpHeaderSize + imageBytes);
  w.u32(0);
  w.u32(kBmpHeaderSize);
  w.u32(40);
  w.i32(width);
  w.i32(height);
  w.u16(1);
  w.u16(24);
  w.u32(0);
  w.u32(imageBytes);
  w.u32(pixelsPerMetre);
  w.u32(pixelsPerMetre);
  w.u32(0);
  w.u32(0);
}

// One row of pixels (0x00RRGGBB each) with its padding.
inline void writeBmpRow(ByteWriter& w, const uint32_t* pixels, int width) {
  for (int x = 0; x < width; ++x) w.uint(pixels[x], 3);  // blue, green, red
  w.zeros(bmpRowBytes(width) - static_cast<uint32_t>(width) * 3);
}

struct BmpHeader {
  uint32_t pixelOffset = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
};

// The fields a reader needs. False when the file is shorter than the header
// or does not start with "BM"; the caller checks the rest.
inline bool readBmpHeader(const std::vector<uint8_t>& file, BmpHeader& out) {
  if (file.size() < kBmpHeaderSize) return false;
  ByteReader r(file);
  if (r.u8() != 'B' || r.u8() != 'M') return false;
  r.skip(8);
  out.pixelOffset = r.u32();
  r.skip(4);
  out.width = r.i32();
  out.height = r.i32();
  r.skip(2);
  out.bitsPerPixel = r.u16();
  out.compression = r.u32();
  return true;
}

}  // namespace base
