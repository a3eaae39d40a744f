// A drawing surface for the data generator: a Cairo ARGB image that is written
// out as the 24-bit BMP the game reads. Pure black (0, 0, 0) is the game's
// transparent colour, so the writer keeps it for see-through pixels only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

class Canvas {
public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() { return cr_; }
  cairo_surface_t* surface() { return surface_; }

  // The picture as 24-bit BMP bytes (base/bmp_file.h: bottom-up rows padded
  // to 4 bytes).
  // Pixels with coverage below `alphaCut` (0..255) become pure black, i.e.
  // transparent in the game; every other pixel is composited over black and,
  // should that give pure black, lifted to (1, 1, 1) so it stays visible.
  //
  // `coverageGamma` below 1 keeps soft edges and glows bright: the colour of a
  // partly covered pixel is its own colour times coverage^gamma instead of
  // times coverage, so a fading glow does not turn into a dark halo once the
  // picture has no alpha left (1.0 is plain compositing over black).
  std::vector<uint8_t> toBmp(int alphaCut = 24, double coverageGamma = 1.0);
  // Writes toBmp() to `path` unless the file already holds those bytes.
  bool writeBmp(const std::string& path, int alphaCut = 24, double coverageGamma = 1.0);

private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Writes `bytes` to `path` unless it already holds exactly those bytes; creates
// missing folders. Returns false (after printing why) when the write fails.
bool writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeIfChanged(const std::string& path, const std::string& bytes);

}  // namespace assets
