// Enemy bullets: creation gates, the delay, whole-pixel graze and hit, the
// vanish animation, cancel chains with their coins and the bullet-free pause.
#include <gtest/gtest.h>

#include "combat/combat_fixture.h"

namespace {

using combat::TamaPool;
using combattest::px;

class CombatBulletTest : public combattest::CombatTest {
protected:
  void step() { combat::updateEnemyBullets(combattest::PlayerPool); }
};

TEST_F(CombatBulletTest, ADelayedBulletWaitsInvisiblyThenTakesItsFirstStepAtOnce) {
  combat::fireBullet(256, 0, px(100), 32, 0, 0, 1);
  combat::fireBullet(256, px(50), px(100), 32, 0, 2, 1);
  ASSERT_EQ(TamaPool.state[0], combat::kBulletPending);
  step();
  EXPECT_EQ(TamaPool.state[0], combat::kBulletFlying);  // delay 0 flies on its first update
  // Straight down: sin of angle 256 is 127 in the table (128 x 0.99998, truncated).
  EXPECT_EQ(TamaPool.y[0], px(100) + 127 * 32);
  EXPECT_EQ(TamaPool.state[1], combat::kBulletPending);
  step();
  EXPECT_EQ(TamaPool.state[1], combat::kBulletPending);
  EXPECT_EQ(TamaPool.y[1], px(100));
  step();
  EXPECT_EQ(TamaPool.state[1], combat::kBulletFlying);
  EXPECT_EQ(TamaPool.y[1], px(100) + 127 * 32);

  // A pending bullet on the ship neither grazes nor hits.
  combat::fireBullet(0, shipX(), shipY(), 0, 0, 5, 1);
  step();
  EXPECT_EQ(core::runState.grazeGauge, 0);
  EXPECT_EQ(core::runState.invulnTimer, 0);
}

TEST_F(CombatBulletTest, CreationGates) {
  struct Case {
    const char* what;
    int32_t shipX, x, y;
    int32_t cancelTimer, difficulty;
    bool created;
  } cases[] = {
      {"inside the band", 0, px(199), px(100), 0, 1, true},
      {"band edge right", 0, px(200), px(100), 0, 1, false},
      {"band edge left", 0, px(-200), px(100), 0, 1, false},
      // The band follows the ship at 400/896: ship at 100 px shifts it by 44.
      {"shifted band", px(100), px(100 + 155), px(100), 0, 1, true},
      {"shifted band edge", px(100), px(100 + 156), px(100), 0, 1, false},
      {"shifted band left", px(100), px(100 - 243), px(100), 0, 1, true},
      {"bottom edge", 0, 0, px(480), 0, 1, false},
      {"just above the bottom", 0, 0, px(480) - 1, 0, 1, true},
      {"cancel pause", 0, 0, px(100), 30, 1, false},
      {"after the pause", 0, 0, px(100), 29, 1, true},
      {"hard ignores the pause", 0, 0, px(100), 60, 2, true},
  };
  for (const Case& c : cases) {
    start(c.difficulty);
    shipX() = c.shipX;
    core::runState.cancelTimer = c.cancelTimer;
    combat::fireBullet(256, c.x, c.y, 16, 3, 0, 0);
    EXPECT_EQ(TamaPool.state[0] != 0, c.created) << c.what;
  }
}

TEST_F(CombatBulletTest, ACoveredOriginRefusesUnforcedBulletsAndAFullPoolDropsThem) {
  // Close the covering layer's cell under the centre of the screen.
  const int layer = world::stageRecord.values.spawnLayer + 1;
  const int32_t ly = world::stageRecord.scrollLayers.y[layer];
  const int32_t y = px(100);
  const int row = (y - ly + 32768) / 65536;
  const int column = ((world::stageRecord.values.mapColumns - 1) / 2 * 65536 + 32768) / 65536;
  world::stageRecord.mapCells[world::mapIndex(column, row, layer)] = 7;
  combat::fireBullet(256, 0, y, 16, 0, 0, 0);
  EXPECT_EQ(TamaPool.state[0], 0);
  combat::fireBullet(256, 0, y, 16, 0, 0, 1);
  EXPECT_EQ(TamaPool.state[0], combat::kBulletPending);

  for (int s = 0; s < TamaPool.capacity; ++s) TamaPool.state[s] = combat::kBulletFlying;
  TamaPool.x[5] = 12345;
  combat::fireBullet(256, px(10), px(10), 16, 0, 0, 1);
  EXPECT_EQ(TamaPool.x[5], 12345);
}

TEST_F(CombatBulletTest, CollisionTruncatesEachCoordinateToWholePixels) {
  // Radius 2 plus the ship's 4: hit below 6 whole pixels.
  struct Case {
    int32_t bulletX, shipX;
    bool hit;
  } cases[] = {
      {512, px(6) + 921, false},  // 0.5 and 6.9 px: 6 apart
      {512, px(5) + 921, true},   // 0.5 and 5.9 px: 5 apart
      {-921, 921, true},          // -0.9 and 0.9 px: 0 apart
      {px(-5) - 1, 0, true},      // -5.001 px: 5 apart
      {px(-6), 0, false},
  };
  for (const Case& c : cases) {
    start(1);
    shipX() = c.shipX;
    shipY() = px(300);
    placeBullet(c.bulletX, px(300));
    step();
    EXPECT_EQ(core::runState.invulnTimer != 0, c.hit) << c.bulletX << " " << c.shipX;
    EXPECT_EQ(core::runState.missCount, c.hit ? 1 : 0);
  }
}

TEST_F(CombatBulletTest, ABulletIsGrazedOnceAndGrazesInTheFrameItHits) {
  shipY() = px(300);
  const int far = placeBullet(px(63), px(300));
  const int outside = placeBullet(px(64), px(300));
  step();
  EXPECT_EQ(core::runState.grazeGauge, 16);
  EXPECT_EQ(core::runState.bombMeter, 1);
  EXPECT_EQ(TamaPool.flag[far], 1);
  EXPECT_EQ(TamaPool.flag[outside], 0);
  step();
  step();
  EXPECT_EQ(core::runState.grazeGauge, 16);  // once per bullet
  EXPECT_EQ(core::runState.bombMeter, 1);

  // A bullet that lands on the ship grazes and hits in the same frame.
  placeBullet(px(3), px(300));
  step();
  EXPECT_EQ(core::runState.missCount, 1);
  EXPECT_EQ(core::runState.bombMeter, 2);
  EXPECT_EQ(core::runState.grazeGauge, 0);  // the hit empties the gauge after the graze filled it

  // While invulnerable bullets pass through without grazing.
  start(1);
  shipY() = px(300);
  core::runState.invulnTimer = 5;
  placeBullet(0, px(300));
  step();
  EXPECT_EQ(core::runState.grazeGauge, 0);
  EXPECT_EQ(core::runState.missCount, 0);
  EXPECT_EQ(TamaPool.state[0], combat::kBulletFlying);
}

TEST_F(CombatBulletTest, BulletsLeaveThroughTheBoundsAndVanishOverFortyFiveFrames) {
  placeBullet(px(150), px(480 + 32) - 10, 256, 1);
  step();
  EXPECT_EQ(TamaPool.state[0], 0);

  placeBullet(px(150), px(100));
  combat::vanishAllBullets();
  int frames = 0;
  while (TamaPool.state[0] != 0 && frames < 100) {
    step();
    ++frames;
    if (TamaPool.state[0] != 0) {
      EXPECT_EQ(TamaPool.gfxSet[0], combat::kVanishGfxSet);
    }
  }
  EXPECT_EQ(frames, 45);  // frames 0..8 of five ticks each
}

TEST_F(CombatBulletTest, ACancelChainSpreadsTwoFramesPerLinkAndPaysGrowingCoins) {
  shipX() = 0;
  shipY() = px(450);
  core::runState.grazeGauge = 20;
  // A line of bullets 30 px apart: each vanishing bullet reaches the next.
  for (int i = 0; i < 4; ++i) placeBullet(px(-100 + 30 * i), px(100));
  combat::cancelBulletsNear(combattest::PlayerPool, px(-100), px(100), 10);
  EXPECT_EQ(TamaPool.state[0], combat::kBulletVanishing);
  EXPECT_EQ(TamaPool.state[1], combat::kBulletFlying);
  EXPECT_EQ(core::runState.cancelChain, 1);
  EXPECT_EQ(core::runState.cancelTimer, 60);
  EXPECT_EQ(combat::ItemPool.kind[0], combat::kItemCoin);
  EXPECT_EQ(combat::ItemPool.value[0], 1 + 20);  // chain length plus the graze gauge
  EXPECT_EQ(combat::ItemPool.scale[0], (20 + 64) * 1024);
  // The graze popup comes with the first cancel of a chain only.
  int popups = 0;
  for (int s = 0; s < combat::BakuPool.capacity; ++s) popups += combat::BakuPool.kind[s] == combat::kPopupKind;
  EXPECT_EQ(popups, 1);

  step();
  step();
  EXPECT_EQ(TamaPool.state[1], combat::kBulletFlying);
  step();  // the third vanish frame reaches the neighbour
  EXPECT_EQ(TamaPool.state[1], combat::kBulletVanishing);
  EXPECT_EQ(TamaPool.state[2], combat::kBulletFlying);
  for (int i = 0; i < 6; ++i) step();
  EXPECT_EQ(TamaPool.state[3], combat::kBulletVanishing);
  EXPECT_EQ(core::runState.cancelChain, 4);
  EXPECT_EQ(combat::ItemPool.value[3], 4 + 20);
}

TEST_F(CombatBulletTest, BurstVanishesNeitherChainNorPayAndHardNeverCancels) {
  placeBullet(0, px(100));
  placeBullet(px(10), px(100));
  combat::vanishBulletsQuietly();
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(core::runState.cancelChain, 0);
  EXPECT_EQ(combattest::CombatTest::count(combat::ItemPool.state, 256, 2), 0);

  start(2);
  placeBullet(0, px(100));
  placeBullet(px(10), px(100));
  combat::cancelBulletsNear(combattest::PlayerPool, 0, px(100), 100);
  EXPECT_EQ(TamaPool.state[0], combat::kBulletFlying);
  EXPECT_EQ(core::runState.cancelTimer, 0);
  // A hit vanishes the bullets from frame 0, but on hard their chain finds nothing.
  combat::vanishAllBullets();
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(core::runState.cancelChain, 0);
}

TEST_F(CombatBulletTest, TheCancelPauseHoldsNewBulletsForThirtyFrames) {
  placeBullet(0, px(100));
  combat::cancelBulletsNear(combattest::PlayerPool, 0, px(100), 10);
  // The stage tick counts the chain window down.
  int refused = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const int before = combat::enemyBulletsInUse();
    combat::fireBullet(256, px(-150), px(50), 0, 0, 0, 1);
    if (combat::enemyBulletsInUse() == before) ++refused;
    stage::stageTick();
  }
  EXPECT_EQ(refused, 31);  // cancelTimer 60 down to 30
  EXPECT_EQ(core::runState.cancelChain, 0);
  EXPECT_EQ(core::runState.longestCancelChain, 1);
}

}  // namespace
