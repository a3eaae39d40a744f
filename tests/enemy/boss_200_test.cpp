// The first stage boss, kind 200: its arrival, the phase changes its parts
// trigger, its immunity, and a whole fight to the stage clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "enemy/boss_fight.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_fixture.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

// The boss body lives in slot 128, and the tests find every part through childSlot from here.
// Parts made in slots below their maker start updating a frame later than those above, which is
// why some checks wait one extra step.
constexpr int kBoss = 128;

class FirstBossTest : public enemytest::EnemyWorld {
protected:
  // Each test, and each case loop that calls SetUp again, starts from a fresh world with the boss
  // spawned and one frame run, so its parts already exist.
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kFirstBoss, 0);
    step();
  }

  // Index 0 is the left wing and 1 the tail, as the arrival test checks; 2 holds the pod once
  // phase 2 has made it.
  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }
  // The child of a part: subPart(1, 0) is the tail tip, and subPart(1, 1) and subPart(1, 2) are
  // the guns the tail drops when it opens.
  static int32_t subPart(int index, int sub) { return enemy::childSlot(part(index), sub); }

  // Brings the pod in: the tail opens in phase 1.
  static void bringPod() {
    // Both flags are needed. Phase 1 moves on to phase 2 and makes the pod only when it sees the
    // tail open.
    TekiPool.active[kBoss] = 1;
    TekiPool.active[part(1)] = 1;
    step();
  }
};

TEST_F(FirstBossTest, ArrivesImmuneAboveTheScreenWithItsPartsAndStopsTheScroll) {
  step();  // the tail tip, in a slot below its maker, makes its points a frame later
  EXPECT_EQ(TekiPool.state[kBoss], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.hp[kBoss], 2000);
  EXPECT_EQ(TekiPool.y[kBoss], -256 * kPx);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(TekiPool.angle[kBoss], 256);
  EXPECT_EQ(core::runState.bossState, 1);
  const int32_t group = TekiPool.group[kBoss];
  EXPECT_NE(group, 0);
  // The pod is listed with a count of 0: it does not exist at arrival and only comes in phase 2.
  const std::pair<int32_t, int> expected[] = {
      {enemy::kFirstBossLeftWing, 1}, {enemy::kFirstBossWingTip, 1}, {enemy::kFirstBossTail, 1},
      {enemy::kFirstBossTailTip, 1},  {enemy::kFirstBossTailGun, 2}, {enemy::kFirstBossTailPoint, 2},
      {enemy::kFirstBossPod, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_EQ(TekiPool.kind[part(0)], enemy::kFirstBossLeftWing);
  EXPECT_EQ(TekiPool.kind[part(1)], enemy::kFirstBossTail);
  EXPECT_GT(part(1), kBoss + 10) << "the tail is searched from ten slots up";
  EXPECT_LT(subPart(1, 0), part(1)) << "the tail tip is searched downward";
  // Every live slot carries the body's nonzero group, so no piece of the assembly is left outside
  // it.
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.group[s], group) << "slot " << s;
    }
  }
  // The parts follow the body: wing 34 below, tail 56 above, the tip 164 below the tail.
  EXPECT_EQ(TekiPool.y[part(0)], TekiPool.y[kBoss] + 34 * kPx);
  EXPECT_EQ(TekiPool.y[part(1)], TekiPool.y[kBoss] - 56 * kPx);
}

TEST_F(FirstBossTest, HangsFor181FramesThenComesDownAndLeavesPhase0After300) {
  step(181);  // timer 1 .. 181: steering starts at 181 from a standstill
  EXPECT_EQ(TekiPool.y[kBoss], -256 * kPx);
  step();
  EXPECT_GT(TekiPool.y[kBoss], -256 * kPx);
  // Counting SetUp's frame as timer 0, the timer now stands at 298 and phase 0 still runs.
  step(116);
  EXPECT_EQ(TekiPool.active[kBoss], 0);
  step();  // the 300th frame of the phase
  EXPECT_EQ(TekiPool.active[kBoss], 1);
  EXPECT_EQ(TekiPool.timer[kBoss], 0);
}

