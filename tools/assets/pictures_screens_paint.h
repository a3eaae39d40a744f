// Painting helpers of the screen pictures: colours, gradients, brushed steel and
// gold frames, glowing text, tileable noise and a seeded random source. All of
// it is deterministic: the same calls give the same pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "canvas.h"

namespace assets::screens {

struct Rgb {
  double r, g, b;
};
constexpr Rgb rgb(uint32_t hex) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb scaled(Rgb c, double k);  // brightness, clamped to 0..1

// The house colours: deep navy outlines, brushed steel, gold trim, cyan glow.
inline constexpr Rgb kNavy = rgb(0x0b1630);
inline constexpr Rgb kNavyDeep = rgb(0x060b1c);
inline constexpr Rgb kSteelLight = rgb(0xc9d2dc);
inline constexpr Rgb kSteel = rgb(0x7d8a99);
inline constexpr Rgb kSteelDark = rgb(0x3a4452);
inline constexpr Rgb kGold = rgb(0xe2b44c);
inline constexpr Rgb kGoldLight = rgb(0xfff0b0);
inline constexpr Rgb kGoldDark = rgb(0x7a5416);
inline constexpr Rgb kCyan = rgb(0x46e0ff);
inline constexpr Rgb kWhite = rgb(0xffffff);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A seeded generator (xorshift), so every picture draws the same each time.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) { next(); }
  uint32_t next();
  double unit();                       // 0 .. 1
  double range(double lo, double hi);  // lo .. hi
  int below(int n);                    // 0 .. n-1
};

// Value noise that repeats every `period` pixels on both axes (so tiles built
// from it join seamlessly); fbm() sums octaves of it, result about 0..1.
double periodicNoise(double x, double y, int cell, int period, uint32_t seed);
double fbm(double x, double y, int period, uint32_t seed, int octaves = 4, int firstCell = 32);

// Path helpers.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Chamfered rectangle (corners cut at 45 degrees): the frame shape of the UI.
void chamferRect(cairo_t* cr, double x, double y, double w, double h, double c);

// Fills the current path with a vertical gradient (top to bottom), keeping it.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alphaIn = 1.0,
                double alphaOut = 1.0);

// A brushed-steel plate in the given path box: gradient, fine horizontal
// brushing, rim light on the upper left edge, navy outline.
void steelPlate(cairo_t* cr, double x, double y, double w, double h, double chamfer, uint32_t seed,
                Rgb tint = kSteel);
// A gold trim line along the current path (dark under-stroke, gold, light edge).
void goldStroke(cairo_t* cr, double width);
// A dark glass window (inset), for numbers and gauges to sit in.
void glassWell(cairo_t* cr, double x, double y, double w, double h, double chamfer);
// Soft cyan glow along the current path.
void glowStroke(cairo_t* cr, Rgb color, double width, double alpha);
// Rivet / bolt head.
void rivet(cairo_t* cr, double x, double y, double r);

// Text with the toy API. `family` e.g. "M PLUS 1" (Japanese) or "DejaVu Sans".
// align: 0 left, 0.5 centre, 1 right, relative to x; y is the baseline.
struct TextStyle {
  const char* family = "M PLUS 1";
  double size = 16;
  bool bold = true;
  Rgb top = kWhite, bottom = rgb(0xb8c8e0);  // fill gradient over the glyph height
  Rgb outline = kNavy;
  double outlineWidth = 3;
  double glowAlpha = 0;  // cyan halo behind the text when > 0
  Rgb glow = kCyan;
  double align = 0;
  double letterSpacing = 0;
};
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);
void drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
// Plain text of one colour, no outline.
void plainText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb color,
               const char* family = "M PLUS 1", bool bold = false, double align = 0, double alpha = 1.0);

// Per-pixel pass over an ARGB canvas region: fn(x, y, r, g, b, a) edits the
// straight (unpremultiplied) colour 0..1 in place.
void forEachPixel(Canvas& canvas, int x0, int y0, int w, int h,
                  const std::function<void(int, int, double&, double&, double&, double&)>& fn);

// Adds fine grain (painted texture) to the opaque pixels of a region.
void addGrain(Canvas& canvas, int x0, int y0, int w, int h, double amount, uint32_t seed);

// Darkens the edges of a region.
void vignette(cairo_t* cr, double x, double y, double w, double h, double strength);

// A star field and nebula sky (title, void, splash), painted into a rectangle.
void spaceSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb deep, Rgb nebula);
// A dusk sky gradient with clouds, for landscapes.
void duskSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb top, Rgb horizon);
// Ruined towers and broken arches silhouetted on a horizon line.
void ruinSkyline(cairo_t* cr, double x0, double x1, double baseY, double height, uint32_t seed, Rgb color);
// Drifting cloud bank made of overlapping soft puffs.
void cloudBank(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb light, Rgb shade,
               double alpha);

// Saves `canvas` as a 24-bit BMP under the game folder: folder "data" or
// "up_data02". Returns false after printing the error.
bool saveScreen(Canvas& canvas, const std::string& gameDir, const std::string& folder, const std::string& file);

}  // namespace assets::screens
