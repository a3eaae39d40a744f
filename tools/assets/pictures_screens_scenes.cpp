/*
 * Paints the reusable pieces of the story scenes (an airship, a fighter, a floating citadel, a
 * whole landscape and a caption plate) on top of the shared paint helpers. Each vehicle and
 * building is drawn in its own 100-unit box that is translated and scaled to the caller's position
 * and size, so callers work only in pixels. The landscape stacks sky, stars, moon, clouds,
 * mountains, ruins, fleet and ground from back to front, so each layer covers the ones before it.
 * A SceneMood carries a palette and the seed that fixes every random choice.
 */
#include "pictures_screens_scenes.h"

#include <cmath>

#include "draw.h"
#include "draw_text.h"

namespace assets::screens {

using namespace draw;

// Each mood is a fixed palette plus a flag, a count and the caller's seed, passed through
// unchanged, so the same seed repeats the same scene.
SceneMood duskMood(uint32_t seed) {
  return {rgb(0x141a44), rgb(0xf07a3a), rgb(0x4a2a4a), rgb(0x1a1424), true, 4, seed};
}
SceneMood nightMood(uint32_t seed) {
  return {rgb(0x050a20), rgb(0x2a4a8a), rgb(0x1a2a4a), rgb(0x0a1020), true, 2, seed};
}
SceneMood dawnMood(uint32_t seed) {
  return {rgb(0x3a6ab8), rgb(0xffd890), rgb(0x6a7aa0), rgb(0x2a3a3a), false, 0, seed};
}

void airship(cairo_t* cr, double cx, double cy, double length, int dir, Rgb hull, Rgb glow) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // dir mirrors the ship: with length 200 and dir -1 the scale is (-2, 2), so the point at x=50
  // lands 100 px left of cx. The hull spans -50..50, so length is the full hull length.
  cairo_scale(cr, dir * length / 100.0, length / 100.0);
  // Hull: a long armoured spindle with a bridge tower and fins.
  cairo_move_to(cr, -50, 0);
  cairo_curve_to(cr, -40, -10, 20, -12, 50, -3);
  cairo_line_to(cr, 50, 4);
  cairo_curve_to(cr, 20, 12, -40, 10, -50, 0);
  cairo_close_path(cr);
  cairo_move_to(cr, -5, -9);
  cairo_line_to(cr, 2, -18);
  cairo_line_to(cr, 14, -18);
  cairo_line_to(cr, 18, -9);
  cairo_close_path(cr);
  cairo_move_to(cr, 36, -4);
  cairo_line_to(cr, 48, -16);
  cairo_line_to(cr, 52, -16);
  cairo_line_to(cr, 50, -2);
  cairo_close_path(cr);
  cairo_move_to(cr, 36, 4);
  cairo_line_to(cr, 48, 14);
  cairo_line_to(cr, 52, 14);
  cairo_line_to(cr, 50, 3);
  cairo_close_path(cr);
  // The gradient covers the tower top (-18) to the lower fin (14 reaches past 12), and the kept
  // path lets the following stroke outline all four subpaths at once.
  fillVertical(cr, -18, 12, mix(hull, kWhite, 0.25), scaled(hull, 0.5));
  setColor(cr, kNavyDeep, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Windows and engine glow.
  for (int i = 0; i < 6; ++i) {
    // Six windows at x = -30, -21, ..., 15, filled together in one call.
    cairo_rectangle(cr, -30 + i * 9, -2, 3, 1.6);
  }
  setColor(cr, glow, 0.9);
  cairo_fill(cr);
  cairo_arc(cr, 52, 0, 7, 0, 2 * kPi);
  fillRadial(cr, 52, 0, 7, kWhite, glow, 0.9, 0);
  // cairo_restore does not restore the path, so it is emptied here before leaving.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void fighter(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb accent) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 100.0, size / 100.0);
  // Engine trail first.
  cairo_move_to(cr, -8, 30);
  cairo_line_to(cr, 8, 30);
  cairo_line_to(cr, 0, 120);
  cairo_close_path(cr);
  // The fighter points up (nose at y=-52) and the trail reaches y=120, so at size 100 it is about
  // 172 px tall overall.
  fillVertical(cr, 30, 120, kWhite, kCyan, 0.8);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 34, 12, 0, 2 * kPi);
  fillRadial(cr, 0, 34, 12, kWhite, kCyan, 1, 0);
  cairo_new_path(cr);
  // Wings, then the fuselage.
  cairo_move_to(cr, 0, -20);
  cairo_line_to(cr, 46, 22);
  cairo_line_to(cr, 40, 30);
  cairo_line_to(cr, 10, 20);
  cairo_line_to(cr, -10, 20);
  cairo_line_to(cr, -40, 30);
  cairo_line_to(cr, -46, 22);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(-46, -20, 46, 30);
  const Rgb hi = mix(body, kWhite, 0.5), lo = scaled(body, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, -52);
  cairo_curve_to(cr, 8, -40, 10, 0, 8, 32);
  cairo_line_to(cr, -8, 32);
  cairo_curve_to(cr, -10, 0, -8, -40, 0, -52);
  cairo_close_path(cr);
  fillVertical(cr, -52, 32, mix(body, kWhite, 0.6), scaled(body, 0.6));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Canopy and accent stripes.
  cairo_save(cr);
  cairo_translate(cr, 0, -22);
  cairo_scale(cr, 4, 11);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Restoring after the arc keeps the 4 by 11 ellipse in the path but returns to uniform scale, so
  // the outline stroke below is not stretched.
  cairo_restore(cr);
  fillRadial(cr, -1, -26, 12, kWhite, kCyan);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // side takes -1 and 1, giving two mirrored stripes from (±14, 12) to (±38, 24), stroked
  // together.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 14, 12);
    cairo_line_to(cr, side * 38, 24);
  }
  setColor(cr, accent);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void citadel(cairo_t* cr, double cx, double cy, double size, Rgb stone, Rgb glow) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 100.0, size / 100.0);
  // The inverted rock.
  cairo_move_to(cr, -60, 0);
  cairo_curve_to(cr, -40, 30, -20, 60, 0, 90);
  cairo_curve_to(cr, 20, 60, 40, 30, 60, 0);
  cairo_close_path(cr);
  // The rock hangs below cy, down to 90 units, and the towers rise above it.
  fillVertical(cr, 0, 90, rgb(0x5a4a48), rgb(0x1a1420));
  setColor(cr, kNavyDeep);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Towers.
  const double towers[][3] = {{-45, 25, 10}, {-28, 55, 12}, {-10, 80, 14}, {8, 95, 16}, {26, 60, 12}, {44, 35, 10}};
  for (const auto& t : towers) {
    cairo_rectangle(cr, t[0] - t[2] / 2, -t[1], t[2], t[1]);
    cairo_move_to(cr, t[0] - t[2] / 2 - 2, -t[1]);
    cairo_line_to(cr, t[0], -t[1] - t[2] * 1.6);
    cairo_line_to(cr, t[0] + t[2] / 2 + 2, -t[1]);
    cairo_close_path(cr);
  }
  cairo_rectangle(cr, -55, -18, 110, 18);
  cairo_pattern_t* p = cairo_pattern_create_linear(-60, -120, 60, 0);
  const Rgb hi = mix(stone, kWhite, 0.4), lo = scaled(stone, 0.4);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, kNavyDeep);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Lit windows.
  for (const auto& t : towers) {
    // Windows start 8 units below the top and repeat every 10 units while above -4: a 25-unit
    // tower gets windows at -17 and -7.
    for (double wy = -t[1] + 8; wy < -4; wy += 10) {
      cairo_rectangle(cr, t[0] - 1.5, wy, 3, 4);
    }
  }
  setColor(cr, glow, 0.9);
  cairo_fill(cr);
  // The beacon at (8, -110) sits inside the roof of the tallest tower.
  cairo_arc(cr, 8, -110, 10, 0, 2 * kPi);
  fillRadial(cr, 8, -110, 10, kWhite, glow, 1, 0);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void landscape(cairo_t* cr, double x, double y, double w, double h, const SceneMood& m) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The clip keeps every layer inside the box; the final cairo_restore lifts it again.
  cairo_clip(cr);
  duskSky(cr, x, y, w, h, m.seed, m.skyTop, m.horizon);
  Rng rng(m.seed);
  // Stars in the upper sky.
  for (int i = 0; i < static_cast<int>(w * h / 3000); ++i) {
    cairo_arc(cr, x + rng.unit() * w, y + rng.unit() * h * 0.4, rng.range(0.4, 1.1), 0, 2 * kPi);
    // A bright sky top (blue above 0.4, as in the dawn mood's 0x3a6ab8) cuts star alpha to a
    // fifth.
    setColor(cr, kWhite, rng.range(0.2, 0.7) * (m.skyTop.b > 0.4 ? 0.2 : 1));
    cairo_fill(cr);
  }
  if (m.moon) {
    const double mx = x + w * 0.78, my = y + h * 0.2, mr = h * 0.1;
    // A halo three moon radii wide fading to zero alpha, then the disc lit from its upper left.
    cairo_arc(cr, mx, my, mr * 3, 0, 2 * kPi);
    fillRadial(cr, mx, my, mr * 3, rgb(0xffe8c8), rgb(0xffe8c8), 0.25, 0);
    cairo_new_path(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * kPi);
    fillRadial(cr, mx - mr * 0.3, my - mr * 0.3, mr * 1.3, rgb(0xfff8e8), rgb(0xe0b8a0));
    cairo_new_path(cr);
    // A ring around the moon: the sci-fi sky.
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    // The circle is tilted and flattened to a 2.2 by 0.35 ellipse, stroked after the restore so
    // its line width stays even.
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 2.2, 0.35);
    cairo_arc(cr, 0, 0, mr, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, rgb(0xffe0c0), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cloudBank(cr, x, y + h * 0.45, w, h * 0.12, m.seed + 1, mix(m.horizon, kWhite, 0.4), m.horizon, 0.5);
  // Far mountains.
  cairo_move_to(cr, x, y + h * 0.72);
  // Two sines around 56% of the height; the seed shifts the phase, and stepping up to 20 px past
  // the right edge keeps the ridge from ending short of it.
  for (double px = x; px <= x + w + 20; px += 20) {
    cairo_line_to(cr, px, y + h * (0.56 + 0.08 * std::sin(px * 0.013 + m.seed) + 0.04 * std::sin(px * 0.041)));
  }
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  fillVertical(cr, y + h * 0.5, y + h, mix(m.far, m.horizon, 0.35), m.far);
  cairo_new_path(cr);
  ruinSkyline(cr, x, x + w, y + h * 0.74, h * 0.2, m.seed + 2, mix(m.far, m.near, 0.5));
  // The fleet.
  for (int i = 0; i < m.fleet; ++i) {
    const double len = w * rng.range(0.1, 0.22) * (i == 0 ? 1.6 : 1);
    airship(cr, x + w * rng.range(0.1, 0.9), y + h * rng.range(0.12, 0.4), len, rng.unit() < 0.5 ? -1 : 1,
            mix(m.far, kSteel, 0.5), rgb(0xff7a3a));
  }
  // Near ground with glowing ruins.
  cairo_move_to(cr, x, y + h * 0.86);
  for (double px = x; px <= x + w + 16; px += 16) {
    cairo_line_to(cr, px, y + h * (0.84 + 0.03 * std::sin(px * 0.02 + 1)));
  }
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  fillVertical(cr, y + h * 0.8, y + h, mix(m.near, m.far, 0.3), m.near);
  cairo_new_path(cr);
  // Two ruin clumps frame the left and right thirds, starting 10 px outside the box so the clip
  // cuts them cleanly.
  ruinSkyline(cr, x - 10, x + w * 0.3, y + h * 0.88, h * 0.22, m.seed + 3, m.near);
  ruinSkyline(cr, x + w * 0.75, x + w + 10, y + h * 0.88, h * 0.25, m.seed + 4, m.near);
  cairo_restore(cr);
}

void captionPlate(cairo_t* cr, double x, double y, double w, double h, const std::string& text, double size) {
  chamferRect(cr, x, y, w, h, h * 0.3);
  fillVertical(cr, y, y + h, rgb(0x16244a), rgb(0x070c20));
  cairo_new_path(cr);
  // The outline is laid again because the path was emptied after the fill, and goldStroke draws
  // along the current path.
  chamferRect(cr, x, y, w, h, h * 0.3);
  goldStroke(cr, 1.8);
  TextStyle st;
  st.size = size;
  st.align = 0.5;
  st.outlineWidth = 2;
  st.glowAlpha = 0.4;
  // The baseline sits 0.36 of the text size below the middle to centre the glyphs: h 40, size 20
  // gives y + 27.2.
  drawText(cr, text, x + w / 2, y + h / 2 + size * 0.36, st);
}

}  // namespace assets::screens
