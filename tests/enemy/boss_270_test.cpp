// The fourth stage boss, kind 270, and its second form 276: the arrival, the
// phase changes its parts trigger, the clearing of the first assembly, the
// docking of the second, its immunity, the hand-over to 276, the first
// volleys of the late attacks, and a whole fight to the stage clear.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

constexpr int kBoss = 64;  // the first slot spawn code 115 searches

// Each test starts with the fourth boss spawned into slot 64 and one frame run. The helpers force
// the body's phase, clear its parts, or fill a child slot so that the phase logic can be reached
// directly.
class FourthBossTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kFourthBoss, 0);
    step();
  }

  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }

  // Writes the phase and timer straight into the pool; the next step() runs that phase from the
  // given timer.
  static void toPhase(int32_t phase, int32_t timer = 0) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = timer;
  }

  // Frees every enemy but the body, so a volley counted is the body's own.
  static void clearParts() {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (s != kBoss) enemy::freeEnemy(s);
    }
  }

  // An inert stand-in for part `index` in the body's group.
  static int32_t standIn(int index, int slot) {
    // Places the inert enemy 1000 pixels above the field in the body's group and writes its slot
    // into the body's child list at `index`, so the body's phase logic sees a part there until the
    // test kills or frees it.
    placeInert(slot, 0, -1000 * kPx, TekiPool.group[kBoss]);
    TekiPool.children[index][kBoss] = slot;
    return slot;
  }

  // Runs frames until `done` holds or `limit` frames have passed; the frames run.
  static int stepUntil(const std::function<bool()>& done, int limit) {
    // Stops as soon as `done` holds, so a return value below `limit` means the condition was
    // reached.
    int frames = 0;
    while (!done() && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(FourthBossTest, ArrivesImmuneAboveTheScreenWithTheFirstAssemblyAndLeavesTheScrollAlone) {
  // A second frame after the fixture's; the counts below are taken after both.
  step();
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.hp[kBoss], 8000);
  EXPECT_EQ(TekiPool.y[kBoss], -256 * kPx);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  // The body's spin is 6 on arrival.
  EXPECT_EQ(TekiPool.spin[kBoss], 6);
  EXPECT_EQ(core::runState.bossState, 0) << "the scroll stops only in phase 1";
  const std::pair<int32_t, int> expected[] = {
      {enemy::kFourthBossNose, 1},     {enemy::kFourthBossOrbiter, 2}, {enemy::kFourthBossWing, 8},
      {enemy::kFourthBossLauncher, 8}, {enemy::kFourthBossDrone, 0},   {enemy::kFourthBossCore, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  // Part 0 is the nose; parts 3 to 10 are the wings.
  EXPECT_EQ(TekiPool.kind[part(0)], enemy::kFourthBossNose);
  for (int i = 3; i <= 10; ++i) {
    EXPECT_EQ(TekiPool.kind[part(i)], enemy::kFourthBossWing);
    // Odd wing indices get mirror 0 and even ones mirror 1: wing 3 gives 1 - 1 = 0 and wing 4
    // gives 1 - 0 = 1.
    EXPECT_EQ(TekiPool.mirror[part(i)], 1 - i % 2) << "wing " << i;
  }
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.group[s], TekiPool.group[kBoss]) << "slot " << s;
    }
  }
  // The wings fan out to both sides of the body, pair by pair (within the
  // tables' one-step asymmetry).
  for (int i = 3; i <= 9; i += 2) {
    // Each odd wing sits more than 64 pixels to the left of the body.
    EXPECT_LT(TekiPool.x[part(i)], TekiPool.x[kBoss] - 64 * kPx) << "pair " << i;
    // Its distance from the body mirrors that of the even wing beside it to within 2 pixels on
    // each axis.
    EXPECT_NEAR(TekiPool.x[part(i)] - TekiPool.x[kBoss], TekiPool.x[kBoss] - TekiPool.x[part(i + 1)], 2 * kPx);
    EXPECT_NEAR(TekiPool.y[part(i)], TekiPool.y[part(i + 1)], 2 * kPx);
  }
}

