// The fifth stage boss, kind 290: its arrival with two rings and their
// chains, its timed phases and their volleys, the chains that fall with their
// makers, and a whole fight on stage 5 to the stage clear.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/messages.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

constexpr int kBoss = 64;  // the first slot spawn code 116 searches

class FifthBossTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    combat::PlayerPool.x[0] = 40 * kPx;
    placeSpawned(kBoss, enemy::kFifthBoss, 0);
    step();
  }

  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }

  // The body on screen at (0, 128 px), still, in `phase` at `timer`.
  static void holdInPhase(int32_t phase, int32_t timer, int32_t fireTimer) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = timer;
    TekiPool.fireTimer[kBoss] = fireTimer;
    TekiPool.x[kBoss] = 0;
    TekiPool.y[kBoss] = 128 * kPx;
  }

  // The links of the chain that hangs from `ring`, from the ring outward.
  static std::vector<int> chainOf(int ring) {
    std::vector<int> links;
    for (int32_t s = enemy::childSlot(ring, 0); s != enemy::kNoChild && links.size() < 16;
         s = enemy::childSlot(s, 0)) {
      if (TekiPool.kind[s] != enemy::kFifthBossRingLink) break;
      links.push_back(s);
      if (TekiPool.spin[s] == 0) break;
    }
    return links;
  }
};

TEST_F(FifthBossTest, ArrivesHittableAboveTheScreenWithTwoRingsOfTenLinksAndStopsTheScroll) {
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.y[kBoss], -192 * kPx);
  EXPECT_EQ(TekiPool.hp[kBoss], 13000);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  EXPECT_EQ(TekiPool.steerX[kBoss], 1) << "toward the ship";
  EXPECT_EQ(TekiPool.drawAngle[kBoss], 0) << "facing down, drawn upright";
  EXPECT_EQ(core::runState.bossState, 1);
  EXPECT_EQ(countKind(enemy::kFifthBossRing), 2);
  EXPECT_EQ(countKind(enemy::kFifthBossRingLink), 20) << "each link makes the next in the same frame";
  EXPECT_EQ(enemy::findFreeMessage(), 9) << "six tape strips and three plates";
  EXPECT_EQ(enemy::MessagePool.image[6], 7);
  EXPECT_EQ(enemy::MessagePool.image[7], 8);
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    const int ring = part(index);
    EXPECT_EQ(TekiPool.mirror[ring], index);
    EXPECT_EQ(TekiPool.spin[ring], 10);
    const std::vector<int> links = chainOf(ring);
    ASSERT_EQ(links.size(), 10U);
    for (size_t i = 0; i < links.size(); ++i) {
      const int s = links[i];
      const int32_t spin = 9 - static_cast<int32_t>(i);
      EXPECT_EQ(TekiPool.spin[s], spin);
      EXPECT_EQ(TekiPool.hp[s], 40 * spin + 350) << "710 next to the ring down to 350 at the tip";
      EXPECT_EQ(TekiPool.angle[s], (spin + 8) * 32);
      EXPECT_EQ(TekiPool.mirror[s], index) << "the side comes down the chain";
      EXPECT_EQ(TekiPool.group[s], TekiPool.group[kBoss]);
    }
  }
  // The rings hang on either flank, 120 pixels out (their swing has just begun).
  EXPECT_NEAR(TekiPool.x[part(1)] - TekiPool.x[kBoss], 120 * kPx, 2 * kPx);
  EXPECT_NEAR(TekiPool.x[part(0)] - TekiPool.x[kBoss], -120 * kPx, 2 * kPx);
  EXPECT_NEAR(TekiPool.y[part(0)], TekiPool.y[part(1)], 2 * kPx) << "a mirror pair";
}

TEST_F(FifthBossTest, PhasesChangeOnTimeAloneWithoutRefillingTheHitPoints) {
  struct Case {
    int32_t phase;
    int frames;  // the frame that changes the phase
  };
  for (const Case c : {Case{0, 180}, Case{1, 180}, Case{2, 2520}}) {
    SCOPED_TRACE(c.phase);
    SetUp();
    holdInPhase(c.phase, 0, 0);
    TekiPool.hp[kBoss] = 500;
    step(c.frames - 1);
    EXPECT_EQ(TekiPool.active[kBoss], c.phase);
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.phase + 1);
    EXPECT_EQ(TekiPool.timer[kBoss], 0);
    EXPECT_EQ(TekiPool.hp[kBoss], 500);
  }
  step(5000);
  EXPECT_EQ(TekiPool.active[kBoss], 3) << "the last phase lasts to the end";
}

