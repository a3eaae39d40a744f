// The behaviour primitives: steering overshoot, whole-pixel nearness, orbits,
// arcs, smoke draws and the standard leave test.
#include <algorithm>
#include <cstdlib>

#include "enemy/enemy_primitives.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

using EnemyPrimitiveTest = EnemyWorld;

TEST_F(EnemyPrimitiveTest, SteeringActsOnTheNextCallSoItOvershootsAndSwingsBack) {
  placeInert(5, 0, 0);
  TekiPool.steerX[5] = 0;
  enemy::steerTowardX(5, 10 * kPx, 256, 64);
  EXPECT_EQ(TekiPool.vx[5], 0);  // direction picked now, applied next time
  EXPECT_EQ(TekiPool.steerX[5], 1);
  int32_t farthest = 0;
  for (int i = 0; i < 200; ++i) {
    enemy::steerTowardX(5, 10 * kPx, 256, 64);
    EXPECT_LE(std::abs(TekiPool.vx[5]), 256);
    TekiPool.x[5] += TekiPool.vx[5];
    farthest = std::max(farthest, TekiPool.x[5]);
  }
  EXPECT_GT(farthest, 10 * kPx);  // past the target before turning back
  enemy::steerTowardY(5, TekiPool.y[5], 256, 64);
  EXPECT_EQ(TekiPool.steerY[5], 0);
}

TEST_F(EnemyPrimitiveTest, NearnessIsMeasuredBetweenWholePixels) {
  // Ship at (0, 400): 63.9 pixels away truncates to 63, inside 64.
  EXPECT_TRUE(enemy::isNearPlayer(combat::PlayerPool, 64, 63 * kPx + 900, 400 * kPx));
  EXPECT_FALSE(enemy::isNearPlayer(combat::PlayerPool, 64, 64 * kPx, 400 * kPx));
  EXPECT_FALSE(enemy::isNearPlayer(combat::PlayerPool, 64, 40 * kPx, 450 * kPx));  // 40² + 50² > 64²
  // Truncation toward zero: -45.5 pixels counts as -45 (45² + 45² < 64², 46² + 45² is not).
  EXPECT_TRUE(enemy::isNearPlayer(combat::PlayerPool, 64, -45 * kPx - 512, 355 * kPx));
}

TEST_F(EnemyPrimitiveTest, OrbitPlacesTheEnemyAboutAnAnchorTurnedWithItsParent) {
  placeInert(4, 100 * kPx, 200 * kPx);
  TekiPool.angle[4] = 256;
  placeInert(5);
  TekiPool.parent[5] = 4;
  TekiPool.angle2[5] = 100;
  enemy::placeOnOrbit(
      5, {.offset = 28, .radius = 320, .side = -1, .anchorTurn = 64, .anchorRadius = 480, .turnScale = 256});
  EXPECT_EQ(TekiPool.angle[5], 128);
  EXPECT_EQ(TekiPool.drawAngle[5], 896);
  const int32_t a = 256 + 64;  // parent angle - k x anchorTurn
  EXPECT_EQ(TekiPool.anchorX[5], 100 * kPx + core::CosTable[a] * 480);
  EXPECT_EQ(TekiPool.anchorY[5], 200 * kPx + core::SinTable[a] * 480);
  const int32_t b = 128 + 256;
  EXPECT_EQ(TekiPool.x[5], TekiPool.anchorX[5] + core::CosTable[b] * 320);
  EXPECT_EQ(TekiPool.y[5], TekiPool.anchorY[5] + core::SinTable[b] * 320);
}

