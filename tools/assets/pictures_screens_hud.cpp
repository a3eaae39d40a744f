// Play panels and HUD: waku_02.bmp (the two play panels and the two panels of
// the loading, results and ranking screens), waku_title.bmp (the menu frame
// strips) and geji_02.bmp (gauge bar, gauge frames, life and bomb icons, enemy
// strength gauge). Wells and sockets sit exactly where the HUD draws its
// numbers and icons.
#include <cmath>
#include <string>

#include "draw.h"
#include "draw_text.h"
#include "pictures_screens_parts.h"

namespace assets::screens {

using namespace draw;

namespace {

void label(cairo_t* cr, const std::string& text, double x, double y, double size = 9, double align = 0) {
  TextStyle st;
  st.family = "DejaVu Sans";
  st.size = size;
  st.outlineWidth = 1.2;
  st.top = kGoldLight;
  st.bottom = kGold;
  st.letterSpacing = 1.2;
  st.align = align;
  drawText(cr, text, x, y, st);
}

// The dark body of a side panel with a gold rim on the field side.
void panelBody(cairo_t* cr, double x, bool fieldOnRight, uint32_t seed) {
  cairo_save(cr);
  cairo_rectangle(cr, x, 0, 120, 480);
  cairo_clip(cr);
  steelPlate(cr, x - 4, -4, 128, 488, 0, seed, rgb(0x2a3448));
  // Deep navy inlay with a faint hexagon pattern.
  chamferRect(cr, x + 4, 4, 112, 472, 10);
  fillVertical(cr, 4, 476, rgb(0x0e1a36), rgb(0x070d20));
  cairo_new_path(cr);
  cairo_save(cr);
  chamferRect(cr, x + 4, 4, 112, 472, 10);
  cairo_clip(cr);
  for (int row = 0; row < 40; ++row) {
    for (int col = 0; col < 8; ++col) {
      const double hx = x + 4 + col * 16 + (row % 2) * 8, hy = 4 + row * 13;
      cairo_new_sub_path(cr);
      for (int k = 0; k < 6; ++k) {
        const double a = kPi / 6 + k * kPi / 3;
        cairo_line_to(cr, hx + std::cos(a) * 7, hy + std::sin(a) * 7);
      }
      cairo_close_path(cr);
    }
  }
  setColor(cr, kCyan, 0.05);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  chamferRect(cr, x + 4, 4, 112, 472, 10);
  goldStroke(cr, 1.6);
  // The rim toward the play field: a gold bar with a cyan glow line.
  const double rx = fieldOnRight ? x + 116 : x + 4;
  cairo_rectangle(cr, rx - 2, 0, 4, 480);
  fillVertical(cr, 0, 480, kGoldLight, kGoldDark);
  cairo_new_path(cr);
  cairo_move_to(cr, fieldOnRight ? x + 112.5 : x + 7.5, 20);
  cairo_line_to(cr, fieldOnRight ? x + 112.5 : x + 7.5, 460);
  glowStroke(cr, kCyan, 0.8, 0.45);
  for (double ry : {2.5, 477.5}) rivet(cr, x + 60, ry, 2);
  cairo_restore(cr);
}

// A glass well with a small caption above it.
void well(cairo_t* cr, double x, double y, double w, double h, const std::string& caption) {
  glassWell(cr, x, y, w, h, 5);
  chamferRect(cr, x - 1.5, y - 1.5, w + 3, h + 3, 6);
  goldStroke(cr, 1.1);
  if (!caption.empty()) label(cr, caption, x + 3, y - 3);
}

// An engraved crest: a winged ring with a star, in gold and steel.
void crest(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  for (int side = -1; side <= 1; side += 2) {  // wings
    for (int f = 0; f < 4; ++f) {
      cairo_move_to(cr, cx + side * s * 0.3, cy - s * 0.1 + f * s * 0.12);
      cairo_curve_to(cr, cx + side * s * 0.7, cy - s * 0.5 + f * s * 0.15, cx + side * s * (1.0 - f * 0.12),
                     cy - s * 0.35 + f * s * 0.2, cx + side * s * (1.05 - f * 0.15), cy - s * 0.1 + f * s * 0.22);
      cairo_line_to(cr, cx + side * s * 0.3, cy + f * s * 0.12);
      cairo_close_path(cr);
    }
  }
  fillVertical(cr, cy - s * 0.5, cy + s * 0.6, kSteelLight, kSteelDark);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, s * 0.32, 0, 2 * kPi);
  fillRadial(cr, cx - s * 0.1, cy - s * 0.1, s * 0.4, kGoldLight, kGoldDark);
  setColor(cr, kNavy);
  cairo_stroke(cr);
  cairo_new_path(cr);
  for (int k = 0; k < 10; ++k) {
    const double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? s * 0.09 : s * 0.22;
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  cairo_close_path(cr);
  fillRadial(cr, cx, cy, s * 0.22, kWhite, kCyan);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void leftPlayPanel(cairo_t* cr) {
  panelBody(cr, 0, true, 101);
  well(cr, 10, 21, 100, 22, "SCORE");
  well(cr, 5, 65, 104, 22, "LEVEL");
  // Medal chain socket around (60, 184).
  label(cr, "CHAIN", 60, 152, 9, 0.5);
  cairo_arc(cr, 60, 184, 24, 0, 2 * kPi);
  fillRadial(cr, 54, 176, 30, kSteelLight, kSteelDark);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_arc(cr, 60, 184, 19, 0, 2 * kPi);
  fillRadial(cr, 60, 184, 19, rgb(0x1a3060), rgb(0x050a1a));
  setColor(cr, kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    rivet(cr, 60 + std::cos(a) * 21.5, 184 + std::sin(a) * 21.5, 1.4);
  }
  // The score-table inset and the system figures.
  glassWell(cr, 5, 226, 106, 118, 6);
  chamferRect(cr, 3.5, 224.5, 109, 121, 7);
  goldStroke(cr, 1);
  label(cr, "RECORD", 8, 221, 8);
  glassWell(cr, 5, 388, 106, 56, 6);
  chamferRect(cr, 3.5, 386.5, 109, 59, 7);
  goldStroke(cr, 1);
  label(cr, "SYSTEM", 8, 383, 8);
  plainText(cr, "USED", 9, 404, 8, kSteelLight, "DejaVu Sans", true);
  plainText(cr, "FREE", 9, 420, 8, kSteelLight, "DejaVu Sans", true);
  plainText(cr, "TOTAL", 9, 436, 8, kSteelLight, "DejaVu Sans", true);
  crest(cr, 60, 462, 20);
}

void rightPlayPanel(cairo_t* cr, double x) {
  panelBody(cr, x, false, 202);
  well(cr, x + 8, 14, 106, 36, "LIFE");
  well(cr, x + 8, 68, 106, 24, "BOMB");
  // Behind the two gauges: a recessed rail.
  for (double gy : {108.0, 148.0}) {
    chamferRect(cr, x + 2, gy - 2, 116, 36, 6);
    fillVertical(cr, gy - 2, gy + 34, rgb(0x18243e), rgb(0x0a1226));
    cairo_new_path(cr);
  }
  // A radar scope with the game's crest.
  const double cx = x + 60, cy = 300;
  cairo_arc(cr, cx, cy, 50, 0, 2 * kPi);
  fillRadial(cr, cx - 16, cy - 16, 70, kSteelLight, kSteelDark);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 43, 0, 2 * kPi);
  fillRadial(cr, cx, cy, 43, rgb(0x0c2a40), rgb(0x030a16));
  cairo_new_path(cr);
  for (int r = 1; r <= 3; ++r) {
    cairo_arc(cr, cx, cy, r * 13, 0, 2 * kPi);
    setColor(cr, kCyan, 0.25);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx - 43, cy);
  cairo_line_to(cr, cx + 43, cy);
  cairo_move_to(cr, cx, cy - 43);
  cairo_line_to(cr, cx, cy + 43);
  setColor(cr, kCyan, 0.25);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, 42, -kPi / 2, -kPi / 4);
  cairo_close_path(cr);
  fillRadial(cr, cx, cy, 42, kCyan, kCyan, 0.05, 0.35);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 46.5, 0, 2 * kPi);
  goldStroke(cr, 1.5);
  crest(cr, x + 60, 420, 30);
  TextStyle st;
  st.family = "DejaVu Serif";
  st.size = 13;
  st.align = 0.5;
  st.outlineWidth = 1.5;
  st.top = kGoldLight;
  st.bottom = kGold;
  st.letterSpacing = 2;
  drawText(cr, "VELMORA", x + 60, 462, st);
}