TEST_F(FourthBossTest, TimedPhasesLastTheirFramesAndRefillTheHitPoints) {
  struct Case {
    int32_t phase;
    int frames;
  };
  // Only the phases that end on time are listed; phases 3, 4, 6, 7 and 8 end on their parts'
  // events, which the later tests cover.
  for (const Case c : {Case{0, 61}, Case{1, 301}, Case{2, 61}, Case{5, 480}, Case{9, 181}}) {
    SCOPED_TRACE(c.phase);
    SetUp();
    toPhase(c.phase);
    // With the timer at 0, phase 1 for example stays in phase for 300 frames and moves on at the
    // 301st, with the timer back at 0 and the hit points refilled.
    step(c.frames - 1);
    EXPECT_EQ(TekiPool.active[kBoss], c.phase);
    TekiPool.hp[kBoss] = 5;
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.phase + 1);
    EXPECT_EQ(TekiPool.timer[kBoss], 0);
    EXPECT_EQ(TekiPool.hp[kBoss], 8000);
  }
}

TEST_F(FourthBossTest, StopsTheScrollWithItsBannersAt240FramesIntoPhase1) {
  toPhase(1);
  // Phase 1 leaves bossState at 0 for 240 frames and sets it to 1 on the 241st.
  step(240);
  EXPECT_EQ(core::runState.bossState, 0);
  step();
  EXPECT_EQ(core::runState.bossState, 1);
}

TEST_F(FourthBossTest, TheFirstAssemblyHoldsItsHitPointsUntilTheBodyHasSettled) {
  // The nose, one orbiter, the first wing, and the wing's child 0.
  const int32_t parts[] = {part(0), part(1), part(3), enemy::childSlot(part(3), 0)};
  // The phase 3 pass runs on the same world right after phase 2, since SetUp is not called again
  // between the two.
  for (const int32_t phase : {2, 3}) {
    toPhase(phase);
    for (const int32_t p : parts) TekiPool.hp[p] = 1;
    step();
    for (const int32_t p : parts) {
      // In phase 2 each part is refilled to its hpMax; in phase 3 the 1 is kept.
      EXPECT_EQ(TekiPool.hp[p], phase == 2 ? TekiPool.hpMax[p] : 1) << "phase " << phase << ", slot " << p;
    }
  }
}

TEST_F(FourthBossTest, TheFirstAssemblyOpensFireAndLaunchesDartsOnlyOnceTheBodyHasSettled) {
  combat::PlayerPool.x[0] = 100 * kPx;  // darts thrown off the field are refused
  toPhase(2);
  TekiPool.y[kBoss] = 128 * kPx;
  // Phase 2 lasts 61 frames, so after 60 frames the body is still in phase 2 and nothing has
  // fired.
  step(60);
  EXPECT_EQ(bullets(), 0);
  EXPECT_EQ(countKind(enemy::kLauncherMissile), 0);
  toPhase(3);
  // 320 frames of phase 3 are enough for at least four darts.
  step(320);
  EXPECT_GT(bullets(), 0);
  EXPECT_GE(countKind(enemy::kLauncherMissile), 4) << "the launchers take turns";
}

TEST_F(FourthBossTest, ASatelliteCirclesItsMakerFiresAndFallsWithIt) {
  clearParts();
  TekiPool.y[kBoss] = 160 * kPx;
  toPhase(3);
  const int sat = enemy::createChild(1, kBoss, enemy::kFourthBossSatellite, 20, 0);
  ASSERT_GE(sat, 0);
  std::set<int32_t> xs;
  for (int i = 0; i < 40; ++i) {
    step();
    // Offsets are converted to whole pixels before squaring, so the check allows 200 square pixels
    // around a 64-pixel radius.
    const int64_t dx = (TekiPool.x[sat] - TekiPool.x[kBoss]) / kPx;
    const int64_t dy = (TekiPool.y[sat] - TekiPool.y[kBoss]) / kPx;
    EXPECT_NEAR(dx * dx + dy * dy, 64 * 64, 200);
    xs.insert(TekiPool.x[sat] - TekiPool.x[kBoss]);
  }
  // Over 40 frames the satellite takes more than 20 different x offsets from the body, so it does
  // not stay still.
  EXPECT_GT(xs.size(), 20U) << "it circles";
  EXPECT_GT(bullets(), 0);
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  // The satellite goes into its dying state one frame after its maker does.
  EXPECT_EQ(TekiPool.state[sat], enemy::kEnemyDying);
}

TEST_F(FourthBossTest, TheNoseThenBothOrbitersMoveTheFightOn) {
  toPhase(3);
  step(5);
  EXPECT_EQ(TekiPool.active[kBoss], 3);
  // Killing orbiter part 1 in phase 3 does not advance the phase.
  enemy::killPart(part(1));
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 3) << "only the nose ends phase 3";
  enemy::killPart(part(0));
  TekiPool.hp[kBoss] = 5;
  step();
  // The nose's fall moves the body to phase 4 and refills its hit points.
  EXPECT_EQ(TekiPool.active[kBoss], 4);
  EXPECT_EQ(TekiPool.hp[kBoss], 8000);
  step(5);
  EXPECT_EQ(TekiPool.active[kBoss], 4) << "one orbiter is still flying";
  enemy::killPart(part(2));
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 5);
}