TEST_F(FirstBossTest, PhasesChangeOnTheirPartsEvents) {
  struct Case {
    const char* what;
    int32_t from;
    std::function<void()> event;
    int32_t to;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the tail opens: the pod comes below the body", 1, [] { TekiPool.active[part(1)] = 1; }, 2,
       [] {
         ASSERT_EQ(countKind(enemy::kFirstBossPod), 1);
         EXPECT_LT(part(2), kBoss);
         EXPECT_EQ(TekiPool.kind[part(2)], enemy::kFirstBossPod);
       }},
      {"the pod turns back", 2, [] { TekiPool.active[part(2)] = 2; }, 3, [] {}},
      {"the pod has docked, but the phase has not run 600 frames", 3,
       [] {
         TekiPool.active[part(2)] = 5;
         // One step takes 590 only to 591, short of the 600 frames the pod's docking needs before
         // phase 4.
         TekiPool.timer[kBoss] = 590;
       },
       3, [] {}},
      {"the pod has docked after 600 frames", 3,
       [] {
         TekiPool.active[part(2)] = 5;
         // At 600 the docked pod is enough, and the change happens on this frame.
         TekiPool.timer[kBoss] = 600;
       },
       4, [] {}},
      {"the tail tip is destroyed: the pod's wings fall", 4, [] { enemy::killPart(subPart(1, 0)); }, 5,
       [] {
         EXPECT_EQ(TekiPool.state[enemy::childSlot(part(2), 2)], enemy::kEnemyDying);
         EXPECT_EQ(TekiPool.state[enemy::childSlot(part(2), 3)], enemy::kEnemyDying);
         EXPECT_EQ(TekiPool.state[enemy::childSlot(part(2), 0)], enemy::kEnemyActive);
       }},
      {"the tail is destroyed: the pod falls", 5, [] { enemy::killPart(part(1)); }, 6,
       [] { EXPECT_EQ(TekiPool.state[part(2)], enemy::kEnemyDying); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Cases past phase 1 need the pod in play. Seventy frames take it past its 60-frame start
    // delay so it has made its limbs, whose wings the phase-4 case expects to fall.
    if (c.from > 1) {
      bringPod();
      step(70);  // the pod has made its limbs
    }
    // The phase is forced with its timer reset. The hit points are dropped to 5 so that a refill
    // to 2000 proves the change took place.
    TekiPool.active[kBoss] = c.from;
    TekiPool.timer[kBoss] = 0;
    TekiPool.hp[kBoss] = 5;
    c.event();
    step();
    EXPECT_EQ(TekiPool.active[kBoss], c.to);
    // The case that stays in phase 3 has no refill to check.
    if (c.to != c.from) {
      EXPECT_EQ(TekiPool.hp[kBoss], 2000) << "hp refilled at the change";
    }
    c.check();
  }
}

TEST_F(FirstBossTest, ThePodCountsItsStartDelayDownInState1ThenRunsWithItsLimbs) {
  bringPod();  // made below the body: its first update is on the next frame
  const int32_t pod = part(2);
  // For 60 frames the pod stays created, with its timer still 0 and no limbs yet.
  step(60);
  EXPECT_EQ(TekiPool.state[pod], enemy::kEnemyCreated);
  EXPECT_EQ(TekiPool.timer[pod], 0);
  for (const int32_t limb : {enemy::kFirstBossPodArm, enemy::kFirstBossPodWing}) EXPECT_EQ(countKind(limb), 0);
  // On the 61st frame it turns active, runs its first frame from timer 0 to 1, and makes two arms
  // and two wings.
  step();
  EXPECT_EQ(TekiPool.state[pod], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.timer[pod], 1) << "its first running frame counted from 0";
  EXPECT_EQ(TekiPool.active[pod], 0);
  EXPECT_EQ(countKind(enemy::kFirstBossPodArm), 2);
  EXPECT_EQ(countKind(enemy::kFirstBossPodWing), 2);
}

TEST_F(FirstBossTest, Phase5FiresSixHeavyShotsFromACircleOverTheBody) {
  TekiPool.active[kBoss] = 5;
  TekiPool.fireTimer[kBoss] = 255;  // the cycle comes round on the next frame
  // The body still hangs still (steering starts at frame 181), so the position read before the
  // step is the one the shots start from.
  const int32_t x = TekiPool.x[kBoss];
  const int32_t y = TekiPool.y[kBoss];
  step();
  std::vector<int32_t> angles;
  const combat::TamaPoolT& b = combat::TamaPool;
  for (int s = 0; s < b.capacity; ++s) {
    if (b.state[s] == combat::kBulletFree || b.kind[s] != 16) continue;
    angles.push_back(b.angle[s]);
    EXPECT_EQ(b.speed[s], 48);
    const int32_t a = b.angle[s];
    // Each shot's start is the cosine of its own angle times 128 across. Downward it is the sine
    // minus 1024, times 128. For angle 0 the shot starts at x + CosTable[0] * 128.
    EXPECT_EQ(b.x[s], x + core::CosTable[a] * 128) << "angle " << a;
    EXPECT_EQ(b.y[s], y + (core::SinTable[a] - 1024) * 128) << "angle " << a;
  }
  std::sort(angles.begin(), angles.end());
  // Six shots spaced 170 apart, starting at angle 0.
  EXPECT_EQ(angles, (std::vector<int32_t>{0, 170, 340, 510, 680, 850}));
}

TEST_F(FirstBossTest, AMissingTailCountsAsDestroyedSoTheFightGoesOn) {
  // An empty child entry stands for a tail that was never made. Each phase that waits on the tail
  // then treats it as destroyed.
  TekiPool.children[1][kBoss] = enemy::kNoChild;
  TekiPool.active[kBoss] = 1;
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 2) << "phase 1 does not wait for a tail that was never made";
  // Phase 4 passes at once because the tip of a missing tail counts as destroyed. The next frame,
  // phase 5 passes because the tail itself counts as destroyed.
  TekiPool.active[kBoss] = 4;
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 5);
  step();
  EXPECT_EQ(TekiPool.active[kBoss], 6);
}

