// The third stage boss, kind 250, and its second form 261: the arrival with
// its chain, the phase changes its parts trigger, when each body opens, the
// first volleys, the hand-over to 261, the stage clear, and a whole fight of
// both forms through the real stage frame with its replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "enemy/bosses/boss_250_parts.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

constexpr int kBoss = 128;  // the first slot spawn code 114 searches

class ThirdBossTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    // The frame run after the spawn is the one that builds the shoulders, arms, chain and guns, so
    // every test starts with the parts already in their slots.
    placeSpawned(kBoss, enemy::kThirdBoss, 0);
    step();
  }

  // Looks up child slot `index` of the body; index kThirdChain is the chain's first link, 0 and 1
  // fall with the chain, 3 and 4 are the pillars and 5 and 6 the pylons.
  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }
  // Writes the phase and timer straight into the pool, skipping the frames that would lead there;
  // the next step() runs that phase from the given timer.
  static void toPhase(int32_t phase, int32_t timer = 0) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = timer;
  }
  // Phase 4 with the pillars and pylons made (the chain broken in phase 3).
  static void callPillars() {
    // One frame of phase 3 with the first link dead is the change the phases test checks, so
    // callers come out in phase 4 with both pillars, both pylons and their chains and guns made.
    toPhase(3);
    enemy::killPart(part(enemy::kThirdChain));
    step();
  }
  // Every enemy but the body is freed, so only the body's own bullets fly.
  static void aloneWithTheBody() {
    // The parts are freed as well, which is why the volley counts below hold only the body's
    // bullets.
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (s != kBoss) enemy::freeEnemy(s);
    }
  }
  // Collects the spin of every live enemy of `kind` in slot order, so a chain's spins come out in
  // the order its links were placed.
  static std::vector<int32_t> spinsOf(int32_t kind) {
    std::vector<int32_t> spins;
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] != enemy::kEnemyFree && TekiPool.kind[s] == kind) spins.push_back(TekiPool.spin[s]);
    }
    return spins;
  }
};

TEST_F(ThirdBossTest, ArrivesImmuneAboveTheScreenWithItsShouldersAndAChainOfSix) {
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.hp[kBoss], 15000);
  EXPECT_EQ(TekiPool.y[kBoss], -256 * kPx);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 2) << "the map's own boss-time scrolling";
  // Counts right after the spawn; pillars, pylons and the core are zero because they only appear
  // in later phases.
  const std::pair<int32_t, int> expected[] = {
      {enemy::kThirdBossShoulder, 2}, {enemy::kThirdBossArm, 2},    {enemy::kThirdBossArmGun, 6},
      {enemy::kThirdBossChain, 6},    {enemy::kThirdBossChainGun, 1}, {enemy::kThirdBossPillar, 0},
      {enemy::kThirdBossPylon, 0},    {enemy::kThirdBossCore, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  // In slot order the chain's spins run from 5 down to 0.
  EXPECT_EQ(spinsOf(enemy::kThirdBossChain), (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
  int32_t hp = 1400;
  // Walks the chain from the body's link by child 0 until it reaches a slot of another kind. Each
  // link's hpMax is 100 below the one above it: 1400, 1300, ..., 900.
  for (int32_t link = part(enemy::kThirdChain); TekiPool.kind[link] == enemy::kThirdBossChain;
       link = enemy::childSlot(link, 0), hp -= 100) {
    EXPECT_EQ(TekiPool.hpMax[link], hp) << "links from the body down";
    EXPECT_EQ(TekiPool.hitClass[link], 10);
  }
  // Six links take the running value from 1400 down to 800, so 800 proves the walk stopped after
  // exactly six.
  EXPECT_EQ(hp, 800);
  // Every live slot shares the body's group, parts included.
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.group[s], TekiPool.group[kBoss]) << "slot " << s;
    }
  }
}