TEST_F(EnemyPrimitiveTest, ArcHeadingBendsToTheChosenSideAndIsStraightWhenFar) {
  const enemy::Point p{0, 0};
  // 200 pixels apart (h = 100): straight at the target.
  EXPECT_EQ(enemy::arcAngle(p, {200 * kPx, 0}, 1), 0);
  // 100 pixels to the right: the heading leans toward the centre's side.
  const int32_t down = enemy::arcAngle(p, {100 * kPx, 0}, 1);
  const int32_t up = enemy::arcAngle(p, {100 * kPx, 0}, -1);
  EXPECT_GT(down, 0);
  EXPECT_LT(down, 256);
  EXPECT_GT(up, 768);
  EXPECT_NEAR(down + up, 1024, 4);  // nearly mirror images
  const int32_t same = enemy::arcAngle(p, p, 1);  // coinciding points count as 2 pixels apart
  EXPECT_GE(same, 0);
  EXPECT_LT(same, 1024);
}

TEST_F(EnemyPrimitiveTest, SmokeDrawsFourNumbersPerPuffAndNoneWithPlainEffects) {
  placeInert(5, 0, 100 * kPx);
  TekiPool.timer[5] = 100;
  core::seedRandom(1);
  int puffs = 0;
  for (int i = 0; i < 50; ++i) {
    const int before = effects();
    enemy::emitSmoke(5);
    puffs += effects() - before;
  }
  EXPECT_GT(puffs, 0);
  EXPECT_EQ(combat::BakuPool.kind[0], 12);
  // Replaying the draws: one per frame, plus four per puff.
  core::seedRandom(1);
  for (int i = 0; i < 50 + 4 * puffs; ++i) core::gameRandom();
  const int32_t expected = core::gameRandom();

  SetUp();
  placeInert(5, 0, 100 * kPx);
  TekiPool.timer[5] = 100;
  core::seedRandom(1);
  for (int i = 0; i < 50; ++i) enemy::emitSmoke(5);
  EXPECT_EQ(core::gameRandom(), expected);

  core::saveData.effectsEnabled = 0;
  core::seedRandom(1);
  for (int i = 0; i < 50; ++i) enemy::emitSmoke(5);
  EXPECT_EQ(TekiPool.timer[5], 150);  // the timer does not run either
  EXPECT_EQ(core::gameRandom(), 41);
}

TEST_F(EnemyPrimitiveTest, StandardLeaveTestFreesBeyond256PixelsAsideOr128AboveOrBelow) {
  struct Case {
    int32_t x, y;
    bool out;
  } cases[] = {{-576 * kPx, 0, false}, {-576 * kPx - 1, 0, true}, {576 * kPx + 1, 0, true},
               {0, 608 * kPx, false},  {0, 608 * kPx + 1, true},  {0, -128 * kPx - 1, true},
               {0, -128 * kPx, false}};
  for (const Case& c : cases) {
    placeInert(5, c.x, c.y);
    EXPECT_EQ(enemy::outsideStandardBounds(5), c.out) << c.x << ", " << c.y;
  }
}

TEST_F(EnemyPrimitiveTest, MapCellsAreFoundWithTheLayersScrollOffsets) {
  world::stageRecord.scrollLayers.y[1] = -3670016;  // 56 rows up
  world::stageRecord.mapCells[world::mapIndex(6, 56, 1)] = 9;
  world::stageRecord.mapCells[world::mapIndex(7, 57, 1)] = 10;
  EXPECT_EQ(enemy::mapCellAt(1, 0, 0), 9);
  EXPECT_EQ(enemy::mapCellAt(1, 32 * kPx, 32 * kPx), 10);  // the next cell starts half a cell on
  EXPECT_EQ(enemy::mapCellAt(1, 31 * kPx, 31 * kPx), 9);
  EXPECT_EQ(enemy::mapCellAt(1, 0, -3670016 - 128 * kPx), 255);  // above the map
}

