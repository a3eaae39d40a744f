// The projectile enemies 483 .. 486: start delay, flight, the bullets each
// fires and how it ends.
#include <vector>

#include "enemy/enemy_primitives.h"
#include "enemy/kind_ids.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

class LaunchedProjectileTest : public EnemyWorld {
protected:
  // Launched straight down from (0, 100 px), well above the ship.
  static int launch(int32_t kind, int32_t speed, int32_t delay, int32_t angle = 256) {
    return enemy::createProjectileEnemy(angle, 0, 100 * kPx, speed, static_cast<core::KindId>(kind), delay, 10);
  }
};

TEST_F(LaunchedProjectileTest, EachWaitsOutItsStartDelayWithoutMoving) {
  for (int32_t kind : {483, 484, 485, 486}) {
    SetUp();
    const int s = launch(kind, 12, 3);
    step(3);
    EXPECT_EQ(TekiPool.y[s], 100 * kPx) << "kind " << kind;
    step();
    EXPECT_GT(TekiPool.y[s], 100 * kPx) << "kind " << kind;
  }
}

TEST_F(LaunchedProjectileTest, FlightAndFireOfEachKind) {
  struct Case {
    int32_t kind, speed, frames;
    int32_t speedAfter;  // its speed register after the frames
    int shots;           // bullets fired in those frames
  };
  const std::vector<Case> cases = {
      {483, 1, 32, 1, 4},     // gathers speed along its heading; a pair to either side every 16
      {484, 12, 32, 20, 4},   // one faster every 4 frames; a pair every 16
      {485, 120, 32, 88, 2},  // brakes by one a frame (down to 32); an aimed shot every 16
  };
  for (const Case& c : cases) {
    SetUp();
    const int s = launch(c.kind, c.speed, 0);
    int32_t lastStep = 0;
    bool speedingUp = true;
    for (int f = 0; f < c.frames; ++f) {
      const int32_t y = TekiPool.y[s];
      step();
      const int32_t moved = TekiPool.y[s] - y;
      if (c.kind == 483 && f > 0) speedingUp = speedingUp && moved > lastStep;
      lastStep = moved;
    }
    EXPECT_TRUE(speedingUp) << "kind " << c.kind;
    EXPECT_EQ(TekiPool.speed[s], c.speedAfter) << "kind " << c.kind;
    EXPECT_EQ(bullets(), c.shots) << "kind " << c.kind;
  }
}

TEST_F(LaunchedProjectileTest, TheHeavyShellSlowsAndBurstsIntoARingAfter48Frames) {
  const int s = launch(486, 32, 0);
  step();
  const int32_t firstStep = TekiPool.y[s] - 100 * kPx;
  step(46);
  EXPECT_EQ(TekiPool.state[s], enemy::kEnemyActive);
  EXPECT_EQ(bullets(), 0);
  const int32_t y = TekiPool.y[s];
  step();
  EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree);
  EXPECT_EQ(bullets(), 16);
  EXPECT_LT(TekiPool.y[s] - y, firstStep);
}

TEST_F(LaunchedProjectileTest, EachLeavesByTheStandardBounds) {
  for (int32_t kind : {483, 484, 485, 486}) {
    SetUp();
    const int s = launch(kind, 1, 0);
    TekiPool.y[s] = 609 * kPx;
    step();
    EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << "kind " << kind;
  }
}

}  // namespace
}  // namespace enemytest
