// The pod mother, mid-boss kind 115: its arrival, phase timing, immunity, the
// pods that open, its dive out, its death, and a whole fight on stage 3.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

// Slot 128 is where the boss sits in every test below; its parts are reached through its child
// entries, not by fixed slots.
constexpr int kBoss = 128;  // the first slot spawn code 33 searches

// Each test starts one frame into the fight. SetUp spawns the pod mother into kBoss and steps
// once, so its first update has already run before the test body begins.
class PodMotherTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kPodMother, 0);
    step();
  }

  // From the tests below, entries 0 and 1 are the pods, 2 is the lid and 3 is the first tail link.
  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }
  // This jumps straight to a phase by writing the phase register and clearing the timer, so phase
  // lengths are counted from zero. It creates and removes no parts.
  static void toPhase(int32_t phase) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = 0;
  }
};

TEST_F(PodMotherTest, ArrivesImmune128PixelsUpWithItsPartsAndStopsTheScroll) {
  step(6);  // each tail link makes the next on its own first frame
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.y[kBoss], -128 * kPx);
  EXPECT_EQ(TekiPool.hp[kBoss], 3000);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 1);
  // The wreck count is 0 here because a wreck only appears when the boss dies.
  const std::pair<int32_t, int> expected[] = {
      {enemy::kPodMotherPod, 2}, {enemy::kPodSpinner, 2},     {enemy::kPodMotherLid, 1},
      {enemy::kPodMotherTail, 5}, {enemy::kPodMotherWreck, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_LT(part(3), kBoss) << "the tail is searched downward";
  std::set<int32_t> links;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree) continue;
    EXPECT_EQ(TekiPool.group[s], TekiPool.group[kBoss]) << "slot " << s;
    if (TekiPool.kind[s] == enemy::kPodMotherTail) links.insert(TekiPool.spin[s]);
  }
  EXPECT_EQ(links, (std::set<int32_t>{1, 2, 3, 4, 5}));
  // The pods sit 120 pixels out, on either side of the body's heading.
  for (const int index : {0, 1}) {
    // Dividing by kPx gives whole pixels. The tolerance of 400 on the squared distance of 14400
    // accepts roughly 118.3 to 121.7 pixels.
    const int64_t dx = (TekiPool.x[part(index)] - TekiPool.x[kBoss]) / kPx;
    const int64_t dy = (TekiPool.y[part(index)] - TekiPool.y[kBoss]) / kPx;
    EXPECT_NEAR(dx * dx + dy * dy, 120 * 120, 400) << "pod " << index;
  }
  // Different x positions show the pods are on opposite sides of the heading rather than stacked.
  EXPECT_NE(TekiPool.x[part(0)], TekiPool.x[part(1)]);
}

// The boss's hit points are dropped to 5 just before the changing frame, so the refill can only
// come from the phase change itself.
TEST_F(PodMotherTest, PhasesLastTheirFramesAndTheAttackEndsInADive) {
  struct Case {
    int32_t phase;
    int frames;  // the frame that changes the phase
  };
  // SetUp is called again so each case starts from a freshly spawned boss. SCOPED_TRACE labels any
  // failure with its phase.
  for (const Case c : {Case{0, 181}, Case{1, 180}, Case{2, 2400}}) {
    SCOPED_TRACE(c.phase);
    SetUp();
    toPhase(c.phase);
    step(c.frames - 1);
    EXPECT_EQ(TekiPool.active[kBoss], c.phase);
    TekiPool.hp[kBoss] = 5;
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.phase + 1);
    EXPECT_EQ(TekiPool.timer[kBoss], 0);
    EXPECT_EQ(TekiPool.hp[kBoss], 3000) << "hp refilled at the change";
  }
}

// In phase 0 the lowered hit points are restored on the next frame, so the boss cannot be worn
// down yet. In phase 1 the same damage stays.
TEST_F(PodMotherTest, HoldsItsHitPointsWhileItAnnouncesItself) {
  TekiPool.hp[kBoss] = 100;
  step();
  EXPECT_EQ(TekiPool.hp[kBoss], 3000);
  toPhase(1);
  TekiPool.hp[kBoss] = 100;
  step();
  EXPECT_EQ(TekiPool.hp[kBoss], 100);
}

// Killing the lid does not open the body at once; hitClass only changes to 10 on the boss's next
// update. The fireTimer value of 120 makes the fire cycle pass 0 during the ten immune frames, and
// no bullets come out.
TEST_F(PodMotherTest, TheRingWaitsForTheLidAndTheBodyOpensTheFrameAfterTheLidFalls) {
  const int32_t lid = part(2);
  toPhase(2);
  TekiPool.fireTimer[kBoss] = 120;
  step(10);  // the cycle passes 0 while immune
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(bullets(), 0);
  enemy::killPart(lid);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  // A fireTimer of 127 makes the next update fire the ring, which here is 128 bullets.
  TekiPool.fireTimer[kBoss] = 127;
  step();
  EXPECT_EQ(bullets(), 128);
}

// The first probe comes 302 frames after the spawn, inside the 361, and both parts are refilled to
// their full hit points. The second comes 71 frames later, past the limit, and the damage stays.
TEST_F(PodMotherTest, ThePartsHoldTheirHitPointsFor361Frames) {
  step(300);
  for (const int index : {0, 2}) TekiPool.hp[part(index)] = 1;
  step();
  EXPECT_EQ(TekiPool.hp[part(0)], 2000);
  EXPECT_EQ(TekiPool.hp[part(2)], 2500);
  step(70);
  for (const int index : {0, 2}) TekiPool.hp[part(index)] = 1;
  step();
  EXPECT_EQ(TekiPool.hp[part(0)], 1);
  EXPECT_EQ(TekiPool.hp[part(2)], 1);
}