TEST_F(FirstBossTest, TailTipHoldsItsHitPointsFor720FramesThenOpensTheTailAfter1200Damage) {
  const int32_t tip = subPart(1, 0);
  // After 700 frames the tip's timer is still below 720, so any damage is undone.
  step(700);
  TekiPool.hp[tip] -= 1500;
  step();
  EXPECT_EQ(TekiPool.hp[tip], 2000) << "refilled while its timer is below 720";
  // Thirty more frames carry the timer past 720, and damage now sticks.
  step(30);
  // Damage of exactly 1200 from the 2000 maximum leaves the tip shut, and one more point opens it.
  // The threshold is strictly above 1200.
  TekiPool.hp[tip] -= 1200;
  step();
  EXPECT_EQ(TekiPool.active[tip], 0) << "exactly 1200 is not enough";
  TekiPool.hp[tip] -= 1;
  step();
  EXPECT_EQ(TekiPool.active[tip], 1);
  EXPECT_EQ(TekiPool.hp[tip], 2000);
  EXPECT_EQ(countKind(enemy::kFirstBossTailPoint), 2) << "its points are dying";
  for (int i = 0; i < 2; ++i) EXPECT_EQ(TekiPool.state[enemy::childSlot(tip, i)], enemy::kEnemyDying);
  // The tail answers the tip one frame later.
  step();
  EXPECT_EQ(TekiPool.active[part(1)], 1) << "the tail opens";
  EXPECT_EQ(TekiPool.state[subPart(1, 1)], enemy::kEnemyDying) << "and drops its guns";
  EXPECT_EQ(TekiPool.state[subPart(1, 2)], enemy::kEnemyDying);
}

