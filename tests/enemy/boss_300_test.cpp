// The final boss, kind 300: its assembly, the events that move its phases and
// open its parts, the options it gives back, the hit points its last phases
// hold and drain, and the volleys' bullet counts. Its talk, its music and a
// whole fight are in boss_300_fight_test.cpp.
#include <gtest/gtest.h>

#include <functional>

#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"
#include "enemy/kind_ids.h"
#include "enemy/kind_registry.h"

namespace {

using combat::PlayerPool;
using enemy::TekiPool;
using enemytest::kPx;

constexpr int kBoss = 64;  // the first slot spawn code 117 searches

// SetUp leaves the body in slot 64 two frames old, with every part made. The helpers follow child
// links: the torso is the body's child 0, the core is the torso's child 0, the arms are its
// children 1 and 2, and each hand is its arm's child 0.
class FinalBossTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kFinalBoss, 0);
    step(2);  // the torso, below the body, makes its core and arms a frame later
  }

  static int32_t torsoSlot() { return enemy::childSlot(kBoss, 0); }
  static int32_t coreSlot() { return enemy::childSlot(torsoSlot(), 0); }
  static int32_t armSlot(int i) { return enemy::childSlot(torsoSlot(), 1 + i); }
  static int32_t handSlot(int i) { return enemy::childSlot(armSlot(i), 0); }

  // The boss in phase `phase` at `timer`, with its attack cycle at `fireTimer`.
  static void enterPhase(int32_t phase, int32_t timer = 0, int32_t fireTimer = 0) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = timer;
    TekiPool.fireTimer[kBoss] = fireTimer;
  }

  // Bullets created by the next frame.
  static int bulletsOfNextFrame() {
    // Counting the difference leaves out bullets already in flight from earlier frames.
    const int before = bullets();
    step();
    return bullets() - before;
  }
};

TEST_F(FinalBossTest, ArrivesImmuneFarAboveTheScreenWithTorsoCoreArmsAndHands) {
  // With SetUp's two frames this is the boss's third.
  step();
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.hp[kBoss], 20000);
  EXPECT_EQ(TekiPool.y[kBoss], -1024 * kPx);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 1);
  const std::pair<int32_t, int> expected[] = {
      {enemy::kFinalBossTorso, 1}, {enemy::kFinalBossCore, 1}, {enemy::kFinalBossArm, 2},
      {enemy::kFinalBossHand, 2},  {enemy::kFinalBossMinion, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_LT(torsoSlot(), kBoss - 4) << "the torso is searched downward from four slots below";
  EXPECT_LT(coreSlot(), torsoSlot() - 4) << "and so is the core below the torso";
  EXPECT_EQ(TekiPool.mirror[armSlot(0)], 0);
  EXPECT_EQ(TekiPool.mirror[armSlot(1)], 1);
  EXPECT_EQ(TekiPool.mirror[handSlot(1)], 1) << "a hand takes its arm's side";
  const int32_t group = TekiPool.group[kBoss];
  for (const int32_t part : {torsoSlot(), coreSlot(), armSlot(0), armSlot(1), handSlot(0), handSlot(1)}) {
    EXPECT_EQ(TekiPool.group[part], group) << "slot " << part;
    EXPECT_EQ(TekiPool.hitClass[part], 1) << "slot " << part;
  }
  // The torso hangs 167 pixels below the body and the core 267 pixels below the torso, so the core
  // is 434 pixels below the body.
  EXPECT_EQ(TekiPool.y[torsoSlot()], TekiPool.y[kBoss] + 167 * kPx);
  EXPECT_EQ(TekiPool.y[coreSlot()], TekiPool.y[torsoSlot()] + 267 * kPx);
}

TEST_F(FinalBossTest, HangsFor61FramesThenTalksUntilItsTimerPasses600) {
  step(58);  // its frames 1 .. 60 (the arrival's frame is the first)
  EXPECT_EQ(TekiPool.active[kBoss], 0);
  EXPECT_EQ(TekiPool.y[kBoss], -1024 * kPx) << "no steering while it hangs";
  step();
  // With SetUp's two frames this is frame 61, the first in phase 1.
  EXPECT_EQ(TekiPool.active[kBoss], 1);
  // Phase 1 runs until its timer passes 600. The next frame moves to phase 2, and steering then
  // brings the body down from -1024 pixels.
  step(600);
  EXPECT_EQ(TekiPool.active[kBoss], 1);
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 2);
  EXPECT_GT(TekiPool.y[kBoss], -1024 * kPx);
}

