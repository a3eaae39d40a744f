// The heavy walking mid-boss, kind 43: its arrival below the screen, the phase
// timing with the scroll stop, the opening and the scroll's return, its
// attack's first volleys, the arms' guns, leaving, its death with the debris
// that outlives the group, and a whole fight on stage 5 with its replay.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/run_state.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/kind_ids.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

constexpr int kBoss = 64;  // the first slot spawn code 164 searches

int32_t part(int slot, int index) { return enemy::childSlot(slot, index); }

class WalkerBossTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kWalker, 0);
    step(3);  // the hip's legs and their feet come a frame later each
  }

  static void toPhase(int32_t phase) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = 0;
  }
  // Only the body (and `keep`) stays: the other enemies are cleared.
  static void onlyTheBody(int keep = -1) {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (s != kBoss && s != keep) TekiPool.state[s] = enemy::kEnemyFree;
    }
  }
};

TEST_F(WalkerBossTest, ArrivesBelowTheScreenHeadingUpWithItsPartsWithoutStoppingTheScroll) {
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.y[kBoss], 640 * kPx);
  EXPECT_EQ(TekiPool.angle[kBoss], 768);
  EXPECT_EQ(TekiPool.layer[kBoss], 3);
  EXPECT_EQ(TekiPool.hp[kBoss], 15000);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 0);
  const std::pair<int32_t, int> expected[] = {
      {enemy::kWalkerRear, 1}, {enemy::kWalkerHip, 1},     {enemy::kWalkerLeg, 4},    {enemy::kWalkerFoot, 4},
      {enemy::kWalkerGunRing, 2}, {enemy::kWalkerGun, 10}, {enemy::kWalkerDebris, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_LT(part(kBoss, 0), kBoss - 2) << "the rear is searched downward from two slots below";
  EXPECT_LT(part(kBoss, 1), kBoss - 4) << "the hip from four slots below";
  // The rear sits 160 pixels behind the body: below it while it heads up.
  EXPECT_EQ(TekiPool.x[part(kBoss, 0)], TekiPool.x[kBoss]);
  EXPECT_NEAR(TekiPool.y[part(kBoss, 0)] - TekiPool.y[kBoss], 160 * kPx, 2 * kPx);  // table amplitude 127
}

TEST_F(WalkerBossTest, PhasesLastTheirFramesStopTheScrollOpenTheBodyAndLetTheScrollGo) {
  struct Case {
    int32_t phase;
    int frames;
    int32_t bossStateAfter;
    int32_t hitClassAfter;
  };
  const Case cases[] = {
      {0, 60, 0, 1}, {1, 180, 0, 1}, {2, 1800, 1, 1}, {3, 240, 1, 2}, {4, 1800, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    SetUp();
    toPhase(c.phase);
    core::runState.bossState = c.phase >= 3 ? 1 : 0;
    if (c.phase == 4) TekiPool.hitClass[kBoss] = 2;
    step(c.frames - 1);
    EXPECT_EQ(TekiPool.active[kBoss], c.phase);
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.phase + 1);
    EXPECT_EQ(core::runState.bossState, c.bossStateAfter);
    EXPECT_EQ(TekiPool.hitClass[kBoss], c.hitClassAfter);
  }
}

TEST_F(WalkerBossTest, TheAttacksFirstVolleys) {
  struct Case {
    const char* what;
    int32_t fireTimer;  // before the frame
    int bullets;
  };
  const Case cases[] = {
      {"two rows of five every 12 frames", 11, 10},
      {"a ring of 16 from each gun at 128", 127, 32},
      {"one heavy shot at 256", 255, 1},
      {"rows and the heavy shot at 0", 511, 11},
      {"nothing between", 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    toPhase(4);
    onlyTheBody();
    TekiPool.y[kBoss] = 160 * kPx;
    TekiPool.fireTimer[kBoss] = c.fireTimer;
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(WalkerBossTest, EachGunOfAnArmHasItsOwnVolleyAndHoldsFireNearTheShip) {
  const int arm = part(kBoss, 2);
  const int counts[] = {5, 1, 3, 1, 8};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    for (const bool near : {false, true}) {
      SetUp();
      TekiPool.y[kBoss] = 200 * kPx;
      step();  // the arm and its guns take their places
      const int gun = part(arm, i);
      onlyTheBody(arm);
      TekiPool.state[gun] = enemy::kEnemyActive;
      TekiPool.timer[gun] = 300;
      TekiPool.fireTimer[gun] = -1;
      combat::PlayerPool.x[0] = TekiPool.x[gun];
      combat::PlayerPool.y[0] = TekiPool.y[gun] + (near ? 100 : 200) * kPx;
      step();
      EXPECT_EQ(bullets(), near ? 0 : counts[i]) << (near ? "within 128 pixels" : "clear");
    }
  }
}

TEST_F(WalkerBossTest, AnArmOpensOnceItsFiveGunsAreGone) {
  const int arm = part(kBoss, 2);
  for (int i = 0; i < 4; ++i) enemy::killPart(part(arm, i));
  step(40);  // the first four have burst and freed their slots
  EXPECT_EQ(TekiPool.hitClass[arm], 1);
  enemy::killPart(part(arm, 4));
  step();
  EXPECT_EQ(TekiPool.hitClass[arm], 2);
  EXPECT_EQ(TekiPool.hitClass[part(kBoss, 3)], 1) << "the other arm stays shut";
}

TEST_F(WalkerBossTest, UndefeatedItWalksOffDownwardAndFreesItsWholeGroup) {
  toPhase(5);
  TekiPool.y[kBoss] = 160 * kPx;
  int frames = 0;
  while (TekiPool.state[kBoss] != enemy::kEnemyFree && frames < 3000) {
    step();
    ++frames;
  }
  ASSERT_LT(frames, 3000) << "it never left";
  for (int s = 0; s < enemy::enemyCapacity(); ++s) EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << "slot " << s;
}

TEST_F(WalkerBossTest, ItsDeathResumesScrollingAndScattersDebrisThatOutlivesTheGroup) {
  core::runState.bossState = 1;
  TekiPool.y[kBoss] = 160 * kPx;
  TekiPool.angle[kBoss] = 256;
  combat::PlayerPool.y[0] = 3000 * kPx;
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(core::runState.bossState, 0);
  EXPECT_EQ(TekiPool.layer[kBoss], 1);
  ASSERT_EQ(countKind(enemy::kWalkerDebris), 32);
  std::set<int32_t> angles;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.kind[s] != enemy::kWalkerDebris) continue;
    EXPECT_EQ(TekiPool.group[s], 9999);
    angles.insert(TekiPool.angle[s]);
    // Thrown from 128 pixels behind the body (above it, as it faces down).
    EXPECT_NEAR(TekiPool.y[s], 32 * kPx, 40 * kPx) << "slot " << s;
  }
  EXPECT_EQ(angles.size(), 32U);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    const int32_t kind = TekiPool.kind[s];
    if (TekiPool.state[s] == enemy::kEnemyFree || kind == enemy::kWalker || kind == enemy::kWalkerDebris) continue;
    EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << "kind " << kind;
    EXPECT_EQ(TekiPool.score[s], 0) << "kind " << kind << " dies without score";
  }
  TekiPool.y[kBoss] = 900 * kPx;  // the wreck has scrolled away
  step();
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyFree);
  EXPECT_EQ(countKind(enemy::kWalkerDebris), 32);
  step(30);
  EXPECT_EQ(bullets(), 32) << "each piece takes one shot on its 32nd frame";
  step(120);
  EXPECT_EQ(countKind(enemy::kWalkerDebris), 0) << "every piece has come to rest and burst";
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame on stage 5: the ship waits
// until the body opens, then sits under it holding the shot.

