// Story-scene pictures (background, frame, button prompts and the pictures the
// scripts lay over the background; see content/screens/cast.md) and the twelve
// stage-clear pictures.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "draw.h"
#include "draw_text.h"
#include "pictures_screens_parts.h"
#include "pictures_screens_scenes.h"

namespace assets::screens {

using namespace draw;

namespace {

// Paints the story background at 640 x 480: the night landscape with seed 601, dimmed by a 45%
// navy wash, then the dark glass of the text window, then a vignette over the whole picture. The
// glass rectangle (20, 312, 600 x 142) is the same one storyFrame cuts out and outlines, so the
// two pictures line up when laid on top of each other.
void storyBackground(cairo_t* cr) {
  landscape(cr, 0, 0, 640, 480, nightMood(601));
  cairo_rectangle(cr, 0, 0, 640, 480);
  setColor(cr, kNavyDeep, 0.45);
  cairo_fill(cr);
  // The text window's dark glass (the frame picture draws its border).
  cairo_rectangle(cr, 20, 312, 600, 142);
  // The gradient runs from y 312 to 454 (312 + 142) at 0.92 opacity. The path is cleared
  // afterwards so the vignette does not start with the window rectangle already on it.
  fillVertical(cr, 312, 454, rgb(0x0c1838), rgb(0x040818), 0.92);
  cairo_new_path(cr);
  vignette(cr, 0, 0, 640, 480, 0.5);
}

// With the even-odd rule, the outer 640 x 480 rectangle and the two chamfered windows form one
// path. The window areas are covered twice, so they stay unfilled and only the border gets the
// steel gradient. The rule goes back to winding before the outlines are drawn, so later fills
// behave normally.
void storyFrame(cairo_t* cr) {
  // Opaque border, see-through picture area and text window.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, 640, 480);
  chamferRect(cr, 12, 10, 616, 290, 14);
  chamferRect(cr, 20, 312, 600, 142, 10);
  // A gradient along the slanted line (0,0) to (200,480) shades the border diagonally from light
  // grey-blue to dark. The pattern is destroyed once it is set and used, because cairo_set_source
  // keeps its own reference.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 200, 480);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.5, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.15, 0.22);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The fill used up the path, so each window outline is built again and stroked in gold. A third
  // outline, 4 px further in with radius 8, glows cyan around the text window.
  chamferRect(cr, 12, 10, 616, 290, 14);
  goldStroke(cr, 2.5);
  chamferRect(cr, 20, 312, 600, 142, 10);
  goldStroke(cr, 2);
  chamferRect(cr, 24, 316, 592, 134, 8);
  glowStroke(cr, kCyan, 0.7, 0.5);
  // Ornaments: a crest on the divider and rivets along the border.
  cairo_arc(cr, 320, 306, 9, 0, 2 * kPi);
  fillRadial(cr, 318, 303, 11, kWhite, kCyan);
  cairo_new_path(cr);
  cairo_arc(cr, 320, 306, 9, 0, 2 * kPi);
  goldStroke(cr, 1.5);
  // Rivets go every 60 px from x 40 while x < 640, so ten of them (40 .. 580) along the top edge
  // and ten along the divider. The side loop below puts five on each side (y 40 .. 280), all above
  // the divider.
  for (double x = 40; x < 640; x += 60) {
    rivet(cr, x, 4.5, 2);
    rivet(cr, x, 306, 1.8);
  }
  for (double y = 40; y < 300; y += 60) {
    rivet(cr, 5, y, 2);
    rivet(cr, 635, y, 2);
  }
}

// The key cap spans x 10 .. 72, so its label is centred at x 41. The caption is centred at x 128,
// in the space to the right of the cap inside the 184 x 24 plate.
void buttonPrompt(cairo_t* cr, const std::string& key, const std::string& text, Rgb color) {
  chamferRect(cr, 4, 4, 184, 24, 8);
  fillVertical(cr, 4, 28, rgb(0x16244a), rgb(0x060a1c));
  cairo_new_path(cr);
  chamferRect(cr, 4, 4, 184, 24, 8);
  goldStroke(cr, 1.5);
  chamferRect(cr, 10, 7, 62, 18, 5);
  // The cap is shaded from the colour mixed 40% towards white down to the colour at 60%
  // brightness, which lights its top. It is then outlined in navy.
  fillVertical(cr, 7, 25, mix(color, kWhite, 0.4), scaled(color, 0.6));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  plainText(cr, key, 41, 21, 11, kNavyDeep, "DejaVu Sans", true, 0.5);
  TextStyle st;
  st.size = 14;
  st.outlineWidth = 1.5;
  st.align = 0.5;
  drawText(cr, text, 128, 22, st);
}

// Everything `paint` draws, and the vignette, is clipped to a chamfered rectangle inset 2 px. The
// gold frame is stroked only after cairo_restore drops the clip, so the stroke is not cut off and
// covers the clipped edge.
void framedScene(cairo_t* cr, double w, double h, const std::function<void()>& paint) {
  cairo_save(cr);
  chamferRect(cr, 2, 2, w - 4, h - 4, 12);
  cairo_clip(cr);
  paint();
  vignette(cr, 0, 0, w, h, 0.45);
  cairo_restore(cr);
  chamferRect(cr, 2.5, 2.5, w - 5, h - 5, 12);
  goldStroke(cr, 2.5);
}

void hangar(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, rgb(0x1a2230), rgb(0x0a0e16));
  cairo_new_path(cr);
  // Arched ribs of the hangar roof.
  for (int i = 0; i < 7; ++i) {
    // The seven ribs stand at the centres of seven equal columns (for w 448: 32, 96, ... 416).
    // Each rises straight to 35% of the height, then bends to the apex at the centre, 10 px above
    // the top edge. All seven are stroked together in one pass.
    const double x = w * (i + 0.5) / 7;
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x, h * 0.35);
    cairo_curve_to(cr, x, h * 0.1, w / 2, 0, w / 2, -10);
  }
  setColor(cr, kSteelDark);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Floor and its light pools.
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  fillVertical(cr, h * 0.72, h, rgb(0x3a4450), rgb(0x141a22));
  cairo_new_path(cr);
  // A light pool sits under each fighter at 30% and 70% of the width. The ellipse is a unit circle
  // drawn under a 90 x 20 scale, and the scale is restored before the fill so that only the path
  // is squashed. Then a faint cone (20 px wide at the ceiling, 160 px at the floor) joins each
  // pool to the ceiling.
  for (double lx : {w * 0.3, w * 0.7}) {
    cairo_save(cr);
    cairo_translate(cr, lx, h * 0.86);
    cairo_scale(cr, 90, 20);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillRadial(cr, lx, h * 0.86, 90, rgb(0xfff0c0), rgb(0xfff0c0), 0.35, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, lx - 10, 0);
    cairo_line_to(cr, lx + 10, 0);
    cairo_line_to(cr, lx + 80, h * 0.86);
    cairo_line_to(cr, lx - 80, h * 0.86);
    cairo_close_path(cr);
    fillVertical(cr, 0, h * 0.86, rgb(0xfff0c0), rgb(0xfff0c0), 0.08);
    cairo_new_path(cr);
  }
  fighter(cr, w * 0.3, h * 0.55, 110, rgb(0x3a6ad8), kGold);
  fighter(cr, w * 0.7, h * 0.58, 100, rgb(0x2ab0a8), rgb(0xf08a2a));
  // Hazard stripes along the launch rail.
  for (double x = 0; x < w; x += 16) {
    cairo_move_to(cr, x, h - 10);
    cairo_line_to(cr, x + 8, h - 10);
    cairo_line_to(cr, x + 14, h - 2);
    cairo_line_to(cr, x + 6, h - 2);
    cairo_close_path(cr);
  }
  setColor(cr, rgb(0xe8b820));
  cairo_fill(cr);
}

