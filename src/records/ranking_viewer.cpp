/*
 * Shows one ranking table as a scrolling list with a cursor, on a background that fades from
 * opaque to a quarter alpha. ViewerState carries the cursor, table, input lock and hold count
 * between frames. viewerStep copies that state into a menu cursor, lets the menu engine move it
 * and copies the result back. A confirm opens the breakdown of the cursor's entry after the frame
 * ends, or leaves when the table is fixed.
 */
#include <cstdint>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"
#include "records/ranking_screens.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kFont = 1;
constexpr int kRowsShown = frontend::kRankingViewerMenu.pageRows;
static_assert(frontend::kRankingViewerMenu.sideCount == kRankingTables);

frontend::MenuCursor viewerCursor(const ViewerState& v) {
  frontend::MenuCursor menu = frontend::menuCursor(kRankingPositions);
  menu.cursor = v.cursor;
  menu.side = v.table;
  menu.inputLocked = v.locked ? 1 : 0;
  menu.held = v.held;
  return menu;
}

void drawTable(const RankingStore& store, const ViewerState& v, int background, int backgroundAlpha) {
  const int table = v.table;
  const int cursor = v.cursor;
  // The cursor stays on the 13th row while it can.
  const int first = frontend::menuFirstShown(frontend::kRankingViewerMenu, viewerCursor(v));
  platform::setDrawBlendMode(platform::kBlendAlpha, backgroundAlpha > 255 ? 255 : backgroundAlpha);
  // The background moves up 4 pixels for each row the list scrolls.
  platform::drawRotaGraph(320, 440 - 4 * first, 1.0, 0.0, background, false);
  core::drawText(kFont, 12, 0, core::cp932("ﾊｲｽｺｱ ﾗﾝｷﾝｸﾞ"));
  core::drawText(kFont, 194, 0, rankingTableCaption(table));
  core::drawText(kFont, 12, 32, core::cp932(" No ﾅﾏｴ            ﾄｸﾃﾝ   ｷｬﾗ     FPS      ﾋﾆﾁ"));
  // List rows start at y 64, four rows down, so cursor 20 with first 8 puts the marker at (12 + 4)
  // * 16 = 256, the 13th shown row.
  core::drawText(kFont, -4, (cursor - first + 4) * 16, ">");
  for (int k = 0; k < kRowsShown; ++k) {
    const RankingEntry e = rankingEntry(store, table, first + k);
    // Empty places are left blank, yet the cursor can still stand on them.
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
  frontend::MenuCursor menu = viewerCursor(v);
  menu.input = pad;
  const frontend::MenuEvents e =
      frontend::menuStep(v.fixedTable ? frontend::kFixedRankingViewerMenu : frontend::kRankingViewerMenu, menu);
  v.cursor = menu.cursor;
  v.table = menu.side;
  v.locked = menu.inputLocked != 0;
  v.held = menu.held;
  // Shot leaves the online lists, whose table is fixed.
  if (e.cancelled || (e.confirmed && v.fixedTable)) return ViewerAction::Leave;
  return e.confirmed ? ViewerAction::Breakdown : ViewerAction::None;
}

void runRankingViewer(const RankingStore& store, int table, int fixedTable) {
  const platform::GraphHandle background = core::loadOrFail("up_data02\\rank_bg.bmp");
  // Drops one per frame from 256 to 64 over 192 frames; 256 is drawn as 255.
  int backgroundAlpha = 256;
  ViewerState v;
  // A table outside 0..8 opens table 0.
  v.table = table >= 0 && table < kRankingTables ? table : 0;
  v.fixedTable = fixedTable != 0;
  for (ViewerAction action = ViewerAction::None; action != ViewerAction::Leave;) {
    if (backgroundAlpha > 64) --backgroundAlpha;
    drawTable(store, v, background, backgroundAlpha);
    action = viewerStep(v, menuPad());
    platform::setDrawBlendMode(platform::kBlendNone, 0);
    core::endFrame();
    // The breakdown runs after the frame ends, and the viewer then resumes with its state
    // unchanged.
    if (action == ViewerAction::Breakdown) runBreakdown(store, v.table, v.cursor);
  }
  platform::deleteGraph(background);
}

}  // namespace records
