// The air kinds that fly alone: the side gunships (51, 66), the hover gunners
// (54, 124) and the bomb dropper (102): entry and start delay, the volleys of
// each sub-state, holding fire strictly within r, and leaving.
#include <vector>

#include "enemy/enemy_primitives.h"
#include "enemy/kind_ids.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

class AirGunnerTest : public EnemyWorld {
protected:
  static constexpr int kSlot = 200;

  // A spawned enemy of `kind`, initialised, then put still at (0, y) in
  // sub-state `active` with the given fire timer, facing the ship below it
  // (255: aimAt reads dx 0 as one unit to the right).
  static void placeIn(int32_t kind, int32_t active, int32_t fireTimer, int32_t y = 100 * kPx) {
    placeSpawned(kSlot, kind, 0);
    step();
    TekiPool.x[kSlot] = 0;
    TekiPool.y[kSlot] = y;
    TekiPool.vx[kSlot] = TekiPool.vy[kSlot] = 0;
    TekiPool.steerX[kSlot] = TekiPool.steerY[kSlot] = 0;
    TekiPool.angle[kSlot] = 255;
    TekiPool.active[kSlot] = active;
    TekiPool.timer[kSlot] = 0;
    TekiPool.fireTimer[kSlot] = fireTimer;
  }

  // Bullets plus projectile enemies now in play.
  static int shotsInPlay() { return bullets() + countKind(enemy::kDroppedBomb); }

  static void putShipBelow(int32_t yPixels) { combat::PlayerPool.y[combat::kShipSlot] = yPixels * kPx; }
};

TEST_F(AirGunnerTest, SideGunshipsEnterOffTheirSpawnSideAndSinkThroughTheirStartDelay) {
  struct Case {
    int32_t kind, spawnX, x, anchorX;
  };
  for (const Case& c : std::vector<Case>{{51, 100, 512, -100}, {66, -3, -512, 100}, {51, 0, 0, 0}}) {
    SetUp();
    fillPool(1);
    placeSpawned(0, c.kind, c.spawnX * kPx, 0x20);  // start delay 2 x 30 frames
    step();
    EXPECT_EQ(TekiPool.x[0], c.x * kPx) << "kind " << c.kind;
    EXPECT_EQ(TekiPool.anchorX[0], c.anchorX * kPx);
    EXPECT_EQ(TekiPool.anchorY[0], c.kind == 66 ? 256 : 0);
    step(59);
    EXPECT_EQ(TekiPool.y[0], 60 * 2048);  // two pixels a frame while waiting
    EXPECT_EQ(TekiPool.active[0], 0);
    step();
    EXPECT_EQ(TekiPool.active[0], 1);
  }
}

TEST_F(AirGunnerTest, TheWarshipsFlankGunshipRunsAtOnceInAGroupOfItsOwn) {
  placeInert(300, 0, 100 * kPx, 7);
  const int s = enemy::createChild(1, 300, enemy::kFlankGunship, 6, 0);
  ASSERT_GT(s, 300);
  EXPECT_EQ(TekiPool.state[s], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.x[s], 500 * kPx);
  EXPECT_EQ(TekiPool.anchorX[s], -100 * kPx);
  EXPECT_GE(TekiPool.anchorY[s], 192);
  EXPECT_NE(TekiPool.group[s], 7);
  step();
  EXPECT_EQ(TekiPool.active[s], 1);  // no start delay
  enemy::freeEnemy(300);
  step();
  EXPECT_EQ(TekiPool.state[s], enemy::kEnemyActive);  // the warship's death does not touch it
}

TEST_F(AirGunnerTest, VolleysOfEachSubStateOverOneFireCycle) {
  struct Case {
    int32_t kind, active, frames, shots;
  };
  // 51 attack: 15 weaving 4-shot bursts (even timer above 96) and three 10-bullet fans;
  // 66 attack: four pairs of 5-way fans; both leaving: a pair every 16 frames;
  // 54: one shot every 16 frames in the first half of 256; 124: two 5-way fans every 64;
  // 124 leaving and 102 leaving: a ring of 64 every 64; 102: eight bombs every 64.
  const std::vector<Case> cases = {
      {51, 2, 128, 90}, {66, 2, 128, 40},  {51, 3, 128, 16},  {66, 3, 128, 16},  {54, 2, 256, 8},
      {124, 2, 128, 20}, {124, 3, 128, 128}, {102, 2, 128, 16}, {102, 3, 128, 128},
  };
  for (const Case& c : cases) {
    SetUp();
    putShipBelow(470);  // out of every hold-fire radius while the enemy sinks
    placeIn(c.kind, c.active, 0);
    step(c.frames);
    EXPECT_EQ(shotsInPlay(), c.shots) << "kind " << c.kind << " active " << c.active;
  }
}

TEST_F(AirGunnerTest, HoldsFireOnlyWhileTheShipIsStrictlyWithinR) {
  struct Case {
    int32_t kind, active, fireTimer;
    bool fromNose;  // the muzzle is the gun 60 pixels out along the heading, else the centre
    int32_t radius;
  };
  const std::vector<Case> cases = {
      {54, 2, 15, true, 64}, {124, 2, 63, false, 64}, {124, 3, 63, false, 128},
      {102, 2, 63, false, 64}, {102, 3, 63, false, 128},
  };
  for (const Case& c : cases) {
    for (int32_t gap : {c.radius - 1, c.radius}) {
      SetUp();
      placeIn(c.kind, c.active, c.fireTimer);
      const enemy::Point muzzle = c.fromNose ? enemy::gunAt(kSlot, 255, 60) : enemy::Point{0, TekiPool.y[kSlot]};
      putShipBelow(core::toPixel(muzzle.y) + gap);
      const int before = shotsInPlay();
      step();
      EXPECT_EQ(shotsInPlay() > before, gap >= c.radius) << "kind " << c.kind << " active " << c.active
                                                         << " ship " << gap << " pixels away";
    }
  }
}

TEST_F(AirGunnerTest, TheBombDropperThrowsEightTwentyHitPointBombsFromTheUpperPool) {
  placeIn(102, 2, 63);
  step();
  int bombs = 0;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree || TekiPool.kind[s] != enemy::kDroppedBomb) continue;
    ++bombs;
    EXPECT_GE(s, 128);
    EXPECT_EQ(TekiPool.hpMax[s], 20);
  }
  EXPECT_EQ(bombs, 8);
}

TEST_F(AirGunnerTest, EachLeavesPastItsOwnLimit) {
  struct Case {
    int32_t kind, active, y;  // pixels: just past the limit after the frame's move
  };
  for (const Case& c : std::vector<Case>{{51, 3, -66}, {66, 3, -66}, {54, 3, -130}, {124, 3, 610}, {102, 3, -130}}) {
    SetUp();
    placeIn(c.kind, c.active, 1, c.y * kPx);
    step();
    EXPECT_EQ(TekiPool.state[kSlot], enemy::kEnemyFree) << "kind " << c.kind;
    placeIn(c.kind, c.active, 1, (c.y + (c.y < 0 ? 4 : -4)) * kPx);
    step();
    EXPECT_EQ(TekiPool.state[kSlot], enemy::kEnemyActive) << "kind " << c.kind << " inside its limit";
  }
}

}  // namespace
}  // namespace enemytest