// Stage-clear pictures: the stage's land at rest, the fighters leaving, and a
// smiling pilot (PELLAND on easy, IVO on normal).
SceneMood stageMood(int stage) {
  // The fields are given in SceneMood order: sky top, horizon, far, near, moon, fleet, seed.
  // Stages 1 to 5 have set colours with seeds 701 to 705, and only stage 5 puts an airship (fleet
  // 1) in its sky. Any other stage, stage 6 included, gets the dawn mood with seed 706.
  switch (stage) {
    case 1: return {rgb(0x1a3a5a), rgb(0xf0b060), rgb(0x2a4a2a), rgb(0x10200f), false, 0, 701};
    case 2: return {rgb(0x1a4a8a), rgb(0xa0e0ff), rgb(0x2a5a7a), rgb(0x0a2a4a), false, 0, 702};
    case 3: return {rgb(0x3a2a5a), rgb(0xffa040), rgb(0x8a5a30), rgb(0x3a2010), true, 0, 703};
    case 4: return {rgb(0x2a3a6a), rgb(0xe0f0ff), rgb(0x8a9ab8), rgb(0x3a4a6a), true, 0, 704};
    case 5: return {rgb(0x0a0a1a), rgb(0x3a8a9a), rgb(0x2a3040), rgb(0x0a0e16), true, 1, 705};
    default: return dawnMood(706);
  }
}

