// The score: the six categories of the per-stage table, the one operation
// every multiplied gain passes through, the score log, extends and the bomb
// meter's reward.
#pragma once

#include <cstdint>

namespace combat {

// Score categories: the columns of core::runState.stageScores.
enum ScoreCategory : int32_t {
  kScoreShotIn = 0,
  kScoreGold = 1,
  kScoreDestruction = 2,
  kScoreMedal = 3,
  kScoreBombBonus = 4,
  kScoreClearBonus = 5,
};

// a + b held to the int32 range (the score, the stage scores and the extend
// progress stop at the top rather than wrapping).
int32_t saturatedAdd(int32_t a, int32_t b);
// A wide sum held to the int32 range.
int32_t saturatedSum(int64_t sum);
// The sum of the six categories of stage row `row` (clamped to the table),
// held to the int32 range.
int32_t stageScoreTotal(int32_t row);

// The gain of `base` after the difficulty and character multipliers:
// ((base * difficultyMult) / 10 * characterMult) / 10, truncating.
int32_t multipliedScore(int32_t base);

// Adds the multiplied gain of `base` to `category`: the current stage's row,
// the score log, the score and the extend progress (each saturating). Returns
// the gain.
int32_t addScore(int32_t category, int32_t base);

// The same steps for a gain that is already final (the clear bonus): no
// multipliers. At most one extra life per call; the remainder carries over.
void addScoreGain(int32_t category, int32_t gain);

// The bomb meter passed 127: one more bomb while the stock is below its limit,
// else (outside a boss sequence) the bomb bonus with its popup at (x, y),
// else the meter stays at 127.
void bombMeterFull(int32_t x, int32_t y);

}  // namespace combat
