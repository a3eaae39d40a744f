/*
 * Draws interface trim with Cairo: brushed steel plates, gold outlines, recessed glass wells and
 * rivets. Each function saves and restores the context and paints in layers, base fill first, then
 * detail, then rim and outline. steelPlate and glassWell build their own shapes with chamferRect;
 * goldStroke strokes whatever path the caller has set.
 */
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace assets::draw {

void steelPlate(cairo_t* cr, double x, double y, double w, double h, double chamfer, uint32_t seed, Rgb tint) {
  cairo_save(cr);
  chamferRect(cr, x, y, w, h, chamfer);
  // Base: light from the upper left, so the plate darkens downwards.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h);
  const Rgb hi = mix(tint, kSteelLight, 0.55), lo = mix(tint, kSteelDark, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, tint.r, tint.g, tint.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // Brushing: faint horizontal streaks.
  cairo_clip(cr);
  Rng rng(seed);
  cairo_set_line_width(cr, 1);
  // There are 1.5 streaks per unit of height. They can start up to 20% of the width left of the
  // plate, and the clip trims what sticks out.
  const int streaks = static_cast<int>(h * 1.5);
  for (int i = 0; i < streaks; ++i) {
    const double sy = y + rng.unit() * h, sx = x + rng.range(-0.2, 0.8) * w, len = rng.range(0.2, 0.9) * w;
    setColor(cr, rng.unit() < 0.5 ? kWhite : kNavyDeep, rng.range(0.03, 0.09));
    // Snapping to floor + 0.5 puts each 1-wide line on a single pixel row when no transform is
    // set.
    cairo_move_to(cr, sx, std::floor(sy) + 0.5);
    cairo_line_to(cr, sx + len, std::floor(sy) + 0.5);
    cairo_stroke(cr);
  }
  cairo_reset_clip(cr);
  // Bevel: rim light on the upper left, shadow on the lower right.
  chamferRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, std::max(0.0, chamfer - 0.6));
  cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w, y + h);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.85);
  // Two stops at 0.5 make a hard switch along the diagonal, from fading white to dark, so the
  // bevel is light on the upper left and shadowed on the lower right.
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 0, 0, 0, 0.05);
  cairo_pattern_add_color_stop_rgba(rim, 1, kNavyDeep.r, kNavyDeep.g, kNavyDeep.b, 0.7);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_new_path(cr);
  chamferRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, chamfer);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void goldStroke(cairo_t* cr, double width) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  setColor(cr, kNavy);
  // A navy stroke 2 units wider than the gold leaves a 1-unit navy edge on each side once the gold
  // goes on top.
  cairo_set_line_width(cr, width + 2);
  cairo_stroke_preserve(cr);
  double x0, y0, x1, y1;
  // The stroke extents are measured at the current width of width + 2 and give the box for the
  // gold gradient.
  cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  // The gradient ends 30% of the way across at the bottom, so the gold bands run mostly from top
  // to bottom.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1 * 0.3 + x0 * 0.7, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, kGold.r, kGold.g, kGold.b);
  // kGoldDark is brightened by a factor of 1.4 for this stop.
  cairo_pattern_add_color_stop_rgb(p, 0.7, kGoldDark.r * 1.4, kGoldDark.g * 1.4, kGoldDark.b * 1.4);
  cairo_pattern_add_color_stop_rgb(p, 1, kGold.r, kGold.g, kGold.b);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, kGoldLight, 0.55);
  // The final thin bright line is 30% of the width, but never below 0.6.
  cairo_set_line_width(cr, std::max(0.6, width * 0.3));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void glassWell(cairo_t* cr, double x, double y, double w, double h, double chamfer) {
  cairo_save(cr);
  chamferRect(cr, x, y, w, h, chamfer);
  // fillVertical keeps the path, so the navy border strokes the same shape.
  fillVertical(cr, y, y + h, rgb(0x050a18), rgb(0x14254a));
  setColor(cr, kNavyDeep);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Glass sheen on the top third.
  chamferRect(cr, x + 2, y + 2, w - 4, h * 0.4, std::max(0.0, chamfer - 1));
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.4);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.85, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.85, 1, 0.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Lower rim catches the light.
  cairo_move_to(cr, x + chamfer, y + h - 0.5);
  cairo_line_to(cr, x + w - chamfer, y + h - 0.5);
  setColor(cr, kSteelLight, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void rivet(cairo_t* cr, double x, double y, double r) {
  cairo_save(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  // The light centre is offset up and left by 0.35·r and the gradient runs out to 1.3·r; the path
  // is kept for the navy ring.
  fillRadial(cr, x - r * 0.35, y - r * 0.35, r * 1.3, kSteelLight, kSteelDark);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace assets::draw
