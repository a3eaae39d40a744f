// Emitter bullet kinds: their schedules, also when every sub-bullet is
// refused, their set-up while pending and the steering kinds.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/combat_fixture.h"
#include "combat/fire_patterns.h"

namespace {

using combat::TamaPool;
using combattest::px;

class CombatPatternTest : public combattest::CombatTest {
protected:
  void step() { combat::updateEnemyBullets(combattest::PlayerPool); }
  // Frames until slot 0 stops flying.
  int framesUntilBurst(int limit = 200) {
    for (int f = 1; f <= limit; ++f) {
      step();
      if (TamaPool.state[0] != combat::kBulletFlying) return f;
    }
    return -1;
  }
  int others() { return combat::enemyBulletsInUse() - 1; }
};

TEST_F(CombatPatternTest, ShellsBurstOnScheduleAndVanishOutOfSight) {
  struct Case {
    int32_t kind;
    int frames;    // flying frames up to the burst
    int children;  // bullets the burst makes
  } cases[] = {{combat::kBurstShell, 31, 32}, {combat::kAimedFanShell, 24, 50}};
  for (const Case& c : cases) {
    for (bool refused : {false, true}) {
      start(1);
      combat::fireBullet(256, 0, px(100), 8, c.kind, 0, 1);
      // A cancel pause refuses every sub-bullet; the shell keeps its schedule.
      if (refused) core::runState.cancelTimer = 45;
      EXPECT_EQ(framesUntilBurst(), c.frames) << c.kind;
      EXPECT_EQ(TamaPool.state[0], combat::kBulletVanishing);
      EXPECT_EQ(TamaPool.y[0], px(-512));
      EXPECT_EQ(others(), refused ? 0 : c.children) << c.kind;
      // Its vanish cancels nothing in the field.
      core::runState.cancelTimer = 0;
      for (int i = 0; i < 4; ++i) step();
      EXPECT_EQ(core::runState.cancelChain, 0);
    }
  }
}

TEST_F(CombatPatternTest, TheAimedFanIsTenStaggeredLayersOfFive) {
  shipX() = 0;
  shipY() = px(400);
  combat::fireBullet(256, 0, px(100), 0, combat::kAimedFanShell, 0, 1);
  framesUntilBurst();
  const int32_t aim = 255;  // straight down, as aimAt gives it
  int n = 0;
  for (int s = 1; s < TamaPool.capacity; ++s) {
    if (TamaPool.state[s] == 0) continue;
    const int j = n / 5, k = n % 5;
    EXPECT_EQ(TamaPool.angle[s], (aim - 160 + 2 * j + 80 * k + 1024) % 1024);
    EXPECT_EQ(TamaPool.speed[s], 32 + 2 * j);
    EXPECT_EQ(TamaPool.kind[s], 5);
    ++n;
  }
  EXPECT_EQ(n, 50);
}

TEST_F(CombatPatternTest, EmittersKeepTheirScheduleWhenSubBulletsAreRefused) {
  // Kind 18 drops a bullet every third frame; with a full pool the drops are
  // lost but the layer's age still counts, so it resumes on the same beat.
  combat::fireBullet(256, 0, px(50), 4, combat::kTrailLayer, 0, 1);
  // State 4 is no state the step knows: the slots stay taken and untouched.
  for (int s = 1; s < TamaPool.capacity; ++s) TamaPool.state[s] = 4;
  for (int i = 0; i < 7; ++i) step();
  EXPECT_EQ(TamaPool.age[0], 7);
  for (int s = 1; s < TamaPool.capacity; ++s) TamaPool.state[s] = 0;
  step();  // age 8: no drop
  EXPECT_EQ(others(), 0);
  step();  // age 9: drop
  EXPECT_EQ(others(), 1);

  // Outside the visible band the side spitter's bullets never exist.
  start(1);
  combat::fireBullet(0, px(150), px(50), 0, combat::kSideSpitter, 0, 1);
  TamaPool.x[0] = px(300);
  for (int i = 0; i < 8; ++i) step();
  EXPECT_EQ(TamaPool.age[0], 8);
  EXPECT_EQ(others(), 0);
}

TEST_F(CombatPatternTest, BoomerangTurnsBackOnceAndSettlesAtSpeed32) {
  combat::fireBullet(256, 0, px(100), 16, combat::kBoomerang, 0, 1);
  int32_t lowest = 1000;
  for (int i = 0; i < 80; ++i) {
    step();
    lowest = std::min(lowest, TamaPool.speed[0]);
  }
  // It passes -32 only within the frame that turns it.
  EXPECT_EQ(lowest, -32);
  EXPECT_EQ(TamaPool.reversed[0], 1);
  EXPECT_EQ(TamaPool.speed[0], 32);
}

TEST_F(CombatPatternTest, PendingSetUpOfSpinnerWeaverAndWanderer) {
  // Kind 22 spins by the parity of its creation delay.
  combat::fireBullet(256, 0, px(100), 8, combat::kSpinner, 3, 1);
  combat::fireBullet(256, 0, px(100), 8, combat::kSpinner, 2, 1);
  step();
  EXPECT_EQ(TamaPool.aux[0], 2);
  EXPECT_EQ(TamaPool.aux[1], 1);

  // Kind 26 made with an odd speed turns the other way, one unit slower.
  start(1);
  combat::fireBullet(256, 0, px(100), 33, combat::kWeaver, 0, 1);
  combat::fireBullet(256, 0, px(100), 32, combat::kWeaver, 0, 1);
  step();
  EXPECT_EQ(TamaPool.speed[0], 32);
  EXPECT_EQ(TamaPool.turnDir[0], -1);
  EXPECT_EQ(TamaPool.gfxSet[0], 12);
  EXPECT_EQ(TamaPool.angle[0], 256 - 16);
  EXPECT_EQ(TamaPool.speed[1], 32);
  EXPECT_EQ(TamaPool.turnDir[1], 1);
  EXPECT_EQ(TamaPool.angle[1], 256 + 16);

  // Kind 28 homes on the column the ship was in when it was made.
  start(1);
  shipX() = px(-100);
  combat::fireBullet(256, px(-50), px(100), 16, combat::kWanderer, 0, 1);
  step();
  EXPECT_EQ(TamaPool.aux[0], px(-100));
  shipX() = px(100);
  for (int i = 0; i < 63; ++i) step();
  EXPECT_EQ(TamaPool.age[0], 64);
  // Homing half: turns toward (-100 px, 1024 px), not toward the ship. From
  // straight above that point heading right, the goal is straight down (255,
  // as aimAt gives it), beyond one frame's 32 units: it turns +32. Toward the
  // ship, up and to the right, it would have turned -32.
  TamaPool.x[0] = px(-100);
  TamaPool.y[0] = px(500);
  TamaPool.angle[0] = 0;
  step();
  EXPECT_EQ(TamaPool.angle[0], 32);
  EXPECT_EQ(TamaPool.aux[0], px(-100));
}

TEST_F(CombatPatternTest, ReAimerBacksAwayThenAcceleratesAtTheShip) {
  // The ship straight below: the bullet falls along x = 0, so it re-aims
  // straight down (255, as aimAt gives it).
  shipX() = 0;
  shipY() = px(400);
  combat::fireBullet(256, 0, px(100), 3, combat::kReAimer, 0, 1);
  for (int i = 0; i < 4; ++i) step();  // speed 3 -> -1 turns it
  EXPECT_EQ(TamaPool.turnDir[0], 1);
  EXPECT_EQ(TamaPool.speed[0], -32);
  EXPECT_EQ(TamaPool.angle[0], 255);
  // The clamp to -16..64 cuts the backing speed at once, then it gains one a frame.
  step();
  EXPECT_EQ(TamaPool.speed[0], -16);
  for (int i = 0; i < 39; ++i) step();
  EXPECT_EQ(TamaPool.speed[0], 23);
}

}  // namespace
