#include <cstdint>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "records/ranking_screens.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kFont = 1;
constexpr int kRowsShown = 25;
constexpr int kHoldRepeat = 30;

// The first entry shown: the cursor stays on the 13th row while it can.
int firstShown(int cursor) {
  if (cursor <= 12) return 0;
  return cursor <= 86 ? cursor - 12 : 75;
}

void drawTable(const RankingStore& store, int table, int cursor, int background, int backgroundAlpha) {
  const int first = firstShown(cursor);
  platform::setDrawBlendMode(platform::kBlendAlpha, backgroundAlpha > 255 ? 255 : backgroundAlpha);
  platform::drawRotaGraph(320, 440 - 4 * first, 1.0, 0.0, background, false);
  core::drawText(kFont, 12, 0, core::cp932("ﾊｲｽｺｱ ﾗﾝｷﾝｸﾞ"));
  core::drawText(kFont, 194, 0, rankingTableCaption(table));
  core::drawText(kFont, 12, 32, core::cp932(" No ﾅﾏｴ            ﾄｸﾃﾝ   ｷｬﾗ     FPS      ﾋﾆﾁ"));
  core::drawText(kFont, -4, (cursor - first + 4) * 16, ">");
  for (int k = 0; k < kRowsShown; ++k) {
    const RankingEntry e = rankingEntry(store, table, first + k);
    if (e.score <= 0) continue;
    const int y = 64 + 16 * k;
    core::drawNumber(first + k + 1, 12, y, 2, kFont);
    core::drawText(kFont, 60, y, e.name);
    core::drawNumber(e.score, 168, y, 9, kFont);
    core::drawText(kFont, 300, y, rankingCharacterCaption(e.character));
    core::drawNumber(e.fps, 420, y, 2, kFont);
    core::drawText(kFont, 468, y, e.date);
  }
}

}  // namespace

const char* rankingTableCaption(int table) {
  static const char* const kCaptions[kRankingTables] = {
      "ｶﾝﾀﾝ", "ﾌﾂｳ", "ﾑｽﾞｶｼｲ", "ｽｺｱｱﾀｯｸ 1ﾒﾝ", "ｽｺｱｱﾀｯｸ 2ﾒﾝ", "ｽｺｱｱﾀｯｸ 3ﾒﾝ", "ｽｺｱｱﾀｯｸ 4ﾒﾝ", "ｽｺｱｱﾀｯｸ 5ﾒﾝ", "ｽｺｱｱﾀｯｸ 6ﾒﾝ"};
  return table >= 0 && table < kRankingTables ? core::cp932(kCaptions[table]) : "";
}

const char* rankingCharacterCaption(int character) {
  static const char* const kNames[] = {"PELLAND", "IVO", "BRIX", "SOLET", "TAMBRE", "EWA"};
  return character >= 0 && character < 6 ? kNames[character] : "   ";
}

ViewerAction viewerStep(ViewerState& v, int pad) {
  // Released: unlock; held: repeat every frame after half a second.
  if (pad == 0) {
    v.locked = false;
    v.held = 0;
  } else if (++v.held > kHoldRepeat) {
    v.locked = false;
  }
  if (v.locked) return ViewerAction::None;
  const bool down = (pad & platform::kPadDown) && v.cursor < kRankingPositions - 1;
  const bool up = (pad & platform::kPadUp) && v.cursor > 0;
  const bool left = !v.fixedTable && (pad & platform::kPadLeft);
  const bool right = !v.fixedTable && (pad & platform::kPadRight);
  if (down || up || left || right) {
    if (down) {
      ++v.cursor;
    } else if (up) {
      --v.cursor;
    } else if (left) {
      v.table = (v.table + kRankingTables - 1) % kRankingTables;
    } else {
      v.table = (v.table + 1) % kRankingTables;
    }
    core::playEffect(core::menuCursorSound);
    v.locked = true;
    return ViewerAction::None;
  }
  if ((shotHeld(pad) && v.fixedTable) || bombHeld(pad)) {
    core::playEffect(core::menuConfirmSound);
    return ViewerAction::Leave;
  }
  if (shotHeld(pad)) {
    core::playEffect(core::menuConfirmSound);
    v.locked = true;
    return ViewerAction::Breakdown;
  }
  return ViewerAction::None;
}

void runRankingViewer(const RankingStore& store, int table, int fixedTable) {
  const platform::GraphHandle background = core::loadOrFail("up_data02\\rank_bg.bmp");
  int backgroundAlpha = 256;
  ViewerState v;
  v.table = table >= 0 && table < kRankingTables ? table : 0;
  v.fixedTable = fixedTable != 0;
  for (ViewerAction action = ViewerAction::None; action != ViewerAction::Leave;) {
    if (backgroundAlpha > 64) --backgroundAlpha;
    drawTable(store, v.table, v.cursor, background, backgroundAlpha);
    action = viewerStep(v, menuPad());
    platform::setDrawBlendMode(platform::kBlendNone, 0);
    core::endFrame();
    if (action == ViewerAction::Breakdown) runBreakdown(store, v.table, v.cursor);
  }
  platform::deleteGraph(background);
}

}  // namespace records
