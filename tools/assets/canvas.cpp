/*
 * Owns a Cairo ARGB image surface and its drawing context, and turns the picture drawn through
 * them into 24-bit BMP bytes for the game. Callers draw through cr() and then call toBmp or
 * writeBmp. toBmp flushes the surface before reading its memory, so pending Cairo drawing is
 * included. writeBmp and both writeIfChanged overloads end in one write path, which leaves a file
 * alone when it already matches and otherwise writes a temporary file that is then renamed over
 * the target.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/bmp_file.h"

namespace assets {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  // The context is released before the surface it draws on.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<uint8_t> Canvas::toBmp(int alphaCut, double coverageGamma) {
  cairo_surface_flush(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  std::vector<uint8_t> out;
  out.reserve(base::kBmpHeaderSize + base::bmpRowBytes(width_) * static_cast<uint32_t>(height_));
  base::ByteWriter writer(out);
  base::writeBmpHeader(writer, width_, height_, base::kBmpPixelsPerMetre);
  // Coverage a (0..255) to the factor applied to the straight colour, as a table.
  uint8_t lift[256];
  // lift[a] is 255 * (a/255)^gamma, rounded. With gamma 0.5, a = 64 gives lift 128, so a straight
  // colour of 200, stored premultiplied as 50, comes out as 50 * 128 / 64 = 100 instead of 50.
  for (int a = 0; a < 256; ++a) lift[a] = uint8_t(std::lround(255.0 * std::pow(a / 255.0, coverageGamma)));
  // BMP rows run bottom-up, so the last surface row is written first.
  for (int y = height_ - 1; y >= 0; --y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      // Cairo keeps premultiplied colour, which is exactly "composited over black".
      const uint32_t p = row[x];
      uint8_t a = static_cast<uint8_t>(p >> 24);
      uint8_t r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p);
      if (a < alphaCut) {
        r = g = b = 0;
      } else if (coverageGamma != 1.0 && a < 255) {
        // premultiplied -> straight colour, then scaled by the lifted coverage
        r = uint8_t(std::min(255, r * lift[a] / a));
        g = uint8_t(std::min(255, g * lift[a] / a));
        b = uint8_t(std::min(255, b * lift[a] / a));
      }
      // Only pixels kept by alphaCut reach this lift, so pure black stays reserved for cut pixels.
      if (a >= alphaCut && r == 0 && g == 0 && b == 0) {
        r = g = b = 1;
      }
      writer.u8(b);
      writer.u8(g);
      writer.u8(r);
    }
    // Pads each row to bmpRowBytes; width 5 gives 15 pixel bytes plus 1 zero byte.
    writer.zeros(base::bmpRowBytes(width_) - static_cast<uint32_t>(width_) * 3);
  }
  return out;
}

bool Canvas::writeBmp(const std::string& path, int alphaCut, double coverageGamma) {
  return writeIfChanged(path, toBmp(alphaCut, coverageGamma));
}

bool writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Identical bytes leave the existing file untouched.
      if (old == bytes) return true;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Writing to a side file and then renaming it means the target is replaced only after the whole
  // write has succeeded.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "velmora-assets: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "velmora-assets: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

bool writeIfChanged(const std::string& path, const std::string& bytes) {
  return writeIfChanged(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace assets
