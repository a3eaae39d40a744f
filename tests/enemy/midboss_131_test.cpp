// The host, mid-boss kind 131, its orbs 132 and its second form 133 with the
// gun 134: the host's place and phases, the orbs' gathering and homecoming,
// the hand-over, the second form's immunity and death, and a whole fight on
// stage 4 with its replay.
#include <gtest/gtest.h>

#include <vector>

#include "combat/items.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

// All host tests and the second-form tests place their pieces relative to this slot.
constexpr int kHost = 128;  // the first slot spawn code 35 searches

using midbosstest::slotOf;

// Each test starts after one update of a freshly spawned host. By then its three orbs exist as its
// child entries 0 to 2.
class HostTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kHost, enemy::kHost, 0);
    step();
  }

  static int32_t orb(int index) { return enemy::childSlot(kHost, index); }

  // Runs until the host leaves phase `phase` (or the limit), returns the frames.
  static int runWhileHostIn(int32_t phase, int limit) {
    // The loop also stops if the host leaves the active state. A result equal to the limit means
    // the phase never ended.
    int frames = 0;
    while (TekiPool.state[kHost] == enemy::kEnemyActive && TekiPool.active[kHost] == phase && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
};

// hitClass 1 and hpMax 0 leave the host with nothing to shoot at.
TEST_F(HostTest, ArrivesUnhittableWithThreeOrbsAndStopsTheScroll) {
  EXPECT_EQ(TekiPool.hitClass[kHost], 1);
  EXPECT_EQ(TekiPool.hpMax[kHost], 0);
  EXPECT_EQ(TekiPool.phase[kHost], 768);
  EXPECT_EQ(core::runState.bossState, 1);
  EXPECT_EQ(countKind(enemy::kHostOrb), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TekiPool.kind[orb(i)], enemy::kHostOrb);
    EXPECT_EQ(TekiPool.group[orb(i)], TekiPool.group[kHost]);
  }
}

TEST_F(HostTest, HangsAt240PixelsOverTheShipWithinTheMiddleBand) {
  // The host follows the ship's x, clamped to ±128 pixels: a ship at -300 puts the host at -128,
  // while a ship at 50 is followed exactly.
  const std::pair<int32_t, int32_t> cases[] = {{-300, -128}, {50, 50}, {300, 128}};
  for (const auto& [ship, expected] : cases) {
    combat::PlayerPool.x[0] = ship * kPx;
    step();
    EXPECT_EQ(TekiPool.x[kHost], expected * kPx) << "ship at " << ship;
    EXPECT_EQ(TekiPool.y[kHost], 240 * kPx);
  }
}

// Phase 0 ends only once all three orbs reach state 2, more than 181 frames in. The host then
// starts phase 1 with its timer at 300 and turning direction 1.
TEST_F(HostTest, OrbsGatherThenTheHostTurnsThemUntilItsTimerPasses2100) {
  const int frames = runWhileHostIn(0, 1000);
  ASSERT_LT(frames, 1000) << "the orbs never took their places";
  EXPECT_GT(frames, 181) << "the orbs wait 181 frames first";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TekiPool.active[orb(i)], 2);
  EXPECT_EQ(TekiPool.active[kHost], 1);
  EXPECT_EQ(TekiPool.timer[kHost], 300);
  EXPECT_EQ(TekiPool.workB[kHost], 1);
  step(300);
  EXPECT_EQ(TekiPool.workB[kHost], 1);
  step();
  EXPECT_EQ(TekiPool.workB[kHost], -1) << "turns the other way at timer 600";
  // The direction flips at timer 600. From there, 1500 more frames (2101 - 601) bring the timer
  // past 2100 and into phase 2.
  const int turning = runWhileHostIn(1, 3000);
  EXPECT_EQ(turning, 2101 - 601);
  EXPECT_EQ(TekiPool.active[kHost], 2);
}

TEST_F(HostTest, CalledHomeTheOrbsMeetTheHostWhichHandsOverAndFreesOnlyItselfFourFramesLater) {
  runWhileHostIn(0, 1000);
  // Setting the timer to 2100 skips most of phase 1, so the orbs are called home within a few
  // frames.
  TekiPool.timer[kHost] = 2100;
  runWhileHostIn(1, 10);
  runWhileHostIn(2, 400);
  ASSERT_EQ(TekiPool.active[kHost], 3);
  for (int i = 0; i < 3; ++i) EXPECT_GE(TekiPool.active[orb(i)], 3);
  runWhileHostIn(3, 1000);
  ASSERT_EQ(TekiPool.active[kHost], 4);
  const int form = slotOf(enemy::kHostSecondForm);
  ASSERT_GE(form, 0);
  EXPECT_EQ(countKind(enemy::kHostOrb), 0) << "the orbs vanish as the form appears";
  // The host stays active for three more frames and frees itself on the fourth. The second form
  // and its gun carry on and keep the scroll stopped.
  step(3);
  EXPECT_EQ(TekiPool.state[kHost], enemy::kEnemyActive);
  step();
  EXPECT_EQ(TekiPool.state[kHost], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[form], enemy::kEnemyActive) << "the form runs on in its own slot";
  EXPECT_EQ(countKind(enemy::kHostSecondGun), 1);
  step(10);
  EXPECT_EQ(TekiPool.state[form], enemy::kEnemyActive);
  EXPECT_EQ(core::runState.bossState, 1);
}

