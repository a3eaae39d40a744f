// Shared drawing helpers for the generated pictures: the palette, the shading
// recipe (gradient body lit from the upper left, a deep navy outline, a rim of
// light) and small geometric shapes. Every sprite and screen picture that wants
// the common "painted sci-fi" look draws through these.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assets::draw {

struct Rgb {
  double r, g, b;
};

// Core palette.
inline constexpr Rgb kOutline{0.05, 0.07, 0.19};  // deep navy, never pure black
inline constexpr Rgb kWhite{0.95, 0.97, 1.0};
inline constexpr Rgb kCyan{0.22, 0.86, 1.0};
inline constexpr Rgb kGold{1.0, 0.78, 0.25};
inline constexpr Rgb kCrimson{0.78, 0.12, 0.16};
inline constexpr Rgb kOlive{0.48, 0.52, 0.22};
inline constexpr Rgb kSteel{0.52, 0.58, 0.66};
inline constexpr Rgb kMagenta{1.0, 0.25, 0.85};
inline constexpr Rgb kOrange{1.0, 0.55, 0.12};
inline constexpr Rgb kGreen{0.35, 1.0, 0.35};
inline constexpr Rgb kYellow{1.0, 0.95, 0.3};
inline constexpr Rgb kViolet{0.62, 0.35, 1.0};
inline constexpr Rgb kRed{1.0, 0.22, 0.18};
inline constexpr Rgb kBlue{0.3, 0.5, 1.0};

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // toward white
Rgb darken(Rgb c, double t);   // toward the outline navy

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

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

// Paths (no fill): rounded rectangle, regular polygon, star, ellipse.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A path through `n` points (x, y pairs), closed.
void poly(cairo_t* cr, const double* xy, int n);
// As poly, mirrored about x = cx: the points give the right half from top to
// bottom; the left half is added in reverse, so symmetric hulls need half the numbers.
void mirrorPoly(cairo_t* cr, double cx, const double* xy, int n);

// Thin panel line in a darker tone of `base`.
void panelLine(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double width = 1.0);

// A tiny deterministic random generator for surface detail.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
  double range(double a, double b) { return a + (b - a) * unit(); }
};

}  // namespace assets::draw
