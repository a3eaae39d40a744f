/*
 * Draws one ranking entry's breakdown on every frame: six stage boxes in two columns of three,
 * then a column of run counters and per-category totals over stages 1..6. The entry is copied once
 * before the loop. The screen ends on shot or bomb, or when the frame limit runs out.
 */
#include <cstdint>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "records/ranking_screens.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kFont = 1;
constexpr int kSpan = 9;  // ten digit cells
// Shot and bomb are ignored for this many frames, so a button still held from the viewer's confirm
// does not close the screen at once.
constexpr int kIgnoredFrames = 19;
// After this many frames the screen returns without any input.
constexpr int kTimeout = 3600;

const char* valueLabel(int v) {
  static const char* const kLabels[kRankingValues] = {"ｳﾁｺﾐ ", "ｷﾝｶｲ ", "ﾃｷﾊｶｲ", "ｸﾝｼｮｳ", "ﾎﾞﾑ  ", "Clear"};
  return core::cp932(kLabels[v]);
}

void drawStageBox(const RankingEntry& e, int stage) {
  const int i = stage - 1;
  // Stages 1..3 fill the left column and 4..6 the right: stage 5 gives i 4, x = 16 + 210 = 226, y
  // = 16 + 160 = 176.
  const int x = 16 + 210 * (i / 3);
  const int y = 16 + 160 * (i % 3);
  core::drawText(kFont, x, y + 8, "STAGE");
  core::drawNumber(stage, x + 56, y + 8, kSpan, kFont);
  int64_t sum = 0;
  for (int v = 0; v < kRankingValues; ++v) {
    core::drawText(kFont, x, y + 32 + 16 * v, valueLabel(v));
    core::drawNumber(e.stages[stage][v], x + 56, y + 32 + 16 * v, kSpan, kFont);
    sum += e.stages[stage][v];
  }
  core::drawText(kFont, x, y + 128, core::cp932("ｺﾞｳｹｲ"));
  core::drawNumber(static_cast<int32_t>(sum), x + 56, y + 128, kSpan, kFont);
}

void drawTotals(const RankingEntry& e) {
  const char* counters[] = {"ﾂｶｯﾀﾎﾞﾑ", "ｼﾎﾞｳｶｲｽｳ", "ﾎﾞﾑﾎﾞｰﾅｽ", "ﾄｯﾀｶﾆﾉｶｽﾞ"};
  const int32_t values[] = {e.bombsUsed, e.deaths, e.bombBonus, e.crabs};
  for (int k = 0; k < 4; ++k) {
    core::drawText(kFont, 436, 48 + 16 * k, core::cp932(counters[k]));
    core::drawNumber(values[k], 492, 48 + 16 * k, kSpan, kFont);
  }
  core::drawText(kFont, 436, 176, core::cp932("ﾙｲｹｲｽｺｱ"));
  int64_t total = 0;
  for (int v = 0; v < kRankingValues; ++v) {
    int64_t column = 0;
    // Only rows 1..6 are summed; rows 0 and 7 of the breakdown are never shown here.
    for (int stage = 1; stage <= 6; ++stage) column += e.stages[stage][v];
    total += column;
    core::drawText(kFont, 436, 208 + 16 * v, valueLabel(v));
    core::drawNumber(static_cast<int32_t>(column), 492, 208 + 16 * v, kSpan, kFont);
  }
  core::drawText(kFont, 436, 304, core::cp932("ｺﾞｳｹｲ"));
  core::drawNumber(static_cast<int32_t>(total), 492, 304, kSpan, kFont);
}

}  // namespace

void runBreakdown(const RankingStore& store, int table, int entry) {
  const RankingEntry e = rankingEntry(store, table, entry);
  for (int frame = 0; frame < kTimeout; ++frame) {
    for (int stage = 1; stage <= 6; ++stage) drawStageBox(e, stage);
    drawTotals(e);
    const int pad = menuPad();
    const bool leave = frame >= kIgnoredFrames && (shotHeld(pad) || bombHeld(pad));
    if (leave) core::playEffect(core::menuConfirmSound);
    core::endFrame();
    if (leave) return;
  }
}

}  // namespace records