TEST_F(FifthBossTest, EachPhaseOpensWithItsVolleys) {
  struct Case {
    const char* name;
    int32_t phase, timer, fireTimer;
    int bullets;  // fired on the next frame
  };
  const Case cases[] = {
      {"phase 2: twin fans of three", 2, 0, 15, 6},
      {"phase 2 after 600 frames: fans and the ring", 2, 601, 511, 6 + 32},
      {"phase 2 ring not before 600 frames", 2, 600, 511, 6},
      {"phase 3: fans every 32 frames", 3, 0, 31, 6},
      {"phase 3: none in between", 3, 0, 15, 0},
      {"phase 3 after 180 frames: fans and the aimed eight", 3, 181, 255, 6 + 8},
      {"phase 3 after 2400 frames: the fast ring every 16", 3, 2401, 15, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    holdInPhase(c.phase, c.timer, c.fireTimer);
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(FifthBossTest, TheTwinFansOpenDownwardAndSpreadWithTheCycle) {
  holdInPhase(2, 0, 15);
  step();
  std::multiset<int32_t> angles;
  for (int b = 0; b < combat::TamaPool.capacity; ++b) {
    if (combat::TamaPool.state[b] == combat::kBulletFree) continue;
    angles.insert(combat::TamaPool.angle[b]);
    EXPECT_EQ(combat::TamaPool.y[b], 208 * kPx) << "from 80 pixels below the centre";
  }
  // 256 + 2 s (8 i + 16) for s = -1, +1 and i = 0, 1, 2.
  EXPECT_EQ(angles, (std::multiset<int32_t>{192, 208, 224, 288, 304, 320}));
}

TEST_F(FifthBossTest, TheChainsHoldFireWhileTheBodyComesDownThenFireStreamsDownTheChain) {
  combat::PlayerPool.x[0] = 0;  // both chains inside the band bullets may appear in
  int firstVolley = -1;
  for (int frame = 2; frame <= 480 && firstVolley < 0; ++frame) {
    holdInPhase(3, 0, 1);  // the body itself never reaches a volley
    TekiPool.y[kBoss] = 100 * kPx;
    step();
    if (bullets() > 0) firstVolley = frame;
  }
  // 360 frames of hold from its creation, then the link next to the ring
  // (spin 9, its cycle at 144) is first, 112 frames later; both chains fire
  // together.
  EXPECT_EQ(firstVolley, 360 + 112);
  EXPECT_EQ(bullets(), 16) << "a stream of eight from each chain's first link";
}

TEST_F(FifthBossTest, ALinkShotAwayTakesTheRestOfItsChainDown) {
  const std::vector<int> chain = chainOf(part(0));
  ASSERT_EQ(chain.size(), 10U);
  enemy::killPart(chain[4]);
  step();
  for (size_t i = 0; i < chain.size(); ++i) {
    const int32_t expected = i < 4 ? enemy::kEnemyActive : enemy::kEnemyDying;
    EXPECT_EQ(TekiPool.state[chain[i]], expected) << "link " << i;
    if (i > 4) {
      EXPECT_EQ(TekiPool.score[chain[i]], 0) << "link " << i;
    }
  }
  EXPECT_EQ(countKind(enemy::kFifthBossRingLink), 20) << "they fall before they are freed";
  EXPECT_EQ(TekiPool.state[part(1)], enemy::kEnemyActive) << "the other ring keeps its chain";
}

TEST_F(FifthBossTest, DeathCancelsTheBulletsAndClearsTheStage480FramesLater) {
  holdInPhase(2, 0, 15);
  step();
  ASSERT_GT(bullets(), 0);
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(TekiPool.state[part(0)], enemy::kEnemyDying) << "the rings die with the body";
  EXPECT_TRUE(bosstest::noBulletFlies());
  step(479);
  EXPECT_EQ(core::runState.bossState, 1);
  step();
  EXPECT_EQ(core::runState.bossState, 99);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << "slot " << s;
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame on stage 5: the ship sits
// under the body, holding the shot, until the stage is cleared.

struct FifthBossWatch {
  static inline std::set<int32_t> phases;
  static int target() { return midbosstest::openTarget({enemy::kFifthBoss}); }
  static void watch() {
    if (TekiPool.kind[kBoss] == enemy::kFifthBoss && TekiPool.state[kBoss] == enemy::kEnemyActive) {
      phases.insert(TekiPool.active[kBoss]);
    }
  }
  static bool over() { return core::runState.bossState == 99; }
};

constexpr midbosstest::Fight kFifthBossFight = {
    .stage = 5, .slot = kBoss, .kind = enemy::kFifthBoss, .target = FifthBossWatch::target,
    .watch = FifthBossWatch::watch, .over = FifthBossWatch::over, .frameLimit = 30000};

TEST(FifthBossFightTest, FoughtToTheStageClearAndTheReplayMatchesFrameByFrame) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kFifthBossFight, false);
  ASSERT_EQ(core::runState.bossState, 99) << "not cleared in " << recorded.size() << " frames";
  EXPECT_TRUE(FifthBossWatch::phases.count(2) == 1) << "fought in its weaving phase";
  midbosstest::expectReplayMatches(world, kFifthBossFight, recorded);
}

}  // namespace
