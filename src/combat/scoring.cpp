#include "combat/scoring.h"

#include <algorithm>
#include <climits>

#include "combat/effects.h"
#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/sound_resources.h"

namespace combat {

namespace {

constexpr int32_t kBombBonusBase = 20000;
constexpr int32_t kBombMeterTop = 127;

}  // namespace

int32_t saturatedSum(int64_t sum) { return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)); }

int32_t saturatedAdd(int32_t a, int32_t b) { return saturatedSum(int64_t{a} + b); }

int32_t stageScoreTotal(int32_t row) {
  const int32_t r = core::clampInt(row, 0, core::kStageScoreRows - 1);
  int64_t sum = 0;
  for (const int32_t points : core::runState.stageScores[r]) sum += points;
  return saturatedSum(sum);
}

int32_t multipliedScore(int32_t base) {
  const core::RunState& r = core::runState;
  return base * r.difficultyMult / 10 * r.characterMult / 10;
}

void addScoreGain(int32_t category, int32_t gain) {
  core::RunState& r = core::runState;
  const int32_t row = core::clampInt(r.stageNumber, 0, core::kStageScoreRows - 1);
  if (category >= 0 && category < core::kScoreCategories) {
    int32_t& cell = core::runState.stageScores[row][category];
    cell = saturatedAdd(cell, gain);
  }
  core::runState.scoreLog[core::runState.scoreLogIndex] = gain;
  core::runState.scoreLogIndex = (core::runState.scoreLogIndex + 1) % core::kScoreLogLength;
  // A debug run's lives key can pile up enough clear bonus to pass the
  // 32-bit range: the score and its counters stop at the top instead.
  r.score = saturatedAdd(r.score, gain);
  r.extendProgress = saturatedAdd(r.extendProgress, gain);
  // One extra life per call however far the gain goes; the rest carries over.
  if (r.extendProgress > r.extendStep) {
    ++PlayerPool.lives[kShipSlot];
    r.extendProgress -= r.extendStep;
    core::playEffect(core::kSeExtend);
  }
}

int32_t addScore(int32_t category, int32_t base) {
  const int32_t gain = multipliedScore(base);
  addScoreGain(category, gain);
  return gain;
}

void bombMeterFull(int32_t x, int32_t y) {
  core::RunState& r = core::runState;
  if (r.bombs < r.maxBombs) {
    ++r.bombs;
    r.invulnTimer = 10;
    r.bombMeter = 0;
    core::playEffect(core::kSeBomber);
  } else if (core::runState.bossState == 0) {
    r.invulnTimer = 10;
    r.bombMeter = 0;
    core::playEffect(core::kSeMid03);
    ++r.bombBonusCount;
    const int32_t gain = addScore(kScoreBombBonus, kBombBonusBase);
    spawnPopup(x, y, gain, 2, core::kFix16One, 0);
  } else {
    // During a boss sequence or after the clear the meter waits just short of full.
    r.bombMeter = kBombMeterTop;
  }
}

}  // namespace combat
