/*
 * Readies the run's counters and the ship for a new attempt, and copies a chosen character's
 * values into the ship and the run. resetForAttempt reads maxBombs, which applyCharacter writes.
 */
#include "combat/run_attempt.h"

#include <cstring>

#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/run_state.h"

namespace combat {

void resetForAttempt() {
  core::RunState& r = core::runState;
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
  // The starting stock is 3, or fewer when the character allows fewer: maxBombs 2 gives 2 bombs,
  // maxBombs 5 gives 3. It uses whatever character was applied last.
  r.bombs = r.maxBombs < 3 ? r.maxBombs : 3;
  core::frameCounter = 32;
  core::runState.runOver = 0;
  PlayerPool.lives[0] = 3;
  core::runState.scoreLogIndex = 0;
  std::memset(core::runState.scoreLog, 0, sizeof core::runState.scoreLog);
  std::memset(core::runState.stageScores, 0, sizeof core::runState.stageScores);
}

void applyCharacter(int32_t character) {
  // Any index outside the table falls back to character 0, so -1 or the table size picks the first
  // entry.
  if (character < 0 || character >= core::kCharacterTableSize) character = 0;
  const core::CharacterEntry& c = core::CharacterTable[character];
  PlayerPool.charType[0] = c.charType;
  PlayerPool.speed[0] = c.speed;
  PlayerPool.slowSpeed[0] = c.slowSpeed;
  PlayerPool.gfxSet[0] = c.gfxSet;
  core::runState.maxBombs = c.maxBombs;
  core::runState.characterMult = c.characterMult;
}

}  // namespace combat
