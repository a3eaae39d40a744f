// A whole first-boss fight recorded from an autopilot's input and played back
// through the stage's world update (the player reading the recorded input):
// the state hash agrees on every frame, up to the stage clear. Nothing is
// drawn, so the five thousand frames of the fight run in a few seconds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/player.h"
#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "enemy/boss_fight.h"

namespace {

using core::kPx;
constexpr int kFrameLimit = 30000;

struct FightRecorder {
  static inline std::vector<uint64_t> hashes;
  static inline bool playback = false;

  // Steers the ship under the part to break and holds the shot; the ship is
  // kept unharmed in both runs alike.
  static void before() {
    core::runState.invulnTimer = 2;
    if (playback) return;
    int pad = 0x10;
    const int target = bosstest::fightTarget();
    if (target >= 0) {
      const int32_t dx = enemy::TekiPool.x[target] - combat::PlayerPool.x[0];
      const int32_t dy = enemy::TekiPool.y[target] + 160 * kPx - combat::PlayerPool.y[0];
      if (dx > 4 * kPx) pad |= 0x04;
      if (dx < -4 * kPx) pad |= 0x02;
      if (dy > 8 * kPx) pad |= 0x01;
      if (dy < -8 * kPx) pad |= 0x08;
    }
    platform::headless::setPad(pad);
  }
  static void after() {
    hashes.push_back(combat::stateHash());
    if (hashes.size() >= kFrameLimit) stage::stageState.stageExit = 1;
  }
};

std::vector<uint64_t> fight(stagetest::StageWorld& world, bool playback) {
  FightRecorder::hashes.clear();
  FightRecorder::playback = playback;
  bosstest::startFirstBossFight(world, playback);
  stage::beforeWorldUpdate = FightRecorder::before;
  stage::afterWorldUpdate = FightRecorder::after;
  platform::headless::setPad(0);
  while (stage::stageState.stageExit == 0) stage::updateWorld();
  platform::headless::setPad(0);
  stage::beforeWorldUpdate = nullptr;
  stage::afterWorldUpdate = nullptr;
  return FightRecorder::hashes;
}

TEST(FirstBossReplayTest, AFullFightPlaysBackFrameByFrameToTheStageClear) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = fight(world, false);
  ASSERT_EQ(core::bossState, core::kBossStateCleared) << "the autopilot did not win in " << recorded.size();
  std::vector<uint8_t> inputs(combat::replayInput, combat::replayInput + combat::kReplayFrames);

  std::memcpy(combat::replayInput, inputs.data(), inputs.size());
  const std::vector<uint64_t> played = fight(world, true);
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << 33 + i;
  EXPECT_EQ(core::bossState, core::kBossStateCleared);
}

}  // namespace