void stageClearPicture(cairo_t* cr, int stage, int difficulty) {
  landscape(cr, 0, 0, 640, 480, stageMood(stage));
  if (stage == 6) citadel(cr, 470, 150, 80, rgb(0x8a7a8a), rgb(0xffd080));
  // Rays of light from the upper left.
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 700, 80 + i * 60);
    cairo_line_to(cr, 700, 110 + i * 60);
    cairo_close_path(cr);
  }
  setColor(cr, kWhite, 0.05);
  cairo_fill(cr);
  fighter(cr, 430, 250, 80, rgb(0x3a6ad8), kGold);
  fighter(cr, 520, 300, 64, rgb(0x2ab0a8), rgb(0xf08a2a));
  // The pilot's card, lower left.
  drawPortraitCard(cr, difficulty == 0 ? Person::Pelland : Person::Ivo, 1, 40, 210, 220, 240);
  // The banner.
  chamferRect(cr, 150, 28, 340, 90, 20);
  fillVertical(cr, 28, 118, rgb(0x1a2a5a), rgb(0x060a1e));
  cairo_new_path(cr);
  chamferRect(cr, 150, 28, 340, 90, 20);
  goldStroke(cr, 3);
  TextStyle st;
  st.family = "DejaVu Serif";
  st.size = 40;
  st.align = 0.5;
  st.outlineWidth = 3;
  st.top = kGoldLight;
  st.bottom = kGold;
  st.glowAlpha = 0.8;
  st.glow = rgb(0xffa040);
  st.letterSpacing = 2;
  // For stage 3, for example, the banner reads "STAGE 3 CLEAR". Its baseline y 78 sits inside the
  // banner, which runs from y 28 to 118.
  drawText(cr, "STAGE " + std::to_string(stage) + " CLEAR", 320, 78, st);
  TextStyle sub;
  sub.size = 18;
  sub.align = 0.5;
  sub.outlineWidth = 2;
  sub.glowAlpha = 0.4;
  // The subtitle is picked by the stage number itself. Entry 0 is empty, so stage 1 reads the
  // first subtitle and stage 6 the last.
  const char* lines[] = {"", "森の廃都を解放した！", "海の要塞を沈めた！", "砂漠の城塞を突破した！",
                         "凍土の巨兵を倒した！", "機械都市の心臓を止めた！", "女帝の玉座は墜ちた！"};
  drawText(cr, lines[stage], 320, 106, sub);
  // This label is right-aligned at x 610 (align 1). Any difficulty other than 0 reads NORMAL.
  plainText(cr, difficulty == 0 ? "EASY" : "NORMAL", 610, 466, 14, kGoldLight, "DejaVu Sans", true, 1);
  vignette(cr, 0, 0, 640, 480, 0.35);
}

}  // namespace

