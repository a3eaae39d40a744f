// The air mid-boss kind 91 and its parts: arrival and the scroll stop, the
// immune opening, the phase lengths, the parts' held hit points and their fall
// with their parent, leaving upward with the whole group, the death with its
// wreck, and a real fight to its death recorded and played back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "combat/player.h"
#include "enemy/boss_fight.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/messages.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

constexpr int kBoss = 128;

class SpinnerTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kSpinner, 0);
    step(3);  // the body, then the arms' and forearms' own parts
  }

  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }
  static int32_t subPart(int index, int sub) { return enemy::childSlot(part(index), sub); }
};

// The three setup frames have already run. The body has 3000 hit points and hit class 1 during its
// immune opening. bossState 1 means the scroll has stopped. The parts are one core and two each of
// arm, forearm, hand and gun.
TEST_F(SpinnerTest, ArrivesAboveTheScreenImmuneWithItsWholeGroupAndStopsTheScroll) {
  EXPECT_EQ(TekiPool.hp[kBoss], 3000);
  EXPECT_LT(TekiPool.y[kBoss], -200 * kPx) << "starts 256 pixels above the top";
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 1);
  // Each pair is a kind and its live count. The core, arms, forearms and guns are found through
  // childSlot, and the hands are counted only here.
  const std::pair<int32_t, int> expected[] = {
      {enemy::kSpinnerCore, 1},    {enemy::kSpinnerArm, 2},  {enemy::kSpinnerForearm, 2},
      {enemy::kSpinnerHand, 2},    {enemy::kSpinnerArmGun, 2},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_EQ(TekiPool.kind[part(0)], enemy::kSpinnerCore);
  // Side 0 is arm index 1 and side 1 is arm index 2, and each arm's mirror flag equals its side.
  // Under each arm, child 0 is the forearm and child 1 is the gun, which carries the same mirror.
  for (int side = 0; side < 2; ++side) {
    const int32_t arm = part(1 + side);
    EXPECT_EQ(TekiPool.kind[arm], enemy::kSpinnerArm);
    EXPECT_EQ(TekiPool.mirror[arm], side);
    EXPECT_EQ(TekiPool.hp[arm], 1500);
    EXPECT_EQ(TekiPool.kind[subPart(1 + side, 0)], enemy::kSpinnerForearm);
    EXPECT_EQ(TekiPool.kind[subPart(1 + side, 1)], enemy::kSpinnerArmGun);
    EXPECT_EQ(TekiPool.mirror[subPart(1 + side, 1)], side);
  }
  // Every occupied slot must share the body's group, so nothing else in the pool is live.
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.group[s], TekiPool.group[kBoss]) << s;
    }
  }
}

// With the three setup frames, 118 steps still leave the body immune. The next step switches it to
// hit class 10.
TEST_F(SpinnerTest, HoldsItsHitPointsWhileComingDownAndTurnsHittable120FramesIntoTheFight) {
  // Frame 1 was phase 0; the immunity count starts with phase 1.
  step(118);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  TekiPool.hp[kBoss] = 10;
  step();
  EXPECT_EQ(TekiPool.hp[kBoss], 3000) << "phase 1 refills its hit points";
  int32_t low = INT32_MAX;
  int32_t high = INT32_MIN;
  // Only the last 100 of the 200 frames are sampled, once the descent is over. The lowest y must
  // fall below 160 px and the highest rise above it, so it swings across that line.
  for (int i = 0; i < 200; ++i) {
    step();
    if (i >= 100) {
      low = std::min(low, TekiPool.y[kBoss]);
      high = std::max(high, TekiPool.y[kBoss]);
    }
  }
  EXPECT_LT(low, 160 * kPx) << "swings about 160 pixels";
  EXPECT_GT(high, 160 * kPx);
}

