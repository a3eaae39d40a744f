#include "draw_shading.h"

#include <cmath>

namespace assets::draw {

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, kOutline, t); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}
void strokeOutline(cairo_t* cr, double outline) {
  if (outline <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}
}  // namespace

// The light always comes from the upper left of the finished picture, whatever
// rotation or flip the caller has set up: the gradient axis is the device
// diagonal taken back into user space, across the given box.
void lightAxis(cairo_t* cr, double x0, double y0, double x1, double y1, double* ax, double* ay, double* bx,
               double* by) {
  double dx = -1, dy = -1;
  cairo_device_to_user_distance(cr, &dx, &dy);
  const double n = std::hypot(dx, dy);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double half = std::fmax(1.0, std::hypot(x1 - x0, y1 - y0) / 2);
  dx = dx / n * half;
  dy = dy / n * half;
  *ax = cx + dx;
  *ay = cy + dy;
  *bx = cx - dx;
  *by = cy - dy;
}

void shadeFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline) {
  double ax, ay, bx, by;
  lightAxis(cr, x0, y0, x1, y1, &ax, &ay, &bx, &by);
  cairo_pattern_t* p = cairo_pattern_create_linear(ax, ay, bx, by);
  addStop(p, 0.0, lighten(base, 0.55));
  addStop(p, 0.35, base);
  addStop(p, 1.0, darken(base, 0.55));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeOutline(cr, outline);
}

void shadeSphere(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline) {
  double dx = -1, dy = -1;
  cairo_device_to_user_distance(cr, &dx, &dy);
  const double n = std::hypot(dx, dy);
  dx = dx / n * r * 0.53;
  dy = dy / n * r * 0.53;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx + dx, cy + dy, r * 0.05, cx, cy, r);
  addStop(p, 0.0, lighten(base, 0.7));
  addStop(p, 0.45, base);
  addStop(p, 1.0, darken(base, 0.6));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeOutline(cr, outline);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  if (r <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStop(p, 0.0, c, alpha);
  addStop(p, 0.5, c, alpha * 0.45);
  addStop(p, 1.0, c, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void neonOrb(cairo_t* cr, double cx, double cy, double r, Rgb c, double core) {
  glow(cr, cx, cy, r, c, 0.9);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.62);
  addStop(p, 0.0, kWhite);
  addStop(p, core, lighten(c, 0.5));
  addStop(p, 0.85, c);
  addStop(p, 1.0, darken(c, 0.2), 0.9);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    const double a = rotation + 2 * M_PI * i / sides;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = rotation + M_PI * i / points;
    const double r = (i % 2) ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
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
  for (int i = n - 1; i >= 0; --i) cairo_line_to(cr, cx - xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

void panelLine(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double width) {
  setColor(cr, darken(base, 0.45), 0.9);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

}  // namespace assets::draw