// The panels of the loading, results and ranking screens: a column of steel
// with gold filigree and a glowing rune line.
void ceremonialPanel(cairo_t* cr, double x, bool fieldOnRight, uint32_t seed) {
  panelBody(cr, x, fieldOnRight, seed);
  const double cx = x + 60;
  for (int i = 0; i < 5; ++i) {
    const double cy = 48 + i * 96;
    cairo_move_to(cr, cx, cy - 30);
    cairo_curve_to(cr, cx + 30, cy - 20, cx + 30, cy + 20, cx, cy + 30);
    cairo_curve_to(cr, cx - 30, cy + 20, cx - 30, cy - 20, cx, cy - 30);
    goldStroke(cr, 1.4);
    cairo_arc(cr, cx, cy, 8, 0, 2 * kPi);
    fillRadial(cr, cx - 2, cy - 2, 10, kWhite, kCyan);
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (i < 4) {
      cairo_move_to(cr, cx, cy + 32);
      cairo_line_to(cr, cx, cy + 64);
      glowStroke(cr, kCyan, 1, 0.6);
    }
  }
}

// Menu frame strip: an opaque pillar on the outer edge and see-through inside,
// with gold filigree reaching into the screen at the corners.
void menuStrip(cairo_t* cr, double x, bool left) {
  const double px = left ? x : x + 120 - 30;
  steelPlate(cr, px, -2, 30, 484, 0, left ? 301 : 302, rgb(0x2a3448));
  cairo_rectangle(cr, left ? px + 27 : px, 0, 3, 480);
  fillVertical(cr, 0, 480, kGoldLight, kGoldDark);
  cairo_new_path(cr);
  const double edge = left ? x + 30 : x + 90, dir = left ? 1 : -1;
  for (double cy : {0.0, 480.0}) {
    const double sy = cy == 0 ? 1 : -1;
    cairo_move_to(cr, edge, cy + sy * 8);
    cairo_curve_to(cr, edge + dir * 50, cy + sy * 8, edge + dir * 70, cy + sy * 30, edge + dir * 84, cy + sy * 4);
    cairo_move_to(cr, edge, cy + sy * 40);
    cairo_curve_to(cr, edge + dir * 30, cy + sy * 40, edge + dir * 40, cy + sy * 24, edge + dir * 56, cy + sy * 20);
    goldStroke(cr, 2);
  }
  for (int i = 0; i < 6; ++i) {
    const double cy = 60 + i * 72;
    cairo_arc(cr, px + 15, cy, 6, 0, 2 * kPi);
    fillRadial(cr, px + 13, cy - 2, 8, kWhite, kCyan);
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, px + 15, 70);
  cairo_line_to(cr, px + 15, 410);
  glowStroke(cr, kCyan, 0.7, 0.35);
}

