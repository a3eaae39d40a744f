#include <cstdint>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "records/online_ranking.h"
#include "records/ranking_file.h"
#include "records/ranking_screens.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kLargeFont = 2;
constexpr int kRows = 5;
constexpr int kSelectors = 3;  // easy, normal, hard

const char* rowCaption(int row, int selector) {
  static const char* const kLocal[kSelectors] = {"ﾛｰｶﾙﾗﾝｷﾝｸﾞｶﾝﾀﾝ", "ﾛｰｶﾙﾗﾝｷﾝｸﾞﾌﾂｳ", "ﾛｰｶﾙﾗﾝｷﾝｸﾞﾑｽﾞｶｼｲ"};
  static const char* const kNet[kSelectors] = {"ﾈｯﾄﾗﾝｷﾝｸﾞｶﾝﾀﾝ", "ﾈｯﾄﾗﾝｷﾝｸﾞﾌﾂｳ", "ﾈｯﾄﾗﾝｷﾝｸﾞﾑｽﾞｶｼｲ"};
  switch (row) {
    case 0: return core::cp932(kLocal[selector]);
    case 1: return core::cp932("ﾗﾝｷﾝｸﾞ ﾘｾｯﾄ");
    case 2: return core::cp932(kNet[selector]);
    case 3: return core::cp932("ﾊｲｽｺｱ ｱｯﾌﾟﾛｰﾄﾞ");
    default: return core::cp932("ﾓﾄﾞﾙ");
  }
}

// The row's action; true when the menu is left.
bool actOnRow(int row, int selector) {
  switch (row) {
    case 0: runRankingViewer(rankingStore, selector, 0); return false;
    case 1:
      resetRanking();
      saveRanking();
      return false;
    case 2: runNetRankingView(selector); return false;
    case 3: uploadHighScores(); return false;
    default: return true;
  }
}

}  // namespace

void runRankingMenu() {
  int row = 0;
  int selector = 0;
  bool locked = true;
  int32_t scale[kRows];
  int32_t alpha[kRows];
  for (int r = 0; r < kRows; ++r) {
    scale[r] = 255;
    alpha[r] = 64;
  }
  for (bool done = false; !done;) {
    for (int r = 0; r < kRows; ++r) {
      scale[r] = stepToward(scale[r], r == row ? 255 : 192, 16, 192, 255);
      alpha[r] = stepToward(alpha[r], r == row ? 255 : 64, 16, 64, 255);
      core::drawTextFaded(kLargeFont, 146, 348 + 20 * r, rowCaption(r, selector), scale[r], alpha[r]);
    }
    platform::setDrawBlendMode(platform::kBlendNone, 0);
    platform::drawRotaGraph(60, 240, 1.0, 0.0, core::FrameStrips[2], true);
    platform::drawRotaGraph(580, 240, 1.0, 0.0, core::FrameStrips[3], true);

    const int pad = menuPad();
    if (pad == 0) locked = false;
    bool act = false;
    if (!locked) {
      auto move = [&](int bit, int* value, int by, int modulo) {
        if ((pad & bit) == 0) return;
        *value = (*value + by) % modulo;
        core::playEffect(core::menuCursorSound);
        locked = true;
      };
      move(platform::kPadDown, &row, 1, kRows);
      move(platform::kPadUp, &row, kRows - 1, kRows);
      move(platform::kPadLeft, &selector, kSelectors - 1, kSelectors);
      move(platform::kPadRight, &selector, 1, kSelectors);
    }
    // A button acts only in a frame without a move.
    if (!locked && shotHeld(pad)) {
      core::playEffect(core::menuConfirmSound);
      locked = true;
      act = true;
    } else if (!locked && bombHeld(pad)) {
      core::playEffect(core::menuConfirmSound);
      done = true;
    }
    core::endFrame();
    if (act) done = actOnRow(row, selector);
  }
}

}  // namespace records