TEST_F(ThirdBossTest, HangsThroughItsEntranceThenComesDownAndSettles) {
  // How many frames to run, then the phase expected once they are done.
  struct Leg {
    int frames;
    int32_t phaseAfter;
  };
  // Phase 0 lasts 241 frames (one of them already run), 1 lasts 240, 2 lasts 30.
  const Leg legs[] = {{239, 0}, {1, 1}, {239, 1}, {1, 2}, {29, 2}, {1, 3}};
  // Counting the fixture's frame: 240 frames in phase 0, then the 241st moves to 1; 240 more, then
  // 2; 30 more, then 3.
  for (const Leg& leg : legs) {
    step(leg.frames);
    EXPECT_EQ(TekiPool.active[kBoss], leg.phaseAfter);
    if (leg.phaseAfter == 0) {
      EXPECT_EQ(TekiPool.y[kBoss], -256 * kPx) << "it does not move while announced";
    }
  }
  // By the end of phase 2 the body has come down from -256 pixels to a positive height.
  EXPECT_GT(TekiPool.y[kBoss], 0);
}

// Given the phase lengths above, the first check falls on frame 402, which is phase 1, and the
// second on frame 503, which is phase 2. The link's hit points are refilled to 1400 in the first
// and left alone in the second.
TEST_F(ThirdBossTest, TheChainHoldsItsHitPointsThroughTheEntrance) {
  const int32_t link = part(enemy::kThirdChain);
  step(400);
  TekiPool.hp[link] = 5;
  step();
  EXPECT_EQ(TekiPool.hp[link], 1400);
  step(100);
  TekiPool.hp[link] = 5;
  step();
  EXPECT_EQ(TekiPool.hp[link], 5);
}

TEST_F(ThirdBossTest, PhasesChangeOnTheirPartsEvents) {
  // Each case gives a starting phase, an event applied before one frame, the phase expected after
  // it, and extra checks on the result.
  struct Case {
    const char* what;
    int32_t from;
    std::function<void()> event;
    int32_t to;
    std::function<void()> check;
  };
  // Phase 4 events: the four new parts are put at their stations by hand.
  auto stand = [](std::initializer_list<int> indices) {
    // Writes kThirdAtStation into each listed part's phase, as if the part had finished flying in.
    for (const int i : indices) TekiPool.active[part(i)] = enemy::kThirdAtStation;
  };
  // Only the chain's first link ends phase 3; killing the link below it leaves the phase
  // unchanged.
  const Case cases[] = {
      {"a lower link falls: the chain still holds", 3,
       [] { enemy::killPart(enemy::childSlot(part(enemy::kThirdChain), 0)); }, 3, [] {}},
      {"the chain's first link falls: shoulders drop, pillars and pylons come", 3,
       [] { enemy::killPart(part(enemy::kThirdChain)); }, 4,
       [] {
         EXPECT_EQ(TekiPool.state[part(0)], enemy::kEnemyDying);
         EXPECT_EQ(TekiPool.state[part(1)], enemy::kEnemyDying);
         EXPECT_EQ(countKind(enemy::kThirdBossPillar), 2);
         // Two pillars, each with three chains of four links: 2 × 3 × 4 = 24.
         EXPECT_EQ(countKind(enemy::kThirdBossPillarChain), 24) << "three chains of four per pillar";
         EXPECT_EQ(countKind(enemy::kThirdBossPylon), 2);
         EXPECT_EQ(countKind(enemy::kThirdBossPylonGun), 2);
         EXPECT_EQ(TekiPool.y[part(3)], -224 * kPx);
         EXPECT_EQ(TekiPool.y[part(5)], -128 * kPx);
         EXPECT_EQ(TekiPool.x[part(3)], -256 * kPx);
         EXPECT_EQ(TekiPool.x[part(6)], 128 * kPx);
         // toPhase set the timer to 100 and one frame ran, so 101 means the move to phase 4 did
         // not reset it.
         EXPECT_EQ(TekiPool.timer[kBoss], 101) << "the timer keeps counting";
         EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
       }},
      {"three parts stand, one still flies in", 4, [stand] { stand({3, 4, 5}); }, 4, [] {}},
      {"all four stand: the body opens at once", 4, [stand] { stand({3, 4, 5, 6}); }, 5,
       [] { EXPECT_EQ(TekiPool.hitClass[kBoss], 10); }},
      {"a pylon shot down on its way counts as standing", 4,
       [stand] {
         stand({3, 4, 5});
         enemy::killPart(part(6));
       },
       5, [] {}},
  };
  // SetUp is called again for each case, so every case starts from a freshly spawned boss instead
  // of the previous case's world.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The phase 4 cases need the pillars and pylons to exist. toPhase then overwrites the timer
    // that callPillars left.
    if (c.from == 4) callPillars();
    toPhase(c.from, 100);
    // Hit points are dropped to 5 so that a refill at a phase change shows as 15000.
    TekiPool.hp[kBoss] = 5;
    c.event();
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.to);
    if (c.to != c.from) {
      EXPECT_EQ(TekiPool.hp[kBoss], 15000) << "hp refilled at the change";
    }
    c.check();
  }
}

