// Items and scoring: the multipliers, extends, the bomb meter's reward, the
// drops, pick-up ages, homing and the medal chain.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "combat/combat_fixture.h"
#include "combat/scoring.h"

namespace {

using combat::ItemPool;
using combattest::px;
using enemy::TekiPool;

class CombatItemTest : public combattest::CombatTest {
protected:
  void itemStep() { combat::updateItems(combattest::PlayerPool); }
  int32_t lives() { return combattest::PlayerPool.lives[combattest::kShipSlot]; }
  // Updates until item 0 is collected; returns the update count (-1: never).
  int updatesToCollect(int limit = 100) {
    for (int n = 1; n <= limit; ++n) {
      itemStep();
      if (ItemPool.state[0] != 2) return n;
    }
    return -1;
  }
  // Enemy 0's drops with the ship parked on the drop point.
  void dropAtShip(int32_t dropCount, int32_t dropPower) {
    placeEnemy(0, shipX(), shipY(), 0);
    TekiPool.dropCount[0] = dropCount;
    TekiPool.dropPower[0] = dropPower;
    combat::dropEnemyItems(0);
  }
};

TEST_F(CombatItemTest, GainsGoThroughBothMultipliers) {
  struct Case {
    int32_t difficultyMult, characterMult, base, gain;
  } cases[] = {{10, 10, 33, 33}, {5, 10, 33, 16}, {15, 10, 33, 49}, {10, 1, 33, 3}, {15, 1, 20000, 3000}};
  for (const Case& c : cases) {
    core::runState.difficultyMult = c.difficultyMult;
    core::runState.characterMult = c.characterMult;
    EXPECT_EQ(combat::multipliedScore(c.base), c.gain);
  }
  core::runState.difficultyMult = 10;
  core::runState.characterMult = 10;
  const int32_t index = core::runState.scoreLogIndex;
  combat::addScore(combat::kScoreMedal, 400);
  EXPECT_EQ(core::runState.stageScores[1][combat::kScoreMedal], 400);
  EXPECT_EQ(core::runState.scoreLog[index], 400);
  EXPECT_EQ(core::runState.scoreLogIndex, (index + 1) % 32);
  EXPECT_EQ(core::runState.score, 400);
}

TEST_F(CombatItemTest, OneExtendPerGainAndTheRemainderCarriesOver) {
  const int32_t start = lives();
  core::runState.extendProgress = 0;
  combat::addScoreGain(combat::kScoreClearBonus, 1000000);  // equal does not extend
  EXPECT_EQ(lives(), start);
  combat::addScoreGain(combat::kScoreClearBonus, 1);
  EXPECT_EQ(lives(), start + 1);
  EXPECT_EQ(core::runState.extendProgress, 1);
  combat::addScoreGain(combat::kScoreClearBonus, 2500000);  // crosses the step twice
  EXPECT_EQ(lives(), start + 2);
  EXPECT_EQ(core::runState.extendProgress, 1500001);
  combat::addScoreGain(combat::kScoreClearBonus, 0);  // the carried-over part extends next time
  EXPECT_EQ(lives(), start + 3);
  EXPECT_EQ(core::runState.extendProgress, 500001);
}

// A debug run's clear bonus (lives x 10000 with tens of thousands of lives)
// arriving near the top of the 32-bit range.
TEST_F(CombatItemTest, TheScoreTheStageScoresAndTheExtendProgressStopAtTheInt32Top) {
  core::runState.stageNumber = 2;
  core::runState.score = INT32_MAX - 100;
  core::runState.stageScores[2][combat::kScoreClearBonus] = INT32_MAX - 50;
  core::runState.extendStep = 1000000;
  core::runState.extendProgress = INT32_MAX - 10;
  const int32_t start = lives();
  combat::addScoreGain(combat::kScoreClearBonus, 777010000);
  EXPECT_EQ(core::runState.score, INT32_MAX);
  EXPECT_EQ(core::runState.stageScores[2][combat::kScoreClearBonus], INT32_MAX);
  EXPECT_EQ(lives(), start + 1);
  EXPECT_EQ(core::runState.extendProgress, INT32_MAX - 1000000);
  const core::RunState& r = core::runState;
  EXPECT_EQ(r.scoreLog[(r.scoreLogIndex + 31) % 32], 777010000) << "the log keeps the gain itself";
  const int32_t shotIn = core::runState.stageScores[2][combat::kScoreShotIn];
  const int32_t gain = combat::addScore(combat::kScoreShotIn, 33);
  EXPECT_EQ(core::runState.score, INT32_MAX);
  EXPECT_EQ(core::runState.stageScores[2][combat::kScoreShotIn], shotIn + gain) << "the other columns go on counting";

  // The stage's total (the status panel, the clear tally) stops at the top too.
  for (int32_t& points : core::runState.stageScores[2]) points = INT32_MAX;
  EXPECT_EQ(combat::stageScoreTotal(2), INT32_MAX);
  EXPECT_EQ(combat::stageScoreTotal(99), combat::stageScoreTotal(core::kStageScoreRows - 1)) << "row clamped";
}

TEST_F(CombatItemTest, AFullMeterGivesABombOrTheBonusOrWaits) {
  core::runState.maxBombs = 5;
  core::runState.bombs = 4;
  core::runState.invulnTimer = 300;
  core::runState.bombMeter = 130;
  combat::bombMeterFull(0, 0);
  EXPECT_EQ(core::runState.bombs, 5);
  EXPECT_EQ(core::runState.bombMeter, 0);
  EXPECT_EQ(core::runState.invulnTimer, 10);  // even when it was larger

  core::runState.bombMeter = 128;
  combat::bombMeterFull(0, 0);
  EXPECT_EQ(core::runState.bombs, 5);
  EXPECT_EQ(core::runState.bombBonusCount, 1);
  EXPECT_EQ(core::runState.stageScores[1][combat::kScoreBombBonus], 20000);
  EXPECT_EQ(combat::BakuPool.kind[0], combat::kPopupKind);
  EXPECT_EQ(combat::BakuPool.scale[0], 2 * 65536);

  core::runState.bossState = 1;
  core::runState.bombMeter = 128;
  combat::bombMeterFull(0, 0);
  EXPECT_EQ(core::runState.bombMeter, 127);
  EXPECT_EQ(core::runState.bombBonusCount, 1);
  core::runState.bossState = 0;
}

TEST_F(CombatItemTest, PickUpAgesOfEachItem) {
  struct Case {
    const char* what;
    int updates;
  } cases[] = {{"gauge", 1}, {"coin", 1}, {"power from an enemy", 25}, {"medal from an enemy", 25},
               {"power from a lost option", 31}};
  for (const Case& c : cases) {
    start(1);
    const std::string what = c.what;
    if (what == "gauge") dropAtShip(1, 0);
    if (what == "coin") combat::dropCoin(7, shipX(), shipY(), 5, 65536);
    if (what == "power from an enemy") dropAtShip(0, 1);
    if (what == "medal from an enemy") {
      core::runState.optionCount = 4;
      dropAtShip(0, 1);
    }
    if (what == "power from a lost option") combat::dropLostOptionItem(combattest::PlayerPool, 1);
    // Hold the item on the ship whatever its speed.
    ItemPool.vx[0] = ItemPool.vy[0] = 0;
    int n = 0;
    for (n = 1; n <= 100; ++n) {
      ItemPool.x[0] = shipX();
      ItemPool.y[0] = shipY();
      ItemPool.vx[0] = ItemPool.vy[0] = 0;
      itemStep();
      if (ItemPool.state[0] != 2) break;
    }
    EXPECT_EQ(n, c.updates) << c.what;
  }
}

TEST_F(CombatItemTest, CollectingEachKind) {
  // Gauge item: three meter points.
  dropAtShip(1, 0);
  itemStep();
  EXPECT_EQ(core::runState.bombMeter, 3);
  EXPECT_EQ(ItemPool.animFrame[0], 8);
  int n = 1;
  while (ItemPool.state[0] != 0) {
    itemStep();
    ++n;
  }
  EXPECT_EQ(n, 40);  // frames 8..15 of the pick-up animation

  // Coin: its value + 100, a three-ring burst.
  start(1);
  core::runState.grazeGauge = 30;
  placeBullet(shipX(), shipY() - px(10));
  combat::cancelBulletsNear(combattest::PlayerPool, shipX(), shipY(), 100);
  EXPECT_EQ(ItemPool.value[0], 31);  // the first coin of a chain: grazeGauge + 1
  ItemPool.y[0] = shipY();
  itemStep();
  EXPECT_EQ(core::runState.stageScores[1][combat::kScoreGold], 131);

  // Power item: an option joins.
  start(1);
  dropAtShip(0, 1);
  ItemPool.age[0] = 31;
  ItemPool.vy[0] = 0;
  itemStep();
  EXPECT_EQ(core::runState.optionCount, 1);
  EXPECT_EQ(combattest::PlayerPool.state[1], 1);
}

TEST_F(CombatItemTest, TheMedalChain) {
  // Character type 5 always gets medals; each is worth 100 x 2^(chain when dropped).
  start(1, 5);
  core::runState.characterMult = 10;  // read the values without the type's tenth
  int32_t expected[9] = {100, 200, 400, 800, 1600, 3200, 6400, 12800, 12800};
  for (int i = 0; i < 9; ++i) {
    dropAtShip(0, 1);
    const int s = 0;
    ASSERT_EQ(ItemPool.kind[s], combat::kItemMedal);
    EXPECT_EQ(ItemPool.value[s], expected[i]) << i;
    ItemPool.age[s] = 31;
    ItemPool.vx[s] = ItemPool.vy[s] = 0;
    itemStep();
    EXPECT_EQ(ItemPool.state[s], 0);  // freed at once after the pick-up frame
  }
  EXPECT_EQ(core::runState.medalChain, 7);
  EXPECT_EQ(core::runState.medalMaxCount, 3);  // chain reached 7 on the 7th, 8th and 9th
  EXPECT_EQ(core::runState.stageScores[1][combat::kScoreMedal],
            100 + 200 + 400 + 800 + 1600 + 3200 + 6400 + 12800 + 12800);

  // A medal that falls off the bottom lowers the chain by 2.
  dropAtShip(0, 1);
  shipX() = px(300);
  ItemPool.y[0] = px(480 + 32) - 10;
  ItemPool.vy[0] = 200;
  itemStep();
  EXPECT_EQ(ItemPool.state[0], 0);
  EXPECT_EQ(core::runState.medalChain, 5);

  // A hit resets the chain; a medal dropped at level 5 then restores it.
  dropAtShip(0, 1);  // dropped at chain 5
  combat::playerHit(combattest::PlayerPool);
  EXPECT_EQ(core::runState.medalChain, 0);
  shipX() = ItemPool.x[0];
  shipY() = ItemPool.y[0];
  ItemPool.age[0] = 31;
  ItemPool.vx[0] = ItemPool.vy[0] = 0;
  itemStep();
  EXPECT_EQ(core::runState.medalChain, 5);
}

TEST_F(CombatItemTest, ReleasingFirePullsItemsButCoinsHomeOnTheirOwn) {
  shipX() = 0;
  shipY() = px(400);
  placeEnemy(0, px(-150), px(100), 0);
  TekiPool.dropCount[0] = 1;
  combat::dropEnemyItems(0);
  combat::dropCoin(3, px(150), px(100), 1, 65536);
  ItemPool.vx[0] = 0;
  combattest::PlayerPool.noFireHeld[combattest::kShipSlot] = 0;
  itemStep();
  EXPECT_EQ(ItemPool.vx[0], 0);
  combattest::PlayerPool.noFireHeld[combattest::kShipSlot] = 1;
  itemStep();
  EXPECT_GT(ItemPool.vx[0], 0);  // pulled right, toward the ship
  EXPECT_EQ(ItemPool.vx[1], 0);  // the coin is not pulled before 40 frames
  for (int i = 0; i < 40; ++i) itemStep();
  EXPECT_LT(ItemPool.vx[1], 0);  // now it homes in
}

}  // namespace