// One step into phase 2, the orb is coming home (state 3). A loss of exactly 30 hit points leaves
// the item count unchanged. A loss of 31 refills the orb to hpMax and releases one gauge item.
TEST_F(HostTest, AnOrbShotWhileComingHomeRefillsAndReleasesAGaugeItemEachTimeItLosesOver30) {
  runWhileHostIn(0, 1000);
  TekiPool.timer[kHost] = 2100;
  runWhileHostIn(1, 10);
  step();
  const int32_t o = orb(0);
  ASSERT_EQ(TekiPool.active[o], 3);
  const int items = combat::itemsInUse();
  TekiPool.hp[o] = TekiPool.hpMax[o] - 30;
  step();
  EXPECT_EQ(combat::itemsInUse(), items) << "exactly 30 is not enough";
  TekiPool.hp[o] = TekiPool.hpMax[o] - 31;
  step();
  EXPECT_EQ(TekiPool.hp[o], TekiPool.hpMax[o]);
  EXPECT_EQ(combat::itemsInUse(), items + 1);
}

// With orb 1 destroyed before gathering, the host still leaves phases 0 and 3 within their limits
// and the second form still appears.
TEST_F(HostTest, ADestroyedOrbDoesNotHoldTheHostBack) {
  enemy::killPart(orb(1));
  EXPECT_LT(runWhileHostIn(0, 1000), 1000);
  TekiPool.timer[kHost] = 2100;
  runWhileHostIn(1, 10);
  runWhileHostIn(2, 400);
  EXPECT_LT(runWhileHostIn(3, 1000), 1000);
  EXPECT_GE(slotOf(enemy::kHostSecondForm), 0);
}

// The host is placed inert at (0, 120 px) only as a parent. The form is created as its child in
// slot kHost + 1. The host is then freed, so the form runs alone from the next step.
class SecondFormTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeInert(kHost, 0, 120 * kPx, 7);
    ASSERT_EQ(enemy::createChild(1, kHost, enemy::kHostSecondForm, 0, 0), kHost + 1);
    TekiPool.state[kHost] = enemy::kEnemyFree;
    step();
  }
  static constexpr int form = kHost + 1;
  static int32_t gun() { return enemy::childSlot(form, 0); }
};

// SetUp already ran one step, so after 178 more the form is still in phase 0. It switches to phase
// 1 at full scale 65536 on the following frame.
TEST_F(SecondFormTest, GrowsIn180FramesAndOpens240FramesAfterItsGunFalls) {
  ASSERT_EQ(TekiPool.kind[gun()], enemy::kHostSecondGun);
  step(178);
  EXPECT_EQ(TekiPool.active[form], 0);
  step();
  EXPECT_EQ(TekiPool.active[form], 1);
  EXPECT_EQ(TekiPool.scale[form], 65536);
  EXPECT_EQ(TekiPool.hitClass[gun()], 1);
  step(2);
  EXPECT_EQ(TekiPool.hitClass[gun()], 10) << "the gun opens after 181 frames";
  enemy::killPart(gun());
  step();
  EXPECT_EQ(TekiPool.active[form], 2);
  // After the gun falls, the form stays closed (hitClass 1) for 240 frames and opens on the 241st.
  step(240);
  EXPECT_EQ(TekiPool.hitClass[form], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[form], 10);
}

TEST_F(SecondFormTest, ItsDeathTakesTheGunAndResumesScrolling) {
  // No host arrived to stop the scroll, so bossState is set by hand to see the death clear it.
  core::runState.bossState = 1;
  TekiPool.state[form] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(core::runState.bossState, 0);
  EXPECT_EQ(TekiPool.state[gun()], enemy::kEnemyDying);
  step(200);
  EXPECT_EQ(countKind(enemy::kHostSecondForm) + countKind(enemy::kHostSecondGun), 0);
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame on stage 4: the ship sits
// under whichever of the gun and the form is open, holding the shot.

struct HostWatch {
  // Both flags latch once set. formDied latches when the form's slot is seen dying; over() then
  // waits until no slot holds the form.
  static inline bool stopped = false;
  static inline bool formDied = false;

  static int target() { return midbosstest::openTarget({enemy::kHostSecondGun, enemy::kHostSecondForm}); }
  static void watch() {
    stopped = stopped || core::runState.bossState == 1;
    const int form = slotOf(enemy::kHostSecondForm);
    formDied = formDied || (form >= 0 && TekiPool.state[form] == enemy::kEnemyDying);
  }
  static bool over() { return formDied && slotOf(enemy::kHostSecondForm) < 0; }
};

// This is the stage 4 fight, with a 12000-frame limit because it runs through both forms.
constexpr midbosstest::Fight kHostFight = {
    .stage = 4, .slot = kHost, .kind = enemy::kHost, .target = HostWatch::target,
    .watch = HostWatch::watch, .over = HostWatch::over, .frameLimit = 12000};

TEST(HostFightTest, FoughtToTheSecondFormsDeathScrollingResumesAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kHostFight, false);
  EXPECT_TRUE(HostWatch::stopped);
  ASSERT_TRUE(HostWatch::formDied) << "the second form was never destroyed";
  EXPECT_EQ(core::runState.bossState, 0);
  // formDied is reset so over() cannot end the replay on its first frame; stopped is left as it
  // is.
  HostWatch::formDied = false;
  midbosstest::expectReplayMatches(world, kHostFight, recorded);
}

}  // namespace
