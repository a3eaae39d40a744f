/*
 * Drawing helpers for the screen pictures: colour maths, a seeded xorshift generator and tiling
 * value noise, path builders, gradient fills, framed strokes, text layout, per-pixel editing,
 * procedural scenery and BMP saving. chamferRect and roundedRect only add to the current path.
 * fillVertical and fillRadial fill that path but keep it, so a caller can stroke the same outline
 * and must then stroke or clear it before starting the next shape. goldStroke, glowStroke and the
 * text drawers consume or replace the path, and they save and restore the cairo state so sources,
 * widths and clips do not leak back to the caller. Random scenery depends only on its seed.
 */
#include "pictures_screens_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assets::screens {

namespace {
constexpr double kPi = 3.14159265358979323846;
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// Linear blend: t 0 gives a, t 1 gives b; t is not clamped, whereas scaled clamps each channel, so
// 0.8 scaled by 1.5 gives 1.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scaled(Rgb c, double k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k)}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Xorshift with shifts 13, 17 and 5: each call scrambles the 32-bit state in place and returns it,
// so one seed always gives the same sequence.
uint32_t Rng::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// The top 24 bits divided by 2^24 give a value in [0, 1) that never reaches 1.
double Rng::unit() { return (next() >> 8) / 16777216.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * unit(); }
// n of zero or less returns 0 without advancing the state; otherwise the remainder gives 0 to n-1.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

namespace {
double lattice(int ix, int iy, uint32_t seed) {
  // Hashes a lattice point and seed; the low 24 bits divided by 16777215 give a value from 0 to 1
  // inclusive.
  uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777215.0;
}
// Smoothstep: 0 at 0 and 1 at 1 with zero slope at both ends, so interpolated noise shows no
// creases at cell borders.
double smooth(double t) { return t * t * (3 - 2 * t); }
// A remainder that stays non-negative: wrap(-1, 8) is 7.
int wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

double periodicNoise(double x, double y, int cell, int period, uint32_t seed) {
  // Corner indices wrap modulo n = period / cell (at least 1), so the noise repeats every n cells:
  // cell 32 and period 256 give n 8 and a 256-px tile. When period is not a multiple of cell, the
  // repeat is n*cell instead.
  const int n = std::max(1, period / cell);
  const double fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = smooth(fx - ix), ty = smooth(fy - iy);
  const double a = lattice(wrap(ix, n), wrap(iy, n), seed), b = lattice(wrap(ix + 1, n), wrap(iy, n), seed);
  const double c = lattice(wrap(ix, n), wrap(iy + 1, n), seed), d = lattice(wrap(ix + 1, n), wrap(iy + 1, n), seed);
  // Bilinear blend of the four hashed corners with smoothstep weights, first along x and then
  // along y.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int period, uint32_t seed, int octaves, int firstCell) {
  // Each octave halves the cell size and the amplitude and uses its own seed offset; dividing by
  // the total weight keeps the result in 0 to 1. firstCell 64 with four octaves uses cells 64, 32,
  // 16 and 8 with weights 1, 0.5, 0.25 and 0.125, and the loop stops early once the cell falls
  // below 1.
  double sum = 0, weight = 0, amp = 1;
  int cell = firstCell;
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    sum += amp * periodicNoise(x, y, cell, period, seed + static_cast<uint32_t>(o) * 101u);
    weight += amp;
    amp *= 0.5;
    cell /= 2;
  }
  return sum / weight;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side so opposite corners meet rather than overlap;
  // the corners are traced clockwise from the upper right.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void chamferRect(cairo_t* cr, double x, double y, double w, double h, double c) {
  // The same cap applies to the cut, so a cut of half the height turns the short sides into
  // points.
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

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  // The gradient runs only along y, from y0 to y1, so x does not matter; fill_preserve keeps the
  // path for a following stroke, and the caller must clear it afterwards.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alphaIn, double alphaOut) {
  // The gradient runs from the centre out to radius r; alphaIn and alphaOut let a blob fade to
  // nothing at its edge; the path is kept as in fillVertical.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alphaIn);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alphaOut);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void steelPlate(cairo_t* cr, double x, double y, double w, double h, double chamfer, uint32_t seed, Rgb tint) {
  cairo_save(cr);
  chamferRect(cr, x, y, w, h, chamfer);
  // Base: light from the upper left, so the plate darkens downwards.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h);
  // hi and lo are the tint pulled 55% toward light steel and 60% toward dark steel.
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
  // One and a half streaks per row of height, so a 40-high plate gets 60; each y is floored and
  // offset half a pixel so the 1-px line covers a single row, and starts up to 20% left of the
  // plate are trimmed by the clip.
  const int streaks = static_cast<int>(h * 1.5);
  for (int i = 0; i < streaks; ++i) {
    const double sy = y + rng.unit() * h, sx = x + rng.range(-0.2, 0.8) * w, len = rng.range(0.2, 0.9) * w;
    setColor(cr, rng.unit() < 0.5 ? kWhite : kNavyDeep, rng.range(0.03, 0.09));
    cairo_move_to(cr, sx, std::floor(sy) + 0.5);
    cairo_line_to(cr, sx + len, std::floor(sy) + 0.5);
    cairo_stroke(cr);
  }
  cairo_reset_clip(cr);
  // Bevel: rim light on the upper left, shadow on the lower right.
  chamferRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, std::max(0.0, chamfer - 0.6));
  // The two stops at 0.5 switch abruptly from faint white to faint black halfway along the
  // diagonal, so the upper left reads as lit and the lower right as shaded.
  cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w, y + h);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.85);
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
  // Consumes the path: a navy stroke 2 wider leaves a 1-px dark border on each side, then the gold
  // gradient goes on at the given width, then a pale centre line at 30% of the width but no
  // thinner than 0.6.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, width + 2);
  cairo_stroke_preserve(cr);
  double x0, y0, x1, y1;
  // The gradient spans the stroke's bounding box, from its upper-left corner to a point 30% across
  // the bottom, so every outline gets the same sheen direction.
  cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1 * 0.3 + x0 * 0.7, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, kGold.r, kGold.g, kGold.b);
  cairo_pattern_add_color_stop_rgb(p, 0.7, kGoldDark.r * 1.4, kGoldDark.g * 1.4, kGoldDark.b * 1.4);
  cairo_pattern_add_color_stop_rgb(p, 1, kGold.r, kGold.g, kGold.b);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, kGoldLight, 0.55);
  cairo_set_line_width(cr, std::max(0.6, width * 0.3));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void glassWell(cairo_t* cr, double x, double y, double w, double h, double chamfer) {
  // Dark fill lightening downward with a deep navy edge, a fading pale-blue sheen over the top 40%
  // and a steel highlight along the bottom rim.
  cairo_save(cr);
  chamferRect(cr, x, y, w, h, chamfer);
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

void glowStroke(cairo_t* cr, Rgb color, double width, double alpha) {
  // Four translucent passes from widest to narrowest, each at 18% of alpha, build the halo; the
  // core then goes on at full alpha in the colour mixed 60% toward white. With width 1 the halo
  // widths are 5.4, 4.3, 3.2 and 2.1; round caps and joins keep the halo free of corners, and the
  // path is consumed.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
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

void rivet(cairo_t* cr, double x, double y, double r) {
  // A steel disc lit from the upper left, its gradient centre offset by 35% of the radius, with a
  // thin navy edge.
  cairo_save(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  fillRadial(cr, x - r * 0.35, y - r * 0.35, r * 1.3, kSteelLight, kSteelDark);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {
void selectFont(cairo_t* cr, const TextStyle& s) {
  cairo_select_font_face(cr, s.family, CAIRO_FONT_SLANT_NORMAL, s.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, s.size);
}

// Adds the glyph outlines of `utf8` to the path, one character at a time when
// letter spacing is asked for.
void textPath(cairo_t* cr, const std::string& utf8, double x, double y, double spacing) {
  // With no spacing, the whole string goes out in one call and keeps the font's own spacing.
  if (spacing == 0) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    return;
  }
  double cx = x;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the UTF-8 length (0xf0 and above four bytes, 0xe0 three, 0xc0 two,
    // anything else one), so each multi-byte character is measured and placed whole.
    if (c >= 0xf0) n = 4;
    else if (c >= 0xe0) n = 3;
    else if (c >= 0xc0) n = 2;
    const std::string ch = utf8.substr(i, n);
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    cairo_move_to(cr, cx, y);
    cairo_text_path(cr, ch.c_str());
    // Glyphs advancing 10 and 12 with spacing 2 put the second glyph at x+12 and leave the pen at
    // x+26.
    cx += e.x_advance + spacing;
    i += n;
  }
}
}  // namespace

// Width used for alignment: the font advance of the whole string plus letterSpacing between each
// pair of characters, not after the last. Characters are counted by skipping UTF-8 continuation
// bytes, so "IV" with spacing 6 adds 6 and a single character adds nothing; save and restore keep
// the font change from reaching the caller.
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  cairo_save(cr);
  selectFont(cr, style);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  double w = e.x_advance;
  if (style.letterSpacing != 0) {
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xc0) != 0x80;
    if (chars > 1) w += style.letterSpacing * static_cast<double>(chars - 1);
  }
  cairo_restore(cr);
  return w;
}

void drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& s) {
  cairo_save(cr);
  selectFont(cr, s);
  const double w = textWidth(cr, utf8, s);
  // align moves the start left by that fraction of the width: 0 starts at x, 0.5 centres on x and
  // 1 ends at x.
  const double left = x - w * s.align;
  cairo_new_path(cr);
  textPath(cr, utf8, left, y, s.letterSpacing);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The glow goes first, widest pass first, each step 9% of the size wider than the outline; the
  // outline follows at double width so only its outer half shows once the fill covers the inner
  // half.
  if (s.glowAlpha > 0) {
    for (int i = 4; i >= 1; --i) {
      setColor(cr, s.glow, s.glowAlpha * 0.16);
      cairo_set_line_width(cr, s.outlineWidth + i * s.size * 0.09);
      cairo_stroke_preserve(cr);
    }
  }
  if (s.outlineWidth > 0) {
    setColor(cr, s.outline);
    cairo_set_line_width(cr, s.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  // The fill gradient runs from 0.85 size above the baseline to 0.1 size below it, roughly from
  // cap top to baseline.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - s.size * 0.85, 0, y + s.size * 0.1);
  cairo_pattern_add_color_stop_rgb(p, 0, s.top.r, s.top.g, s.top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, s.bottom.r, s.bottom.g, s.bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void plainText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb color, const char* family,
               bool bold, double align, double alpha) {
  // Single-colour text with no outline, glow or letter spacing; align works as in drawText but
  // uses the font's advance.
  cairo_save(cr);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_move_to(cr, x - e.x_advance * align, y);
  setColor(cr, color, alpha);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}

void forEachPixel(Canvas& canvas, int x0, int y0, int w, int h,
                  const std::function<void(int, int, double&, double&, double&, double&)>& fn) {
  // Edits a rectangle clipped to the canvas. Each 32-bit pixel is read as alpha, red, green and
  // blue with the colour premultiplied, passed to fn unpremultiplied in 0 to 1 (all zero when
  // fully transparent), then clamped, premultiplied again and written back.
  cairo_surface_t* s = canvas.surface();
  // Flushing before reading and marking dirty after writing keep cairo's view of the surface in
  // step with these direct writes.
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = std::max(0, y0); y < std::min(canvas.height(), y0 + h); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = std::max(0, x0); x < std::min(canvas.width(), x0 + w); ++x) {
      const uint32_t p = row[x];
      double a = (p >> 24) / 255.0;
      double r = 0, g = 0, b = 0;
      if (a > 0) {
        // A half-transparent pixel storing red 64 reaches fn as about 0.5 red (64 / 255 / 0.5).
        r = ((p >> 16) & 255) / 255.0 / a;
        g = ((p >> 8) & 255) / 255.0 / a;
        b = (p & 255) / 255.0 / a;
      }
      fn(x, y, r, g, b, a);
      a = clamp01(a);
      // Red 1.2 with alpha 0.5 clamps to 1 and is stored as 128.
      const auto q = [a](double v) { return static_cast<uint32_t>(std::lround(clamp01(v) * a * 255.0)); };
      row[x] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

void addGrain(Canvas& canvas, int x0, int y0, int w, int h, double amount, uint32_t seed) {
  // Adds one offset within ±amount/2 to all three channels, so grain changes brightness but not
  // hue; lattice gives each pixel its offset, so a seed always yields the same grain.
  forEachPixel(canvas, x0, y0, w, h, [&](int x, int y, double& r, double& g, double& b, double& a) {
    // Pixels that are not fully opaque are skipped, so soft edges and transparent areas get no
    // speckles.
    if (a < 0.99) return;
    const double n = (lattice(x, y, seed) - 0.5) * amount;
    r += n;
    g += n;
    b += n;
  });
}

void vignette(cairo_t* cr, double x, double y, double w, double h, double strength) {
  // Deep navy darkening that is clear inside 45% of the half-diagonal and reaches strength at the
  // corners; for 640 by 480 the half-diagonal is 400, so the fade starts 180 from the centre.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  const double cx = x + w / 2, cy = y + h / 2, r = std::hypot(w, h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.45, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, kNavyDeep.r, kNavyDeep.g, kNavyDeep.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, kNavyDeep.r, kNavyDeep.g, kNavyDeep.b, strength);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void spaceSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb deep, Rgb nebula) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The clip keeps the blobs inside the rectangle; the base gradient runs from the deep colour at
  // 60% brightness at the top to full at the bottom.
  fillVertical(cr, y, y + h, scaled(deep, 0.6), deep);
  cairo_new_path(cr);
  Rng rng(seed);
  // Nebula clouds: big soft blobs.
  for (int i = 0; i < 14; ++i) {
    const double cx = x + rng.unit() * w, cy = y + rng.unit() * h, r = rng.range(0.15, 0.45) * std::max(w, h);
    const Rgb c = mix(nebula, i % 3 == 0 ? kCyan : deep, rng.range(0.0, 0.5));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx, cy, r, c, c, rng.range(0.08, 0.22), 0);
    cairo_new_path(cr);
  }
  // Stars.
  const int stars = static_cast<int>(w * h / 900);
  // One star per 900 px², so 640 by 480 gives 341 and 640 by 960 gives 682; the stars draw from
  // the same generator after the blobs, so changing the blob loop moves every star.
  for (int i = 0; i < stars; ++i) {
    const double sx = x + rng.unit() * w, sy = y + rng.unit() * h;
    const double br = rng.unit();
    // Brightness sets the size (above 0.97 radius 1.6, above 0.85 radius 1.0, else 0.6); stars
    // above 0.5 lean cyan and the rest gold, with alpha from 0.4 to 1.
    const double r = br > 0.97 ? 1.6 : (br > 0.85 ? 1.0 : 0.6);
    cairo_arc(cr, sx, sy, r, 0, 2 * kPi);
    setColor(cr, mix(kWhite, br > 0.5 ? kCyan : kGoldLight, 0.3), 0.4 + 0.6 * br);
    cairo_fill(cr);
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
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  // The midpoint at 60% of the height is already 55% horizon colour, so the lower sky warms
  // quickly; nine glowing streaks follow between 10% and 75% of the height.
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
    // Each streak is a unit circle scaled to cw by ch and restored before the fill, so the radial
    // gradient is set in unscaled space with radius cw.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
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
  // Builds one filled silhouette from left to right: it starts 4 below baseY at x0, random
  // segments are appended until x reaches x1, and the path closes back 4 below baseY at x1; the
  // last segment can reach past x1.
  cairo_save(cr);
  Rng rng(seed);
  setColor(cr, color);
  cairo_move_to(cr, x0, baseY + 4);
  double x = x0;
  while (x < x1) {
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
      // The arch is 1.6 times w wide; x advances by aw - w here and by w below, so the next
      // segment starts at the arch's right edge.
      const double aw = w * 1.6;
      cairo_line_to(cr, x, baseY - hgt);
      cairo_line_to(cr, x + aw * 0.2, baseY - hgt);
      cairo_line_to(cr, x + aw * 0.2, baseY - hgt * 0.5);
      cairo_curve_to(cr, x + aw * 0.35, baseY - hgt * 0.85, x + aw * 0.6, baseY - hgt * 0.85, x + aw * 0.7,
                     baseY - hgt * 0.6);
      cairo_line_to(cr, x + aw * 0.72, baseY - hgt * 0.75);
      cairo_line_to(cr, x + aw, baseY - hgt * 0.7);
      cairo_line_to(cr, x + aw, baseY);
      x += aw - w;
    } else if (kind == 2) {  // spire
      cairo_line_to(cr, x, baseY - hgt * 0.6);
      cairo_line_to(cr, x + w * 0.5, baseY - hgt * 1.25);
      cairo_line_to(cr, x + w, baseY - hgt * 0.6);
      cairo_line_to(cr, x + w, baseY);
    } else {  // low rubble
      // Rubble does not come back down to baseY, so the next segment's first line joins from its
      // low top.
      cairo_line_to(cr, x, baseY - hgt * 0.2);
      cairo_line_to(cr, x + w * 0.5, baseY - hgt * 0.3);
      cairo_line_to(cr, x + w, baseY - hgt * 0.15);
    }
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
  // One puff per 18 px of width, at least six, so 360 wide gives 20.
  const int puffs = std::max(6, static_cast<int>(w / 18));
  for (int i = 0; i < puffs; ++i) {
    const double px = x + rng.unit() * w, py = y + h * rng.range(0.3, 0.8), r = h * rng.range(0.35, 0.7);
    cairo_arc(cr, px, py, r, 0, 2 * kPi);
    // Each puff's bright centre sits up and left of its middle, and its outer alpha is 0, so
    // neighbouring puffs blend.
    fillRadial(cr, px - r * 0.3, py - r * 0.4, r * 1.3, light, shade, alpha, alpha * 0.0);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

bool saveScreen(Canvas& canvas, const std::string& gameDir, const std::string& folder, const std::string& file) {
  // Writes to gameDir/folder/file; on failure it prints the full path to stderr and returns false.
  const std::string path = gameDir + "/" + folder + "/" + file;
  if (!canvas.writeBmp(path)) {
    std::fprintf(stderr, "velmora-assets: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assets::screens
