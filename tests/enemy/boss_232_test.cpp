// The second stage boss, kind 232, and its second form 242: the arrival, the
// phase timing, which part's fall opens which, the attacks' first volleys,
// the hand-over to the second form and its own opening, and a whole fight on
// stage 2 to the stage clear with its replay.
#include <gtest/gtest.h>

#include <cstdlib>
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

constexpr int kBoss = 128;  // the first slot spawn code 113 searches

int32_t part(int slot, int index) { return enemy::childSlot(slot, index); }

class SecondBossTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kSecondBoss, 0);
    step(3);  // the parts made below their makers start a frame later each
  }

  static void toPhase(int32_t phase) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = 0;
  }
  // The body held still on screen, so its volleys are not refused.
  static void holdOnScreen() {
    TekiPool.x[kBoss] = 0;
    TekiPool.y[kBoss] = 128 * kPx;
    TekiPool.vx[kBoss] = TekiPool.vy[kBoss] = 0;
  }
  // The second form in play: the body killed and its death begun.
  static int bringSecondForm() {
    TekiPool.state[kBoss] = enemy::kEnemyDying;
    step();
    return midbosstest::slotOf(enemy::kSecondBossRisen);
  }
};

TEST_F(SecondBossTest, ArrivesImmuneAboveTheScreenWithItsWholeAssemblyAndKeepsTheMapScrolling) {
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.y[kBoss], -256 * kPx);
  EXPECT_EQ(TekiPool.hp[kBoss], 8000);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 2);
  const std::pair<int32_t, int> expected[] = {
      {enemy::kSecondBossTower, 2},   {enemy::kSecondBossTowerGun, 2}, {enemy::kSecondBossOrbGun, 8},
      {enemy::kSecondBossDeck, 1},    {enemy::kSecondBossDeckArm, 2},  {enemy::kSecondBossDeckGun, 2},
      {enemy::kSecondBossHip, 1},     {enemy::kSecondBossLeg, 4},      {enemy::kSecondBossFoot, 4},
      {enemy::kSecondBossRisen, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_LT(part(kBoss, 0), kBoss) << "the towers are searched downward";
  EXPECT_GT(part(kBoss, 2), kBoss + 10) << "the deck from ten slots up";
  EXPECT_LT(part(kBoss, 3), kBoss - 4) << "the hip downward from four slots below";
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.group[s], TekiPool.group[kBoss]) << "slot " << s;
    }
  }
  // The four orbiting guns of a tower start at their own angles and radii.
  std::set<int32_t> radii;
  for (int i = 1; i <= 4; ++i) radii.insert(TekiPool.workA[part(part(kBoss, 0), i)]);
  EXPECT_EQ(radii, (std::set<int32_t>{540, 700, 860, 1020}));
}

TEST_F(SecondBossTest, PhasesLastTheirFramesAndRefillAtEachChange) {
  struct Case {
    int32_t phase;
    int frames;
  };
  for (const Case c : {Case{0, 241}, Case{1, 180}, Case{2, 180}}) {
    SCOPED_TRACE(c.phase);
    SetUp();
    toPhase(c.phase);
    step(c.frames - 1);
    EXPECT_EQ(TekiPool.active[kBoss], c.phase);
    TekiPool.hp[kBoss] = 5;
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.phase + 1);
    EXPECT_EQ(TekiPool.hp[kBoss], 8000);
  }
  toPhase(3);
  step(5000);
  EXPECT_EQ(TekiPool.active[kBoss], 3) << "the last phase lasts to the end";
}

