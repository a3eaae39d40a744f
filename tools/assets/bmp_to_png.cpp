/*
 * Converts an uncompressed 24-bit BMP into a PNG by way of a cairo RGB24 image surface. The whole
 * file is read, its header parsed, its size and length checked, each pixel row copied into cairo's
 * layout, and the surface written out. Every failure prints the path and a reason to stderr and
 * returns false.
 */
#include "bmp_to_png.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/bmp_file.h"

namespace assets {

namespace {

bool fail(const std::string& path, const char* why) {
  std::fprintf(stderr, "velmora-assets: %s: %s\n", path.c_str(), why);
  return false;
}

}  // namespace

bool convertBmpToPng(const std::string& bmpPath, const std::string& pngPath) {
  std::ifstream in(bmpPath, std::ios::binary);
  if (!in) return fail(bmpPath, "cannot read it");
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  base::BmpHeader header;
  if (!base::readBmpHeader(b, header)) return fail(bmpPath, "not a BMP file");
  const uint32_t offset = header.pixelOffset;
  const int32_t width = header.width;
  const int32_t rawHeight = header.height;
  if (header.bitsPerPixel != 24 || header.compression != 0) return fail(bmpPath, "not an uncompressed 24-bit BMP");
  const int32_t height = std::abs(rawHeight);
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return fail(bmpPath, "bad picture size");
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  // Dividing instead of multiplying stride by height keeps this check from overflowing.
  if (offset > b.size() || (b.size() - offset) / stride < static_cast<size_t>(height)) {
    return fail(bmpPath, "the pixels are cut short");
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // cairo requires a flush before its pixel data is written directly, and mark_dirty afterwards.
  cairo_surface_flush(surface);
  uint8_t* pixels = cairo_image_surface_get_data(surface);
  const int pitch = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < height; ++y) {
    // Rows run bottom-up unless the height is negative.
    const size_t row = offset + stride * static_cast<size_t>(rawHeight > 0 ? height - 1 - y : y);
    auto* out = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = &b[row + static_cast<size_t>(x) * 3];
      // BMP stores blue, green, red; cairo's RGB24 wants 0x00RRGGBB in one native 32-bit word.
      out[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok || fail(pngPath, "cannot write it");
}

}  // namespace assets
