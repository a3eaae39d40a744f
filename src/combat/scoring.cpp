#include "combat/scoring.h"

#include "combat/effects.h"
#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/main_loop.h"
#include "core/run_state.h"
#include "core/sound_resources.h"

namespace combat {

namespace {

constexpr int32_t kBombBonusBase = 20000;
constexpr int32_t kBombMeterTop = 127;

}  // namespace

int32_t multipliedScore(int32_t base) { return base * core::difficultyMult / 10 * core::characterMult / 10; }

void addScoreGain(int32_t category, int32_t gain) {
  core::RunState& r = core::runState;
  const int32_t row = core::clampInt(r.stageNumber, 0, core::kStageScoreRows - 1);
  if (category >= 0 && category < core::kScoreCategories) core::stageScores[row][category] += gain;
  core::scoreLog[core::scoreLogIndex] = gain;
  core::scoreLogIndex = (core::scoreLogIndex + 1) % core::kScoreLogLength;
  r.score += gain;
  r.extendProgress += gain;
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
  } else if (core::bossState == 0) {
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