// Setting timer to 149 makes the second step the arrival's 150th frame. A higher free message
// index afterwards shows that the banners took message slots.
TEST_F(SpinnerTest, ShowsItsBannersOnFrame150OfItsArrival) {
  TekiPool.timer[kBoss] = 149;
  step();
  const int before = enemy::findFreeMessage();
  step();
  EXPECT_GT(enemy::findFreeMessage(), before) << "the tape and the plates";
}

// Each phase is checked at its boundary. In phase 1 the step at timer 358 keeps the phase and the
// step at 359 moves it to 2. Phase 2 likewise ends on the step at timer 1599.
TEST_F(SpinnerTest, PhasesLastTheirFrames) {
  struct Case {
    int32_t active, timer, expected;
  };
  const Case cases[] = {{1, 358, 1}, {1, 359, 2}, {2, 1598, 2}, {2, 1599, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.active << " timer " << c.timer);
    TekiPool.active[kBoss] = c.active;
    TekiPool.timer[kBoss] = c.timer;
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.expected);
  }
}

// With timer and fireTimer zeroed in phase 2, frames 1 to 15 are silent and frame 16 adds two
// bullets. Once the ship sits 30 px above the body, the next full 16-frame cycle adds none.
TEST_F(SpinnerTest, AttackFiresTwoSpiralsEvery16Frames) {
  TekiPool.active[kBoss] = 2;
  TekiPool.timer[kBoss] = 0;
  TekiPool.fireTimer[kBoss] = 0;
  // The parts keep quiet until their 420th frame; fifteen frames of no volley.
  step(15);
  EXPECT_EQ(bullets(), 0);
  step();
  EXPECT_EQ(bullets(), 2);
  combat::PlayerPool.x[0] = TekiPool.x[kBoss];
  combat::PlayerPool.y[0] = TekiPool.y[kBoss] - 30 * kPx;
  step(16);
  EXPECT_EQ(bullets(), 2) << "holds fire with the ship within 128 pixels of the gun";
}

// Counting the setup steps, hp is checked on the 304th frame, which is still refilled, and on the
// 385th, which is not. Phase 3 keeps the body silent, so any new bullet after the parts' 415th
// frame comes from the parts.
TEST_F(SpinnerTest, PartsHoldTheirHitPointsFor360FramesAndOpenFireAfter420) {
  const int32_t gun = subPart(1, 1);
  step(300);
  TekiPool.hp[gun] = 1;
  step();
  EXPECT_EQ(TekiPool.hp[gun], 600);
  step(80);
  TekiPool.hp[gun] = 1;
  step();
  EXPECT_EQ(TekiPool.hp[gun], 1) << "no longer refilled";
  TekiPool.hp[gun] = 600;
  TekiPool.active[kBoss] = 3;  // the body itself stays quiet
  const int32_t fired = bullets();
  step(30);  // the parts' 415th frame
  EXPECT_EQ(bullets(), fired) << "quiet up to frame 420";
  step(200);
  EXPECT_GT(bullets(), fired);
}

// Killing arm index 1 is checked two frames later: its forearm, the forearm's hand and its gun are
// dying with no score. The other arm and the body are untouched.
TEST_F(SpinnerTest, AnArmTakesItsForearmHandAndGunDownWithIt) {
  const int32_t arm = part(1);
  const int32_t forearm = subPart(1, 0);
  const int32_t hand = enemy::childSlot(forearm, 0);
  const int32_t gun = subPart(1, 1);
  enemy::killPart(arm);
  step(2);
  for (const int32_t s : {forearm, hand, gun}) {
    EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << s;
    EXPECT_EQ(TekiPool.score[s], 0) << s;
    EXPECT_GE(TekiPool.deathTimer[s], 3) << "starts its fall at deathTimer 2, past the opening blast";
  }
  EXPECT_EQ(TekiPool.state[part(2)], enemy::kEnemyActive) << "the other arm fights on";
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
}

