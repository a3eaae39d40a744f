/*
 * Runs the title's ranking menu: five rows are drawn each frame with a fade toward the cursor, and
 * the side picks easy, normal or hard for the local and online views. The menu engine moves the
 * cursor and the side. A confirm runs the row's action after the frame ends, and cancel or the
 * last row leaves.
 */
#include <cstdint>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"
#include "records/online_ranking.h"
#include "records/ranking_file.h"
#include "records/ranking_screens.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kLargeFont = 2;
constexpr int kRows = 5;
constexpr int kSelectors = 3;  // easy, normal, hard
static_assert(frontend::kRankingMenu.sideCount == kSelectors);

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
    // fixedTable 0: the viewer opens on the chosen table but may switch tables and open
    // breakdowns.
    case 0: runRankingViewer(rankingStore, selector, 0); return false;
    case 1:
      // Empties every table at once, with no confirmation step, and writes the empty store to the
      // file.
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
  const frontend::MenuRules& rules = frontend::kRankingMenu;
  frontend::MenuCursor menu = frontend::menuCursor(kRows);
  int32_t scale[kRows];
  int32_t alpha[kRows];
  for (int r = 0; r < kRows; ++r) {
    scale[r] = 255;
    alpha[r] = 64;
  }
  for (bool done = false; !done;) {
    for (int r = 0; r < kRows; ++r) {
      // Rows move 16 per frame: a row leaving the cursor goes from scale 255 to 192 in four frames
      // (191 clamped), and its alpha goes from 255 to 64 in twelve.
      scale[r] = stepToward(scale[r], r == menu.cursor ? 255 : 192, 16, 192, 255);
      alpha[r] = stepToward(alpha[r], r == menu.cursor ? 255 : 64, 16, 64, 255);
      core::drawTextFaded(kLargeFont, rules.itemX, rules.baseY + rules.rowStep * r, rowCaption(r, menu.side),
                          scale[r], alpha[r]);
    }
    platform::setDrawBlendMode(platform::kBlendNone, 0);
    frontend::drawSideStrips(core::FrameStrips[2], core::FrameStrips[3]);

    menu.input = menuPad();
    const frontend::MenuEvents e = frontend::menuStep(rules, menu);
    done = e.cancelled;
    core::endFrame();
    if (e.confirmed) done = actOnRow(menu.cursor, menu.side);
  }
}

}  // namespace records