TEST_F(ThirdBossTest, EachPillarHangsThreeChainsOfFourLinksThatKnowTheirChain) {
  callPillars();
  for (const int pillar : {part(3), part(4)}) {
    // The left pillar, part 3, has mirror 0 and the right one, part 4, has mirror 1.
    EXPECT_EQ(TekiPool.mirror[pillar], pillar == part(3) ? 0 : 1);
    for (int32_t c = 0; c < 3; ++c) {
      SCOPED_TRACE(c);
      std::vector<int32_t> spins, hps;
      // Each chain hangs from the pillar's child c and continues through child 0; the walk stops
      // on the first slot of another kind.
      for (int32_t link = enemy::childSlot(pillar, c); TekiPool.kind[link] == enemy::kThirdBossPillarChain;
           link = enemy::childSlot(link, 0)) {
        spins.push_back(TekiPool.spin[link]);
        hps.push_back(TekiPool.hpMax[link]);
        // Every link carries the index of the chain it belongs to in workF.
        EXPECT_EQ(TekiPool.workF[link], c);
        EXPECT_EQ(TekiPool.mirror[link], TekiPool.mirror[pillar]);
        // Stops after five links, so a chain that never ended would fail the check below rather
        // than loop for ever.
        if (spins.size() > 4) break;
      }
      EXPECT_EQ(spins, (std::vector<int32_t>{3, 2, 1, 0}));
      EXPECT_EQ(hps, (std::vector<int32_t>{800, 700, 600, 500}));
    }
  }
}

TEST_F(ThirdBossTest, PillarsAndPylonsReachTheirStationsAndOpenTheBody) {
  callPillars();
  // 600 frames is enough for all four new parts to reach their stations.
  step(600);
  EXPECT_EQ(TekiPool.active[kBoss], 5);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
  // All four of parts 3 to 6 report kThirdAtStation.
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(TekiPool.active[part(i)], enemy::kThirdAtStation) << "part " << i;
}

TEST_F(ThirdBossTest, PillarChainsComeInFromAboveAndNeverSweepTheShipsSpace) {
  callPillars();
  int32_t lowest = INT32_MIN;  // the lowest edge any link reached, Fix10
  for (int frame = 0; frame < 600; ++frame) {
    step();
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] == enemy::kEnemyFree || TekiPool.kind[s] != enemy::kThirdBossPillarChain) continue;
      // A link's lower edge is its y plus its half-height converted to Fix10.
      lowest = std::max(lowest, TekiPool.y[s] + TekiPool.halfH[s] * kPx);
    }
  }
  EXPECT_EQ(TekiPool.active[part(3)], enemy::kThirdAtStation);
  // The body stands at 128 pixels; the ship's home is near the bottom.
  EXPECT_LT(lowest, 320 * kPx) << "a chain came up from below through the ship's space";
}