// The first assembly's end: the screen's bullets vanish, the darts burst and
// the early parts fall at once, before the new parts arrive off screen.
TEST_F(FourthBossTest, WhenTheOrbitersAreGoneTheScreenClearsAndTheNewPartsWaitOffScreen) {
  // The body is placed at a fixed point and one frame runs before the bullets and the dart are
  // made.
  toPhase(4);
  TekiPool.x[kBoss] = 0;
  TekiPool.y[kBoss] = 128 * kPx;
  step();
  combat::fireBullet(256, 0, 200 * kPx, 8, 0, 0, 1);
  combat::fireBullet(256, 0, 200 * kPx, 8, 0, 30, 1);
  const int dart = enemy::createProjectileEnemy(256, 0, 200 * kPx, 120, enemy::kLauncherMissile, 0, 10);
  ASSERT_GE(dart, 0);
  // The dart gets one frame to become active before the orbiters die, so its change to dying below
  // is caused by the body's switch to phase 5.
  step();
  ASSERT_EQ(TekiPool.state[dart], enemy::kEnemyActive);
  enemy::killPart(part(1));
  enemy::killPart(part(2));
  step();
  ASSERT_EQ(TekiPool.active[kBoss], 5);
  EXPECT_TRUE(bosstest::noBulletFlies());
  EXPECT_EQ(TekiPool.state[dart], enemy::kEnemyDying);
  // A deathTimer of 1 means the dying began on the frame just run.
  EXPECT_EQ(TekiPool.deathTimer[dart], 1) << "its death began this frame";
  EXPECT_EQ(TekiPool.state[part(0)], enemy::kEnemyDying) << "the nose falls";
  for (int i = 3; i <= 10; ++i) EXPECT_EQ(TekiPool.state[part(i)], enemy::kEnemyDying) << "wing " << i;
  struct Arrival {
    int index;
    int32_t kind;
    int32_t x, y;  // pixels
  };
  // Each of the new parts 11, 12 and 13 is checked for its kind and its starting position in
  // pixels.
  for (const Arrival a : {Arrival{11, enemy::kFourthBossDrone, 0, -128}, Arrival{12, enemy::kFourthBossCarrier, 200, 640},
                          Arrival{13, enemy::kFourthBossAnchor, -200, 544}}) {
    SCOPED_TRACE(a.index);
    ASSERT_NE(part(a.index), enemy::kNoChild);
    EXPECT_EQ(TekiPool.kind[part(a.index)], a.kind);
    EXPECT_EQ(TekiPool.x[part(a.index)], a.x * kPx);
    EXPECT_EQ(TekiPool.y[part(a.index)], a.y * kPx);
  }
  // The drone's slot lies above kBoss + 16 and the carrier's above kBoss + 32.
  EXPECT_GT(part(11), kBoss + 16);
  EXPECT_GT(part(12), kBoss + 32);
  step();
  // countKind still finds all eight launchers a frame later, and the loop below shows that each of
  // them is dying.
  EXPECT_EQ(countKind(enemy::kFourthBossLauncher), 8) << "the launchers are dying too";
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.kind[s] == enemy::kFourthBossLauncher) {
      EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying);
    }
  }
}