TEST_F(FirstBossTest, BodyStaysImmuneUntilTheFrameAfterItsWingIsDestroyed) {
  const int32_t wing = part(0);
  const int32_t wingTip = subPart(0, 0);
  // In phase 6 the shields fall in a chain: the tail opens the wing tip, the tip opens the wing,
  // and the wing opens the body. Each link takes effect on the following step.
  TekiPool.active[kBoss] = 6;
  step(3);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(TekiPool.hitClass[wingTip], 1) << "the tail still lives";
  enemy::killPart(part(1));
  step();
  EXPECT_EQ(TekiPool.hitClass[wingTip], 10);
  EXPECT_EQ(TekiPool.hitClass[wing], 1);
  enemy::killPart(wingTip);
  step();
  EXPECT_EQ(TekiPool.hitClass[wing], 10);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  step(20);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  enemy::killPart(wing);
  // killPart alone does not touch the body. Its hit class changes only when the body next updates.
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[kBoss], 10);
}

TEST_F(FirstBossTest, DeathSpeaksLeavesAWreckOutsideTheGroupAndClearsTheStage480FramesOn) {
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  // The first step after marking it dying is death frame 1. The wreck comes on the step where
  // deathTimer was 230 before its count, the 231st.
  step(230);
  EXPECT_EQ(countKind(enemy::kBossWreck), 0);
  step();  // deathTimer 230 before the count
  ASSERT_EQ(countKind(enemy::kBossWreck), 1);
  // 231 plus 249 makes 480 steps without the clear. The 481st step, 480 frames after death frame
  // 1, clears the stage.
  step(249);
  EXPECT_NE(core::runState.bossState, core::kBossStateCleared);
  step();
  EXPECT_EQ(core::runState.bossState, core::kBossStateCleared);
  // Only the wreck is left, because it stands outside the boss group that died.
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.kind[s], enemy::kBossWreck);
    }
  }
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame: the ship shoots whichever part
// is open, from below it.

TEST(FirstBossFightTest, FoughtToItsDeathItClearsTheStageExactly480FramesAfterItsDeathBegins) {
  stagetest::StageWorld world;
  // The real stage frame runs here, so the parts react to actual shots rather than forced states.
  bosstest::startFirstBossFight(world);
  platform::headless::setPad(0x10);  // shot held
  std::set<int32_t> phases;
  int deathStart = -1;
  int cleared = -1;
  // The 30000-frame cap ends a fight that never finishes. The loop stops as soon as the clear is
  // seen.
  for (int frame = 0; frame < 30000 && cleared < 0; ++frame) {
    // The timer is refreshed before every frame, so the ship stays invulnerable for the whole
    // fight.
    core::runState.invulnTimer = 2;
    const int target = bosstest::fightTarget();
    // With no open part (target -1) the ship keeps its last position. Otherwise it sits 160 pixels
    // below the target, clamped to between 40 and 440 pixels down.
    if (target >= 0) {
      combat::PlayerPool.x[0] = TekiPool.x[target];
      combat::PlayerPool.y[0] = std::clamp(TekiPool.y[target] + 160 * kPx, 40 * kPx, 440 * kPx);
    }
    stage::updateWorld();
    // Phases are recorded only while the body is active, and the check at the end needs all seven,
    // 0 to 6.
    if (TekiPool.state[bosstest::kBossSlot] == enemy::kEnemyActive) phases.insert(TekiPool.active[bosstest::kBossSlot]);
    // deathTimer 1 marks the first death frame. The kind check keeps a later occupant of the slot,
    // such as the wreck, from counting.
    if (deathStart < 0 && TekiPool.kind[bosstest::kBossSlot] == enemy::kFirstBoss &&
        TekiPool.state[bosstest::kBossSlot] == enemy::kEnemyDying && TekiPool.deathTimer[bosstest::kBossSlot] == 1) {
      deathStart = frame;  // the first frame of its death sequence
      EXPECT_TRUE(bosstest::noBulletFlies()) << "every bullet vanishes on the first frame";
    }
    if (core::runState.bossState == core::kBossStateCleared) cleared = frame;
  }
  platform::headless::setPad(0);
  ASSERT_GE(deathStart, 0) << "the boss was never destroyed";
  EXPECT_EQ(phases, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(cleared - deathStart, 480);
  EXPECT_EQ(world::stageRecord.state.stageExit, 1) << "the stage ends on the clear";
}

}  // namespace
