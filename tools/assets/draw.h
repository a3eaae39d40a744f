// The drawing library of the picture generator: colours and the palette, path
// shapes, shading (gradient bodies lit from the upper left, glows, the deep
// navy outline), the metal and glass trim of the screens, seeded random
// sources and noise, per-pixel passes and painted skies. Sprites, screens,
// tiles, the icon and the map preview all draw through it; text is in
// draw_text.h. Everything is deterministic: the same calls give the same pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "canvas.h"

namespace assets::draw {

inline constexpr double kPi = 3.14159265358979323846;
inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// ---- Colours -------------------------------------------------------------

struct Rgb {
  double r, g, b;
};
constexpr Rgb rgb(uint32_t hex) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}

// The palette. A name means one colour everywhere. The sprites use the bright,
// saturated colours; the screens frame everything in navy, brushed steel, gold
// trim and cyan glow.
inline constexpr Rgb kOutline{0.05, 0.07, 0.19};  // sprite outlines: deep navy, never pure black
inline constexpr Rgb kNavy = rgb(0x0b1630);        // screen outlines
inline constexpr Rgb kNavyDeep = rgb(0x060b1c);
inline constexpr Rgb kWhite = rgb(0xffffff);
inline constexpr Rgb kCoolWhite{0.95, 0.97, 1.0};  // the sprites' white, a touch of blue
inline constexpr Rgb kSteelLight = rgb(0xc9d2dc);  // brushed steel of the screens
inline constexpr Rgb kSteel = rgb(0x7d8a99);
inline constexpr Rgb kSteelDark = rgb(0x3a4452);
inline constexpr Rgb kHullSteel{0.52, 0.58, 0.66};  // the sprites' bluish hull plating
inline constexpr Rgb kGoldLight = rgb(0xfff0b0);    // gold trim of the screens
inline constexpr Rgb kGold = rgb(0xe2b44c);
inline constexpr Rgb kGoldDark = rgb(0x7a5416);
inline constexpr Rgb kBrightGold{1.0, 0.78, 0.25};  // the sprites' gold, a warmer yellow
inline constexpr Rgb kCyan = rgb(0x46e0ff);          // the screens' glow
inline constexpr Rgb kNeonCyan{0.22, 0.86, 1.0};    // the sprites' cyan, deeper
inline constexpr Rgb kCrimson{0.78, 0.12, 0.16};
inline constexpr Rgb kOlive{0.48, 0.52, 0.22};
inline constexpr Rgb kMagenta{1.0, 0.25, 0.85};
inline constexpr Rgb kOrange{1.0, 0.55, 0.12};
inline constexpr Rgb kGreen{0.35, 1.0, 0.35};
inline constexpr Rgb kYellow{1.0, 0.95, 0.3};
inline constexpr Rgb kViolet{0.62, 0.35, 1.0};
inline constexpr Rgb kRed{1.0, 0.22, 0.18};
inline constexpr Rgb kBlue{0.3, 0.5, 1.0};
// Enemy hulls.
inline constexpr Rgb kDarkHullSteel{0.3, 0.34, 0.42};
inline constexpr Rgb kRust{0.62, 0.36, 0.2};
inline constexpr Rgb kSand{0.72, 0.62, 0.38};
inline constexpr Rgb kTeal{0.2, 0.55, 0.58};
inline constexpr Rgb kPlum{0.45, 0.22, 0.5};
inline constexpr Rgb kStone{0.56, 0.54, 0.5};
inline constexpr Rgb kBone{0.85, 0.8, 0.68};

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // toward white
Rgb darken(Rgb c, double t);   // toward the outline navy
Rgb scaled(Rgb c, double k);   // brightness, clamped to 0..1

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// ---- Paths (no fill) -------------------------------------------------------

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Chamfered rectangle (corners cut at 45 degrees): the frame shape of the UI.
void chamferRect(cairo_t* cr, double x, double y, double w, double h, double c);
void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A path through `n` points (x, y pairs), closed.
void poly(cairo_t* cr, const double* xy, int n);
// As poly, mirrored about x = cx: the points give the right half from top to
// bottom; the left half is added in reverse, so symmetric hulls need half the numbers.
void mirrorPoly(cairo_t* cr, double cx, const double* xy, int n);

