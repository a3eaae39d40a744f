// The screens that close a cleared stage: the clear tally with its bonus, and
// the all-clear after the last stage of an ordinary run.
#pragma once

#include <cstdint>

namespace frontend {

// The clear bonus in raw points, never multiplied.
struct ClearBonus {
  int32_t lives;   // lives x 10000
  int32_t bombs;   // bombs x 5000
  int32_t noBomb;  // 500000 when no bomb was used in the stage
  int32_t total() const;  // held to the int32 range
};
ClearBonus clearBonusFor(int32_t lives, int32_t bombs, int32_t bombsUsedStage);

// Adds the three parts one after another to the clear-bonus category of the
// current stage: each may grant one extra life.
void payClearBonus(const ClearBonus& bonus);

// After a cleared stage: the clear music, the bonus, the tally (at most 420
// frames), the stage-clear picture and the mid-game story where they apply;
// then stageNumber and currentStageId advance along StageSequence, and runOver
// (with the all-clear in an ordinary run) when the route has ended.
void stageClearScreen();

// 180 frames of "ｾﾞﾝﾒﾝｸﾘｱｰﾀﾞｯ", no input; sets the run's allClearFlag.
void allClearScreen();

}  // namespace frontend
