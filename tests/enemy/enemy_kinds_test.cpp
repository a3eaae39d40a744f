// The representative kinds: motion, start delays, formation copies and
// firing schedules of kinds 0, 1 and 2, 3, the convoy (8 and 9) and the
// homing missile (487).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "enemy/enemy_primitives.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

class EnemyKindTest : public EnemyWorld {
protected:
  // Frames (1-based) on which new bullets appeared, and how many.
  struct Volley {
    int frame, count;
  };
  static std::vector<Volley> recordVolleys(int frames) {
    std::vector<Volley> volleys;
    for (int f = 1; f <= frames; ++f) {
      const int before = bullets();
      step();
      if (bullets() > before) volleys.push_back({f, bullets() - before});
    }
    return volleys;
  }
  static std::vector<int> framesOf(const std::vector<Volley>& volleys) {
    std::vector<int> frames;
    for (const Volley& v : volleys) frames.push_back(v.frame);
    return frames;
  }
};

// ---------------------------------------------------------------------------
// Kind 0

TEST_F(EnemyKindTest, PopcornFlyerMakesSevenCopiesEach24FramesLater) {
  placeSpawned(0, 0, -100 * kPx);
  std::vector<int> started(8, 0);  // frame each member first moved
  for (int f = 1; f <= 200; ++f) {
    step();
    for (int s = 0; s < 8; ++s) {
      if (started[s] == 0 && TekiPool.y[s] != -128 * kPx) started[s] = f;
    }
  }
  EXPECT_EQ(countKind(0), 8);
  // The copies took the slots above the leader, so they run in the leader's frame.
  for (int s = 0; s < 8; ++s) EXPECT_EQ(started[s], 1 + 24 * s) << "member " << s;
}

TEST_F(EnemyKindTest, CopiesInLowerSlotsStartOneFrameLaterThanThoseAbove) {
  placeSpawned(3, 0, -100 * kPx);
  step();
  // Copies 1..3 went to slots 0..2 (below: not yet updated), 4..7 to slots 4..7.
  EXPECT_EQ(TekiPool.timer[0], 24);
  EXPECT_EQ(TekiPool.timer[2], 72);
  EXPECT_EQ(TekiPool.timer[4], 4 * 24 - 1);
  EXPECT_EQ(TekiPool.timer[7], 7 * 24 - 1);
}

TEST_F(EnemyKindTest, PopcornFlyerOnTheCentreLineNeverWeaves) {
  fillPool(1);
  placeSpawned(0, 0, 0);
  for (int f = 1; f <= 300; ++f) {
    step();
    ASSERT_EQ(TekiPool.x[0], 0) << "frame " << f;
  }
  EXPECT_EQ(TekiPool.y[0], (-128 + 300) * kPx);
  EXPECT_EQ(TekiPool.drawAngle[0], (255 + 256) % 1024);  // aims straight down at the ship
}

TEST_F(EnemyKindTest, PopcornFlyerWeavesTowardTheCentreAndFiresFourShotsEvery255Frames) {
  fillPool(1);
  placeSpawned(0, 0, -64 * kPx);
  step();
  EXPECT_EQ(TekiPool.steerX[0], 1);
  EXPECT_EQ(TekiPool.vx[0], 128);
  const std::vector<Volley> volleys = recordVolleys(420);
  // fireTimer starts at 128: 0, 8, 16, 24 fall on frames 127, 135, 143, 151 and again 255 later
  // (counted from the second frame, which recordVolleys calls frame 1).
  EXPECT_EQ(framesOf(volleys), (std::vector<int>{126, 134, 142, 150, 381, 389, 397, 405}));
  int maxVx = 0;
  for (int f = 0; f < 100; ++f) {
    step();
    maxVx = std::max(maxVx, std::abs(TekiPool.vx[0]));
  }
  EXPECT_EQ(maxVx, 3072 + 128);  // flips once past 3072
}

TEST_F(EnemyKindTest, PopcornFlyerLeavesBelow512PixelsAndDiesFaint) {
  fillPool(1);
  placeSpawned(0, 0, 0);
  step();
  TekiPool.y[0] = 511 * kPx;
  step();  // at exactly 512 pixels it stays
  EXPECT_EQ(TekiPool.state[0], enemy::kEnemyActive);
  step();
  EXPECT_EQ(TekiPool.state[0], enemy::kEnemyFree);

  placeSpawned(0, 0, 0);
  step();
  TekiPool.state[0] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(TekiPool.alpha[0], 16);
  step(40);
  EXPECT_EQ(TekiPool.state[0], enemy::kEnemyFree);
}

