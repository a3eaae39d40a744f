// Difficulty select: the list, a ten-second countdown and one picture strip
// per difficulty that zooms in for the highlighted entry.
#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"

namespace frontend {

bool unlocked(int flag) {
  // Only a flag inside 0..kUnlockFlags-1 whose stored value is exactly 1 counts. Negative or
  // too-large flags are false, and so is any other nonzero value.
  return flag >= 0 && flag < core::kUnlockFlags && core::saveData.unlockFlags[flag] == 1;
}

namespace {

constexpr int kDifficulties = 4;

}  // namespace

int runDifficultySelect() {
  static const char* const kCaptions[kDifficulties] = {"ｶﾝﾀﾝ", "ﾌﾂｳ", "ﾑｽﾞｶｼｲ", "ｽｺｱｱﾀｯｸ"};
  MenuState& m = menuState;
  // The fourth entry, score attack, is offered only once its unlock flag is set.
  menuOpen(kDifficultyMenu, unlocked(core::kUnlockBrix) ? 4 : 3);
  m.cursor = 1;  // normal first, even with score attack offered
  int choices[kDifficulties] = {0, 1, 2, 3};
  for (int i = 0; i < m.itemCount; ++i) setMenuItem(i, core::cp932(kCaptions[choices[i]]));

  MenuFrames frames;
  ScreenPictures pictures;
  platform::GraphHandle strips[kDifficulties] = {-1, -1, -1, -1};
  pictures.pieces("nanido.bmp", "strip", strips, kDifficulties);
  int slide[kDifficulties] = {};

  for (;;) {
    drawMenuBackground();
    // Seconds left from the timer that menuIdleTick advances: timer 0 shows 10 and timer 600 shows
    // 0.
    core::drawNumber(10 - m.timer / 60, 400, 416, 2, 2);
    drawMenuHeader(kDifficultyMenu);
    menuDrawItems();
    frames.draw();
    for (int k = 0; k < m.itemCount; ++k) {
      const int t = slide[k];
      const int e = 256 - t;
      platform::setDrawBlendMode(platform::kBlendAlpha, t > 255 ? 255 : t);
      // Each strip fades in with its slide t and zooms from about 2.28 at t 0 (e 256: 65536 / 200
      // = 327, then (327 + 256) / 256) down to exactly 1.0 at t 256.
      platform::drawRotaGraph(320, 240, (e * e / 200 + 256) / 256.0, 0.0, strips[choices[k]], true);
    }
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    for (int k = 0; k < m.itemCount; ++k) {
      // The highlighted strip gains 8 a frame and the others lose 8, clamped to 0..256, so a full
      // change takes 32 frames.
      slide[k] += k == m.cursor ? 8 : -8;
      slide[k] = slide[k] < 0 ? 0 : slide[k] > 256 ? 256 : slide[k];
    }
    if (menuStep(kDifficultyMenu).confirmed || menuIdleTick(kDifficultyMenu)) break;
    core::endFrame();
  }
  return choices[m.cursor];
}

}  // namespace frontend
