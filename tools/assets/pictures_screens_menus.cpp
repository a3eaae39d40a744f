// Front-end pictures: start-up splash, title, logo, menu / results / ranking /
// configuration backgrounds, difficulty strips, character pictures and their
// introduction strips, the manual and the two explanation pages.
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "draw_text.h"
#include "pictures_screens_parts.h"
#include "pictures_screens_scenes.h"

namespace assets::screens {

using namespace draw;

namespace {

// Base heading style: the outline is a twelfth of the size but never thinner than 1.5, so size 24
// gets 2 and size 12 stays at 1.5; the glow is at half strength and the fill colours stay at the
// TextStyle defaults.
TextStyle heading(double size, double align = 0) {
  TextStyle st;
  st.size = size;
  st.align = align;
  st.outlineWidth = std::max(1.5, size / 12);
  st.glowAlpha = 0.5;
  return st;
}
// Same as heading() but with a light-to-dark gold fill and an orange glow; callers adjust family,
// spacing or glow on the returned copy.
TextStyle goldHeading(double size, double align = 0) {
  TextStyle st = heading(size, align);
  st.top = kGoldLight;
  st.bottom = kGold;
  st.glow = rgb(0xffa040);
  return st;
}

// The calm hex-grid background of the menus.
void techBackground(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, uint32_t seed) {
  // The base gradient is filled with its path kept, so the new_path right after is needed before
  // the hexagons are built.
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, top, bottom);
  cairo_new_path(cr);
  // spaceSky saves and restores its own state and clip, so the hexagons drawn next are not clipped
  // by it.
  spaceSky(cr, 0, 0, w, h, seed, bottom, mix(top, kCyan, 0.3));
  // Pointy-top hexagons of radius 14 sit on a 26 by 22 lattice, with odd rows shifted half a
  // column; the +2 in each count lets the grid overrun the edges, so 640 by 480 gives 26 columns
  // by 23 rows.
  for (int row = 0; row < static_cast<int>(h / 22) + 2; ++row) {
    for (int col = 0; col < static_cast<int>(w / 26) + 2; ++col) {
      const double hx = col * 26 + (row % 2) * 13, hy = row * 22;
      // Each hexagon is its own sub-path, so the whole grid goes out in one faint stroke at the
      // end.
      cairo_new_sub_path(cr);
      for (int k = 0; k < 6; ++k) {
        const double a = kPi / 6 + k * kPi / 3;
        cairo_line_to(cr, hx + std::cos(a) * 14, hy + std::sin(a) * 14);
      }
      cairo_close_path(cr);
    }
  }
  setColor(cr, kCyan, 0.06);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A wide emblem: ring, star and wings, used as a watermark.
void emblem(cairo_t* cr, double cx, double cy, double r, double alpha) {
  // A gold ring, a thinner cyan ring at 82% of the radius, then a ten-point star whose points
  // alternate between 72% and 30% of the radius, starting straight up; every line width scales
  // with r so the emblem looks the same at any size.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, kGold, alpha);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * kPi);
  setColor(cr, kCyan, alpha * 0.8);
  cairo_set_line_width(cr, r * 0.015);
  cairo_stroke(cr);
  for (int k = 0; k < 10; ++k) {
    const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.3 : r * 0.72;
    // After the stroke there is no current point, so the first line_to starts the star as a
    // move_to would.
    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  setColor(cr, kGold, alpha * 0.7);
  cairo_set_line_width(cr, r * 0.02);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Splash.

void splashBack(cairo_t* cr) {
  // Radial navy glow centred slightly above the middle of the 320 by 240 sheet, then 1-px
  // scanlines on every other row, each offset half a pixel so it covers one pixel row instead of
  // blurring across two.
  cairo_rectangle(cr, 0, 0, 320, 240);
  fillRadial(cr, 160, 110, 220, rgb(0x1a2a5a), rgb(0x04060e));
  cairo_new_path(cr);
  for (double y = 0; y < 240; y += 2) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, 320, y + 0.5);
  }
  setColor(cr, kNavyDeep, 0.25);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  emblem(cr, 160, 110, 90, 0.12);
}

void splashEmblem(cairo_t* cr) {
  // A crest and the studio name; the rest stays see-through.
  emblem(cr, 30, 32, 24, 1.0);
  // The crest fills a 48-px circle at the left, so the name starts just past it at x 60 and the
  // smaller, widely spaced line sits beneath.
  TextStyle st = goldHeading(21);
  st.family = "DejaVu Serif";
  st.letterSpacing = 1;
  drawText(cr, "VELMORA", 60, 34, st);
  TextStyle sub = heading(12);
  sub.family = "DejaVu Sans";
  sub.letterSpacing = 6;
  drawText(cr, "WORKS", 62, 54, sub);
}

void splashLine(cairo_t* cr) {
  // Centred on x 112, with a weaker glow than heading's default so the thin spaced letters stay
  // legible.
  TextStyle st = heading(14, 0.5);
  st.family = "DejaVu Sans";
  st.letterSpacing = 4;
  st.glowAlpha = 0.3;
  drawText(cr, "PRESENTS", 112, 18, st);
}

// ---------------------------------------------------------------------------
// Title, logo, menu and results backgrounds.

void titlePicture(cairo_t* cr) {
  // The scene goes down first, then the darkening and vignette, then the text, so the text is
  // never dimmed.
  landscape(cr, 0, 0, 640, 480, duskMood(501));
  citadel(cr, 540, 215, 62, rgb(0x6a5a6a), rgb(0xff9a4a));
  fighter(cr, 420, 300, 90, rgb(0x3a6ad8), kGold);
  fighter(cr, 520, 350, 55, rgb(0x2ab0a8), rgb(0xf08a2a));
  // Darken the lower left where the menu is drawn.
  cairo_rectangle(cr, 0, 0, 640, 480);
  // The gradient runs from the lower left (120, 420) toward the upper right (420, 200); cairo's
  // default pad extend keeps 0.75 alpha before the start and none past the end, so only the
  // lower-left part darkens.
  cairo_pattern_t* p = cairo_pattern_create_linear(120, 420, 420, 200);
  cairo_pattern_add_color_stop_rgba(p, 0, kNavyDeep.r, kNavyDeep.g, kNavyDeep.b, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, kNavyDeep.r, kNavyDeep.g, kNavyDeep.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  vignette(cr, 0, 0, 640, 480, 0.5);
  TextStyle st = goldHeading(54, 0.5);
  st.family = "DejaVu Serif";
  st.letterSpacing = 4;
  st.glowAlpha = 0.8;
  drawText(cr, "VELMORA", 320, 96, st);
  TextStyle sub = heading(20, 0.5);
  sub.letterSpacing = 6;
  drawText(cr, "鋼 翼 の 叛 旗", 320, 132, sub);
  // Size 10, not bold, centred on x 320, at 80% opacity.
  plainText(cr, "(C) VELMORA WORKS", 320, 470, 10, kSteelLight, "DejaVu Sans", false, 0.5, 0.8);
}

// Shrinks the style's size until the text fits in `width` pixels.
void fitWidth(cairo_t* cr, const std::string& text, TextStyle& style, double width) {
  while (style.size > 6 && textWidth(cr, text, style) > width) style.size -= 0.5;
}

void logo(cairo_t* cr) {
  // The compact logo drawn over the title at the lower right: the name beside
  // the "IV" badge, the line below it, all inside the plate.
  chamferRect(cr, 6, 14, 244, 84, 16);
  // The plate fill keeps its path, so the path is cleared and rebuilt before the gold rim is
  // stroked.
  fillVertical(cr, 14, 98, rgb(0x1a2a5a), rgb(0x070c22));
  cairo_new_path(cr);
  chamferRect(cr, 6, 14, 244, 84, 16);
  goldStroke(cr, 2.5);
  TextStyle st = goldHeading(38, 0.5);
  st.family = "DejaVu Serif";
  st.letterSpacing = 2;
  // fitWidth lowers the size in half-point steps until the spaced name is at most 176 wide,
  // leaving room for the badge at its right; it stops at 6 even if the text is still wider.
  fitWidth(cr, "VELMORA", st, 176);
  drawText(cr, "VELMORA", 106, 62, st);
  // The "IV" badge.
  cairo_arc(cr, 222, 48, 22, 0, 2 * kPi);
  // The radial highlight is offset up and left of the badge centre (222, 48) so the disc looks lit
  // from that side.
  fillRadial(cr, 214, 40, 28, rgb(0x7af0ff), rgb(0x0a4a7a));
  cairo_new_path(cr);
  cairo_arc(cr, 222, 48, 22, 0, 2 * kPi);
  goldStroke(cr, 2);
  TextStyle iv = heading(24, 0.5);
  iv.family = "DejaVu Serif";
  drawText(cr, "IV", 222, 57, iv);
  TextStyle sub = heading(13, 0.5);
  sub.letterSpacing = 3;
  // The line below is capped at 216 wide and centred on x 128.
  fitWidth(cr, "SKY OVER THE FALLEN CROWN", sub, 216);
  drawText(cr, "SKY OVER THE FALLEN CROWN", 128, 88, sub);
}

void menuBackground(cairo_t* cr) {
  // The fixed seed makes the stars and nebulae the same on every run.
  techBackground(cr, 640, 480, rgb(0x0c1840), rgb(0x04081a), 503);
  emblem(cr, 320, 240, 200, 0.12);
  // Two 380-wide cyan rules near the top and bottom frame the menu; glowStroke draws both at once
  // and clears the path.
  cairo_move_to(cr, 130, 440);
  cairo_line_to(cr, 510, 440);
  cairo_move_to(cr, 130, 40);
  cairo_line_to(cr, 510, 40);
  glowStroke(cr, kCyan, 1, 0.35);
  vignette(cr, 0, 0, 640, 480, 0.6);
}

void resultsBackground(cairo_t* cr) {
  landscape(cr, 0, 0, 640, 480, nightMood(504));
  // Dims the whole landscape with 55% navy before the board goes on.
  cairo_rectangle(cr, 0, 0, 640, 480);
  setColor(cr, kNavyDeep, 0.55);
  cairo_fill(cr);
  // A glass board behind the tallies.
  chamferRect(cr, 128, 40, 384, 430, 18);
  // The board is 85% opaque so the dimmed landscape still shows through it.
  fillVertical(cr, 40, 470, rgb(0x0c1a3a), rgb(0x050a1c), 0.85);
  cairo_new_path(cr);
  chamferRect(cr, 128, 40, 384, 430, 18);
  goldStroke(cr, 1.5);
  vignette(cr, 0, 0, 640, 480, 0.5);
}

void configBackground(cairo_t* cr) {
  // Blueprint of a fighter on a technical grid.
  cairo_rectangle(cr, 0, 0, 640, 480);
  fillVertical(cr, 0, 480, rgb(0x0a2a5a), rgb(0x041434));
  cairo_new_path(cr);
  // Lines every 10 px from 0 to 640 in both directions; each pair is stroked on its own so every
  // fifth pair (i % 5 == 0) can be brighter, giving major lines every 50 px.
  for (int i = 0; i <= 64; ++i) {
    cairo_move_to(cr, i * 10 + 0.5, 0);
    cairo_line_to(cr, i * 10 + 0.5, 480);
    cairo_move_to(cr, 0, i * 10 + 0.5);
    cairo_line_to(cr, 640, i * 10 + 0.5);
    setColor(cr, kCyan, i % 5 == 0 ? 0.14 : 0.05);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The outline is built under a 2.2 scale around (470, 200), and the state is restored before the
  // stroke, so the path keeps its scaled shape while the 1.5 line width is not scaled.
  cairo_save(cr);
  cairo_translate(cr, 470, 200);
  cairo_scale(cr, 2.2, 2.2);
  cairo_move_to(cr, 0, -52);
  cairo_curve_to(cr, 8, -40, 10, 0, 8, 32);
  cairo_line_to(cr, 46, 22);
  cairo_line_to(cr, 40, 30);
  cairo_line_to(cr, -40, 30);
  cairo_line_to(cr, -46, 22);
  cairo_line_to(cr, -8, 32);
  cairo_curve_to(cr, -10, 0, -8, -40, 0, -52);
  cairo_restore(cr);
  setColor(cr, kCyan, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A 150-px ring around the same centre frames the blueprint.
  cairo_arc(cr, 470, 200, 150, 0, 2 * kPi);
  setColor(cr, kCyan, 0.2);
  cairo_stroke(cr);
  // Right-aligned clear of the frame strip (x 520 and beyond).
  plainText(cr, "SYSTEM CONFIGURATION", 508, 472, 12, kCyan, "DejaVu Sans Mono", true, 1, 0.6);
  // Help-text panel at the bottom (the menu prints help at (132, 384)).
  chamferRect(cr, 124, 376, 392, 64, 10);
  // The panel spans y 376 to 440 at 90% opacity, so help text at y 384 sits inside it.
  fillVertical(cr, 376, 440, rgb(0x0a1430), rgb(0x050a1a), 0.9);
  cairo_new_path(cr);
  chamferRect(cr, 124, 376, 392, 64, 10);
  goldStroke(cr, 1.2);
}

void rankingBackground(cairo_t* cr) {
  // The ranking sheet is 640 by 960, twice the height of the other backgrounds.
  spaceSky(cr, 0, 0, 640, 960, 506, rgb(0x0a0a2a), rgb(0x3a2a6a));
  // Hall of fame: columns on both sides and a laurel at the top.
  for (int side = 0; side < 2; ++side) {
    // Two 40-px columns at x 40 and x 560; the three-stop gradient peaks 40% of the way across so
    // each column looks rounded.
    const double x = side ? 560 : 40;
    cairo_rectangle(cr, x, 0, 40, 960);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 40, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0.55, 0.65, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 0.8, 0.85, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.25, 0.35, 0.35);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Nine leaves per side on a 110-px arc around (320, 840), the emblem's centre. Their angle from
  // straight up grows from 0.3 to 2.06 radians, so with side 1 the first leaf sits near (288, 735)
  // and the last curls under to about (223, 892); side 1 lays out the left half and side -1
  // mirrors it.
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 9; ++k) {
      const double a = kPi / 2 + side * (0.3 + k * 0.22);
      const double lx = 320 + std::cos(a) * 110, ly = 880 - std::sin(a) * 110 - 40;
      // Each leaf is a unit circle stretched to 6 by 14 and turned along the arc; restoring before
      // the fill keeps the gradient in unscaled coordinates, spanning 14 above and below the leaf
      // centre.
      cairo_save(cr);
      cairo_translate(cr, lx, ly);
      cairo_rotate(cr, -a + kPi / 2 * side);
      cairo_scale(cr, 6, 14);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      fillVertical(cr, ly - 14, ly + 14, kGoldLight, kGoldDark, 0.6);
      cairo_new_path(cr);
    }
  }
  emblem(cr, 320, 840, 60, 0.4);
  // From y 64 through 928 this gives 28 bands, each 16 high with a 16-px gap, all 440 wide from x
  // 100.
  for (double y = 64; y < 960; y += 32) {  // row bands for the table
    cairo_rectangle(cr, 100, y, 440, 16);
    setColor(cr, kCyan, 0.04);
    cairo_fill(cr);
  }
  vignette(cr, 0, 0, 640, 960, 0.4);
}

// ---------------------------------------------------------------------------
// Manual and explanation pages.

void page(cairo_t* cr, const std::string& title, const std::string& subtitle) {
  // Frame shared by the manual and both explanation pages: hex background, a 75% opaque panel with
  // a gold rim, a gold title at the upper left, a right-aligned subtitle and a glowing cyan rule
  // at y 66 under both.
  techBackground(cr, 640, 480, rgb(0x0e1c48), rgb(0x050a1e), 507);
  chamferRect(cr, 16, 12, 608, 456, 16);
  fillVertical(cr, 12, 468, rgb(0x0c1a40), rgb(0x060c22), 0.75);
  cairo_new_path(cr);
  chamferRect(cr, 16, 12, 608, 456, 16);
  goldStroke(cr, 2);
  drawText(cr, title, 40, 54, goldHeading(28));
  TextStyle sub = heading(12);
  sub.family = "DejaVu Sans";
  sub.letterSpacing = 3;
  sub.glowAlpha = 0;
  // The lambda returns a right-aligned copy of sub, so the subtitle ends at x 600.
  drawText(cr, subtitle, 600, 52, [&] {
    TextStyle s = sub;
    s.align = 1;
    return s;
  }());
  cairo_move_to(cr, 36, 66);
  cairo_line_to(cr, 604, 66);
  glowStroke(cr, kCyan, 1, 0.6);
}

void body(cairo_t* cr, const std::string& text, double x, double y, double size = 15, Rgb color = kWhite) {
  // Body text is a single colour with no outline or glow; size 15 and white unless given.
  plainText(cr, text, x, y, size, color, "M PLUS 1", false);
}

void keyCap(cairo_t* cr, double x, double y, double w, const std::string& text) {
  // A 26-tall steel key cap lit from the top; the fill keeps the path so the navy edge is stroked
  // on the same outline, and the bold label is centred with its baseline 18 below the top.
  chamferRect(cr, x, y, w, 26, 5);
  fillVertical(cr, y, y + 26, kSteelLight, kSteelDark);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  plainText(cr, text, x + w / 2, y + 18, 13, kNavyDeep, "M PLUS 1", true, 0.5);
}

// A small item gem: the look of the item kinds on the explanation pages.
void itemGem(cairo_t* cr, double cx, double cy, Rgb color, int shape) {
  cairo_new_path(cr);
  // Shape 0 is a 9-px disc, 1 a 22 by 12 bar, and any other value a ten-point star of radii 11 and
  // 4.5; the fill is lit from the upper left and keeps the path for the navy edge.
  if (shape == 0) {
    cairo_arc(cr, cx, cy, 9, 0, 2 * kPi);
  } else if (shape == 1) {
    cairo_rectangle(cr, cx - 11, cy - 6, 22, 12);
  } else {
    for (int k = 0; k < 10; ++k) {
      const double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 4.5 : 11;
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
  }
  fillRadial(cr, cx - 3, cy - 3, 14, mix(color, kWhite, 0.6), scaled(color, 0.5));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void prompt(cairo_t* cr, const std::string& text) {
  // Right-aligned to x 600, just above the panel's bottom edge at 468.
  TextStyle st = heading(14, 1);
  st.glowAlpha = 0.6;
  drawText(cr, text, 600, 452, st);
}

void manualPage(cairo_t* cr) {
  page(cr, "操作説明", "HOW TO PLAY");
  fighter(cr, 500, 200, 70, rgb(0x3a6ad8), kGold);
  const double x = 48;
  double y = 96;
  // Each entry's key cap is w wide, and its description starts 14 px past the cap.
  const struct {
    const char* key;
    double w;
    const char* what;
  } keys[] = {{"方向キー", 80, "自機の移動"},
              {"ボタン1", 80, "ショット (押し続けると低速移動・集中射撃)"},
              {"ボタン2", 80, "ボム (画面の敵弾を消し、敵に大ダメージ)"},
              {"ボタン3", 80, "連射ショット"},
              {"ポーズ", 80, "一時停止 / 再開"},
              {"Esc", 80, "ゲーム終了"}};
  for (const auto& k : keys) {
    // The cap spans y-18 to y+8 around the description's baseline; six rows 36 apart move y from
    // 96 to 312.
    keyCap(cr, x, y - 18, k.w, k.key);
    body(cr, k.what, x + k.w + 14, y);
    y += 36;
  }
  y += 8;
  drawText(cr, "画面の見かた", x, y, goldHeading(18));
  y += 28;
  body(cr, "左パネル：スコア・難易度・勲章チェイン", x, y);
  y += 24;
  body(cr, "右パネル：残機・ボム・ボムゲージ・グレイズゲージ", x, y);
  y += 24;
  body(cr, "敵弾をかすめる（グレイズ）とゲージが溜まります。", x, y);
  prompt(cr, "何かボタンを押すと戻ります");
}

void explanationPage0(cairo_t* cr) {
  page(cr, "ゲームの進めかた", "BASICS  1 / 2");
  const double x = 48;
  double y = 104;
  drawText(cr, "撃つ・かわす・かすめる", x, y, goldHeading(20));
  y += 32;
  // The empty entry draws nothing but still advances y by 26, leaving a blank row between the two
  // paragraphs.
  const char* lines[] = {"ボタン1でショット。押し続けると低速になり、狙いが絞れます。",
                         "敵を倒すと周りの敵弾が連鎖して消え、金塊に変わります。",
                         "敵弾をかすめる「グレイズ」でゲージが溜まるほど金塊は大きく。",
                         "", "ボムは画面の敵弾を消し去る切り札です。",
                         "ゲージアイテムを集めてボムゲージを満たすとボムが1つ増え、",
                         "ボムが満タンのときはボムボーナスが入ります。"};
  for (const char* l : lines) {
    body(cr, l, x, y);
    y += 26;
  }
  fighter(cr, 540, 380, 50, rgb(0x3a6ad8), kGold);
  for (int i = 0; i < 7; ++i) {  // a fan of enemy bullets grazing past
    // Bullet i sits at angle 0.15π + 0.12i, its distance growing by 6 and its height dropping by
    // 10 at each step; bullet 0 lands near (611, 282).
    const double a = kPi * 0.15 + i * 0.12;
    const double bx = 540 + std::cos(a) * (80 + i * 6), by = 300 - std::sin(a) * 40 + i * 10;
    cairo_arc(cr, bx, by, 6, 0, 2 * kPi);
    fillRadial(cr, bx - 1, by - 1, 7, kWhite, rgb(0xff4a8a));
    cairo_new_path(cr);
  }
  prompt(cr, "ショット：次へ　　ボム：スキップ");
}

void explanationPage1(cairo_t* cr) {
  page(cr, "アイテムと得点", "BASICS  2 / 2");
  const double x = 48;
  double y = 108;
  // Each entry gives the gem colour, the itemGem shape, the name and its description.
  const struct {
    Rgb color;
    int shape;
    const char* name;
    const char* what;
  } items[] = {{rgb(0x46e0ff), 0, "ゲージアイテム", "ボムゲージが溜まる"},
               {rgb(0xffd040), 1, "金塊", "消した敵弾から出る。キンカイ得点"},
               {rgb(0xff7a3a), 0, "パワーアイテム", "オプションが付く（最大4機）"},
               {rgb(0xff5a8a), 2, "勲章", "続けて取るほど高得点。チェインは最大7"}};
  for (const auto& it : items) {
    // Gems are centred 6 above the baseline at x 62; names start at x+36 and descriptions at
    // x+190; rows are 38 apart.
    itemGem(cr, x + 14, y - 6, it.color, it.shape);
    drawText(cr, it.name, x + 36, y, goldHeading(16));
    body(cr, it.what, x + 190, y);
    y += 38;
  }
  y += 10;
  drawText(cr, "得点の内訳", x, y, goldHeading(18));
  y += 28;
  body(cr, "ウチコミ・キンカイ・テキハカイ・クンショウ・ボムボーナス", x, y);
  y += 24;
  body(cr, "クリアボーナス（残機・残りボム・ノーボム）の6種類です。", x, y);
  y += 24;
  body(cr, "100万点ごとに残機が1つ増えます。", x, y);
  prompt(cr, "ショット：ゲーム開始");
}

// ---------------------------------------------------------------------------
// Selection pictures.

struct Character {
  Person person;
  const char* name;
  const char* kana;
  const char* line1;
  const char* line2;
  int speed;  // pips of 5
  // Compared against the same five pip slots as speed in introStrip.
  int bombs;
  // body tints the picture background, the strip's colour bar and the fighter; accent is passed to
  // fighter as its second colour.
  Rgb body, accent;
};
// generateMenus uses entry i for the strip at row i and for the picture tagged i+1.
const Character kCharacters[6] = {
    {Person::Pelland, "PELLAND", "ペランド", "亡国ヴェルモラの騎士。", "重装甲の機体で堅実に戦う。", 2, 5,
     rgb(0x3a6ad8), kGold},
    {Person::Ivo, "IVO", "イヴォ", "迎撃隊のエース。", "誰よりも速く空を裂く。", 5, 5, rgb(0x2ab0a8),
     rgb(0xf08a2a)},
    {Person::Brix, "BRIX", "ブリクス", "整備士あがりの改造屋。", "速さと精密さを両立。", 4, 4, rgb(0xc8742a),
     rgb(0x5a8a3a)},
    {Person::Solet, "SOLET", "ソレット", "森に住まう魔導士。", "均整のとれた機体を駆る。", 3, 3, rgb(0x2a8a5a),
     rgb(0xf2cc5a)},
    {Person::Tambre, "TAMBRE", "タンブレ", "鈍重だが火力随一の", "砲撃手。", 1, 2, rgb(0x8a2a2a),
     rgb(0xc89a3a)},
    {Person::Ewa, "EWA", "エヴァ", "見習い魔女。オプションの", "代わりに勲章を集める。", 4, 5, rgb(0x6a3aa8),
     rgb(0xe05a8a)},
};

void characterPicture(cairo_t* cr, const Character& c, int index) {
  const double w = 288, h = 320;
  // The plate is filled with its path kept, and cairo_clip below uses that same outline, so the
  // rays, fighter and bust stay inside the plate until the restore.
  chamferRect(cr, 2, 2, w - 4, h - 4, 22);
  fillRadial(cr, w * 0.4, h * 0.3, w, mix(c.body, kWhite, 0.2), scaled(c.body, 0.2));
  cairo_save(cr);
  cairo_clip(cr);
  // The character's fighter behind, climbing through the light.
  for (int i = 0; i < 14; ++i) {
    // Fourteen rays fan up from the bottom centre in 0.12-radian steps, from 0.84 left of vertical
    // to 0.72 right; each is 500 long so it leaves the plate.
    const double a = -kPi / 2 + (i - 7) * 0.12;
    cairo_move_to(cr, w / 2, h);
    cairo_line_to(cr, w / 2 + std::cos(a) * 500, h + std::sin(a) * 500);
  }
  setColor(cr, kWhite, 0.05);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  fighter(cr, 214, 90, 90, c.body, c.accent);
  drawBust(cr, c.person, 1, 14, 72, 260);
  cairo_restore(cr);
  // The clip consumed the plate path, so the rim is rebuilt one pixel further in before it is
  // stroked.
  chamferRect(cr, 3, 3, w - 6, h - 6, 22);
  goldStroke(cr, 3);
  // Number tag.
  chamferRect(cr, 14, 14, 44, 26, 6);
  fillVertical(cr, 14, 40, kGoldLight, kGoldDark);
  cairo_new_path(cr);
  // The tag shows index+1, so index 0 reads 1.
  plainText(cr, std::to_string(index + 1), 36, 34, 18, kNavyDeep, "DejaVu Serif", true, 0.5);
}

void introStrip(cairo_t* cr, const Character& c, double y) {
  // Each strip is 80 rows tall: plate from y+4 to y+76, a 6-px colour bar at the left, name and
  // kana, two description lines, and gauges on the right.
  chamferRect(cr, 2, y + 4, 396, 72, 12);
  fillVertical(cr, y + 4, y + 76, rgb(0x16244a), rgb(0x060a1c));
  cairo_new_path(cr);
  chamferRect(cr, 2, y + 4, 396, 72, 12);
  goldStroke(cr, 1.8);
  cairo_rectangle(cr, 8, y + 10, 6, 60);
  fillVertical(cr, y + 10, y + 70, mix(c.body, kWhite, 0.4), c.body);
  cairo_new_path(cr);
  TextStyle name = goldHeading(24);
  name.family = "DejaVu Serif";
  drawText(cr, c.name, 22, y + 32, name);
  TextStyle kana = heading(12);
  // The kana starts about 10 px past the measured end of the name, so long names push it right.
  drawText(cr, c.kana, 24 + textWidth(cr, c.name, name) + 8, y + 30, kana);
  body(cr, c.line1, 22, y + 52, 13);
  body(cr, c.line2, 22, y + 68, 13);
  // Speed and bomb gauges.
  plainText(cr, "SPEED", 250, y + 30, 10, kGoldLight, "DejaVu Sans", true);
  plainText(cr, "BOMB", 250, y + 54, 10, kGoldLight, "DejaVu Sans", true);
  // Five slots per gauge, 19 apart from x 296; slot i is lit while i < speed (or bombs), so speed
  // 2 lights two and leaves three dark.
  for (int i = 0; i < 5; ++i) {
    chamferRect(cr, 296 + i * 19, y + 20, 16, 11, 3);
    fillVertical(cr, y + 20, y + 31, i < c.speed ? kWhite : kSteelDark, i < c.speed ? kCyan : kNavy);
    // The pip fill keeps its path, so this navy stroke edges the same pip.
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, 304 + i * 19, y + 50, 6, 0, 2 * kPi);
    fillRadial(cr, 302 + i * 19, y + 48, 7, i < c.bombs ? kWhite : kSteelDark, i < c.bombs ? rgb(0xff7a2a) : kNavy);
    setColor(cr, kNavy);
    cairo_stroke(cr);
  }
}

void difficultyStrip(cairo_t* cr, double y, const std::string& name, const std::string& kana, const std::string& note,
                     Rgb color, int stars) {
  // Plate from y+8 to y+120; the name starts at size 40 and loses one point at a time until it is
  // no wider than 280.
  chamferRect(cr, 4, y + 8, 312, 112, 18);
  fillRadial(cr, 80, y + 20, 300, mix(color, kWhite, 0.25), scaled(color, 0.2));
  cairo_new_path(cr);
  chamferRect(cr, 4, y + 8, 312, 112, 18);
  goldStroke(cr, 2.5);
  TextStyle st = heading(40, 0.5);
  st.family = "DejaVu Serif";
  st.letterSpacing = 2;
  st.glowAlpha = 0.7;
  st.glow = mix(color, kWhite, 0.3);
  while (textWidth(cr, name, st) > 280) st.size -= 1;
  drawText(cr, name, 160, y + 68, st);
  drawText(cr, kana, 160, y + 92, goldHeading(15, 0.5));
  for (int i = 0; i < stars; ++i) {
    // Stars are 20 apart and centred on x 160: for four stars the offsets are -1.5, -0.5, 0.5 and
    // 1.5 steps, giving x 130, 150, 170 and 190.
    const double cx = 160 + (i - (stars - 1) / 2.0) * 20, cy = y + 107;
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
      const double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 3.5 : 8;
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fillRadial(cr, cx - 2, cy - 2, 9, kGoldLight, kGold);
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The note is centred near the top of the plate at 85% opacity.
  plainText(cr, note, 160, y + 25, 11, kWhite, "M PLUS 1", false, 0.5, 0.85);
}

}  // namespace

bool generateMenus(const GeneratorContext& ctx) {
  // Because of &&, once ok is false no later paintSheet call runs, and the final loop checks ok as
  // well; the result is true only if all 20 calls returned true.
  bool ok = paintSheet(ctx, "splash_back.bmp", [](Canvas& c) { splashBack(c.cr()); });
  ok = ok && paintSheet(ctx, "splash_aho.bmp", [](Canvas& c) { splashEmblem(c.cr()); });
  ok = ok && paintSheet(ctx, "splash_sita.bmp", [](Canvas& c) { splashLine(c.cr()); });
  ok = ok && paintSheet(ctx, "title.bmp", [](Canvas& c) { titlePicture(c.cr()); });
  ok = ok && paintSheet(ctx, "rogo.bmp", [](Canvas& c) { logo(c.cr()); });
  ok = ok && paintSheet(ctx, "title_02.bmp", [](Canvas& c) { resultsBackground(c.cr()); });
  ok = ok && paintSheet(ctx, "title_03.bmp", [](Canvas& c) { menuBackground(c.cr()); });
  ok = ok && paintSheet(ctx, "conf_bg.bmp", [](Canvas& c) { configBackground(c.cr()); });
  ok = ok && paintSheet(ctx, "rank_bg.bmp", [](Canvas& c) { rankingBackground(c.cr()); });
  ok = ok && paintSheet(ctx, "manual.bmp", [](Canvas& c) { manualPage(c.cr()); });
  ok = ok && paintSheet(ctx, "setsumei_00.bmp", [](Canvas& c) { explanationPage0(c.cr()); });
  ok = ok && paintSheet(ctx, "setsumei_01.bmp", [](Canvas& c) { explanationPage1(c.cr()); });
  ok = ok && paintSheet(ctx, "nanido.bmp", [](Canvas& c) {
    cairo_t* cr = c.cr();
    // Four strips 128 rows apart from y 0, showing one to four stars.
    difficultyStrip(cr, 0, "EASY", "カンタン", "はじめての方に", rgb(0x2a9a5a), 1);
    difficultyStrip(cr, 128, "NORMAL", "フツウ", "標準の難しさ", rgb(0x2a5ad8), 2);
    difficultyStrip(cr, 256, "HARD", "ムズカシイ", "腕に覚えのある方に", rgb(0xc83a2a), 3);
    difficultyStrip(cr, 384, "SCORE ATTACK", "スコアアタック", "1面を選んで得点を競う", rgb(0xc8962a), 4);
  });
  ok = ok && paintSheet(ctx, "syoukai.bmp", [](Canvas& c) {
    // Six strips at 80-row steps, one per character.
    for (int i = 0; i < 6; ++i) introStrip(c.cr(), kCharacters[i], i * 80);
  });
  for (int i = 0; i < 6 && ok; ++i) {
    // Names run from sentaku_00.bmp to sentaku_05.bmp.
    const std::string file = "sentaku_0" + std::to_string(i) + ".bmp";
    ok = paintSheet(ctx, file.c_str(), [&](Canvas& c) { characterPicture(c.cr(), kCharacters[i], i); });
  }
  return ok;
}

}  // namespace assets::screens