// ---------------------------------------------------------------------------
// Kinds 1 and 2

TEST_F(EnemyKindTest, SnakeHasSixteenLeadersWithThreeLinksEachInTheirOwnGroups) {
  placeSpawned(0, 1, 0, 3);
  step();
  EXPECT_EQ(countKind(1), 16);
  EXPECT_EQ(countKind(2), 48);
  std::vector<int32_t> groups;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree || TekiPool.kind[s] != 1) continue;
    EXPECT_EQ(TekiPool.alpha[s], 0);
    EXPECT_EQ(TekiPool.hitClass[s], 1);
    EXPECT_EQ(TekiPool.workB[s], 1);  // parameter 3: the mirrored path
    for (int32_t g : groups) EXPECT_NE(g, TekiPool.group[s]);
    groups.push_back(TekiPool.group[s]);
    for (int i = 0; i < 3; ++i) {
      const int link = enemy::childSlot(s, i);
      ASSERT_NE(link, enemy::kNoChild);
      EXPECT_EQ(TekiPool.kind[link], 2);
      EXPECT_EQ(TekiPool.group[link], TekiPool.group[s]);
      EXPECT_GT(link, s);  // searched upward: moves in its leader's frame
    }
  }
}

TEST_F(EnemyKindTest, SnakeLinksFormABarAcrossThePathAndFireEvery24Frames) {
  fillPool(4);
  placeSpawned(0, 1, 0);
  step(5);
  const int leader = 0;
  ASSERT_EQ(TekiPool.angle[leader], 256);
  const int32_t lx = TekiPool.x[leader];
  const int32_t ly = TekiPool.y[leader];
  const int mid = enemy::childSlot(leader, 1);
  const int left = enemy::childSlot(leader, 0);
  const int right = enemy::childSlot(leader, 2);
  EXPECT_EQ(TekiPool.x[mid], lx);
  EXPECT_EQ(TekiPool.y[mid], ly);
  EXPECT_EQ(TekiPool.x[left], lx + core::CosTable[0] * 540);  // 67.5 pixels to the side
  EXPECT_EQ(TekiPool.x[right], lx + core::CosTable[512] * 540);
  EXPECT_EQ(TekiPool.y[left], ly + core::SinTable[0] * 540);

  const std::vector<Volley> volleys = recordVolleys(48);
  EXPECT_EQ(framesOf(volleys), (std::vector<int>{19, 43}));  // fireTimer 24 and 48 (frames 24 and 48)
  for (const Volley& v : volleys) EXPECT_EQ(v.count, 3);
}

TEST_F(EnemyKindTest, ALinkWhoseLeaderIsGoneSinksAndKeepsFiringUntil736Pixels) {
  fillPool(4);
  placeSpawned(0, 1, 0);
  step(10);
  const int link = enemy::childSlot(0, 0);
  enemy::freeEnemy(0);  // the leader leaves without taking its links
  const int32_t y = TekiPool.y[link];
  step();
  EXPECT_EQ(TekiPool.active[link], 2);
  EXPECT_EQ(TekiPool.y[link], y + kPx);
  const int before = bullets();
  step(48);
  EXPECT_GT(bullets(), before);
  TekiPool.y[link] = 736 * kPx;
  step();
  EXPECT_EQ(TekiPool.state[link], enemy::kEnemyFree);
}

TEST_F(EnemyKindTest, SnakeLeaderFollowsItsTurnTableAndLeavesWithItsGroupBelow736Pixels) {
  fillPool(4);
  placeSpawned(0, 1, 0, 0);
  step(16);  // tick 16 moves to phase 1, whose turn is +16
  EXPECT_EQ(TekiPool.phase[0], 1);
  EXPECT_EQ(TekiPool.angle[0], 256 + 16);
  step();
  EXPECT_EQ(TekiPool.angle[0], 256 + 32);
  TekiPool.y[0] = 737 * kPx;
  TekiPool.angle[0] = 256;
  step();
  EXPECT_EQ(enemy::enemiesInUse(), 508);  // the leader and its three links are gone
}

// ---------------------------------------------------------------------------
// Kind 3

