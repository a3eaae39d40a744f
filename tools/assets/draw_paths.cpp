/*
 * Builds closed Cairo sub-paths for common shapes and leaves filling and stroking to the caller.
 * Each function starts with cairo_new_sub_path, so several shapes can pile up in one path and be
 * painted together.
 */
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace assets::draw {

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is clamped to half the shorter side so opposite corner arcs never overlap. For
  // example, w=20, h=8 and r=6 gives r=4, and the short sides become full semicircles.
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  // The corners run clockwise in Cairo's y-down space, starting at the top right. Each arc begins
  // where the straight edge from the previous one should end, so cairo_arc adds the edges as
  // joining lines.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void chamferRect(cairo_t* cr, double x, double y, double w, double h, double c) {
  // As in roundRect, the cut is limited to half of each side, so the two cuts on a side meet at
  // most in the middle.
  c = std::min({c, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + c);
  cairo_line_to(cr, x + w, y + h - c);
  cairo_line_to(cr, x + w - c, y + h);
  cairo_line_to(cr, x + c, y + h);
  cairo_line_to(cr, x, y + h - c);
  cairo_line_to(cr, x, y + c);
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    // Vertex i lies at angle rotation + 2π·i/sides. The first cairo_line_to on a new sub-path acts
    // as a move.
    const double a = rotation + 2 * kPi * i / sides;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // There are 2·points vertices, each π/points apart. Even i uses the outer radius and odd i the
    // inner one, so the path zigzags between tips and notches.
    const double a = rotation + kPi * i / points;
    const double r = (i % 2) ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A unit circle under this scale becomes the ellipse. The path is not part of the saved state,
  // so it keeps the stretched shape after restore, while later strokes get the normal line width.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void poly(cairo_t* cr, const double* xy, int n) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

void mirrorPoly(cairo_t* cr, double cx, const double* xy, int n) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) cairo_line_to(cr, cx + xy[2 * i], xy[2 * i + 1]);
  // The same points are walked backwards with x negated, so the outline goes down the right half
  // and back up the left. A point with x offset 0 is added twice.
  for (int i = n - 1; i >= 0; --i) cairo_line_to(cr, cx - xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

}  // namespace assets::draw
