// A whole first-boss fight recorded from an autopilot's input and played back
// through the stage's world update (the player reading the recorded input):
// the state hash agrees on every frame, up to the stage clear. Nothing is
// drawn, so the five thousand frames of the fight run in a few seconds.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "enemy/boss_fight.h"
#include "enemy/midboss_fight.h"

namespace {

// Steers the ship right under the part to break (no height kept) and holds the
// shot, up to the stage clear.
constexpr midbosstest::Fight kFirstBossFight = {
    .stage = 1, .slot = bosstest::kBossSlot, .kind = enemy::kFirstBoss, .target = bosstest::fightTarget,
    .frameLimit = 30000, .lowest = INT32_MAX};

TEST(FirstBossReplayTest, AFullFightPlaysBackFrameByFrameToTheStageClear) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kFirstBossFight, false);
  ASSERT_EQ(core::runState.bossState, core::kBossStateCleared) << "the autopilot did not win in " << recorded.size();
  midbosstest::expectReplayMatches(world, kFirstBossFight, recorded);
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
}

}  // namespace