TEST_F(EnemyKindTest, CrossShooterFiresFourArmedBurstsEvery4FramesForHalfItsCycle) {
  fillPool(1);
  placeSpawned(0, 3, 0);
  const std::vector<Volley> volleys = recordVolleys(140);
  std::vector<int> expected;
  for (int f = 4; f < 64; f += 4) expected.push_back(f);
  expected.push_back(128);
  expected.push_back(132);
  expected.push_back(136);
  expected.push_back(140);
  EXPECT_EQ(framesOf(volleys), expected);
  for (const Volley& v : volleys) EXPECT_EQ(v.count, 4);
  EXPECT_EQ(combat::TamaPool.kind[0], 7);
  EXPECT_EQ(combat::TamaPool.speed[0], 24);
}

TEST_F(EnemyKindTest, CrossShooterHoversAbove128PixelsOverTheShipThenSinksAway) {
  fillPool(1);
  placeSpawned(0, 3, 0);
  int32_t lowest = INT32_MAX, highest = INT32_MIN;
  for (int f = 1; f <= 700; ++f) {
    step();
    if (f > 400) {
      lowest = std::min(lowest, TekiPool.y[0]);
      highest = std::max(highest, TekiPool.y[0]);
    }
  }
  // The hover height is the ship's 400 less 128 pixels.
  EXPECT_LT(highest, 320 * kPx);
  EXPECT_GT(lowest, 220 * kPx);
  for (int f = 0; f < 400 && TekiPool.state[0] != enemy::kEnemyFree; ++f) step();
  EXPECT_EQ(TekiPool.state[0], enemy::kEnemyFree);
}

// ---------------------------------------------------------------------------
// Kinds 8 and 9

class EnemyConvoyTest : public EnemyKindTest {
protected:
  // Road (any tile) in the spawn layer's cells everywhere, or nowhere; the
  // map scrolled to its start so the convoy's road lies under it.
  static void paveRoad(bool everywhere) {
    world::stageRecord.scrollLayers.y[world::stageRecord.values.spawnLayer] = -3670016;
    for (int k = 0; k < world::kMapWidthCells; ++k) {
      for (int r = 0; r < world::kMapHeightCells; ++r) {
        world::stageRecord.mapCells[world::mapIndex(k, r, world::stageRecord.values.spawnLayer)] = everywhere ? 7 : 255;
      }
    }
  }
  // A vehicle in slot 10 with its turret in 11 and no room for copies.
  static void placeLoneVehicle() {
    fillPool();
    enemy::freeEnemy(10);
    enemy::freeEnemy(11);
    placeSpawned(10, 8, 0);
  }
};

TEST_F(EnemyConvoyTest, LeaderMakesFourCopiesInItsGroupEachWithATurret) {
  paveRoad(true);
  placeSpawned(10, 8, 64 * kPx, 0x23);  // start delay 2 x 60, heading 3 x 64
  step();
  EXPECT_EQ(countKind(8), 5);
  EXPECT_EQ(countKind(9), 5);
  const int32_t group = TekiPool.group[10];
  EXPECT_NE(group, 0);
  int copies = 0;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree) continue;
    EXPECT_EQ(TekiPool.group[s], group) << "slot " << s;
    if (TekiPool.kind[s] == 8) {
      EXPECT_EQ(TekiPool.hitClass[s], 1);
      EXPECT_EQ(TekiPool.angle[s], 192);
      const int turret = enemy::childSlot(s, 0);
      ASSERT_NE(turret, enemy::kNoChild);
      EXPECT_EQ(TekiPool.kind[turret], 9);
      EXPECT_EQ(TekiPool.hp[turret], s == 10 ? 30 : 20);
      if (s != 10) {
        ++copies;
        // 48 from the copy, then the leader's 120 and 16 n; copies below the
        // leader have not counted down yet.
        EXPECT_EQ(TekiPool.timer[s], 48 + 120 + 16 * copies);
      }
    }
  }
  EXPECT_EQ(copies, 4);
  EXPECT_EQ(TekiPool.timer[10], 119);
}

TEST_F(EnemyConvoyTest, HullTurnsHittableWhenItsTurretIsShotOffOrMissing) {
  paveRoad(true);
  fillPool(12);
  placeSpawned(10, 8, 0);
  step();
  const int turret = enemy::childSlot(10, 0);
  ASSERT_EQ(turret, 11);
  step(3);
  EXPECT_EQ(TekiPool.hitClass[10], 1);
  TekiPool.state[turret] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(TekiPool.hitClass[10], 2);

  // With no room for the turret the hull is open at once.
  SetUp();
  paveRoad(true);
  fillPool(11);
  placeSpawned(10, 8, 0);
  step();
  EXPECT_EQ(enemy::childSlot(10, 0), enemy::kNoChild);
  EXPECT_EQ(TekiPool.hitClass[10], 2);
}

