// The death sequences: how long each runs, when the big blast and the death
// sound come, what the group sequences do to the rest of the group, and the
// boss sequence that clears the stage.
#include "enemy/enemy_deaths.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

class EnemyDeathTest : public EnemyWorld {
protected:
  // A dying enemy in `slot`; the inert kind keeps updateEnemies out of it, so
  // the test drives the sequence itself.
  static void placeDying(int slot, int32_t y = 200 * kPx, int32_t group = 0) {
    placeInert(slot, 0, y, group);
    TekiPool.state[slot] = enemy::kEnemyDying;
    TekiPool.halfW[slot] = 32;
    TekiPool.halfH[slot] = 32;
    TekiPool.deathSound[slot] = 12;
  }

  // Runs `sequence` until the slot is freed; returns the frame count and
  // whether the last frame spawned a big blast (48 or more particles).
  template <class Sequence>
  static std::pair<int, bool> runUntilFree(int slot, Sequence sequence, int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
      const int before = effects();
      ++core::frameCounter;
      sequence(slot);
      if (TekiPool.state[slot] == enemy::kEnemyFree) return {frame, effects() - before >= 48};
    }
    return {-1, false};
  }
};

TEST_F(EnemyDeathTest, FallingSequencesEndAfterDFramesWithTheBigBlastOnlyForLongOnes) {
  struct Case {
    const char* name;
    void (*sequence)(int);
    int frames;
    bool blast;
  } cases[] = {
      {"dieFalling(30)", [](int s) { enemy::dieFalling(s, 30); }, 31, false},
      {"dieFalling(60)", [](int s) { enemy::dieFalling(s, 60); }, 61, false},
      {"dieFalling(90)", [](int s) { enemy::dieFalling(s, 90); }, 91, true},
      {"dieFallingQuiet(8)", [](int s) { enemy::dieFallingQuiet(s, 8); }, 9, false},
      {"dieFallingQuiet(40)", [](int s) { enemy::dieFallingQuiet(s, 40); }, 41, false},
      {"dieFallingQuiet(50)", [](int s) { enemy::dieFallingQuiet(s, 50); }, 51, false},
      {"dieFallingQuiet(90)", [](int s) { enemy::dieFallingQuiet(s, 90); }, 91, true},
      {"dieFading", [](int s) { enemy::dieFading(s); }, 31, false},
  };
  for (const Case& c : cases) {
    SetUp();
    placeDying(20, -2000 * kPx);  // falls freely without leaving any bound it checks
    const auto [frames, blast] = runUntilFree(20, c.sequence);
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_EQ(blast, c.blast) << c.name;
  }
}

TEST_F(EnemyDeathTest, DieFallingShrinksSpinsAndDropsFromAStandstill) {
  placeDying(20);
  TekiPool.vx[20] = 5000;
  TekiPool.vy[20] = -7000;
  TekiPool.spin[20] = -3;
  TekiPool.score[20] = 700;
  const int32_t y0 = TekiPool.y[20];
  enemy::dieFalling(20, 90);
  EXPECT_EQ(TekiPool.score[20], 0);
  EXPECT_EQ(TekiPool.vx[20], 0);
  EXPECT_EQ(TekiPool.vy[20], 32);
  EXPECT_EQ(TekiPool.y[20], y0 + 32);
  EXPECT_EQ(TekiPool.scale[20], 65536 - 128);
  EXPECT_EQ(TekiPool.drawAngle[20], 1021);
  EXPECT_EQ(effects(), 18);  // the opening ring of 16 and 2 scattered particles
}

TEST_F(EnemyDeathTest, FadingDebrisRidesTheMapOnTheGroundLayer) {
  world::stageRecord.scrollLayers.vy[world::stageRecord.values.spawnLayer] = 512;
  placeDying(20);
  const int32_t y0 = TekiPool.y[20];
  for (int i = 0; i < 10; ++i) enemy::dieFading(20);
  EXPECT_EQ(TekiPool.y[20], y0 + 10 * 512);
  EXPECT_EQ(TekiPool.layer[20], 1);
  EXPECT_EQ(TekiPool.alpha[20], 245);
}

