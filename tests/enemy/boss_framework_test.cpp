// The boss framework: the phase table, reading parts that may be missing or
// gone, and the part deaths bosses share.
#include <gtest/gtest.h>

#include "core/fixed_math.h"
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

// The quiet rule of the crawler's side units: same condition as
// partDiesWithDyingParent, but no random draw (a draw would shift every later
// one in a replay) and the death sequence's timer is left as it is.
TEST_F(BossFrameworkTest, QuietPartsFallWithADyingParentWithoutDrawingARandomNumber) {
  placePart(140, 0);
  TekiPool.score[140] = 900;
  TekiPool.deathTimer[140] = 7;
  TekiPool.spin[140] = 2;
  EXPECT_FALSE(enemy::partFallsWithDyingParent(140));

  TekiPool.state[kBoss] = enemy::kEnemyDying;
  const uint32_t before = core::gameRandomState.state;
  EXPECT_TRUE(enemy::partFallsWithDyingParent(140));
  EXPECT_EQ(core::gameRandomState.state, before);
  EXPECT_EQ(TekiPool.state[140], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.score[140], 0);
  EXPECT_EQ(TekiPool.deathTimer[140], 7);
  EXPECT_EQ(TekiPool.spin[140], 2);

  placePart(141, 1, 8);  // the parent is no longer in this part's group
  EXPECT_FALSE(enemy::partFallsWithDyingParent(141));
}

// A grandchild counts as destroyed when it is, or when the part carrying it is
// gone; its slot is kNoChild in that case.
TEST_F(BossFrameworkTest, SubPartsReadThroughTheirCarryingPart) {
  placePart(140, 0);
  placeInert(150, 0, 0, 5);
  TekiPool.parent[150] = 140;
  TekiPool.children[0][140] = 150;
  EXPECT_EQ(enemy::subPartSlot(kBoss, 0, 0), 150);
  EXPECT_FALSE(enemy::subPartDestroyed(kBoss, 0, 0));

  TekiPool.state[150] = enemy::kEnemyDying;
  EXPECT_TRUE(enemy::subPartDestroyed(kBoss, 0, 0));

  TekiPool.state[150] = enemy::kEnemyActive;
  TekiPool.group[140] = 8;  // the carrying part's slot now holds someone else
  EXPECT_EQ(enemy::subPartSlot(kBoss, 0, 0), enemy::kNoChild);
  EXPECT_TRUE(enemy::subPartDestroyed(kBoss, 0, 0));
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

TEST_F(BossFrameworkTest, SwayingTargetAlternatesSideAndHeightByTheirOwnPeriods) {
  combat::PlayerPool.x[0] = 50 * kPx;
  struct Case {
    int32_t timer;
    int32_t x, y;  // pixels
  };
  // D 128, P 256, Y0 114, Y1 160, Q 160.
  const Case cases[] = {{0, 178, 114}, {159, 178, 114}, {160, 178, 160}, {256, -78, 160}, {320, -78, 114}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    TekiPool.timer[kBoss] = c.timer;
    const enemy::Point p = enemy::swayingTarget(kBoss, combat::PlayerPool, {128, 256, 114, 160, 160});
    EXPECT_EQ(p.x, c.x * kPx);
    EXPECT_EQ(p.y, c.y * kPx);
  }
}

TEST_F(BossFrameworkTest, AnchorsAreTakenAgainOnlyEvery32FramesAndSteeredToEveryFrame) {
  combat::PlayerPool.x[0] = 70 * kPx;
  TekiPool.timer[kBoss] = 64;
  enemy::steerToPlayerAnchor(kBoss, combat::PlayerPool, 90, 1600, 64);
  EXPECT_EQ(TekiPool.anchorX[kBoss], 70 * kPx);
  EXPECT_EQ(TekiPool.anchorY[kBoss], 90 * kPx);
  EXPECT_EQ(TekiPool.steerX[kBoss], 1) << "steered toward the anchor at once";
  combat::PlayerPool.x[0] = -70 * kPx;
  TekiPool.timer[kBoss] = 65;
  enemy::steerToPlayerAnchor(kBoss, combat::PlayerPool, 10, 1600, 64);
  EXPECT_EQ(TekiPool.anchorX[kBoss], 70 * kPx) << "kept between the 32-frame marks";
  EXPECT_EQ(TekiPool.vx[kBoss], 64);

  // The random anchor: x from jitterAt(frameCounter + x div 2000), y likewise.
  core::frameCounter = 40;
  TekiPool.x[kBoss] = 5000;   // div 2000 = 2
  TekiPool.y[kBoss] = -4500;  // div 2000 = -2, truncated toward zero
  TekiPool.timer[kBoss] = 96;
  enemy::steerToRandomAnchor(kBoss, 6, 8192, 1024);
  EXPECT_EQ(TekiPool.anchorX[kBoss], (core::jitterAt(42) * 24 - 192) * kPx);
  EXPECT_EQ(TekiPool.anchorY[kBoss], (core::jitterAt(38) * 6 + 64) * kPx);
}

TEST_F(BossFrameworkTest, TwinSweepFiresAMirroredPairOnEveryFourthCycleValue) {
  // Three cycle values: the sweep start, one past the 171 wrap of the
  // heading, and one that is not a multiple of four (nothing).
  struct Case {
    int32_t fireTimer;
    int bullets;
    int32_t leftAngle, rightAngle;  // s = -1 (offset 0), s = +1 (offset 320)
  };
  const Case cases[] = {
      {0, 2, 96, 416},
      {172, 2, 90, 422},  // f mod 171 = 1: sweep 6; points at 4 x 172 mod 1024 = 688
      {2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fireTimer);
    core::resetPool(combat::TamaPool);
    TekiPool.x[kBoss] = 0;
    TekiPool.y[kBoss] = 200 * kPx;
    TekiPool.fireTimer[kBoss] = c.fireTimer;
    enemy::fireTwinSweep(kBoss);
    ASSERT_EQ(bullets(), c.bullets);
    if (c.bullets == 0) continue;
    const combat::TamaPoolT& b = combat::TamaPool;
    const int32_t a = (4 * (c.fireTimer % 256)) % 1024;
    const int32_t u = core::CosTable[a] * 480;
    const int32_t v = core::SinTable[a] * 480;
    EXPECT_EQ(b.angle[0], c.leftAngle);
    EXPECT_EQ(b.angle[1], c.rightAngle);
    EXPECT_EQ(b.x[0], -u);
    EXPECT_EQ(b.x[1], u);
    EXPECT_EQ(b.y[0], 200 * kPx + v);
    EXPECT_EQ(b.y[1], 200 * kPx + v);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(b.kind[i], 1);
      EXPECT_EQ(b.delay[i], 8);
      EXPECT_EQ(b.state[i], combat::kBulletPending);
    }
  }
}

}  // namespace