TEST_F(EnemyConvoyTest, VehicleTurnsClockwiseWhereTheRoadAheadEnds) {
  fillPool(12);
  paveRoad(true);
  placeSpawned(10, 8, 0);  // parameter 255: heading 256, no delay
  step(3);
  EXPECT_EQ(TekiPool.angle[10], 256);
  EXPECT_EQ(TekiPool.vy[10], core::SinTable[256] * 12);
  paveRoad(false);
  step();
  EXPECT_EQ(TekiPool.angle[10], 320);
  EXPECT_EQ(TekiPool.vx[10], core::CosTable[320] * 12);
  step();
  EXPECT_EQ(TekiPool.angle[10], 384);
}

TEST_F(EnemyConvoyTest, WaitingVehiclesRideTheMapAndLeaveWithTheirGroup) {
  paveRoad(true);
  fillPool(12);
  world::stageRecord.scrollLayers.vy[world::stageRecord.values.spawnLayer] = 512;
  placeSpawned(10, 8, 0, 0x14);  // a delay of 60 frames
  step();
  const int32_t y = TekiPool.y[10];
  step(10);
  EXPECT_EQ(TekiPool.y[10], y + 10 * 512);
  EXPECT_EQ(TekiPool.phase[10], 0);
  TekiPool.timer[10] = 0;
  step(2);
  EXPECT_EQ(TekiPool.phase[10], 1);
  TekiPool.y[10] = 609 * kPx;  // more than 128 pixels below the bottom
  step();
  EXPECT_EQ(TekiPool.state[10], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[11], enemy::kEnemyFree);  // its turret goes with it
}

TEST_F(EnemyConvoyTest, TurretFiresEightAimedShotsPerCycleUnlessTheShipIsNear) {
  paveRoad(true);
  placeLoneVehicle();
  step();
  // Keep the vehicle (and so the turret) still, 200 pixels above the ship.
  TekiPool.speed[10] = 0;
  TekiPool.y[10] = 200 * kPx;
  const std::vector<Volley> volleys = recordVolleys(256);
  EXPECT_EQ(volleys.size(), 8u);
  for (const Volley& v : volleys) EXPECT_EQ(v.count, 1);
  EXPECT_EQ(combat::TamaPool.kind[0], 3);
  EXPECT_EQ(combat::TamaPool.angle[0], 255);  // straight down at the ship

  combat::PlayerPool.y[0] = 300 * kPx;  // within 128 pixels of the muzzle
  EXPECT_TRUE(recordVolleys(256).empty());
}

TEST_F(EnemyConvoyTest, TurretUnderACoveringCellHoldsFire) {
  paveRoad(true);
  placeLoneVehicle();
  step();
  TekiPool.speed[10] = 0;
  TekiPool.y[10] = 200 * kPx;
  for (int k = 0; k < world::kMapWidthCells; ++k) {
    for (int r = 0; r < world::kMapHeightCells; ++r) world::stageRecord.mapCells[world::mapIndex(k, r, 2)] = 5;
  }
  EXPECT_TRUE(recordVolleys(256).empty());
}

// ---------------------------------------------------------------------------
// Kind 487

TEST_F(EnemyKindTest, HomingMissileTurnsThreeUnitsAFrameTowardTheShip) {
  const int s = enemy::createProjectileEnemy(0, 0, 100 * kPx, 4, enemy::kHomingMissile, 3, 30);
  ASSERT_EQ(s, 128);
  step();
  EXPECT_EQ(TekiPool.gfxSet[s], 486);
  EXPECT_EQ(TekiPool.angle[s], 3);  // the ship is below: turning clockwise
  EXPECT_EQ(TekiPool.speed[s], 5);
  EXPECT_EQ(TekiPool.active[s], 0);  // still waiting out its delay, but already steering
  step(3);
  EXPECT_EQ(TekiPool.active[s], 1);
  EXPECT_EQ(TekiPool.angle[s], 12);
  EXPECT_EQ(TekiPool.vx[s], core::CosTable[12] * 8 / 4);
}

}  // namespace
}  // namespace enemytest