// The pod's own child 0 is its spinner. Killing it opens the pod (hitClass 10, phase 2) on the
// next frame. The first missile then comes on the 160th frame after that: none after 158 more
// steps, one after 159.
TEST_F(PodMotherTest, APodOpensWhenItsSpinnerFallsAndLaunchesMissilesEvery160Frames) {
  const int32_t pod = part(0);
  combat::PlayerPool.x[0] = 120 * kPx;  // on the pod's side: launches off the field are refused
  combat::PlayerPool.y[0] = 3000 * kPx;  // far from the guns: no holding fire
  step(400);
  EXPECT_EQ(TekiPool.hitClass[pod], 1);
  EXPECT_EQ(countKind(enemy::kPodMissile), 0);
  enemy::killPart(enemy::childSlot(pod, 0));
  step();
  EXPECT_EQ(TekiPool.hitClass[pod], 10);
  EXPECT_EQ(TekiPool.active[pod], 2);
  EXPECT_EQ(TekiPool.hitClass[part(1)], 1) << "the other pod stays closed";
  step(158);
  EXPECT_EQ(countKind(enemy::kPodMissile), 0);
  step();
  EXPECT_EQ(countKind(enemy::kPodMissile), 1);
}

// Phase 3 is the dive. Scrolling stays stopped (bossState 1) while the boss is on its way out.
// Once its slot is free, bossState is 0 and no slot in the pool is in use.
TEST_F(PodMotherTest, UndefeatedItDivesOutFreesItsWholeGroupAndScrollingResumes) {
  step(6);
  toPhase(3);
  int frames = 0;
  while (TekiPool.state[kBoss] != enemy::kEnemyFree && frames < 2000) {
    step();
    ++frames;
    if (frames == 60) {
      EXPECT_EQ(core::runState.bossState, 1);
    }
  }
  ASSERT_LT(frames, 2000) << "it never left";
  EXPECT_EQ(core::runState.bossState, 0);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << "slot " << s;
}

// Writing kEnemyDying straight into the state makes the next update run the death path. Scrolling
// resumes on that same frame, and the parts die with score 0.
TEST_F(PodMotherTest, DeathResumesScrollingAtOnceAndLeavesAWreckThatOutlivesTheGroup) {
  step(6);
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(core::runState.bossState, 0);
  ASSERT_EQ(countKind(enemy::kPodMotherWreck), 1);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree && TekiPool.kind[s] != enemy::kPodMotherWreck &&
        TekiPool.kind[s] != enemy::kPodMother) {
      EXPECT_EQ(TekiPool.score[s], 0) << "slot " << s << ": the parts die without score";
    }
  }
  // After 125 more frames the body and its tail are gone, while the single wreck remains.
  step(125);
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyFree);
  EXPECT_EQ(countKind(enemy::kPodMotherTail), 0);
  EXPECT_EQ(countKind(enemy::kPodMotherWreck), 1);
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame on stage 3: the ship sits under
// the lid, then under the body, holding the shot.

struct PodMotherWatch {
  // These statics are shared with runFight through the function pointers in the Fight below.
  // Phases are only recorded while kBoss holds an active pod mother.
  static inline std::set<int32_t> phases;
  static inline bool stopped = false;  // bossState was 1 while it ran
  static inline int frames = 0;

  static int target() { return midbosstest::openTarget({enemy::kPodMotherLid, enemy::kPodMother}); }
  static void watch() {
    ++frames;
    if (TekiPool.kind[kBoss] != enemy::kPodMother || TekiPool.state[kBoss] != enemy::kEnemyActive) return;
    phases.insert(TekiPool.active[kBoss]);
    stopped = stopped || core::runState.bossState == 1;
  }
  // The frames > 10 condition keeps the fight from ending at once during its first frames, while
  // kBoss is still free.
  static bool over() { return TekiPool.state[kBoss] == enemy::kEnemyFree && frames > 10; }
};

// This is the stage 3 fight: the boss's slot and kind, the hooks above, and a 6000-frame limit.
constexpr midbosstest::Fight kPodMotherFight = {
    .stage = 3, .slot = kBoss, .kind = enemy::kPodMother, .target = PodMotherWatch::target,
    .watch = PodMotherWatch::watch, .over = PodMotherWatch::over, .frameLimit = 6000};

// The recording has fewer than 6000 entries only if the fight ended before the frame limit. The
// frame count is reset so that over() waits again during the replay; phases and stopped are not
// reset.
TEST(PodMotherFightTest, FoughtToItsDeathScrollingStopsThenResumesAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kPodMotherFight, false);
  EXPECT_TRUE(PodMotherWatch::stopped);
  EXPECT_EQ(PodMotherWatch::phases, (std::set<int32_t>{0, 1, 2})) << "destroyed before its dive";
  ASSERT_LT(recorded.size(), 6000U) << "the body was never destroyed";
  EXPECT_EQ(core::runState.bossState, 0);
  EXPECT_GE(midbosstest::slotOf(enemy::kPodMotherWreck), 0) << "its wreck outlives the group";
  PodMotherWatch::frames = 0;
  midbosstest::expectReplayMatches(world, kPodMotherFight, recorded);
}

}  // namespace