// Starting phase 3 at timer 0, the loop steps until the body's slot is free, with a cap of 2000
// frames. The scroll must stay stopped on every frame until then, and afterwards the whole pool
// must be empty.
TEST_F(SpinnerTest, NotShotDownItLeavesUpwardFreesItsWholeGroupAndTheScrollResumes) {
  TekiPool.active[kBoss] = 3;
  TekiPool.timer[kBoss] = 0;
  int frames = 0;
  while (TekiPool.state[kBoss] != enemy::kEnemyFree && frames < 2000) {
    EXPECT_EQ(core::runState.bossState, 1);
    step();
    ++frames;
  }
  ASSERT_LT(frames, 2000) << "it never left";
  EXPECT_EQ(core::runState.bossState, 0);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << s;
}

// A forced death resumes the scroll on the first frame and marks the core, arms and hands dying.
// The wreck appears only on the second frame. After 400 more frames the body and arms are gone,
// and the scroll stays resumed.
TEST_F(SpinnerTest, DyingResumesTheScrollTakesItsPartsAndLeavesAWreckOutsideTheGroup) {
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(core::runState.bossState, 0);
  EXPECT_EQ(countKind(enemy::kBossWreck), 0);
  for (const int32_t kind : {enemy::kSpinnerCore, enemy::kSpinnerArm, enemy::kSpinnerHand}) {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.kind[s] == kind && TekiPool.state[s] != enemy::kEnemyFree) {
        EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << "kind " << kind;
      }
    }
  }
  step();
  ASSERT_EQ(countKind(enemy::kBossWreck), 1);
  step(400);
  EXPECT_EQ(countKind(enemy::kSpinner), 0);
  EXPECT_EQ(countKind(enemy::kSpinnerArm), 0);
  EXPECT_EQ(core::runState.bossState, 0);
}

// ---------------------------------------------------------------------------
// A fight on stage 1 through the real stage frame: the ship sits under the
// body with its shot held, kept unharmed.

struct SpinnerWatch {
  // Latched by watch and cleared before each run, because a static inline value keeps its state
  // between runs.
  static inline bool died = false;

  // The autopilot always aims under the body, never under a part.
  static int target() { return bosstest::kBossSlot; }
  static void watch() {
    const enemy::TekiPoolT& t = TekiPool;
    if (t.kind[bosstest::kBossSlot] == enemy::kSpinner && t.state[bosstest::kBossSlot] == enemy::kEnemyDying) {
      died = true;
    }
  }
  // The fight ends only after the death was seen, the scroll has resumed and the boss slot is free
  // again.
  static bool over() {
    return died && core::runState.bossState == 0 && TekiPool.state[bosstest::kBossSlot] == enemy::kEnemyFree;
  }
};

// Stage 1 with a cap of 4000 frames. The ship steers to 200 px below the body, kept between
// heights of 40 px and 440 px.
constexpr midbosstest::Fight kSpinnerFight = {
    .stage = 1, .slot = bosstest::kBossSlot, .kind = enemy::kSpinner, .target = SpinnerWatch::target,
    .watch = SpinnerWatch::watch, .over = SpinnerWatch::over, .frameLimit = 4000,
    .below = 200 * kPx, .highest = 40 * kPx, .lowest = 440 * kPx};

// The recorded run must kill the spinner after more than 480 frames and resume the scroll. The
// playback then starts with died cleared and must reproduce every frame's state hash.
TEST(SpinnerFightTest, ShotDownItDiesResumesTheScrollAndTheFightPlaysBackFrameByFrame) {
  stagetest::StageWorld world;
  SpinnerWatch::died = false;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kSpinnerFight, false);
  ASSERT_TRUE(SpinnerWatch::died) << "not shot down in " << recorded.size() << " frames";
  EXPECT_GT(recorded.size(), 480u) << "not before it turns hittable in its attack";
  EXPECT_EQ(core::runState.bossState, 0);
  SpinnerWatch::died = false;
  midbosstest::expectReplayMatches(world, kSpinnerFight, recorded);
}

}  // namespace
