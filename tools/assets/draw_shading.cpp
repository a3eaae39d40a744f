/*
 * Colour arithmetic and gradient painting over Cairo paths: shaded fills lit from the device's
 * upper left, glows, highlights and stacked strokes. shadeFill and shadeSphere fill the caller's
 * path and then stroke or discard it. fillVertical and fillRadial fill it but keep it for a
 * following stroke. glow, highlight and vignette add their own shape and fill it. Each pattern is
 * created, set as the source, used and destroyed within the one call.
 */
#include <cmath>

#include "draw.h"

namespace assets::draw {

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
// Darkening moves the colour toward the navy outline colour rather than toward black.
Rgb darken(Rgb c, double t) { return mix(c, kOutline, t); }
// Each channel is multiplied by k and then clamped. For example, r=0.8 with k=1.5 becomes 1.0.
Rgb scaled(Rgb c, double k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k)}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}
void strokeOutline(cairo_t* cr, double outline) {
  // A width of zero or less only clears the path, so after the call the path is gone either way.
  if (outline <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The light always comes from the upper left of the finished picture, whatever
// rotation or flip the caller has set up: the gradient axis is the device
// diagonal taken back into user space, across the given box.
void lightAxis(cairo_t* cr, double x0, double y0, double x1, double y1, double* ax, double* ay, double* bx,
               double* by) {
  // (-1, -1) is one step up and left in device space. Converting it as a distance drops
  // translation and keeps rotation, scale and flip, so the light direction follows the current
  // transform.
  double dx = -1, dy = -1;
  cairo_device_to_user_distance(cr, &dx, &dy);
  const double n = std::hypot(dx, dy);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // The half-length is half the box diagonal, but never below 1. For example, a 6×8 box has a
  // diagonal of 10, so the axis runs 5 units either side of the centre along the light direction.
  const double half = std::fmax(1.0, std::hypot(x1 - x0, y1 - y0) / 2);
  dx = dx / n * half;
  dy = dy / n * half;
  *ax = cx + dx;
  *ay = cy + dy;
  *bx = cx - dx;
  *by = cy - dy;
}
}  // namespace

void shadeFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline) {
  double ax, ay, bx, by;
  lightAxis(cr, x0, y0, x1, y1, &ax, &ay, &bx, &by);
  cairo_pattern_t* p = cairo_pattern_create_linear(ax, ay, bx, by);
  // Offset 0 is the lit end (ax, ay): it takes a 55% lightened colour, reaches the base colour at
  // 35% of the way, and ends 55% darkened at (bx, by).
  addStop(p, 0.0, lighten(base, 0.55));
  addStop(p, 0.35, base);
  addStop(p, 1.0, darken(base, 0.55));
  cairo_set_source(cr, p);
  // cairo_fill_preserve keeps the path so strokeOutline can stroke the same shape. The pattern can
  // be destroyed right after because the context keeps its own reference while it is the source.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeOutline(cr, outline);
}

void shadeSphere(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline) {
  double dx = -1, dy = -1;
  cairo_device_to_user_distance(cr, &dx, &dy);
  const double n = std::hypot(dx, dy);
  // The bright inner circle sits 0.53·r from the centre, toward the device's upper left. Its
  // radius is 0.05·r, and the gradient widens out to the full sphere of radius r at the centre.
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
  // A radius of zero or less draws nothing, and the current path is left as it was.
  if (r <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStop(p, 0.0, c, alpha);
  // The glow is at full alpha at the centre, 45% at half the radius and transparent at the edge.
  addStop(p, 0.5, c, alpha * 0.45);
  addStop(p, 1.0, c, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // The pattern is made inside the scaled space, so its unit radius stretches with the ellipse:
  // white at `alpha` in the middle, fading to transparent at the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void neonOrb(cairo_t* cr, double cx, double cy, double r, Rgb c, double core) {
  // First a halo of radius r at 0.9 alpha, then a core disc of 0.62·r. The core disc goes from
  // white through a lightened colour at offset `core` to the plain colour at 0.85, and ends
  // slightly darkened and translucent.
  glow(cr, cx, cy, r, c, 0.9);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.62);
  addStop(p, 0.0, kCoolWhite);
  addStop(p, core, lighten(c, 0.5));
  addStop(p, 0.85, c);
  addStop(p, 1.0, darken(c, 0.2), 0.9);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void panelLine(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double width) {
  // The line is 45% darkened toward navy and drawn at 0.9 alpha.
  setColor(cr, darken(base, 0.45), 0.9);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  // The gradient axis is vertical only, so x has no effect. The caller's path is kept after the
  // fill.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  addStop(p, 0, top, alpha);
  addStop(p, 1, bottom, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alphaIn, double alphaOut) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStop(p, 0, inner, alphaIn);
  addStop(p, 1, outer, alphaOut);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void glowStroke(cairo_t* cr, Rgb color, double width, double alpha) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Four halo passes go from widest to narrowest: width·5.4 at i=4 down to width·2.1 at i=1, each
  // at 18% alpha. The overlaps build up toward the centre, and the core is then drawn 60% whitened
  // at full width.
  for (int i = 4; i >= 1; --i) {
    setColor(cr, color, alpha * 0.18);
    cairo_set_line_width(cr, width * (1 + i * 1.1));
    cairo_stroke_preserve(cr);
  }
  setColor(cr, mix(color, kWhite, 0.6), alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void vignette(cairo_t* cr, double x, double y, double w, double h, double strength) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // r is half the diagonal, so the gradient reaches the corners. It stays transparent inside
  // 0.45·r and ramps to `strength` alpha at the corners.
  const double cx = x + w / 2, cy = y + h / 2, r = std::hypot(w, h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.45, cx, cy, r);
  addStop(p, 0, kNavyDeep, 0);
  addStop(p, 1, kNavyDeep, strength);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace assets::draw
