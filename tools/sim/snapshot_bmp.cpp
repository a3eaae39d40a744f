#include "snapshot_bmp.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace sim {

void writeSnapshot(const std::string& path) {
  const std::vector<uint32_t>& pixels = platform::headless::lastFrame();
  const int w = platform::kScreenWidth;
  const int h = platform::kScreenHeight;
  const uint32_t imageBytes = static_cast<uint32_t>(w * 3 * h);
  std::vector<uint8_t> bmp(54 + imageBytes, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, imageBytes);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels.empty() ? 0 : pixels[static_cast<size_t>((h - 1 - y) * w + x)];
      uint8_t* o = &bmp[54 + static_cast<size_t>((y * w + x) * 3)];
      o[0] = static_cast<uint8_t>(p);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p >> 16);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bmp.data(), 1, bmp.size(), f);
  std::fclose(f);
}

}  // namespace sim