TEST_F(FinalBossTest, PhasesChangeOnTheirEvents) {
  struct Case {
    const char* what;
    int32_t from;
    std::function<void()> event;
    int32_t to;
    std::function<void()> check;
  };
  // Each case starts fresh: 20 frames pass, the phase and its timers are set, the event runs, and
  // one frame follows. Half of the 20000 hit points is 10000. So 10000 stays in phase 4, and 9999
  // moves on with the hit points copied into spin. A timer of 1199 reaches 1200 on the stepped
  // frame. Phase 5 at timer 300 moves to phase 6 with fireTimer 200, and hp is restored from spin,
  // 7000.
  const Case cases[] = {
      {"phase 2 waits for the core", 2, [] {}, 2, [] {}},
      {"the core breaks: the torso opens", 2, [] { enemy::killPart(coreSlot()); }, 3,
       [] {
         EXPECT_EQ(TekiPool.active[torsoSlot()], 2);
         EXPECT_EQ(TekiPool.hitClass[torsoSlot()], 2);
         EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
       }},
      {"the torso falls: the body opens and the arms fall with it", 3, [] { enemy::killPart(torsoSlot()); }, 4,
       [] {
         EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
         for (int i = 0; i < 2; ++i) EXPECT_EQ(TekiPool.state[armSlot(i)], enemy::kEnemyDying);
       }},
      {"phase 4 at exactly half its hit points", 4, [] { TekiPool.hp[kBoss] = 10000; }, 4, [] {}},
      {"phase 4 below half: kept, not refilled", 4, [] { TekiPool.hp[kBoss] = 9999; }, 5,
       [] {
         EXPECT_EQ(TekiPool.hp[kBoss], 9999);
         EXPECT_EQ(TekiPool.spin[kBoss], 9999);
       }},
      {"phase 4 after 1200 frames", 4, [] { TekiPool.timer[kBoss] = 1199; }, 5, [] {}},
      {"phase 5 after 301 frames", 5,
       [] {
         TekiPool.timer[kBoss] = 300;
         TekiPool.spin[kBoss] = 7000;
       },
       6,
       [] {
         EXPECT_EQ(TekiPool.fireTimer[kBoss], 200);
         EXPECT_EQ(TekiPool.hp[kBoss], 7000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    step(20);  // the torso has started watching its core
    enterPhase(c.from);
    c.event();
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.to);
    c.check();
  }
}

TEST_F(FinalBossTest, APartNeverMadeCountsAsBrokenSoTheFightGoesOn) {
  // The body's link to its torso is cut, so phase 2 finds no core and phase 3 finds no torso. Each
  // passes in one frame, and the body opens to class 10.
  TekiPool.children[0][kBoss] = enemy::kNoChild;
  enterPhase(2);
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 3);
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 4);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
}

TEST_F(FinalBossTest, TheCoreWakesAfter661FramesAndItsBreakOpensTorsoArmsAndHands) {
  step(660);  // the core's first 660 frames
  // The core has hit class 1 up to its 660th frame and class 2 from its 661st frame.
  EXPECT_EQ(TekiPool.hitClass[coreSlot()], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[coreSlot()], 2);
  // Damage in the 180 frames after waking is undone. After them it sticks: 18000 - 5000 leaves
  // 13000.
  TekiPool.hp[coreSlot()] -= 5000;
  step();
  EXPECT_EQ(TekiPool.hp[coreSlot()], 18000) << "held for 180 frames after it wakes";
  step(180);
  TekiPool.hp[coreSlot()] -= 5000;
  step();
  EXPECT_EQ(TekiPool.hp[coreSlot()], 13000);

  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(TekiPool.active[armSlot(i)], 1);
    EXPECT_EQ(TekiPool.hitClass[armSlot(i)], 1);
    EXPECT_EQ(TekiPool.hitClass[handSlot(i)], 1);
  }
  enemy::killPart(coreSlot());
  // Two frames pass: the break reaches the torso, and then the torso's opening reaches the arms
  // and hands.
  step(2);
  EXPECT_EQ(TekiPool.hitClass[torsoSlot()], 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(TekiPool.hitClass[armSlot(i)], 2);
    EXPECT_EQ(TekiPool.hitClass[handSlot(i)], 2);
  }
  enemy::killPart(armSlot(0));
  step();
  EXPECT_EQ(TekiPool.state[handSlot(0)], enemy::kEnemyDying) << "a hand falls with its arm";
  EXPECT_EQ(TekiPool.state[handSlot(1)], enemy::kEnemyActive);
}