struct WalkerWatch {
  static inline std::set<int32_t> phases;
  static inline bool stopped = false;
  static inline int frames = 0;

  static int target() { return midbosstest::openTarget({enemy::kWalker}); }
  static void watch() {
    ++frames;
    if (TekiPool.kind[kBoss] != enemy::kWalker || TekiPool.state[kBoss] != enemy::kEnemyActive) return;
    phases.insert(TekiPool.active[kBoss]);
    stopped = stopped || core::runState.bossState == 1;
  }
  static bool over() { return TekiPool.state[kBoss] == enemy::kEnemyFree && frames > 10; }
};

constexpr midbosstest::Fight kWalkerFight = {
    .stage = 5, .slot = kBoss, .kind = enemy::kWalker, .target = WalkerWatch::target,
    .watch = WalkerWatch::watch, .over = WalkerWatch::over, .frameLimit = 8000};

TEST(WalkerFightTest, FoughtToItsDeathScrollingStopsThenResumesAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kWalkerFight, false);
  EXPECT_TRUE(WalkerWatch::stopped);
  EXPECT_EQ(WalkerWatch::phases, (std::set<int32_t>{0, 1, 2, 3, 4})) << "destroyed before it walked off";
  ASSERT_LT(recorded.size(), 8000U) << "the fight never ended";
  EXPECT_EQ(core::runState.bossState, 0);
  WalkerWatch::frames = 0;
  midbosstest::expectReplayMatches(world, kWalkerFight, recorded);
}

}  // namespace