// Because `&&` short-circuits, each paintSheet runs only while every earlier one has succeeded;
// the first failure skips the rest and the function returns false. The scene pictures are 448 x
// 272 and are painted inside framedScene.
bool generateStory(const GeneratorContext& ctx) {
  bool ok = paintSheet(ctx, "bg_01.bmp", [](Canvas& c) { storyBackground(c.cr()); });
  ok = ok && paintSheet(ctx, "waku_01.bmp", [](Canvas& c) { storyFrame(c.cr()); });
  ok = ok && paintSheet(ctx, "botan1.bmp", [](Canvas& c) { buttonPrompt(c.cr(), "SHOT", "次へ", kCyan); });
  ok = ok && paintSheet(ctx, "botan2.bmp", [](Canvas& c) { buttonPrompt(c.cr(), "BOMB", "スキップ", rgb(0xff8a3a)); });
  ok = ok && paintSheet(ctx, "st_land.bmp", [](Canvas& c) {
    framedScene(c.cr(), 448, 272, [&] { landscape(c.cr(), 0, 0, 448, 272, duskMood(611)); });
  });
  ok = ok && paintSheet(ctx, "st_fleet.bmp", [](Canvas& c) {
    framedScene(c.cr(), 448, 272, [&] {
      SceneMood m = nightMood(612);
      // The night mood's fleet is raised to 7 to crowd the sky. One large airship (length 300)
      // faces left in front of the landscape.
      m.fleet = 7;
      landscape(c.cr(), 0, 0, 448, 272, m);
      airship(c.cr(), 250, 120, 300, -1, rgb(0x5a5a6a), rgb(0xff5a2a));
    });
  });
  ok = ok && paintSheet(ctx, "st_citadel.bmp", [](Canvas& c) {
    framedScene(c.cr(), 448, 272, [&] {
      // This scene builds its own sky instead of a landscape. One cloud bank is drawn behind the
      // citadel and a lower one in front of it, so the rock floats in cloud.
      duskSky(c.cr(), 0, 0, 448, 272, 613, rgb(0x1a1040), rgb(0xd06a8a));
      cloudBank(c.cr(), 0, 180, 448, 80, 614, kWhite, rgb(0xc08aa0), 0.8);
      citadel(c.cr(), 224, 120, 120, rgb(0x7a6a7a), rgb(0xff9a4a));
      cloudBank(c.cr(), 0, 220, 448, 60, 615, rgb(0xffe0f0), rgb(0xa07090), 0.9);
    });
  });
  ok = ok && paintSheet(ctx, "st_hangar.bmp", [](Canvas& c) {
    framedScene(c.cr(), 448, 272, [&] { hangar(c.cr(), 448, 272); });
  });
  // Three portrait cards at 208 x 288. They pass 0 as the argument that stageClearPicture passes
  // as 1.
  const std::pair<const char*, Person> busts[] = {
      {"st_pelland.bmp", Person::Pelland}, {"st_ivo.bmp", Person::Ivo}, {"st_noctia.bmp", Person::Noctia}};
  for (const auto& [file, who] : busts) {
    ok = ok && paintSheet(ctx, file, [&](Canvas& c) { drawPortraitCard(c.cr(), who, 0, 0, 0, 208, 288); });
  }
  // The loop stops at the first failure. A plain assignment is enough inside, because the loop
  // condition has already checked ok.
  for (int n = 1; n <= 12 && ok; ++n) {
    // cg_c_01, 03, ... 11 are stages 1 .. 6 on easy; 02, 04, ... 12 on normal.
    const int stage = (n + 1) / 2, difficulty = (n % 2 == 0) ? 1 : 0;
    char file[16];
    // The longest name, "cg_c_12.bmp", is 11 characters plus the terminator, so it fits the 16
    // bytes. %02d pads with a zero, so n = 3 gives "cg_c_03.bmp".
    std::snprintf(file, sizeof file, "cg_c_%02d.bmp", n);
    ok = paintSheet(ctx, file, [&](Canvas& c) { stageClearPicture(c.cr(), stage, difficulty); });
  }
  return ok;
}

}  // namespace assets::screens