// ---- Shading ---------------------------------------------------------------

// Fills the current path with a body gradient of `base` lit from the upper
// left across the box (x0, y0)-(x1, y1), then strokes a navy outline of
// `outline` pixels. The path is consumed.
void shadeFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline = 1.25);
// As shadeFill, but a radial gradient: a sphere lit from the upper left.
void shadeSphere(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline = 1.25);
// A soft round glow (radial gradient from `c` at `alpha` to transparent).
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// A glossy highlight: a small white ellipse fading out.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.8);
// A neon orb: coloured halo, saturated ring and white-hot centre.
void neonOrb(cairo_t* cr, double cx, double cy, double r, Rgb c, double core = 0.45);
// Thin panel line in a darker tone of `base`.
void panelLine(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double width = 1.0);

// Fills the current path with a vertical gradient (top to bottom), keeping it.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Fills the current path with a radial gradient, keeping it.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alphaIn = 1.0,
                double alphaOut = 1.0);
// Soft glow along the current path, which it consumes.
void glowStroke(cairo_t* cr, Rgb color, double width, double alpha);
// Darkens the edges of a region.
void vignette(cairo_t* cr, double x, double y, double w, double h, double strength);

// ---- Screen trim: steel, gold and glass -------------------------------------

// A brushed-steel plate in the given path box: gradient, fine horizontal
// brushing, rim light on the upper left edge, navy outline.
void steelPlate(cairo_t* cr, double x, double y, double w, double h, double chamfer, uint32_t seed,
                Rgb tint = kSteel);
// A gold trim line along the current path (dark under-stroke, gold, light edge).
void goldStroke(cairo_t* cr, double width);
// A dark glass window (inset), for numbers and gauges to sit in.
void glassWell(cairo_t* cr, double x, double y, double w, double h, double chamfer);
// Rivet / bolt head.
void rivet(cairo_t* cr, double x, double y, double r);

// ---- Random sources, noise and pixel passes ---------------------------------

// Two seeded xorshift generators. Rng draws the screens and tiles, DetailRng
// the specks and scatter of the sprites; they seed and scale differently, and
// every picture keeps the one it was drawn with.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) { next(); }
  uint32_t next();
  double unit();                       // 0 .. 1, from the high 24 bits
  double range(double lo, double hi);  // lo .. hi
  int below(int n);                    // 0 .. n-1
};
struct DetailRng {
  uint32_t state;
  explicit DetailRng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t next();
  double unit();  // 0 .. 1, from the low 24 bits
  double range(double a, double b);
};

// Value noise that repeats every `period` pixels on both axes (so tiles built
// from it join seamlessly); fbm() sums octaves of it, result about 0..1.
double periodicNoise(double x, double y, int cell, int period, uint32_t seed);
double fbm(double x, double y, int period, uint32_t seed, int octaves = 4, int firstCell = 32);

// Per-pixel pass over an ARGB canvas region: fn(x, y, r, g, b, a) edits the
// straight (unpremultiplied) colour 0..1 in place.
void forEachPixel(Canvas& canvas, int x0, int y0, int w, int h,
                  const std::function<void(int, int, double&, double&, double&, double&)>& fn);
// Adds fine grain (painted texture) to the opaque pixels of a region.
void addGrain(Canvas& canvas, int x0, int y0, int w, int h, double amount, uint32_t seed);

// ---- Skies and horizons ------------------------------------------------------

// A star field and nebula sky (title, void, splash), painted into a rectangle.
void spaceSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb deep, Rgb nebula);
// A dusk sky gradient with clouds, for landscapes.
void duskSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb top, Rgb horizon);
// Ruined towers and broken arches silhouetted on a horizon line.
void ruinSkyline(cairo_t* cr, double x0, double x1, double baseY, double height, uint32_t seed, Rgb color);
// Drifting cloud bank made of overlapping soft puffs.
void cloudBank(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb light, Rgb shade,
               double alpha);

}  // namespace assets::draw