TEST_F(FinalBossTest, ArmsAndHandsHoldTheirHitPointsAndStandStillFor181Frames) {
  // Each arm and hand is set to 1 hit point. One frame later each pair holds 2000 again between
  // them, so their hit points are kept up while they stand still.
  for (int i = 0; i < 2; ++i) TekiPool.hp[handSlot(i)] = TekiPool.hp[armSlot(i)] = 1;
  step();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(TekiPool.hp[handSlot(i)] + TekiPool.hp[armSlot(i)], 2000);
  // An arm's swing angle stays 0 and its state 0 through these frames. Two frames later it is in
  // state 1, and one frame after that the two arms swing with opposite angles.
  step(178);
  EXPECT_EQ(TekiPool.angle2[armSlot(0)], 0);
  EXPECT_EQ(TekiPool.active[armSlot(0)], 0);
  step(2);
  EXPECT_EQ(TekiPool.active[armSlot(0)], 1);
  step();
  EXPECT_NE(TekiPool.angle2[armSlot(0)], 0) << "swinging";
  EXPECT_EQ(TekiPool.angle2[armSlot(0)], -TekiPool.angle2[armSlot(1)]) << "the two sides mirror each other";
}

// Each player option slot in a given state at phase 1's timer 580.
TEST_F(FinalBossTest, AtTimer580OnlyFreeAndFallingOptionsComeBackAndNoneForCharacterType5) {
  struct Case {
    int32_t charType;
    int32_t states[4];
    int32_t after[4];
    int32_t optionsAfter;
  };
  // Slots in state 0 or 3 come back as 1, and slots in 1 or 2 are untouched. For example {0, 2, 3,
  // 1} becomes {1, 2, 1, 1}, and the option count becomes 4. For character type 5 nothing changes,
  // and the count stays at the 0 owned.
  const Case cases[] = {
      {0, {0, 2, 3, 1}, {1, 2, 1, 1}, 4},
      {0, {0, 0, 0, 0}, {1, 1, 1, 1}, 4},
      {2, {2, 2, 2, 2}, {2, 2, 2, 2}, 4},
      {5, {0, 3, 0, 0}, {0, 3, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "charType " << c.charType << " slot 1 state " << c.states[0]);
    SetUp();
    PlayerPool.charType[0] = c.charType;
    PlayerPool.x[0] = 50 * kPx;
    int32_t owned = 0;
    for (int o = 1; o <= 4; ++o) {
      PlayerPool.state[o] = c.states[o - 1];
      // -7 marks the slots that stay; a slot that comes back is moved under the ship's x at 544
      // pixels.
      PlayerPool.x[o] = -7;
      PlayerPool.y[o] = -7;
      // Only states 1 and 2 count as owned, the same rule that sets optionsAfter.
      owned += c.states[o - 1] == 1 || c.states[o - 1] == 2 ? 1 : 0;
    }
    core::runState.optionCount = owned;
    // The options come back on the second frame after the timer is set to 579, not the first.
    enterPhase(1, 579);
    step();
    EXPECT_EQ(PlayerPool.state[1], c.states[0]) << "not a frame early";
    step();
    for (int o = 1; o <= 4; ++o) {
      EXPECT_EQ(PlayerPool.state[o], c.after[o - 1]) << "slot " << o;
      const bool back = c.after[o - 1] != c.states[o - 1];
      EXPECT_EQ(PlayerPool.x[o], back ? 50 * kPx : -7) << "slot " << o;
      EXPECT_EQ(PlayerPool.y[o], back ? 544 * kPx : -7) << "slot " << o << ": 64 pixels below the bottom";
    }
    EXPECT_EQ(core::runState.optionCount, c.optionsAfter);
  }
}

TEST_F(FinalBossTest, HoldsItsHitPointsThroughPhase5) {
  enterPhase(4);
  // 9000 is below half, so the step moves to phase 5 and keeps 9000 in spin. After that, each
  // 50-point hit is undone within its frame for 300 frames.
  TekiPool.hp[kBoss] = 9000;
  step();
  ASSERT_EQ(TekiPool.active[kBoss], 5);
  for (int i = 0; i < 300; ++i) {
    TekiPool.hp[kBoss] -= 50;
    step();
    ASSERT_EQ(TekiPool.hp[kBoss], 9000) << "frame " << i;
  }
}

// Phase 6 drains 4 a frame while hp is above 10: from 102 it stops at
// exactly 10, from 13 at 9; it never kills the boss by itself.
TEST_F(FinalBossTest, TheLastPhaseDrainsItselfDownTo10AndStops) {
  for (const auto& [start, rest] : {std::pair{102, 10}, std::pair{13, 9}, std::pair{10, 10}, std::pair{7, 7}}) {
    SCOPED_TRACE(start);
    SetUp();
    enterPhase(6, 800, 160);  // m 161 .. 260: outside the held windows
    TekiPool.hp[kBoss] = start;
    step();
    // The first frame drains 4 only above 10: 13 becomes 9, while 10 and 7 stay. From 102, 23
    // frames of drain reach exactly 10, well inside the 61 frames.
    EXPECT_EQ(TekiPool.hp[kBoss], start > 10 ? start - 4 : start);
    step(60);
    EXPECT_EQ(TekiPool.hp[kBoss], rest);
    EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  }
}

TEST_F(FinalBossTest, TheLastPhaseUndoesEveryHitForItsFirst720Frames) {
  enterPhase(6, 0, 160);
  // Setting spin with hp makes 5000 the value that each frame puts back.
  TekiPool.hp[kBoss] = TekiPool.spin[kBoss] = 5000;
  for (int32_t timer = 0; timer < 720; ++timer) {
    TekiPool.hp[kBoss] -= 300;
    step();
    ASSERT_EQ(TekiPool.hp[kBoss], 5000) << "timer " << timer;
  }
  // This hit sticks along with the drain: 5000 - 300 - 4 is 4696.
  TekiPool.hp[kBoss] -= 300;  // the phase timer is 720 now; fireTimer mod 512 is 881 mod 512 = 369
  step();
  EXPECT_EQ(TekiPool.hp[kBoss], 5000 - 300 - 4);
}

// After the first 720 frames, a hit lands every frame: within each 512-frame
// cycle the value kept at m = 1 comes back from m = 17 to 111, so only hits
// at m = 2 .. 16 and from 112 on stick, together with the drain.
TEST_F(FinalBossTest, AfterwardsHitsStickOnlyOutsideMs17To111) {
  // Each frame takes a 10-point hit and the drain takes 4 more, so a frame that keeps the hit
  // loses 14. The frames at m 0 and 1 both stick, leaving 8972 as the value that comes back from m
  // 17.
  enterPhase(6, 1000, 511);  // the next frame has m = 0
  TekiPool.hp[kBoss] = 9000;
  int32_t kept = 0;
  for (int32_t m = 0; m < 124; ++m) {
    const int32_t before = TekiPool.hp[kBoss];
    TekiPool.hp[kBoss] -= 10;
    step();
    ASSERT_EQ(TekiPool.fireTimer[kBoss] % 512, m);
    if (m == 1) kept = TekiPool.spin[kBoss];
    if (m > 16 && m < 112) {
      ASSERT_EQ(TekiPool.hp[kBoss], kept) << "m " << m;
    } else {
      ASSERT_EQ(TekiPool.hp[kBoss], before - 14) << "m " << m;
    }
  }
  EXPECT_EQ(kept, 9000 - 2 * 14) << "the value at m = 1, after that frame's hit and drain";
}

TEST_F(FinalBossTest, VolleysOfTheBodyFireTheirBulletCounts) {
  struct Case {
    const char* what;
    int32_t phase, timer, fireTimer;
    int bullets;
    int minions;
  };
  // Each frame advances fireTimer by one before the volley, so a value one below a volley's number
  // fires that volley: 63 fires the one at 64, and 1023 is the frame before the cycle's 0. Setting
  // hp and spin to 5000 keeps phase 6 from putting back another value. At m 8 past timer 7200 the
  // 26 curtain bullets and 8 spray make 34.
  const Case cases[] = {
      {"phase 4, fireTimer 0: the aimed shot and the fan of seven", 4, 10, 1023, 8, 0},
      {"phase 4, fireTimer 64: the fan only", 4, 10, 63, 7, 0},
      {"phase 4, fireTimer 65: nothing", 4, 10, 64, 0, 0},
      {"phase 6, m 0: eight a frame", 6, 10, 511, 8, 0},
      {"phase 6, m 127: eight a frame", 6, 10, 126, 8, 0},
      {"phase 6, m 128: nothing", 6, 10, 127, 0, 0},
      {"phase 6, m 256: five minions", 6, 10, 255, 0, 5},
      {"phase 6, m 288: nothing", 6, 10, 287, 0, 0},
      {"phase 6, m 289: the sweep's pair", 6, 10, 288, 2, 0},
      {"phase 6 at timer 7200, fireTimer 200: nothing yet", 6, 7200, 199, 0, 0},
      {"phase 6 past timer 7200, fireTimer 200: the two curtains", 6, 7201, 199, 26, 0},
      {"phase 6 past timer 7200, fireTimer 520 (m 8): curtains and spray", 6, 7201, 519, 34, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // A y of 100 pixels puts the body inside the field.
    TekiPool.y[kBoss] = 100 * kPx;
    enterPhase(c.phase, c.timer, c.fireTimer);
    TekiPool.hp[kBoss] = TekiPool.spin[kBoss] = 5000;
    EXPECT_EQ(bulletsOfNextFrame(), c.bullets);
    EXPECT_EQ(countKind(enemy::kFinalBossMinion), c.minions);
  }
}

TEST_F(FinalBossTest, VolleysOfThePartsFireTheirBulletCounts) {
  struct Case {
    const char* what;
    int32_t (*part)();
    int32_t active, timer, fireTimer;
    int bullets;
  };
  // The counts add up as follows. The torso's opening fires 2 x 48 + 2 + 96 = 194, and its last
  // phase fires 256 + 5 = 261. The core's ring is 32 x 3 = 96; with one aimed shot and 7 x 4 it
  // makes 125. One aimed shot and 7 x 5 make 36, and 96 + 5 x 8 + 1 + 2 make 139. A hand's single
  // shot becomes 3 and then 5 as its timer reaches 600 and 1200.
  const Case cases[] = {
      {"torso opening, fireTimer 256: two streams of 48, the pair, 96 from the belly", torsoSlot, 2, 241, 255, 194},
      {"torso opening before timer 241: nothing", torsoSlot, 2, 240, 255, 0},
      {"torso opening, fireTimer 8: the pair", torsoSlot, 2, 241, 7, 2},
      {"torso last, fireTimer 64 past timer 300: 256 and five", torsoSlot, 3, 301, 63, 261},
      {"torso last, fireTimer 64 at timer 300: five", torsoSlot, 3, 300, 63, 5},
      {"torso last, fireTimer 128: two guns of sixteen", torsoSlot, 3, 0, 127, 32},
      {"core before timer 181: nothing", coreSlot, 1, 180, 63, 0},
      {"core, fireTimer 64 past timer 180: the ring of 32 x 3", coreSlot, 1, 181, 63, 96},
      {"core, fireTimer 64 past timer 660: ring, aimed shot, 7 x 4", coreSlot, 1, 661, 63, 125},
      {"core, fireTimer 32 past timer 840: aimed shot and 7 x 5", coreSlot, 1, 841, 31, 36},
      {"core, fireTimer 0 past timer 1320: ring, 5 x 8, aimed, pair", coreSlot, 1, 1321, 1023, 139},
      {"hand, fireTimer 32 before timer 600: one", [] { return handSlot(0); }, 2, 599, 31, 1},
      {"hand, fireTimer 32 at timer 600: three", [] { return handSlot(0); }, 2, 600, 31, 3},
      {"hand, fireTimer 32 at timer 1200: five", [] { return handSlot(1); }, 2, 1200, 31, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TekiPool.y[kBoss] = -300 * kPx;  // the core hangs 434 pixels lower, inside the field
    // One frame passes before the part's timers are written, so the next frame's volley comes only
    // from the values set here.
    step();
    const int32_t s = c.part();
    TekiPool.active[s] = c.active;
    TekiPool.timer[s] = c.timer;
    TekiPool.fireTimer[s] = c.fireTimer;
    EXPECT_EQ(bulletsOfNextFrame(), c.bullets);
  }
}

TEST_F(FinalBossTest, AMinionFadesInRingsTheFieldAndDropsAwayAfter500Frames) {
  TekiPool.y[kBoss] = 100 * kPx;
  // fireTimer 255 makes the next frame m 256, which spawns the five minions.
  enterPhase(6, 10, 255);
  step();
  int minion = -1;
  for (int s = kBoss + 1; s < enemy::enemyCapacity() && minion < 0; ++s) {
    if (TekiPool.kind[s] == enemy::kFinalBossMinion) minion = s;
  }
  ASSERT_GE(minion, 0);
  EXPECT_EQ(TekiPool.group[minion], TekiPool.group[kBoss]);
  EXPECT_EQ(TekiPool.alpha[minion], 0);
  EXPECT_EQ(TekiPool.angle[minion], 256);
  TekiPool.active[kBoss] = 99;  // the body stays put and fires nothing
  // The minion becomes hittable on its 79th frame after spawning, at alpha 120. 50 frames later it
  // is at alpha 200.
  step(19 + 59);  // 19 frames waiting, 60 flying
  EXPECT_EQ(TekiPool.hitClass[minion], 1);
  EXPECT_EQ(TekiPool.alpha[minion], 120);
  step();
  EXPECT_EQ(TekiPool.hitClass[minion], 10) << "hittable 60 frames into its flight";
  step(50);
  EXPECT_EQ(TekiPool.alpha[minion], 200);
  // The minion reaches state 2, in which it drops away and is freed below 608 pixels. The loop
  // allows it at most 600 frames.
  step(481 - 61);
  EXPECT_EQ(TekiPool.active[minion], 2);
  for (int i = 0; i < 600 && TekiPool.state[minion] != enemy::kEnemyFree; ++i) step();
  EXPECT_EQ(TekiPool.state[minion], enemy::kEnemyFree);
  EXPECT_GT(TekiPool.y[minion], 608 * kPx);
}

// Arms and hands go down with the torso without a spin, so their fall draws no
// random number.
TEST_F(FinalBossTest, ArmsAndHandsFallQuietlyWithTheTorso) {
  TekiPool.state[torsoSlot()] = enemy::kEnemyDying;
  for (int i = 0; i < 2; ++i) {
    for (const int32_t s : {armSlot(i), handSlot(i)}) {
      SCOPED_TRACE(TekiPool.kind[s]);
      // runKind is called on each part directly, and the random state, spin and score are checked
      // around that one call.
      const uint32_t random = core::gameRandomState.state;
      const int32_t spin = TekiPool.spin[s];
      enemy::runKind(s, PlayerPool);
      EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying);
      EXPECT_EQ(TekiPool.score[s], 0);
      EXPECT_EQ(TekiPool.spin[s], spin);
      EXPECT_EQ(core::gameRandomState.state, random);
    }
  }
}

TEST_F(FinalBossTest, MinionsAndPartsDieWithTheBody) {
  enterPhase(6, 10, 255);
  step();
  // m 256 spawned five minions, so there are dying minions to check as well as parts.
  ASSERT_EQ(countKind(enemy::kFinalBossMinion), 5);
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (s != kBoss && TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << "slot " << s << " kind " << TekiPool.kind[s];
    }
  }
  // Together with the death frame, 479 frames are not enough. The 480th frame after the death sets
  // the cleared state.
  step(479);
  EXPECT_NE(core::runState.bossState, core::kBossStateCleared);
  step();
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
}

}  // namespace
