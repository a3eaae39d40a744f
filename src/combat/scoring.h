// The score: the six categories of the per-stage table, the one operation
// every multiplied gain passes through, the score log, extends and the bomb
// meter's reward.
#pragma once

#include <cstdint>

namespace combat {

// Score categories: the columns of core::stageScores.
enum ScoreCategory : int32_t {
  kScoreShotIn = 0,
  kScoreGold = 1,
  kScoreDestruction = 2,
  kScoreMedal = 3,
  kScoreBombBonus = 4,
  kScoreClearBonus = 5,
};

// The gain of `base` after the difficulty and character multipliers:
// ((base * difficultyMult) / 10 * characterMult) / 10, truncating.
int32_t multipliedScore(int32_t base);

// Adds the multiplied gain of `base` to `category`: the current stage's row,
// the score log, the score and the extend progress. Returns the gain.
int32_t addScore(int32_t category, int32_t base);

// The same steps for a gain that is already final (the clear bonus): no
// multipliers. At most one extra life per call; the remainder carries over.
void addScoreGain(int32_t category, int32_t gain);

// The bomb meter passed 127: one more bomb while the stock is below its limit,
// else (outside a boss sequence) the bomb bonus with its popup at (x, y),
// else the meter stays at 127.
void bombMeterFull(int32_t x, int32_t y);

}  // namespace combat
