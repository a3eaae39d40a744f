/*
 * Builds and shows the end-of-run results. resultsScreen first stores the run's average frame
 * rate, then hands drawResults to the shared tally loop. Every frame, drawResults redraws the
 * backdrop, up to six stage panels, the run counters and category totals, the score and the frame
 * rate, all from the global runState. Sums are taken in 64 bits and held to the int32 range before
 * they are drawn.
 */
#include "frontend/results_screen.h"

#include <algorithm>
#include <cstdint>

#include "core/cp932_text.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/text_draw.h"
#include "frontend/result_backdrop.h"

namespace frontend {

namespace {

constexpr int kResultFrames = 960;
constexpr int32_t kStagesInRoute = 6;
constexpr int kStagesPerColumn = 4;
// Rows 1..7 of the stage table add up to the run's totals.
constexpr int kTotalRows = 7;

// Saturates rather than wraps, so a huge sum shows as INT32_MAX instead of a negative number.
int32_t clampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The labels of a stage panel and of the run totals, top to bottom.
const char* const* breakdownLabels() {
  static const char* const kLabels[] = {
      "STAGE", core::cp932("ｳﾁｺﾐ "), core::cp932("ｷﾝｶｲ "), core::cp932("ﾃｷﾊｶｲ"),
      core::cp932("ｸﾝｼｮｳ"), core::cp932("ﾎﾞﾑ  "), "Clear", core::cp932("ｺﾞｳｹｲ"),
  };
  return kLabels;
}

void drawStagePanel(int i) {
  // Panels fill two columns of four, top to bottom. For example, i = 5 gives column 1, row 1: x =
  // 334, y = 88, number at x = 376. The run totals share x = 334 and start at y = 256, below the
  // lowest panel row of that column (up to y = 216).
  const int x = 142 + 192 * (i / kStagesPerColumn);
  const int y = 88 * (i % kStagesPerColumn);
  const int numberX = 184 + 192 * (i / kStagesPerColumn);
  const char* const* labels = breakdownLabels();
  core::drawText(3, x, y + 64, labels[0]);
  core::drawNumber(i + 1, numberX, y + 64, 7, 3);
  // Panel i shows stage row i + 1, so row 0 of stageScores never gets a panel. Its category values
  // are summed into the panel's total.
  const int32_t* row = core::runState.stageScores[i + 1];
  int64_t sum = 0;
  for (int j = 0; j < core::kScoreCategories; ++j) {
    core::drawText(3, x, y + 80 + 8 * j, labels[j + 1]);
    core::drawNumber(row[j], numberX, y + 80 + 8 * j, 7, 3);
    sum += row[j];
  }
  core::drawText(3, x, y + 128, labels[7]);
  core::drawNumber(clampToInt(sum), numberX, y + 128, 7, 3);
}

void drawRunTotals() {
  const core::RunState& r = core::runState;
  const struct {
    const char* label;
    int32_t value;
  } counters[] = {
      {core::cp932("ﾂｶｯﾀﾎﾞﾑ"), r.bombsUsedTotal},
      {core::cp932("ｼﾎﾞｳｶｲｽｳ"), r.missCount},
      {core::cp932("ﾎﾞﾑﾎﾞｰﾅｽ"), r.bombBonusCount},
      {core::cp932("ﾄｯﾀｶﾆﾉｶｽﾞ"), r.medalMaxCount},
  };
  for (int k = 0; k < 4; ++k) {
    core::drawText(3, 334, 256 + 8 * k, counters[k].label);
    core::drawNumber(counters[k].value, 376, 256 + 8 * k, 7, 3);
  }
  core::drawText(3, 334, 328, core::cp932("ﾙｲｹｲｽｺｱ"));
  const char* const* labels = breakdownLabels();
  // Each category total adds rows 1..7 down one column. The bottom line shows runState.score
  // itself, not a sum of these totals.
  for (int j = 0; j < core::kScoreCategories; ++j) {
    int64_t total = 0;
    for (int row = 1; row <= kTotalRows; ++row) total += core::runState.stageScores[row][j];
    core::drawText(3, 334, 344 + 8 * j, labels[j + 1]);
    core::drawNumber(clampToInt(total), 376, 344 + 8 * j, 7, 3);
  }
  core::drawText(3, 334, 392, labels[7]);
  core::drawNumber(r.score, 376, 392, 7, 3);
}

void drawResults() {
  drawResultBackdrop();
  core::drawTextFaded(2, 152, 0, core::cp932("ｹﾞｰﾑｵｰﾊﾞｰ"), 255, 255);
  const int32_t shown = resultStagesShown();
  for (int i = 0; i < shown; ++i) drawStagePanel(i);
  drawRunTotals();
  core::drawTextFaded(2, 152, 416, core::cp932("ﾄｸﾃﾝ"), 255, 255);
  core::drawNumberFaded(core::runState.score, 152, 416, 12, 255, 2);
  core::drawTextFaded(2, 152, 448, "FPS", 255, 255);
  core::drawNumberFaded(core::runState.averageFps, 152, 448, 12, 255, 2);
}

}  // namespace

int32_t averageFpsOf(int32_t frames, int32_t millis) {
  // Milliseconds are truncated to whole seconds, and zero or negative values become 1. For
  // example, 3600 frames over 61500 ms gives 61 s and 59 fps; 500 ms counts as 1 s.
  const int32_t seconds = std::max<int32_t>(millis / 1000, 1);
  return frames / seconds;
}

int32_t resultStagesShown() {
  // A score-attack run shows only the panel for row 1.
  if (core::runState.scoreAttackStage != 0) return 1;
  return core::clampInt(core::runState.stageNumber, 0, kStagesInRoute);
}

void resultsScreen() {
  core::runState.averageFps = averageFpsOf(core::runState.runFrameCount, core::runState.runStageMillis);
  runTallyFrames(kResultFrames, drawResults);
}

}  // namespace frontend
