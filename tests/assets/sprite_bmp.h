// A few lines to read the generated 24-bit BMPs in the asset tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora_test {

struct Bmp {
  int width = 0, height = 0, bits = 0;
  std::vector<uint8_t> rgb;  // top-down rows, 3 bytes per pixel (r, g, b)

  bool ink(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return rgb[i] | rgb[i + 1] | rgb[i + 2];
  }
  // Bytes of a w x h rectangle, for comparing frames.
  std::vector<uint8_t> cell(int x, int y, int w, int h) const {
    std::vector<uint8_t> out;
    for (int r = 0; r < h; ++r) {
      const size_t at = (size_t(y + r) * size_t(width) + size_t(x)) * 3;
      out.insert(out.end(), rgb.begin() + long(at), rgb.begin() + long(at + size_t(w) * 3));
    }
    return out;
  }
  bool anyInk(int x, int y, int w, int h) const {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c)
        if (ink(c, r)) return true;
    return false;
  }
};

// Reads the header and, for 24-bit files, the pixels. width stays 0 when the
// file is missing or not a BMP.
inline Bmp readBmp(const std::string& path) {
  Bmp bmp;
  std::ifstream in(path, std::ios::binary);
  if (!in) return bmp;
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
  auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
  bmp.bits = b[28] | b[29] << 8;
  const int w = int(u32(18)), h = int(u32(22));
  const size_t off = u32(10), row = (size_t(w) * 3 + 3) & ~size_t(3);
  if (bmp.bits != 24 || b.size() < off + row * size_t(h)) return bmp;
  bmp.width = w;
  bmp.height = h;
  bmp.rgb.resize(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = b.data() + off + row * size_t(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      uint8_t* d = &bmp.rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      d[0] = src[3 * x + 2];
      d[1] = src[3 * x + 1];
      d[2] = src[3 * x];
    }
  }
  return bmp;
}

inline std::string gameDir() {
  const char* dir = std::getenv("VELMORA_GAME_DIR");
  return dir ? dir : "";
}

}  // namespace velmora_test