TEST_F(EnemyPrimitiveTest, KeepInBandTurnsBackOnlyStrictlyOutsideTheMargin) {
  struct Case {
    int32_t x, steerBefore, steerAfter;
  } cases[] = {{-161 * kPx, -1, 1}, {-160 * kPx, -1, -1}, {0, 0, 0}, {160 * kPx, 1, 1}, {160 * kPx + 1, 1, -1}};
  for (const Case& c : cases) {
    placeInert(5, c.x, 0);
    TekiPool.steerX[5] = c.steerBefore;
    enemy::keepInBand(5, 160);
    EXPECT_EQ(TekiPool.steerX[5], c.steerAfter) << c.x;
  }
}

TEST_F(EnemyPrimitiveTest, ScatteredAimAndGunPointsFollowTheCatalogueRules) {
  // Ship at (0, 400 px), muzzle straight above: the aim is 255 (dx 0 is taken
  // as 1). SinTable[256] is 127. frameCounter 32 picks jitter 4, 38 picks 14.
  placeInert(5, 0, 200 * kPx);
  const enemy::Point gun = enemy::gunAt(5, 256, 30);
  EXPECT_EQ(gun.x, 0);
  EXPECT_EQ(gun.y, 200 * kPx + 127 * 240);
  EXPECT_EQ(enemy::scatteredAim(combat::PlayerPool, gun), 255 + 16 - 32);
  EXPECT_EQ(enemy::scatteredAim(combat::PlayerPool, gun, 8), 255 + 32 - 64);
  core::frameCounter = 38;
  EXPECT_EQ(enemy::scatteredAim(combat::PlayerPool, gun), 255 + 56 - 32);
  core::frameCounter = 42;  // jitter 0: the aim 32 to the right, wrapped from below 0 for an aim of 0
  placeInert(6, -300 * kPx, 400 * kPx);
  EXPECT_EQ(enemy::scatteredAim(combat::PlayerPool, enemy::gunAt(6, 0, 0)), 1024 - 32);
  // Holding fire within r is strict, like isNearPlayer.
  EXPECT_TRUE(enemy::holdsFire(combat::PlayerPool, 128, {0, 273 * kPx}));
  EXPECT_FALSE(enemy::holdsFire(combat::PlayerPool, 128, {0, 272 * kPx}));
}

TEST_F(EnemyPrimitiveTest, StartDelayFromTheMapParameter) {
  struct Case {
    int32_t param, timer;
  } cases[] = {{255, 0}, {0, 0}, {15, 0}, {16, 30}, {0x35, 90}, {254, 450}};
  for (const Case& c : cases) {
    placeInert(5);
    TekiPool.spawnParam[5] = c.param;
    enemy::setStartDelay(5);
    EXPECT_EQ(TekiPool.timer[5], c.timer) << c.param;
  }
}

TEST_F(EnemyPrimitiveTest, AChildDiesWithItsParentForNoScoreAndLeavesWithItsGroup) {
  placeInert(10, 0, 0, 7);
  placeInert(11, 0, 0, 7);
  TekiPool.parent[11] = 10;
  TekiPool.score[11] = 5000;
  EXPECT_FALSE(enemy::diesWithParent(11));
  EXPECT_EQ(TekiPool.state[11], enemy::kEnemyActive);
  for (int32_t parentState : {enemy::kEnemyDying, enemy::kEnemyFree}) {
    TekiPool.state[10] = parentState;
    TekiPool.state[11] = enemy::kEnemyActive;
    EXPECT_TRUE(enemy::diesWithParent(11));
    EXPECT_EQ(TekiPool.state[11], enemy::kEnemyDying);
    EXPECT_EQ(TekiPool.score[11], 0);
  }
  placeInert(12, 0, 0, 7);
  placeInert(13, 0, 0, 8);
  EXPECT_FALSE(enemy::leaveWithGroupWhen(12, false));
  EXPECT_EQ(TekiPool.state[12], enemy::kEnemyActive);
  EXPECT_TRUE(enemy::leaveWithGroupWhen(12, true));
  EXPECT_EQ(TekiPool.state[11], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[12], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[13], enemy::kEnemyActive);  // another group stays
}

}  // namespace
}  // namespace enemytest