// Each new part waits until the body's phase calls it, comes in, docks and
// reports ready; the body then moves on to the next hold.
TEST_F(FourthBossTest, TheNewPartsComeInOneAfterAnotherAndDock) {
  toPhase(4);
  enemy::killPart(part(1));
  enemy::killPart(part(2));
  // The first frame takes the body from phase 4 to 5 as the orbiters fall. Phase 5 needs 480
  // frames from timer 0, so after 479 more it is still in phase 5, and the next frame takes it to
  // 6.
  step(480);
  ASSERT_EQ(TekiPool.active[kBoss], 5);
  const int32_t anchor = part(13), carrier = part(12), drone = part(11);
  EXPECT_EQ(TekiPool.active[anchor], 0);
  step();
  ASSERT_EQ(TekiPool.active[kBoss], 6);
  struct Stage {
    int32_t part, ready, nextPhase;
  };
  // For each part: the value its phase holds once docked, and the body phase that follows.
  for (const Stage st : {Stage{anchor, 4, 7}, Stage{carrier, 5, 8}, Stage{drone, 5, 9}}) {
    SCOPED_TRACE(st.nextPhase);
    // Allows each docking up to 1500 frames.
    const int frames = stepUntil([&] { return TekiPool.active[kBoss] == st.nextPhase; }, 1500);
    ASSERT_LT(frames, 1500) << "never docked";
    EXPECT_EQ(TekiPool.active[st.part], st.ready);
    EXPECT_EQ(TekiPool.state[st.part], enemy::kEnemyActive);
  }
  // The carrier still reports 5 after the drone has docked.
  EXPECT_EQ(TekiPool.active[carrier], 5);
  EXPECT_EQ(TekiPool.y[drone], TekiPool.y[kBoss] + 96 * kPx) << "docked under the body";
  EXPECT_EQ(TekiPool.y[carrier], TekiPool.y[kBoss] - 96 * kPx) << "docked on its back";
  EXPECT_EQ(TekiPool.hitClass[enemy::childSlot(drone, 0)], 10) << "the drone's gun opens";
  EXPECT_EQ(TekiPool.hitClass[drone], 1);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  // The anchor's arm has hit class 2, unlike the 1 and 10 seen elsewhere.
  EXPECT_EQ(TekiPool.hitClass[enemy::childSlot(anchor, 0)], 2) << "the anchor's arms shield";
  // The carrier's guns, open now, launch homing missiles and shells in turn.
  std::set<int32_t> launched;
  for (int i = 0; i < 400; ++i) {
    step();
    // Presence is sampled every frame, so a kind seen on any single frame of the 400 counts.
    for (const int32_t kind : {enemy::kHeavyShell, enemy::kHomingMissile}) {
      if (countKind(kind) > 0) launched.insert(kind);
    }
  }
  EXPECT_EQ(launched, (std::set<int32_t>{enemy::kHeavyShell, enemy::kHomingMissile}));
  // The carrier's child 0 keeps hit class 1 while its gun lives.
  EXPECT_EQ(TekiPool.hitClass[TekiPool.children[0][carrier]], 1) << "an arm opens only when its gun falls";
}

TEST_F(FourthBossTest, ABodyWaitingForAPartThatFellMovesOn) {
  for (const int32_t phase : {6, 7, 8}) {
    SCOPED_TRACE(phase);
    SetUp();
    // Phase 6 waits on part 13, phase 7 on part 12 and phase 8 on part 11: 19 - 6 = 13.
    const int index = 19 - phase;  // 13 anchor, 12 carrier, 11 drone
    standIn(index, 300);
    toPhase(phase);
    // Three frames show that the phase holds while the awaited part lives.
    step(3);
    EXPECT_EQ(TekiPool.active[kBoss], phase);
    enemy::killPart(part(index));
    step();
    EXPECT_EQ(TekiPool.active[kBoss], phase + 1);
  }
}

TEST_F(FourthBossTest, TheBodyOpensTheFrameTheDroneFallsAndDropsTheAnchor) {
  clearParts();
  const int32_t drone = standIn(11, 300);
  const int32_t anchor = standIn(13, 301);
  // Phase 10 is entered with its timer at 500; the 20 frames that follow show the body stays
  // closed while the drone lives.
  toPhase(10, 500);
  step(20);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(TekiPool.active[kBoss], 10);
  enemy::killPart(drone);
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 11);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  // The move to phase 11 resets the timer to 0 and drops the anchor.
  EXPECT_EQ(TekiPool.timer[kBoss], 0);
  EXPECT_EQ(TekiPool.state[anchor], enemy::kEnemyDying);
}

// A drone that fell early has finished its fall and been freed (its slot
// perhaps taken by another enemy) by the time the body reaches phase 10.
TEST_F(FourthBossTest, TheBodyOpensWhenTheDroneFellAndWasFreedBeforePhase10) {
  for (const bool slotReused : {false, true}) {
    SCOPED_TRACE(slotReused ? "slot reused" : "slot free");
    SetUp();
    clearParts();
    const int32_t drone = standIn(11, 300);
    // The drone's slot is freed. In the second pass it is refilled at once with an unrelated inert
    // enemy, so the body must not take that enemy for the drone.
    enemy::freeEnemy(drone);
    if (slotReused) placeInert(drone);
    toPhase(10, 500);
    step();
    EXPECT_EQ(TekiPool.active[kBoss], 11);
    EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  }
}