TEST_F(SecondBossTest, EachPartOpensTheFrameAfterWhatShieldsItFalls) {
  struct Case {
    const char* what;
    std::vector<int32_t> (*fall)();  // the slots to destroy
    int32_t (*opens)();              // the slot that becomes hittable
  };
  const Case cases[] = {
      {"both deck arms open the deck", [] { return std::vector<int32_t>{part(part(kBoss, 2), 0), part(part(kBoss, 2), 1)}; },
       [] { return part(kBoss, 2); }},
      {"the deck opens the body", [] { return std::vector<int32_t>{part(kBoss, 2)}; }, [] { return int32_t{kBoss}; }},
      {"a turret opens its tower", [] { return std::vector<int32_t>{part(part(kBoss, 1), 0)}; },
       [] { return part(kBoss, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int32_t opens = c.opens();
    const std::vector<int32_t> fall = c.fall();
    for (size_t i = 0; i + 1 < fall.size(); ++i) enemy::killPart(fall[i]);
    step();
    EXPECT_EQ(TekiPool.hitClass[opens], 1) << "one shield is not enough";
    enemy::killPart(fall.back());
    EXPECT_EQ(TekiPool.hitClass[opens], 1);
    step();
    EXPECT_EQ(TekiPool.hitClass[opens], 2);
  }
}

TEST_F(SecondBossTest, TheAttacksFirstVolleysJoinInAsThePhaseGoesOn) {
  struct Case {
    const char* what;
    int32_t timer;      // of phase 3 when the volley is due
    int32_t fireTimer;  // before the frame
    bool open;          // the deck is gone
    int bullets;
  };
  const Case cases[] = {
      {"nothing before 1200", 1200, 255, false, 0},
      {"ring of 32 after 1200", 1201, 255, false, 32},
      {"eight heavy after 2100", 2101, 191, false, 8},
      {"eight inward after 3600", 3601, 127, false, 8},
      {"one along its heading once open", 10, 143, true, 1},
      {"not while shut", 10, 143, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    combat::PlayerPool.y[0] = 3000 * kPx;  // out of every gun's reach
    toPhase(3);
    TekiPool.timer[kBoss] = c.timer;
    TekiPool.fireTimer[kBoss] = c.fireTimer;
    holdOnScreen();
    if (c.open) enemy::killPart(part(kBoss, 2));
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (s != kBoss && s != part(kBoss, 2)) TekiPool.state[s] = enemy::kEnemyFree;  // only the body fires
    }
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(SecondBossTest, ItsDeathHandsOverToTheSecondFormInPlaceWhichOpensPartByPart) {
  step(20);
  const int32_t x = TekiPool.x[kBoss];
  const int32_t y = TekiPool.y[kBoss];
  const int form = bringSecondForm();
  ASSERT_GE(form, 0);
  EXPECT_EQ(TekiPool.state[form], enemy::kEnemyActive) << "made above its maker, it starts in the same frame";
  EXPECT_EQ(TekiPool.x[form], x);
  EXPECT_EQ(TekiPool.y[form], y);
  EXPECT_EQ(TekiPool.hp[form], 5000);
  EXPECT_EQ(TekiPool.hitClass[form], 1);
  step();
  for (const int32_t kind : {enemy::kSecondBossTower, enemy::kSecondBossDeck, enemy::kSecondBossHip}) {
    const int s = midbosstest::slotOf(kind);
    ASSERT_GE(s, 0);
    EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << "kind " << kind << " dies with the first form";
  }
  const int shield = part(form, 0);
  const int eye = part(shield, 0);
  ASSERT_EQ(TekiPool.kind[eye], enemy::kSecondBossRisenGun);
  step(297);
  EXPECT_EQ(TekiPool.active[form], 0);
  EXPECT_EQ(TekiPool.hitClass[eye], 1);
  step(2);
  EXPECT_EQ(TekiPool.active[form], 1);
  EXPECT_EQ(TekiPool.hitClass[eye], 2) << "the eye opens once the form has risen";
  EXPECT_EQ(TekiPool.hitClass[shield], 1);
  enemy::killPart(eye);
  step();
  EXPECT_EQ(TekiPool.hitClass[shield], 2);
  EXPECT_EQ(TekiPool.hitClass[form], 1);
  enemy::killPart(shield);
  step();
  EXPECT_EQ(TekiPool.hitClass[form], 2);
  EXPECT_EQ(TekiPool.active[form], 2);
  EXPECT_EQ(TekiPool.timer[form], 0);
  // Early shots do no damage: its hit points are held for 59 frames.
  TekiPool.hp[form] = 100;
  step();
  EXPECT_EQ(TekiPool.hp[form], 5000);
  step(58);
  TekiPool.hp[form] = 100;
  step();
  EXPECT_EQ(TekiPool.hp[form], 100);
}

// With no room above the dying first form (or none at all) the second form
// still comes, and its death still clears the stage.
TEST_F(SecondBossTest, TheSecondFormComesAndEndsTheStageWhenThePoolIsFull) {
  for (const bool roomBelow : {true, false}) {
    SCOPED_TRACE(roomBelow ? "room below only" : "no room anywhere");
    SetUp();
    fillPool();
    if (roomBelow) enemy::freeEnemy(kBoss - 40);
    const int32_t x = TekiPool.x[kBoss];
    const int32_t y = TekiPool.y[kBoss];
    const int32_t group = TekiPool.group[kBoss];
    TekiPool.state[kBoss] = enemy::kEnemyDying;
    step();
    const int form = midbosstest::slotOf(enemy::kSecondBossRisen);
    ASSERT_EQ(form, roomBelow ? kBoss - 40 : kBoss);
    EXPECT_EQ(TekiPool.state[form], enemy::kEnemyCreated);
    EXPECT_EQ(TekiPool.x[form], x);
    EXPECT_EQ(TekiPool.y[form], y);
    EXPECT_EQ(TekiPool.group[form], group);
    step();
    EXPECT_EQ(TekiPool.state[form], enemy::kEnemyActive);
    TekiPool.state[form] = enemy::kEnemyDying;
    step(481);
    EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
  }
}

TEST_F(SecondBossTest, TheBareSecondFormFiresARingOfSixteenAndItsDeathClearsTheStage) {
  const int form = bringSecondForm();
  ASSERT_GE(form, 0);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (s != form) TekiPool.state[s] = enemy::kEnemyFree;
  }
  TekiPool.active[form] = 2;
  TekiPool.fireTimer[form] = 223;
  TekiPool.x[form] = 0;
  TekiPool.y[form] = 160 * kPx;
  step();
  EXPECT_EQ(bullets(), 16);
  TekiPool.state[form] = enemy::kEnemyDying;
  step(480);
  EXPECT_NE(core::runState.bossState, core::kBossStateCleared);
  step();
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame on stage 2: the ship sits
// under the deck's arms, the deck, the body, then the second form's eye,
// shield and the form itself, holding the shot.

struct SecondBossWatch {
  static inline std::set<int32_t> kindsSeen;
  static inline int frames = 0;

  // Of the first kind in the fight's order that has a hittable part, the part
  // nearest the ship across: the boss follows the ship, so one of a pair may
  // sit beyond the field's edge.
  static int target() {
    const int32_t shipX = combat::PlayerPool.x[0];
    for (const int32_t kind : {enemy::kSecondBossDeckArm, enemy::kSecondBossDeck, enemy::kSecondBoss,
                               enemy::kSecondBossRisenGun, enemy::kSecondBossRisenArm, enemy::kSecondBossRisen}) {
      int best = -1;
      for (int s = 0; s < enemy::enemyCapacity(); ++s) {
        if (TekiPool.state[s] != enemy::kEnemyActive || TekiPool.kind[s] != kind || TekiPool.hitClass[s] == 1) continue;
        if (best < 0 || std::abs(TekiPool.x[s] - shipX) < std::abs(TekiPool.x[best] - shipX)) best = s;
      }
      if (best >= 0) return best;
    }
    return -1;
  }
  static void watch() {
    ++frames;
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] == enemy::kEnemyActive) kindsSeen.insert(TekiPool.kind[s]);
    }
  }
  static bool over() { return core::runState.bossState == core::kBossStateCleared; }
};

constexpr midbosstest::Fight kSecondBossFight = {
    .stage = 2, .slot = kBoss, .kind = enemy::kSecondBoss, .target = SecondBossWatch::target,
    .watch = SecondBossWatch::watch, .over = SecondBossWatch::over, .frameLimit = 20000};

TEST(SecondBossFightTest, FoughtThroughBothFormsToTheStageClearAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kSecondBossFight, false);
  ASSERT_EQ(core::runState.bossState, core::kBossStateCleared) << "not won in " << recorded.size() << " frames";
  EXPECT_TRUE(SecondBossWatch::kindsSeen.count(enemy::kSecondBossRisen));
  midbosstest::expectReplayMatches(world, kSecondBossFight, recorded);
}

}  // namespace
