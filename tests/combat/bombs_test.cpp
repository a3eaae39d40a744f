// Bombs: the per-frame drain of enemy hit points and score, bomb kills,
// bullets vanishing, the shake and explosion schedule and the bomb's length.
#include <gtest/gtest.h>

#include "combat/bombs.h"
#include "combat/combat_fixture.h"
#include "combat/scoring.h"
#include "core/sound_resources.h"

namespace {

using combattest::px;
using enemy::TekiPool;

class CombatBombTest : public combattest::CombatTest {
protected:
  void bombStep() { combat::bombFrame(combattest::PlayerPool); }
};

TEST_F(CombatBombTest, HitPointsDrainByAThousandthPlusOneEveryFrame) {
  placeEnemy(0, 0, px(100), 500);
  placeEnemy(1, 0, px(100), 1000000);
  placeEnemy(2, 0, px(100), 290);
  placeEnemy(3, 0, px(100), 320);
  placeEnemy(4, 0, px(100), 50);
  TekiPool.hitClass[4] = 1;  // ignores bombs
  TekiPool.score[1] = 1000;
  combat::startBomb(300, 420);
  int frames = 0;
  while (combattest::PlayerPool.bombActive[combattest::kShipSlot] != 0) {
    bombStep();
    ++frames;
    if (frames == 10) {
      EXPECT_EQ(TekiPool.hp[0], 490);
    }
  }
  EXPECT_EQ(frames, 301);  // timer values 299 down to -1
  // 301 drains of hp - hp / 1000 - 1 from 1000000 (about a quarter gone),
  // and of score - score / 250 from 1000, worked out on paper.
  EXPECT_EQ(TekiPool.hp[1], 739829);
  EXPECT_EQ(TekiPool.score[1], 406);  // worth less after surviving
  EXPECT_EQ(TekiPool.state[2], enemy::kEnemyDying);   // fewer than ~300 die
  EXPECT_EQ(TekiPool.state[3], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.hp[4], 50);
  EXPECT_EQ(TekiPool.flash[4], 0);
  // A bomb kill gives nothing.
  EXPECT_EQ(TekiPool.score[2], 0);
  EXPECT_EQ(core::runState.score, 0);
  EXPECT_EQ(combat::itemsInUse(), 0);
}

TEST_F(CombatBombTest, BulletsVanishWithoutCoinsAndTheScreenShakes) {
  core::runState.bombs = 2;
  combat::startBomb(300, 420);
  EXPECT_EQ(core::runState.bombs, 1);
  EXPECT_EQ(core::runState.invulnTimer, 420);
  EXPECT_EQ(core::runState.bombsUsedStage, 1);
  placeBullet(px(10), px(100));
  placeBullet(px(20), px(100));
  bombStep();  // timer 299
  EXPECT_EQ(combat::TamaPool.state[0], combat::kBulletVanishing);
  EXPECT_EQ(world::stageRecord.state.shakeTimer, 0);
  for (int i = 0; i < 19; ++i) {
    bombStep();
    combat::updateEnemyBullets(combattest::PlayerPool);
  }
  EXPECT_EQ(combattest::PlayerPool.bombTimer[combattest::kShipSlot], 280);
  EXPECT_EQ(world::stageRecord.state.shakeTimer, 20);
  EXPECT_EQ(combat::itemsInUse(), 0);
  EXPECT_EQ(core::runState.cancelChain, 0);
}

TEST_F(CombatBombTest, EveryFourthFrameABurstRingOfSixteenAndOneSilentSoundInFour) {
  combat::startBomb(300, 420);
  bombStep();  // 299: nothing
  EXPECT_EQ(combat::effectsInUse(), 0);
  bombStep();
  bombStep();
  bombStep();  // 296
  EXPECT_EQ(combat::effectsInUse(), 16);
  EXPECT_EQ(combat::BakuPool.kind[0], 13);
  EXPECT_EQ(combat::bombBurstSound(0), -1);
  EXPECT_EQ(combat::bombBurstSound(1), core::kSeBom1);
  EXPECT_EQ(combat::bombBurstSound(3), core::kSeBom3);
}

}  // namespace