TEST_F(EnemyDeathTest, WrecksRideTheMapUntilMPixelsBelowTheBottom) {
  world::stageRecord.scrollLayers.vy[world::stageRecord.values.spawnLayer] = 1024;
  placeDying(20, 540 * kPx);
  const auto [frames, blast] = runUntilFree(20, [](int s) { enemy::dieWreck(s, 64, 30); });
  EXPECT_EQ(frames, 5);  // 545 pixels is the first position past 544
  EXPECT_FALSE(blast);

  // A long wreck sequence ends its bursts with one blast at t = L.
  SetUp();
  placeDying(20, 100 * kPx);
  for (int t = 1; t < 90; ++t) enemy::dieWreck(20, 64, 90);
  const int before = effects();
  enemy::dieWreck(20, 64, 90);
  EXPECT_EQ(effects() - before, 48);  // the ring of 48, no scattered particles
  EXPECT_EQ(TekiPool.state[20], enemy::kEnemyDying);
}

TEST_F(EnemyDeathTest, GroupSequencesKillTheGroupAtOnceAndRemoveItAtTheEnd) {
  placeDying(20, 100 * kPx, 4);
  placeInert(30, 0, 0, 4);
  TekiPool.score[30] = 900;
  placeInert(31, 0, 0, 5);
  enemy::dieFallingWithGroup(20);
  EXPECT_EQ(TekiPool.state[30], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.score[30], 0);
  EXPECT_EQ(TekiPool.state[31], enemy::kEnemyActive);
  for (int t = 2; t <= 120; ++t) enemy::dieFallingWithGroup(20);
  EXPECT_EQ(TekiPool.state[20], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.state[30], enemy::kEnemyDying);
  enemy::dieFallingWithGroup(20);
  EXPECT_EQ(TekiPool.state[20], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[30], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.group[30], 0);
  EXPECT_EQ(TekiPool.state[31], enemy::kEnemyActive);

  SetUp();
  placeDying(20, 600 * kPx, 4);
  placeInert(30, 0, 0, 4);
  enemy::dieWreckWithGroup(20, 64, 30);
  EXPECT_EQ(TekiPool.state[30], enemy::kEnemyFree);  // already below bottom + 64: removed
}

TEST_F(EnemyDeathTest, BossSequenceCancelsBulletsQuietlyAndClearsTheStageAfter480Frames) {
  combat::fireBullet(256, 0, 100 * kPx, 16, 0, 0, 1);
  combat::fireBullet(256, 0, 110 * kPx, 16, 0, 5, 1);
  ASSERT_EQ(bullets(), 2);
  placeDying(20, 150 * kPx, 8);
  TekiPool.halfW[20] = 64;
  TekiPool.halfH[20] = 64;
  placeInert(40, 0, 0, 8);
  placeInert(41, 0, 0, 9);
  enemy::dieBoss(20);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(combat::TamaPool.state[b], combat::kBulletVanishing);
    EXPECT_EQ(combat::TamaPool.animFrame[b], 5);  // too late in the vanish to chain or leave coins
  }
  EXPECT_EQ(TekiPool.state[40], enemy::kEnemyDying);
  for (int t = 2; t <= 240; ++t) enemy::dieBoss(20);
  EXPECT_EQ(TekiPool.alpha[20], 255);
  enemy::dieBoss(20);
  EXPECT_EQ(TekiPool.alpha[20], 253);
  for (int t = 242; t <= 480; ++t) enemy::dieBoss(20);
  EXPECT_EQ(core::runState.bossState, 0);
  EXPECT_EQ(TekiPool.state[20], enemy::kEnemyDying);
  enemy::dieBoss(20);
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
  EXPECT_EQ(TekiPool.state[20], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[40], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[41], enemy::kEnemyActive);
}

TEST_F(EnemyDeathTest, BossShakeHeadsForANewJitteredPointEvery16Frames) {
  placeDying(20, 150 * kPx, 8);
  for (int t = 1; t <= 15; ++t) enemy::dieBoss(20);
  core::frameCounter = 40;
  const int32_t x = TekiPool.x[20];
  const int32_t y = TekiPool.y[20];
  enemy::dieBoss(20);  // t = 16
  // jitterAt(40) = 9, jitterAt(41) = 2: the point (+4, -24) pixels, reached at 1024 per frame squared.
  EXPECT_EQ(TekiPool.anchorX[20], x + 4 * kPx);
  EXPECT_EQ(TekiPool.anchorY[20], y - 24 * kPx);
  EXPECT_EQ(TekiPool.x[20], x + 1024);
  EXPECT_EQ(TekiPool.y[20], y - 1024);
}

}  // namespace
}  // namespace enemytest