// Gauge frame: caption on top, a see-through window at (8, 12) of 110 x 16.
void gaugeFrame(cairo_t* cr, double y, const std::string& caption, Rgb accent) {
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  chamferRect(cr, 4, y + 9, 120, 22, 5);
  cairo_rectangle(cr, 8, y + 12, 110, 16);
  fillVertical(cr, y + 9, y + 31, kSteelLight, kSteelDark);
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  chamferRect(cr, 4.5, y + 9.5, 119, 21, 5);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 7.5, y + 11.5, 111, 17);
  setColor(cr, kNavy);
  cairo_stroke(cr);
  // Caption tab.
  chamferRect(cr, 6, y, 56, 11, 3);
  fillVertical(cr, y, y + 11, mix(accent, kWhite, 0.3), scaled(accent, 0.6));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  plainText(cr, caption, 34, y + 9, 8, kNavyDeep, "DejaVu Sans", true, 0.5);
  for (double tx = 30; tx < 118; tx += 22) {  // tick marks on the lower rim
    cairo_move_to(cr, tx, y + 28);
    cairo_line_to(cr, tx, y + 31);
  }
  setColor(cr, kNavy);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void gaugeBar(cairo_t* cr, double y) {
  cairo_rectangle(cr, 0, y, 114, 16);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 114, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.3, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0.7, 0.15, 0.75, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 1.0, 1.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Gloss on the upper half, shade on the lower.
  cairo_rectangle(cr, 0, y + 1, 114, 6);
  setColor(cr, kWhite, 0.35);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, y + 12, 114, 4);
  setColor(cr, kNavy, 0.35);
  cairo_fill(cr);
  for (double x = 6; x < 114; x += 6) {
    cairo_move_to(cr, x + 0.5, y);
    cairo_line_to(cr, x + 0.5, y + 16);
  }
  setColor(cr, kNavy, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Life icon: a heart-shaped gem whose glint sweeps across over the 8 frames.
void lifeIcon(cairo_t* cr, double x, double y, int frame) {
  cairo_save(cr);
  cairo_translate(cr, x + 8, y + 8.5);
  const double pulse = 1 + 0.06 * std::sin(frame * kPi / 4);
  cairo_scale(cr, pulse, pulse);
  cairo_move_to(cr, 0, 6.5);
  cairo_curve_to(cr, -8, 1, -7.5, -6.5, -3.8, -6.5);
  cairo_curve_to(cr, -1.8, -6.5, -0.5, -5, 0, -3.5);
  cairo_curve_to(cr, 0.5, -5, 1.8, -6.5, 3.8, -6.5);
  cairo_curve_to(cr, 7.5, -6.5, 8, 1, 0, 6.5);
  cairo_close_path(cr);
  fillRadial(cr, -2.5, -3, 9, rgb(0xffb8c8), rgb(0xc0102a));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  const double gx = -6 + frame * 1.7;
  cairo_arc(cr, gx, -3 + frame * 0.5, 1.6, 0, 2 * kPi);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Bomb icon: a dark orb with a spinning gold ring and a pulsing core.
void bombIcon(cairo_t* cr, double x, double y, int frame) {
  cairo_save(cr);
  cairo_translate(cr, x + 8, y + 8);
  cairo_arc(cr, 0, 0, 6.5, 0, 2 * kPi);
  fillRadial(cr, -2, -2, 8, rgb(0x8aa0c8), rgb(0x141c34));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double core = 2.2 + 0.8 * std::sin(frame * kPi / 4);
  cairo_arc(cr, 0, 0, core, 0, 2 * kPi);
  fillRadial(cr, 0, 0, core, kWhite, rgb(0xff7a2a));
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_rotate(cr, frame * kPi / 8);
  cairo_scale(cr, 1, 0.35);
  cairo_arc(cr, 0, 0, 7.4, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

bool generateHud(const GeneratorContext& ctx) {
  bool ok = paintSheet(ctx, "waku_02.bmp", [](Canvas& c) {
    cairo_t* cr = c.cr();
    leftPlayPanel(cr);
    rightPlayPanel(cr, 120);
    ceremonialPanel(cr, 240, true, 303);
    ceremonialPanel(cr, 360, false, 304);
  });
  ok = ok && paintSheet(ctx, "waku_title.bmp", [](Canvas& c) {
    menuStrip(c.cr(), 0, true);
    menuStrip(c.cr(), 120, false);
  });
  ok = ok && paintSheet(ctx, "geji_02.bmp", [](Canvas& c) {
    cairo_t* cr = c.cr();
    gaugeBar(cr, 16);
    for (int f = 0; f < 8; ++f) {
      lifeIcon(cr, f * 16, 32, f);
      bombIcon(cr, f * 16, 48, f);
    }
    gaugeFrame(cr, 64, "BOMB", rgb(0xff8a3a));
    gaugeFrame(cr, 96, "GRAZE", kCyan);
    // Enemy strength gauge: a light bar (tinted by the game) and its frame.
    cairo_rectangle(cr, 0, 192, 64, 4);
    fillVertical(cr, 192, 196, kWhite, rgb(0xa0a0a0));
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 196, 68, 8);
    cairo_rectangle(cr, 2, 198, 64, 4);
    fillVertical(cr, 196, 204, kSteelLight, kSteelDark);
    cairo_new_path(cr);
  });
  return ok;
}

}  // namespace assets::screens