TEST_F(ThirdBossTest, APillarCirclingItsStationSettlesThereInsteadOfOrbitingForEver) {
  callPillars();
  step(61);  // the pillars have waited their second and fly in
  const int32_t pillar = part(3);
  // Phase 1 of a pillar is its flight in; the loop below waits for it to leave that phase.
  ASSERT_EQ(TekiPool.active[pillar], 1);
  // The body holds still at its post; the pillar starts on a path that
  // full-speed steering alone would follow round the station for ever: 72
  // pixels beside it, crossing its height at the speed limit.
  const auto holdBody = [] {
    TekiPool.x[kBoss] = 0;
    TekiPool.y[kBoss] = 128 * kPx;
    TekiPool.vx[kBoss] = TekiPool.vy[kBoss] = 0;
    TekiPool.steerX[kBoss] = TekiPool.steerY[kBoss] = 0;
  };
  holdBody();
  // With the body held at x 0, these values put the pillar 72 pixels to the right of the station's
  // x of -160 pixels and 40 pixels below the body's height.
  TekiPool.x[pillar] = (-160 + 72) * kPx;
  TekiPool.y[pillar] = (128 + 40) * kPx;
  TekiPool.vx[pillar] = 0;
  TekiPool.vy[pillar] = 4096;
  TekiPool.steerX[pillar] = -1;
  TekiPool.steerY[pillar] = 1;
  int frames = 0;
  // Counts the frames until the pillar leaves phase 1, capped at 600 so that an endless orbit
  // still ends the test.
  for (; TekiPool.active[pillar] == 1 && frames < 600; ++frames) {
    step();
    holdBody();
  }
  EXPECT_LT(frames, 120) << "the pillar never came within 16 pixels of its station on both axes";
}

TEST_F(ThirdBossTest, APillarStaysImmuneUntilItsThreeChainsAreGone) {
  callPillars();
  step(600);
  const int32_t pillar = part(3);
  // After 600 frames the pillar stands at its station but keeps hit class 1 while its chains hang.
  EXPECT_EQ(TekiPool.hitClass[pillar], 1);
  // Kills chains 0 and 1 only.
  for (int c = 0; c < 2; ++c) enemy::killPart(enemy::childSlot(pillar, c));
  step();
  EXPECT_EQ(TekiPool.hitClass[pillar], 1) << "one chain still hangs";
  enemy::killPart(enemy::childSlot(pillar, 2));
  step();
  // Once the third chain falls, the pillar switches to hit class 10 on the next frame.
  EXPECT_EQ(TekiPool.hitClass[pillar], 10);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(enemy::partRunning(part(4), c)) << "the other pillar keeps its chains";
}

