// The boss framework: the phase table, reading parts that may be missing or
// gone, and the part deaths bosses share.
#include <gtest/gtest.h>

#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/kind_ids.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

class BossFrameworkTest : public enemytest::EnemyWorld {
protected:
  static constexpr int kBoss = 130;

  void SetUp() override {
    EnemyWorld::SetUp();
    placeInert(kBoss, 0, 100 * kPx, 5);
    TekiPool.hp[kBoss] = 40;
    TekiPool.hpMax[kBoss] = 500;
  }

  // A part of the boss in `slot` as child `index`.
  static void placePart(int slot, int index, int32_t group = 5) {
    placeInert(slot, 0, 0, group);
    TekiPool.parent[slot] = kBoss;
    TekiPool.children[index][kBoss] = slot;
  }

  static void run(std::span<const enemy::BossPhase> phases, int frames = 1) {
    for (int i = 0; i < frames; ++i) enemy::runBossPhases(kBoss, combat::PlayerPool, phases);
  }
};

// Steps record their phase in workA; the second row leaves when workB is set.
void markPhase0(int s, const combat::PlayerPoolT&) { TekiPool.workA[s] = 10; }
void markPhase1(int s, const combat::PlayerPoolT&) { TekiPool.workA[s] = 11; }
void markPhase2(int s, const combat::PlayerPoolT&) { TekiPool.workA[s] = 12; }
bool afterThreeFrames(int s) { return TekiPool.timer[s] >= 3; }
bool whenWorkBSet(int s) { return TekiPool.workB[s] != 0; }
void onSecondLeave(int s) { TekiPool.workC[s] = TekiPool.active[s]; }

constexpr enemy::BossPhase kPhases[] = {
    {.step = markPhase0, .leave = afterThreeFrames, .keepIn = 0},
    {.step = markPhase1, .leave = whenWorkBSet, .onLeave = onSecondLeave, .resetTimer = false, .refillHp = false,
     .hitClass = 10},
    {.step = markPhase2},
};

TEST_F(BossFrameworkTest, PhaseTableStepsEachRowAndChangesAsItsRowAsks) {
  run(kPhases, 2);
  EXPECT_EQ(TekiPool.active[kBoss], 0);
  EXPECT_EQ(TekiPool.timer[kBoss], 2);
  run(kPhases);  // third frame: the timer limit is met, hp refilled, timer reset
  EXPECT_EQ(TekiPool.workA[kBoss], 10);
  EXPECT_EQ(TekiPool.active[kBoss], 1);
  EXPECT_EQ(TekiPool.timer[kBoss], 0);
  EXPECT_EQ(TekiPool.hp[kBoss], 500);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1) << "the next row's class applies once that row runs";

  TekiPool.hp[kBoss] = 7;
  run(kPhases, 4);
  EXPECT_EQ(TekiPool.workA[kBoss], 11);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  TekiPool.workB[kBoss] = 1;
  run(kPhases);  // leaves keeping its timer and hit points; onLeave sees the new phase
  EXPECT_EQ(TekiPool.active[kBoss], 2);
  EXPECT_EQ(TekiPool.timer[kBoss], 5);
  EXPECT_EQ(TekiPool.hp[kBoss], 7);
  EXPECT_EQ(TekiPool.workC[kBoss], 2);
  run(kPhases, 10);  // the last row has no way out
  EXPECT_EQ(TekiPool.active[kBoss], 2);
  EXPECT_EQ(TekiPool.workA[kBoss], 12);
}

TEST_F(BossFrameworkTest, KeepInRuleTurnsTheBossBackIntoTheMiddleBandAndItMovesEveryFrame) {
  TekiPool.active[kBoss] = 2;
  TekiPool.x[kBoss] = -170 * kPx;  // left of -320 + 160
  TekiPool.steerX[kBoss] = -1;
  TekiPool.vx[kBoss] = 3 * kPx;
  run(kPhases);
  EXPECT_EQ(TekiPool.steerX[kBoss], 1);
  EXPECT_EQ(TekiPool.x[kBoss], -167 * kPx);
  TekiPool.active[kBoss] = 9;  // outside the table: only the move
  TekiPool.x[kBoss] = 170 * kPx;
  run(kPhases);
  EXPECT_EQ(TekiPool.steerX[kBoss], 1);
  EXPECT_EQ(TekiPool.x[kBoss], 173 * kPx);
}

