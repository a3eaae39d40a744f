/*
 * Saves the last presented headless frame as a BMP file; when nothing has been presented yet, an
 * all-black picture of screen size is written instead, and the file is built in memory and written
 * in one go.
 */
#include "snapshot_bmp.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/bmp_file.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace sim {

void writeSnapshot(const std::string& path) {
  const std::vector<uint32_t>& pixels = platform::headless::lastFrame();
  const int w = platform::kScreenWidth;
  const int h = platform::kScreenHeight;
  // No frame drawn yet: a black picture.
  const std::vector<uint32_t> black(pixels.empty() ? static_cast<size_t>(w) * h : 0, 0);
  const uint32_t* frame = pixels.empty() ? black.data() : pixels.data();
  std::vector<uint8_t> bmp;
  bmp.reserve(base::kBmpHeaderSize + base::bmpRowBytes(w) * static_cast<uint32_t>(h));
  base::ByteWriter writer(bmp);
  base::writeBmpHeader(writer, w, h, 0);
  // Rows go out from the bottom screen row up, the order a BMP stores them in.
  for (int y = h - 1; y >= 0; --y) base::writeBmpRow(writer, frame + static_cast<size_t>(y) * w, w);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bmp.data(), 1, bmp.size(), f);
  std::fclose(f);
}

}  // namespace sim
