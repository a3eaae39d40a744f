// Character select: a carousel of the selectable pilots with their portraits,
// introductions and play counts; left and right choose.
#include <cstdio>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"

namespace frontend {

namespace {

// Indexed by character number; only the entries of pilots in the choice list are loaded.
constexpr const char* kPortraits[core::kCharacterCount] = {"sentaku_00.bmp", "sentaku_01.bmp", "sentaku_02.bmp",
                                                           "sentaku_03.bmp", "sentaku_04.bmp", "sentaku_05.bmp"};

}  // namespace

int runCharacterSelect() {
  MenuState& m = menuState;
  // Characters 0 and 1 are always offered. Each set unlock flag from kUnlockBrix on appends
  // characters 2..5 in order, so choices stays packed and count runs from 2 to 6. With only
  // kUnlockBrix + 1 set, choices becomes {0, 1, 3}.
  int choices[core::kCharacterCount] = {0, 1};
  int count = 2;
  for (int j = 0; j < 4; ++j) {
    if (unlocked(core::kUnlockBrix + j)) choices[count++] = j + 2;
  }
  menuOpen(kCharacterMenu, count);

  MenuFrames frames;
  ScreenPictures pictures;
  // -1 stays for locked pilots, whose pictures are never loaded.
  platform::GraphHandle portraits[core::kCharacterCount] = {-1, -1, -1, -1, -1, -1};
  platform::GraphHandle intros[core::kCharacterCount] = {-1, -1, -1, -1, -1, -1};
  pictures.pieces("syoukai.bmp", "strip", intros, core::kCharacterCount);
  for (int k = 0; k < count; ++k) portraits[choices[k]] = pictures.whole(kPortraits[choices[k]]);
  int slide[core::kCharacterCount] = {};

  for (;;) {
    drawMenuBackground();
    drawMenuHeader(kCharacterMenu);
    for (int k = 0; k < count; ++k) {
      const char* name = core::CharacterTable[choices[k]].name;
      const bool lit = k == m.cursor;
      const int alpha = lit ? 255 : 128;
      const int scale = lit ? 255 : 224;
      core::drawTextFaded(1, 0, 16 * k, name, scale, alpha);
      // The carousel slot counts positions after the cursor, wrapping. Adding count keeps the left
      // operand of % non-negative. With count 3 and cursor 2, k 0 lands in slot 1 at x 230.
      core::drawTextFaded(1, 146 + 84 * ((count + k - m.cursor) % count), 64, name, scale, alpha);
      // The lit pilot's slide climbs by 8 and the others' fall by 8, clamped to 0..256, so a full
      // change takes 32 frames.
      slide[k] += lit ? 8 : -8;
      slide[k] = slide[k] < 0 ? 0 : slide[k] > 256 ? 256 : slide[k];
    }
    char plays[32];
    std::snprintf(plays, sizeof plays, "%s %4d", core::cp932("ﾌﾟﾚｲｶｲｽｳ"),
                  static_cast<int>(core::saveData.playCounts[choices[m.cursor]]));
    for (int k = 0; k < count; ++k) {
      const int t = slide[k];
      const int e = 256 - t;
      // The offset grows with the square of what is left of the slide: a lit pilot with e 0 sits
      // in place, while e 256 gives d 327 and pushes the pictures away. Alpha is capped at 255
      // because t can reach 256.
      const int d = e * e / 200;
      platform::setDrawBlendMode(platform::kBlendAlpha, t > 255 ? 255 : t);
      platform::drawRotaGraph(274, 320 + d, 1.0, 0.0, portraits[choices[k]], true);
      platform::drawRotaGraph(320 + d + d / 2, 128, 1.0, 0.0, intros[choices[k]], true);
      core::drawTextFaded(1, 162, 456 + e / 4, plays, 256, 255);
    }
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    frames.draw();
    // Seconds left on the idle countdown, with 60 timer ticks to a second.
    core::drawNumber(20 - m.timer / 60, 400, 320, 2, 2);
    m.input = platform::padState();
    if (menuStep(kCharacterMenu).confirmed || menuIdleTick(kCharacterMenu)) break;
    core::endFrame();
  }
  return choices[m.cursor];
}

}  // namespace frontend
