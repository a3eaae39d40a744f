// The walking machines' legs, shared by mid-boss 43 (hip 45, legs 46, feet
// 47) and boss 232 (hip 241, legs 236, feet 237): the gait's pace, which pair
// is lifted, the footfall's rumble and shake, the planted foot staying on its
// landing point, and the pieces dying with what carries them.
#include <gtest/gtest.h>

#include <vector>

#include "enemy/enemy_fixture.h"
#include "enemy/kind_ids.h"
#include "world/stage_state.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

struct Walker {
  const char* name;
  int32_t bossKind;
  int bossSlot;  // the spawn slot of its code
  int hipIndex;  // the hip's child index on the body
  int32_t hipKind, legKind, footKind;
  int gaitFrames;
};

constexpr Walker kWalkers[] = {
    {"mid-boss 43", enemy::kWalker, 64, 1, enemy::kWalkerHip, enemy::kWalkerLeg, enemy::kWalkerFoot, 21},
    {"boss 232", enemy::kSecondBoss, 128, 3, enemy::kSecondBossHip, enemy::kSecondBossLeg, enemy::kSecondBossFoot,
     19},
};

class WalkerLegsTest : public enemytest::EnemyWorld {
protected:
  // Spawns the walker's boss and lets the hip, legs and feet come into being.
  int startWalker(const Walker& w) {
    SetUp();
    placeSpawned(w.bossSlot, w.bossKind, 0);
    step(4);
    return enemy::childSlot(w.bossSlot, w.hipIndex);
  }
  static int leg(int hip, int i) { return enemy::childSlot(hip, i); }
  static int foot(int hip, int i) { return enemy::childSlot(leg(hip, i), 0); }
};

TEST_F(WalkerLegsTest, EachWalkerHasAHipFourLegsAndFourFeetBelowItsBody) {
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    const int hip = startWalker(w);
    ASSERT_EQ(TekiPool.kind[hip], w.hipKind);
    EXPECT_LT(hip, w.bossSlot) << "the hip is searched downward";
    EXPECT_EQ(countKind(w.legKind), 4);
    EXPECT_EQ(countKind(w.footKind), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_LT(leg(hip, i), hip) << "legs are updated before their hip";
      EXPECT_LT(foot(hip, i), leg(hip, i)) << "feet before their legs";
      EXPECT_EQ(TekiPool.group[foot(hip, i)], TekiPool.group[w.bossSlot]);
    }
  }
}

TEST_F(WalkerLegsTest, TheGaitStepsAtTheWalkersPaceAndLiftsOneDiagonalPairAtATime) {
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    const int hip = startWalker(w);
    std::vector<int> changes;  // frames at which the hip's gait phase changed
    int32_t last = TekiPool.phase[hip];
    for (int frame = 1; frame <= 200; ++frame) {
      step();
      if (TekiPool.phase[hip] != last) {
        changes.push_back(frame);
        last = TekiPool.phase[hip];
        const bool outerLifted = last == 0 || last == 3;
        for (int i = 0; i < 4; ++i) {
          const bool outer = i == 0 || i == 3;
          EXPECT_EQ(TekiPool.phase[leg(hip, i)], outerLifted == outer ? 1 : 0) << "gait " << last << " leg " << i;
        }
      }
    }
    ASSERT_GE(changes.size(), 3U);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], w.gaitFrames);
  }
}

TEST_F(WalkerLegsTest, AFootfallRumblesAndShakesOnceAndThePlantedFootStaysOnItsLandingPoint) {
  world::StageState& stage = world::stageRecord.state;
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    const int hip = startWalker(w);
    while (TekiPool.active[hip] == 0) step();  // before its gait a leg lands by itself
    while (TekiPool.phase[hip] == 0) step();   // gait 1: the hip has just planted legs 0 and 3
    const int landing = foot(hip, 0);
    EXPECT_EQ(TekiPool.fireTimer[landing], 0) << "foot 0 was in the air";
    stage.shakeTimer = 0;
    step();
    ASSERT_EQ(TekiPool.fireTimer[landing], 1) << "foot 0 did not land";
    EXPECT_EQ(stage.shakeTimer, 20);
    EXPECT_GE(stage.shakeX, 0);
    EXPECT_LT(stage.shakeX, 1024);
    EXPECT_GE(stage.shakeVX, 1024);
    EXPECT_LT(stage.shakeVX, 2048);
    const int32_t landingX = TekiPool.auxX[landing];
    const int32_t landingY = TekiPool.auxY[landing];
    stage.shakeTimer = 0;
    step(5);  // the same gait phase: no new footfall
    EXPECT_EQ(stage.shakeTimer, 0);
    EXPECT_EQ(TekiPool.auxX[landing], landingX);
    EXPECT_EQ(TekiPool.auxY[landing], landingY);
  }
}

TEST_F(WalkerLegsTest, TheWholeWalkerDiesWithTheBodyWithoutScore) {
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    const int hip = startWalker(w);
    step(40);
    TekiPool.state[w.bossSlot] = enemy::kEnemyDying;
    step(3);  // the hip sees the body dying, the legs the hip, the feet the legs
    for (const int32_t kind : {w.hipKind, w.legKind, w.footKind}) {
      for (int s = 0; s < enemy::enemyCapacity(); ++s) {
        if (TekiPool.kind[s] != kind || TekiPool.state[s] == enemy::kEnemyFree) continue;
        EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << "kind " << kind << " slot " << s;
        EXPECT_EQ(TekiPool.score[s], 0) << "kind " << kind << " slot " << s;
      }
    }
    EXPECT_EQ(TekiPool.state[hip], enemy::kEnemyDying);
  }
}

}  // namespace
