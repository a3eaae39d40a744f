// The results after a run ("ｹﾞｰﾑｵｰﾊﾞｰ"): every stage's breakdown, the run's
// counters and totals, the score and the run's average frame rate.
#pragma once

#include <cstdint>

namespace frontend {

// Frames per whole second of stage time; a run shorter than a second counts
// as one second.
int32_t averageFpsOf(int32_t frames, int32_t millis);

// Stages the results show: stageNumber within 0..6, or 1 for score attack.
int32_t resultStagesShown();

// Computes averageFps, then shows the results for at most 960 frames (shot
// closes them from the 60th frame on).
void resultsScreen();

}  // namespace frontend
