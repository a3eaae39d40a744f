#include "core/run_state.h"

#include <cstring>

#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/main_loop.h"

namespace core {

RunState runState{};
int32_t stageScores[kStageScoreRows][kScoreCategories] = {};
int32_t scoreLog[kScoreLogLength] = {};
int32_t scoreLogIndex = 0;
int32_t characterMult = 10;
int32_t difficultyMult = 10;

// Entry 6 is a hidden seventh pilot no selection screen offers: it flies with
// the first pilot's type and pictures. We give it the ordinary multiplier of
// 10, the one every character type below 5 scores with, so a run with it (for
// example from an edited replay) scores like the others instead of keeping the
// previous run's multiplier.
const CharacterEntry CharacterTable[kCharacterTableSize] = {
    {"PELLAND", 0, 4000, 2000, 0, 5, 10},
    {"IVO", 1, 7000, 4500, 1, 5, 10},
    {"BRIX", 2, 6000, 1500, 2, 4, 10},
    {"SOLET", 3, 5000, 2000, 3, 3, 10},
    {"TAMBRE", 4, 3400, 1500, 4, 2, 10},
    {"EWA", 5, 6000, 1500, 5, 5, 1},
    {"PELLAND", 0, 6000, 1500, 0, 5, 10},
};

void resetForRun() {
  RunState& r = runState;
  r.grazeGauge = 0;
  r.cancelChain = 0;
  r.cancelTimer = 0;
  r.longestCancelChain = 0;
  r.bombs = 0;
  r.bombMeter = 0;
  r.medalChain = 0;
  r.optionCount = 0;
  r.score = 0;
  r.extendProgress = 0;
  r.invulnTimer = 0;
  r.dyingTimer = 0;
  r.stageNumber = 0;
  r.bombsUsedStage = 0;
  r.shotCooldown = 0;
  r.shotPhase = 0;
  r.creditsLeft = 0;
  r.character = 0;
  r.continuesUsed = 0;
  r.extendStep = 1000000;
  r.creditLimit = 10;
}

void resetForAttempt() {
  RunState& r = runState;
  r.score = 0;
  r.extendProgress = 0;
  r.optionCount = 0;
  r.paused = 0;
  r.pauseDelay = 0;
  r.pauseNeedsRelease = 0;
  r.bombsUsedTotal = 0;
  r.missCount = 0;
  r.bombBonusCount = 0;
  r.medalMaxCount = 0;
  r.bombs = r.maxBombs < 3 ? r.maxBombs : 3;
  frameCounter = 32;
  runOver = 0;
  combat::PlayerPool.lives[0] = 3;
  scoreLogIndex = 0;
  std::memset(scoreLog, 0, sizeof scoreLog);
  std::memset(stageScores, 0, sizeof stageScores);
}

void applyCharacter(int32_t character) {
  if (character < 0 || character >= kCharacterTableSize) character = 0;
  const CharacterEntry& c = CharacterTable[character];
  combat::PlayerPool.charType[0] = c.charType;
  combat::PlayerPool.speed[0] = c.speed;
  combat::PlayerPool.slowSpeed[0] = c.slowSpeed;
  combat::PlayerPool.gfxSet[0] = c.gfxSet;
  runState.maxBombs = c.maxBombs;
  characterMult = c.characterMult;
}

}  // namespace core
