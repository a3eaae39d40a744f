// The ground units: map riding, covered guns, turrets that guard their
// bases, the ring of the last-gasp turret, the fort's corner turrets, the
// tank's drive and the block that breaks into tanks.
#include <cstdint>
#include <vector>

#include "core/fixed_math.h"
#include "enemy/enemy_pool.h"
#include "enemy/kind_ids.h"
#include "enemy_fixture.h"
#include "world/stage_state.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

class EnemyGroundTest : public EnemyWorld {
protected:
  // Spawns `kind` in slot 10 at (x, y) pixels, runs its first frame, and
  // puts it back at (x, y) (the initialisation moves it above the screen).
  static void placeAt(int32_t kind, int32_t xPx, int32_t yPx, int32_t param = 255) {
    placeSpawned(10, kind, xPx * kPx, param);
    step();
    TekiPool.x[10] = xPx * kPx;
    TekiPool.y[10] = yPx * kPx;
  }
  static void coverTheMap() {
    for (int k = 0; k < world::kMapWidthCells; ++k) {
      for (int r = 0; r < world::kMapHeightCells; ++r) world::stageRecord.mapCells[world::mapIndex(k, r, 2)] = 5;
    }
  }
  // Bullets created over `frames` frames.
  static int bulletsOver(int frames) {
    int made = 0;
    for (int f = 0; f < frames; ++f) {
      const int before = bullets();
      step();
      made += bullets() > before ? bullets() - before : 0;
    }
    return made;
  }
};

// Every ground kind keeps its place on the ground as the map scrolls (the
// road tank also while it waits out its start delay).
TEST_F(EnemyGroundTest, GroundKindsRideTheMap) {
  for (const int32_t kind : {10, 11, 13, 18, 25, 27, 29, 42}) {
    SetUp();
    fillPool(60);
    world::stageRecord.scrollLayers.vy[world::stageRecord.values.spawnLayer] = 700;
    placeAt(kind, 0, 100, kind == 13 ? 0x54 : 255);
    step(20);
    EXPECT_EQ(TekiPool.y[10], 100 * kPx + 20 * 700) << "kind " << kind;
    EXPECT_EQ(TekiPool.x[10], 0) << "kind " << kind;
  }
}

// Shots with the terrain flag are refused under a closed covering cell.
TEST_F(EnemyGroundTest, CoveredGroundGunsHoldFire) {
  struct Case {
    int32_t kind, x, param;
    int frames;
  };
  // (The road tank drives right from the left, staying over the map; a full
  // pool keeps its formation copies, which wait above the map, from being made.)
  for (const Case c : {Case{12, 100, 4, 64}, Case{24, 100, 4, 128}, Case{13, -150, 0, 128}}) {
    SetUp();
    fillPool(0);
    placeAt(c.kind, c.x, 100, c.param);
    EXPECT_GT(bulletsOver(c.frames), 0) << "kind " << c.kind << " in the open";
    SetUp();
    fillPool(0);
    coverTheMap();
    placeAt(c.kind, c.x, 100, c.param);
    EXPECT_EQ(bulletsOver(c.frames), 0) << "kind " << c.kind << " under cover";
  }
}

// Bases are immune while their gun lives and open once it is shot away.
TEST_F(EnemyGroundTest, BasesOpenOnlyWhenTheirGunIsGone) {
  for (const int32_t kind : {10, 27, 29, 32}) {
    SetUp();
    fillPool(60);
    placeAt(kind, 0, 100);
    step(100);
    EXPECT_EQ(TekiPool.hitClass[10], 1) << "kind " << kind;
    const int gun = enemy::childSlot(10, 0);
    ASSERT_NE(gun, enemy::kNoChild) << "kind " << kind;
    TekiPool.state[gun] = enemy::kEnemyDying;
    step();
    EXPECT_EQ(TekiPool.hitClass[10], 2) << "kind " << kind;
  }
}

TEST_F(EnemyGroundTest, BunkerFiresOnlyOnceItsTurretIsGone) {
  fillPool(60);
  combat::PlayerPool.y[0] = 460 * kPx;
  placeAt(27, 100, 40);
  const int turret = enemy::childSlot(10, 0);
  TekiPool.timer[turret] = -100000;  // keep the turret itself waiting, so quiet
  EXPECT_EQ(bulletsOver(128), 0);
  TekiPool.state[turret] = enemy::kEnemyDying;
  // Every third frame below 64 of the 128-frame cycle: 22 scattered shots.
  EXPECT_EQ(bulletsOver(128), 22);
}

