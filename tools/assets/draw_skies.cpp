/*
 * Paints procedural backdrops with Cairo: starfields with nebula blobs, dusk gradients with cloud
 * streaks, a ruined skyline silhouette and puffy cloud banks. Each function seeds its own Rng from
 * `seed` and pulls values in a fixed order, so the same seed and size reproduce the same picture.
 * Each one saves and restores the context, and the two skies also clip to their rectangle.
 */
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace assets::draw {

void spaceSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb deep, Rgb nebula) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // cairo_clip consumes the rectangle, so it is added again for the background fill.
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The background runs from a 60% dimmed `deep` at the top to full `deep` at the bottom.
  // fillVertical keeps the path, so cairo_new_path clears it before the blobs are drawn.
  fillVertical(cr, y, y + h, scaled(deep, 0.6), deep);
  cairo_new_path(cr);
  Rng rng(seed);
  // Nebula clouds: big soft blobs.
  for (int i = 0; i < 14; ++i) {
    // Blob radius is 15–45% of the longer side. Every third blob (i % 3 == 0) is mixed toward cyan
    // and the rest toward `deep`.
    const double cx = x + rng.unit() * w, cy = y + rng.unit() * h, r = rng.range(0.15, 0.45) * std::max(w, h);
    const Rgb c = mix(nebula, i % 3 == 0 ? kCyan : deep, rng.range(0.0, 0.5));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The inner and outer colours are the same; only alpha fades, from 0.08–0.22 at the centre to
    // 0 at the rim, which makes the blobs soft.
    fillRadial(cr, cx, cy, r, c, c, rng.range(0.08, 0.22), 0);
    cairo_new_path(cr);
  }
  // Stars.
  const int stars = static_cast<int>(w * h / 900);
  for (int i = 0; i < stars; ++i) {
    const double sx = x + rng.unit() * w, sy = y + rng.unit() * h;
    const double br = rng.unit();
    // One brightness draw sets the size, tint and alpha together. Above 0.97 the radius is 1.6,
    // above 0.85 it is 1.0, and otherwise 0.6; alpha runs from 0.4 to 1.0.
    const double r = br > 0.97 ? 1.6 : (br > 0.85 ? 1.0 : 0.6);
    cairo_arc(cr, sx, sy, r, 0, 2 * kPi);
    setColor(cr, mix(kWhite, br > 0.5 ? kCyan : kGoldLight, 0.3), 0.4 + 0.6 * br);
    cairo_fill(cr);
    // Only stars brighter than 0.985 get a cross 10 units wide on top.
    if (br > 0.985) {  // a few sparkles
      setColor(cr, kWhite, 0.5);
      cairo_set_line_width(cr, 0.7);
      cairo_move_to(cr, sx - 5, sy);
      cairo_line_to(cr, sx + 5, sy);
      cairo_move_to(cr, sx, sy - 5);
      cairo_line_to(cr, sx, sy + 5);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void duskSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb top, Rgb horizon) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The gradient has three vertical stops: `top`, a 55% mix of the two colours at 60% of the
  // height, and `horizon` at the bottom.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  const Rgb mid = mix(top, horizon, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0.6, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1, horizon.r, horizon.g, horizon.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    const double cy = y + h * rng.range(0.1, 0.75), cx = x + w * rng.unit();
    const double cw = w * rng.range(0.25, 0.6), ch = h * rng.range(0.03, 0.07);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scaled unit circle is an ellipse with half-width cw and half-height ch. The radial
    // gradient is circular with radius cw, so the streak fades mostly along its length.
    cairo_scale(cr, cw, ch);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    const Rgb c = mix(horizon, kGoldLight, rng.range(0.1, 0.5));
    fillRadial(cr, cx, cy, cw, c, c, 0.28, 0.0);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

void ruinSkyline(cairo_t* cr, double x0, double x1, double baseY, double height, uint32_t seed, Rgb color) {
  cairo_save(cr);
  Rng rng(seed);
  setColor(cr, color);
  // The outline starts 4 units below the base, so the closing edge runs under the baseline and the
  // fill has no gap at the bottom.
  cairo_move_to(cr, x0, baseY + 4);
  double x = x0;
  while (x < x1) {
    // Picks one of the four building kinds, 0 to 3.
    const int kind = rng.below(4);
    const double w = rng.range(14, 40);
    const double hgt = height * rng.range(0.25, 1.0);
    if (kind == 0) {  // tower with a broken top
      cairo_line_to(cr, x, baseY - hgt);
      cairo_line_to(cr, x + w * 0.3, baseY - hgt - rng.range(2, 10));
      cairo_line_to(cr, x + w * 0.55, baseY - hgt + rng.range(2, 8));
      cairo_line_to(cr, x + w, baseY - hgt * 0.9);
      cairo_line_to(cr, x + w, baseY);
    } else if (kind == 1) {  // broken arch
      const double aw = w * 1.6;
      cairo_line_to(cr, x, baseY - hgt);
      cairo_line_to(cr, x + aw * 0.2, baseY - hgt);
      cairo_line_to(cr, x + aw * 0.2, baseY - hgt * 0.5);
      cairo_curve_to(cr, x + aw * 0.35, baseY - hgt * 0.85, x + aw * 0.6, baseY - hgt * 0.85, x + aw * 0.7,
                     baseY - hgt * 0.6);
      cairo_line_to(cr, x + aw * 0.72, baseY - hgt * 0.75);
      cairo_line_to(cr, x + aw, baseY - hgt * 0.7);
      cairo_line_to(cr, x + aw, baseY);
      // The arch is 1.6·w wide. Adding aw − w here and w after the branch moves x by aw in total.
      x += aw - w;
    } else if (kind == 2) {  // spire
      cairo_line_to(cr, x, baseY - hgt * 0.6);
      cairo_line_to(cr, x + w * 0.5, baseY - hgt * 1.25);
      cairo_line_to(cr, x + w, baseY - hgt * 0.6);
      cairo_line_to(cr, x + w, baseY);
    } else {  // low rubble
      cairo_line_to(cr, x, baseY - hgt * 0.2);
      cairo_line_to(cr, x + w * 0.5, baseY - hgt * 0.3);
      // Rubble does not drop back to the base; the next segment's first line joins it.
      cairo_line_to(cr, x + w, baseY - hgt * 0.15);
    }
    // The loop stops after the first segment that starts at or past x1. That segment can reach
    // beyond x1, and the closing line then runs back to (x1, baseY + 4).
    x += w;
  }
  cairo_line_to(cr, x1, baseY + 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void cloudBank(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb light, Rgb shade,
               double alpha) {
  cairo_save(cr);
  Rng rng(seed);
  // One puff is drawn per 18 units of width, with at least 6.
  const int puffs = std::max(6, static_cast<int>(w / 18));
  for (int i = 0; i < puffs; ++i) {
    const double px = x + rng.unit() * w, py = y + h * rng.range(0.3, 0.8), r = h * rng.range(0.35, 0.7);
    cairo_arc(cr, px, py, r, 0, 2 * kPi);
    // The gradient centre is shifted up and left by (0.3·r, 0.4·r) with radius 1.3·r, going from
    // `light` to `shade`. The outer alpha is zero, so puff edges fade out.
    fillRadial(cr, px - r * 0.3, py - r * 0.4, r * 1.3, light, shade, alpha, alpha * 0.0);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

}  // namespace assets::draw