TEST_F(BossFrameworkTest, PartsThatWereNeverMadeCountAsDestroyedAndReusedSlotsAsNeither) {
  struct Case {
    const char* what;
    int32_t partState, partGroup, partActive;
    bool missing;
    bool destroyed, atActive2, running;
  };
  const Case cases[] = {
      {"running, active 1", 2, 5, 1, false, false, false, true},
      {"running, active 2", 2, 5, 2, false, false, true, true},
      {"dying in the group", 3, 5, 2, false, true, true, false},
      {"slot reused by another group", 3, 8, 2, false, false, false, false},
      {"never made (pool full)", 0, 0, 0, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placePart(140, 3, c.partGroup);
    TekiPool.state[140] = c.partState;
    TekiPool.active[140] = c.partActive;
    if (c.missing) TekiPool.children[3][kBoss] = enemy::kNoChild;
    EXPECT_EQ(enemy::partDestroyed(kBoss, 3), c.destroyed);
    EXPECT_EQ(enemy::partAtActive(kBoss, 3, 2), c.atActive2);
    EXPECT_EQ(enemy::partRunning(kBoss, 3), c.running);
  }
}

TEST_F(BossFrameworkTest, KilledPartsGiveNothingAndSpinAndDyingOrFreeSlotsAreLeftAlone) {
  placePart(140, 0);
  TekiPool.score[140] = 900;
  TekiPool.deathTimer[140] = 33;
  enemy::killPartOf(kBoss, 0);
  EXPECT_EQ(TekiPool.state[140], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.score[140], 0);
  EXPECT_EQ(TekiPool.deathTimer[140], 0);
  EXPECT_GE(TekiPool.spin[140], -4);
  EXPECT_LE(TekiPool.spin[140], 3);

  TekiPool.deathTimer[140] = 12;  // already dying: its sequence is not restarted
  enemy::killPartOf(kBoss, 0);
  EXPECT_EQ(TekiPool.deathTimer[140], 12);

  placePart(141, 1, 8);  // a slot now held by another group is not touched
  enemy::killPartOf(kBoss, 1);
  EXPECT_EQ(TekiPool.state[141], enemy::kEnemyActive);
}

TEST_F(BossFrameworkTest, PartsDieWithTheirParentEachByItsOwnRule) {
  placePart(140, 0);
  placePart(141, 1);
  EXPECT_FALSE(enemy::partDiesWithParent(140));
  EXPECT_FALSE(enemy::partDiesWithDyingParent(141));

  TekiPool.state[kBoss] = enemy::kEnemyDying;
  EXPECT_TRUE(enemy::partDiesWithParent(140));
  EXPECT_TRUE(enemy::partDiesWithDyingParent(141));

  // A parent that is already freed: the plain rule still kills, the dying-
  // parent rule does not (the parent is no longer in the part's group).
  placePart(142, 2);
  placePart(143, 3);
  enemy::freeEnemy(kBoss);
  EXPECT_TRUE(enemy::partDiesWithParent(142));
  EXPECT_FALSE(enemy::partDiesWithDyingParent(143));
  EXPECT_EQ(TekiPool.state[143], enemy::kEnemyActive);
}

TEST_F(BossFrameworkTest, SecondFormIsMadeOnlyOnTheFirstDyingFrameAtTheFirstFormsPlace) {
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  TekiPool.x[kBoss] = 40 * kPx;
  enemy::becomeSecondForm(kBoss, enemy::kSecondBossRisen);
  ASSERT_EQ(countKind(enemy::kSecondBossRisen), 1);
  const int32_t form2 = enemy::childSlot(kBoss, 0);
  EXPECT_GT(form2, kBoss) << "searched upward, so it runs in this same frame";
  EXPECT_EQ(TekiPool.state[form2], enemy::kEnemyCreated);
  EXPECT_EQ(TekiPool.x[form2], 40 * kPx);
  EXPECT_EQ(TekiPool.y[form2], 100 * kPx);
  EXPECT_EQ(TekiPool.group[form2], 5);
  TekiPool.deathTimer[kBoss] = 1;
  enemy::becomeSecondForm(kBoss, enemy::kSecondBossRisen);
  EXPECT_EQ(countKind(enemy::kSecondBossRisen), 1);
}

}  // namespace