TEST_F(EnemyGroundTest, LastGaspTurretFiresItsRingOnlyAsItDies) {
  fillPool(60);
  placeAt(18, 0, 100);
  EXPECT_EQ(bulletsOver(300), 0);
  TekiPool.state[10] = enemy::kEnemyDying;
  step(8);
  EXPECT_EQ(bullets(), 0);
  step();  // the ninth death frame starts with deathTimer 8
  ASSERT_EQ(bullets(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(combat::TamaPool.angle[i], 128 * i);

  // With the ship within 64 pixels the ring is not released.
  SetUp();
  fillPool(60);
  placeAt(18, 0, 360);
  TekiPool.state[10] = enemy::kEnemyDying;
  EXPECT_EQ(bulletsOver(20), 0);
}

TEST_F(EnemyGroundTest, BatteryHoldsFireWhileTheShipIsStrictlyWithin128Pixels) {
  fillPool(60);
  placeAt(11, 0, 272);  // exactly 128 pixels above the ship
  EXPECT_EQ(bulletsOver(128), 8);
  TekiPool.y[10] = 273 * kPx;  // 127 pixels
  EXPECT_EQ(bulletsOver(128), 0);
}

TEST_F(EnemyGroundTest, QuadFortBuildsFourCornerTurretsThatDieWithIt) {
  fillPool(60);
  placeAt(25, 0, 100);
  const int32_t anchors[4][2] = {{-80, -80}, {80, -80}, {-80, 80}, {80, 80}};
  const int32_t drawAngles[4] = {768, 0, 512, 256};
  for (int i = 0; i < 4; ++i) {
    const int c = enemy::childSlot(10, i);
    ASSERT_NE(c, enemy::kNoChild);
    EXPECT_EQ(TekiPool.kind[c], enemy::kQuadFortTurret);
    EXPECT_EQ(TekiPool.anchorX[c], anchors[i][0] * kPx);
    EXPECT_EQ(TekiPool.anchorY[c], anchors[i][1] * kPx);
    EXPECT_EQ(TekiPool.drawAngle[c], drawAngles[i]);
    EXPECT_EQ(TekiPool.hp[c], 400);
    EXPECT_EQ(TekiPool.group[c], TekiPool.group[10]);
  }
  step();
  EXPECT_EQ(TekiPool.x[enemy::childSlot(10, 3)], 80 * kPx);
  TekiPool.state[10] = enemy::kEnemyDying;
  step(2);
  for (int i = 0; i < 4; ++i) {
    const int c = enemy::childSlot(10, i);
    EXPECT_EQ(TekiPool.state[c], enemy::kEnemyDying);
    EXPECT_EQ(TekiPool.score[c], 0);
  }
}

TEST_F(EnemyGroundTest, TankDrives80FramesThenLetsItsTurretFight) {
  fillPool(60);
  placeSpawned(10, 32, 0, 0);  // heading 0: to the right
  step();
  const int32_t x0 = TekiPool.x[10];
  const int turret = enemy::childSlot(10, 0);
  step(79);
  EXPECT_EQ(TekiPool.x[10], x0 + 79 * 127 * 22);
  EXPECT_EQ(TekiPool.hitClass[turret], 1);
  step(5);
  EXPECT_EQ(TekiPool.x[10], x0 + 79 * 127 * 22);  // stopped after 80 frames
  EXPECT_EQ(TekiPool.hitClass[turret], 2);
}

TEST_F(EnemyGroundTest, DestroyedBlockBreaksIntoNineRoadTanks) {
  fillPool(100);
  placeAt(42, 0, 100);
  EXPECT_EQ(countKind(enemy::kRoadTank), 0);
  TekiPool.state[10] = enemy::kEnemyDying;
  step(3);
  EXPECT_EQ(countKind(enemy::kRoadTank), 9);
  EXPECT_EQ(TekiPool.alpha[10], 0);
}

}  // namespace
}  // namespace enemytest