// The first volleys of the late attacks, each counted alone: the body's phase,
// its timer and fireTimer before the frame, and the bullets that frame makes.
TEST_F(FourthBossTest, LateAttacksFirstVolleys) {
  struct Case {
    const char* what;
    int32_t phase, timer, fireTimer;
    int bullets;
  };
  // Each count breaks down as sources × speeds: phase 10 gives 2 × 3 = 6, phase 11 gives 2 × 4 =
  // 8, and the aimed triple adds 3, for 9 and 11.
  const Case cases[] = {
      {"phase 10 holds its petals until 1800", 10, 1800, 3, 0},
      {"phase 10 petals: two sources, three speeds", 10, 1801, 3, 6},
      {"phase 10 petals and the aimed triple", 10, 3601, 63, 9},
      {"phase 11 holds its petals until 300", 11, 300, 3, 0},
      {"phase 11 petals: two sources, four speeds", 11, 301, 3, 8},
      {"phase 11 petals and the aimed triple", 11, 3601, 47, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    clearParts();
    // A live child 11 is needed, because with no drone phase 10 moves to 11 on that same frame, as
    // the test above shows.
    standIn(11, 300);
    TekiPool.x[kBoss] = 0;
    TekiPool.y[kBoss] = 160 * kPx;
    toPhase(c.phase, c.timer);
    TekiPool.fireTimer[kBoss] = c.fireTimer;
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

// ---------------------------------------------------------------------------
// The second form.

class FourthBossCoreTest : public FourthBossTest {
protected:
  void SetUp() override {
    FourthBossTest::SetUp();
    TekiPool.x[kBoss] = 40 * kPx;
    TekiPool.y[kBoss] = 150 * kPx;
    // The nose's slot is saved before the death, because afterwards child 0 is the core.
    nose_ = part(0);
    TekiPool.state[kBoss] = enemy::kEnemyDying;
    step();
    // The core is found by kind, searching the whole pool.
    core_ = slotOf(enemy::kFourthBossCore);
  }

  static int slotOf(int32_t kind) { return midbosstest::slotOf(kind); }
  int core_ = -1;
  int nose_ = -1;
};

TEST_F(FourthBossCoreTest, TheSecondFormStartsSmallInPlaceTheFrameAfterTheFirstFallsAndOutlivesIt) {
  ASSERT_GE(core_, 0);
  EXPECT_EQ(TekiPool.state[core_], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.x[core_], 40 * kPx);
  EXPECT_EQ(TekiPool.y[core_], 150 * kPx);
  EXPECT_EQ(TekiPool.hp[core_], 4000);
  EXPECT_EQ(TekiPool.hitClass[core_], 1);
  EXPECT_EQ(TekiPool.group[core_], TekiPool.group[kBoss]);
  EXPECT_EQ(countKind(enemy::kFourthBossCoreArm), 1);
  EXPECT_EQ(TekiPool.animFrame[kBoss], 1);
  EXPECT_EQ(TekiPool.state[nose_], enemy::kEnemyDying) << "the first form's parts fall with it";
  // The second form takes child index 0 of the first form, replacing the nose there.
  EXPECT_EQ(part(0), core_) << "made as the first form's child 0";
  step(100);
  // After 100 frames the first form's slot is free while the core is still active.
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[core_], enemy::kEnemyActive);
  EXPECT_GT(TekiPool.scale[core_], 20000);
  EXPECT_EQ(core::runState.bossState, 0) << "the first form's fall does not end the stage";
}

TEST_F(FourthBossCoreTest, TheGunThenTheArmThenTheCoreOpen) {
  ASSERT_GE(core_, 0);
  step();
  const int32_t arm = enemy::childSlot(core_, 0);
  const int32_t gun = enemy::childSlot(arm, 0);
  // Counting the extra frame, 201 frames keep the gun shut, 100 more bring phase 1, and the gun
  // opens on the frame after that.
  step(200);
  EXPECT_EQ(TekiPool.hitClass[gun], 1) << "immune while the core grows";
  step(100);
  ASSERT_EQ(TekiPool.active[core_], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[gun], 10);
  EXPECT_EQ(TekiPool.hitClass[arm], 1);
  enemy::killPart(gun);
  step();
  EXPECT_EQ(TekiPool.active[core_], 2);
  EXPECT_EQ(TekiPool.hitClass[arm], 10);
  EXPECT_EQ(TekiPool.hitClass[core_], 1);
  // Killing the arm moves the core to phase 3 and opens it on the same frame.
  enemy::killPart(arm);
  step();
  EXPECT_EQ(TekiPool.active[core_], 3);
  EXPECT_EQ(TekiPool.hitClass[core_], 10) << "open on the frame the arm falls";
  // Its hit points are held for the first 59 frames of the phase.
  step(58);
  TekiPool.hp[core_] = 10;
  step();
  EXPECT_EQ(TekiPool.hp[core_], 4000);
  TekiPool.hp[core_] = 10;
  step();
  EXPECT_EQ(TekiPool.hp[core_], 10);
}

TEST_F(FourthBossCoreTest, LastPhaseFirstVolleys) {
  struct Case {
    const char* what;
    int32_t timer, fireTimer;
    int bullets;
  };
  // The wall is 28 rings of 16 bullets, 448 in all, on top of the 50 aimed bullets. The flower and
  // the sweep start only on the frame after their timer passes 240 and 1200.
  const Case cases[] = {
      {"aimed rows: two guns, five rows of five", 0, 63, 50},
      {"the wall of 28 rings with the aimed rows", 0, 255, 448 + 50},
      {"the slow flower once past 240", 241, 31, 32},
      {"no flower before", 240, 31, 0},
      {"the twin sweep once past 1200", 1201, 3, 2},
      {"no sweep before", 1200, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_GE(core_, 0);
    // Frees every slot but the core, the first form's slot included, so only the core's bullets
    // are counted.
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (s != core_) enemy::freeEnemy(s);
    }
    core::resetPool(combat::TamaPool);
    TekiPool.x[core_] = 0;
    TekiPool.y[core_] = 160 * kPx;
    TekiPool.active[core_] = 3;
    TekiPool.timer[core_] = c.timer;
    TekiPool.fireTimer[core_] = c.fireTimer;
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(FourthBossCoreTest, ItsDeathClearsTheStage) {
  ASSERT_GE(core_, 0);
  TekiPool.state[core_] = enemy::kEnemyDying;
  // The stage is still running after 480 frames of dying and clears on the 481st, with every slot
  // in the pool free by then.
  step(480);
  EXPECT_EQ(core::runState.bossState, 0);
  step();
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << "slot " << s;
}

// ---------------------------------------------------------------------------
// The whole fight on stage 4, both forms, played back frame by frame.

struct FourthBossWatch {
  static inline std::set<int32_t> phases, corePhases;
  static inline bool stopped = false;

  static int target() {
    using namespace enemy;
    return midbosstest::openTarget({kFourthBossNose, kFourthBossOrbiter, kFourthBossDroneGun, kFourthBossDrone,
                                    kFourthBoss, kFourthBossCoreGun, kFourthBossCoreArm, kFourthBossCore});
  }
  static void watch() {
    // Phases are recorded only while slot 64 still holds an active kFourthBoss, so nothing else
    // that occupies the slot after the first form is freed is counted.
    const int32_t kind = TekiPool.kind[kBoss];
    if (TekiPool.state[kBoss] == enemy::kEnemyActive && kind == enemy::kFourthBoss) {
      phases.insert(TekiPool.active[kBoss]);
    }
    const int core = midbosstest::slotOf(enemy::kFourthBossCore);
    if (core >= 0 && TekiPool.state[core] == enemy::kEnemyActive) corePhases.insert(TekiPool.active[core]);
    // Latches true once the scroll stop, bossState 1, has been seen on any frame.
    stopped = stopped || core::runState.bossState == 1;
  }
  static bool over() { return core::runState.bossState == core::kBossStateCleared; }
};

constexpr midbosstest::Fight kFourthBossFight = {
    .stage = 4, .slot = kBoss, .kind = enemy::kFourthBoss, .target = FourthBossWatch::target,
    .watch = FourthBossWatch::watch, .over = FourthBossWatch::over, .frameLimit = 30000};

TEST(FourthBossFightTest, FoughtThroughBothFormsToTheStageClearAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kFourthBossFight, false);
  ASSERT_EQ(core::runState.bossState, core::kBossStateCleared) << "not won in " << recorded.size() << " frames";
  // The scroll stop must have happened during the run, along with all twelve phases of the first
  // form and all four of the core.
  EXPECT_TRUE(FourthBossWatch::stopped);
  EXPECT_EQ(FourthBossWatch::phases, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(FourthBossWatch::corePhases, (std::set<int32_t>{0, 1, 2, 3}));
  midbosstest::expectReplayMatches(world, kFourthBossFight, recorded);
}

}  // namespace