TEST_F(ThirdBossTest, LosingBothPillarsBringsTheLateAttacksForwardOnlyBefore4800) {
  struct Case {
    int32_t timer;
    bool bothGone;
    int32_t timerAfter;
  };
  // With both pillars gone, a timer below 4800 jumps to 5100 and the frame adds one, giving 5101.
  // At 4800, or with one pillar still standing, the frame only adds one.
  const Case cases[] = {{4000, true, 5101}, {4799, true, 5101}, {4800, true, 4801}, {4000, false, 4001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    SetUp();
    callPillars();
    toPhase(5, c.timer);
    enemy::killPart(part(3));
    if (c.bothGone) enemy::killPart(part(4));
    step();
    EXPECT_EQ(TekiPool.timer[kBoss], c.timerAfter);
  }
}

TEST_F(ThirdBossTest, FirstVolleysOfTheBody) {
  struct Case {
    const char* what;
    int32_t phase, timer, fireTimer;
    int bullets;
  };
  // The "ring and six" case expects the 32-bullet ring plus the aimed six on the same frame: 32 +
  // 6 = 38.
  const Case cases[] = {
      {"phase 3 before 2400: nothing", 3, 2400, 15, 0},
      {"phase 3 fan of 13", 3, 2401, 15, 13},
      {"ring of 32", 5, 4800, 127, 32},
      {"aimed six", 5, 6001, 15, 6},
      {"aimed seven", 5, 5401, 7, 7},
      {"ring and six on one frame", 5, 6001, 127, 38},
      {"nothing between", 5, 6001, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    aloneWithTheBody();
    toPhase(c.phase, c.timer);
    // Puts the body at the same height in every case, since the fixture leaves it above the
    // screen.
    TekiPool.y[kBoss] = 100 * kPx;
    TekiPool.fireTimer[kBoss] = c.fireTimer;
    // Clears the bullet pool so that bullets() counts only this frame's volley.
    core::resetPool(combat::TamaPool);
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

// ---------------------------------------------------------------------------
// The second form.

class ThirdBossCoreTest : public ThirdBossTest {
protected:
  // Moves the first form, marks it dying, and runs one frame; that frame makes the second form as
  // the first form's child 0.
  void SetUp() override {
    ThirdBossTest::SetUp();
    TekiPool.x[kBoss] = 40 * kPx;
    TekiPool.y[kBoss] = 120 * kPx;
    TekiPool.state[kBoss] = enemy::kEnemyDying;
    step();
    core_ = enemy::childSlot(kBoss, 0);
  }
  int32_t core_ = -1;
  // The jaw is the core's child 0 and the gun is the jaw's child 0.
  int32_t jaw() const { return enemy::childSlot(core_, 0); }
  int32_t gun() const { return enemy::childSlot(jaw(), 0); }
};

TEST_F(ThirdBossCoreTest, TakesOverInPlaceSmallWhileTheFirstFormFalls) {
  ASSERT_EQ(TekiPool.kind[core_], enemy::kThirdBossCore);
  EXPECT_EQ(TekiPool.state[core_], enemy::kEnemyActive) << "made above its maker, it starts this frame";
  EXPECT_EQ(TekiPool.x[core_], 40 * kPx);
  EXPECT_EQ(TekiPool.hp[core_], 4500);
  EXPECT_EQ(TekiPool.hitClass[core_], 1);
  EXPECT_EQ(TekiPool.scale[core_], 20000 + 256);
  EXPECT_EQ(countKind(enemy::kThirdBossCoreArm), 1);
  EXPECT_EQ(countKind(enemy::kThirdBossCoreGun), 1);
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyDying) << "the first form is still falling";
  EXPECT_EQ(TekiPool.animFrame[kBoss], 1);
  // After 200 more frames the scale has reached 65536 but the core is still in phase 0.
  step(200);
  EXPECT_EQ(TekiPool.scale[core_], 65536);
  EXPECT_EQ(TekiPool.active[core_], 0);
  EXPECT_EQ(TekiPool.hitClass[gun()], 1) << "the gun stays shut while the core grows";
  // 99 more frames take the core into phase 1; its gun opens on the frame after that.
  step(99);
  EXPECT_EQ(TekiPool.active[core_], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[gun()], 10);
  EXPECT_EQ(TekiPool.hitClass[jaw()], 1);
}

TEST_F(ThirdBossCoreTest, TheGunThenTheJawOpenTheWayAndTheCoreOpensOnTheJawsFall) {
  // Forces phase 1 directly, skipping the growth shown in the previous test.
  TekiPool.active[core_] = 1;
  step(2);
  enemy::killPart(gun());
  step();
  EXPECT_EQ(TekiPool.active[core_], 2);
  EXPECT_EQ(TekiPool.hitClass[jaw()], 10) << "the jaw opens the frame its gun falls";
  EXPECT_EQ(TekiPool.hitClass[core_], 1);
  enemy::killPart(jaw());
  step();
  EXPECT_EQ(TekiPool.active[core_], 3);
  // The last phase starts with the core's timer at 0.
  EXPECT_EQ(TekiPool.timer[core_], 0);
  EXPECT_EQ(TekiPool.hitClass[core_], 10);
  // Its hit points hold for the first 59 frames of the last phase.
  TekiPool.hp[core_] = 5;
  // hp is refilled to 4500 throughout these 59 frames; on the 60th frame the 5 written next is
  // kept.
  step(59);
  EXPECT_EQ(TekiPool.hp[core_], 4500);
  TekiPool.hp[core_] = 5;
  step();
  EXPECT_EQ(TekiPool.hp[core_], 5);
}

TEST_F(ThirdBossCoreTest, LastPhaseFiresTheTwinSweepAndSixteenRingsOfSixteen) {
  // Frees everything but the core, so that the first form and the core's own parts add no bullets.
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (s != core_) enemy::freeEnemy(s);
  }
  TekiPool.active[core_] = 3;
  TekiPool.timer[core_] = 100;
  TekiPool.y[core_] = 100 * kPx;
  struct Case {
    int32_t fireTimer;
    int bullets;
  };
  // The cases run in order on one world, so the timer moves from 100 to 104 across them. Each case
  // sets fireTimer itself; at 127 the expected count is 2 + 2 × 8 × 16 = 258.
  const Case cases[] = {{126, 0}, {127, 2 + 2 * 8 * 16}, {130, 0}, {131, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fireTimer);
    TekiPool.fireTimer[core_] = c.fireTimer;
    core::resetPool(combat::TamaPool);
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(ThirdBossCoreTest, DeathSpeaksLeavesWreck120AndClearsTheStage) {
  // 300 frames take the core through its growth, as in the first second-form test, before it is
  // marked dying.
  step(300);
  TekiPool.state[core_] = enemy::kEnemyDying;
  // Wreck 120 appears on the 231st frame of the death, not before.
  step(230);
  EXPECT_EQ(countKind(enemy::kPodMotherWreck), 0);
  step();
  const int wreck = midbosstest::slotOf(enemy::kPodMotherWreck);
  ASSERT_GE(wreck, 0);
  // The wreck is in group 0, not the boss's group.
  EXPECT_EQ(TekiPool.workB[wreck], 1) << "made as child 1";
  EXPECT_EQ(TekiPool.group[wreck], 0);
  // The stage clears on the 250th frame after the wreck appears, 481 frames after the death began.
  step(249);
  EXPECT_NE(core::runState.bossState, core::kBossStateCleared);
  step();
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
}

// ---------------------------------------------------------------------------
// Both forms fought to the stage clear on stage 3, then played back.

struct ThirdBossWatch {
  // Plain static functions go into the Fight, so the observations are kept in static members and
  // cleared with reset().
  static inline std::set<int32_t> firstPhases, corePhases;
  static inline int coreStart = -1, frames = 0;

  static int target() {
    using namespace enemy;
    // The kinds of both forms' parts and bodies are handed to openTarget, which picks the target
    // for the fight.
    return midbosstest::openTarget({kThirdBossChain, kThirdBossPillarChain, kThirdBossPillar, kThirdBoss,
                                    kThirdBossCoreGun, kThirdBossCoreArm, kThirdBossCore});
  }
  // Runs once per frame. It records each phase of the first form while that form is active, and
  // each phase of the core while the core is active.
  static void watch() {
    ++frames;
    const int first = midbosstest::slotOf(enemy::kThirdBoss);
    if (first >= 0 && TekiPool.state[first] == enemy::kEnemyActive) firstPhases.insert(TekiPool.active[first]);
    const int second = midbosstest::slotOf(enemy::kThirdBossCore);
    if (second < 0 || TekiPool.state[second] != enemy::kEnemyActive) return;
    // Remembers the frame count at which the core was first seen active.
    if (coreStart < 0) coreStart = frames;
    corePhases.insert(TekiPool.active[second]);
  }
  static bool over() { return core::runState.bossState == core::kBossStateCleared; }
  static void reset() {
    firstPhases.clear();
    corePhases.clear();
    coreStart = -1;
    frames = 0;
  }
};

// The fight gives up after 30000 frames if over() has not yet held.
constexpr midbosstest::Fight kThirdBossFight = {
    .stage = 3, .slot = kBoss, .kind = enemy::kThirdBoss, .target = ThirdBossWatch::target,
    .watch = ThirdBossWatch::watch, .over = ThirdBossWatch::over, .frameLimit = 30000};

TEST(ThirdBossFightTest, BothFormsFoughtToTheStageClearAndTheReplayMatches) {
  stagetest::StageWorld world;
  ThirdBossWatch::reset();
  // runFight returns one recorded value per frame played; its size is reported as the frame count
  // when the fight is not won.
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kThirdBossFight, false);
  ASSERT_EQ(core::runState.bossState, core::kBossStateCleared) << "not won in " << recorded.size() << " frames";
  // All six phases of the first form and all four of the core must have been seen in the run.
  EXPECT_EQ(ThirdBossWatch::firstPhases, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(ThirdBossWatch::corePhases, (std::set<int32_t>{0, 1, 2, 3}));
  // Winning the fight sets the stage record's exit to 1.
  EXPECT_EQ(world::stageRecord.state.stageExit, 1);
  // The observations are cleared before the replay so it starts from the same empty state as the
  // recorded run.
  ThirdBossWatch::reset();
  midbosstest::expectReplayMatches(world, kThirdBossFight, recorded);
}

}  // namespace
