// Player shots: the hold counter, the volleys, shot motion, piercing, ground
// enemies under covering tiles, hits, kills and the kind 7 shell's blast.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/combat_fixture.h"
#include "combat/scoring.h"

namespace {

using combat::JTamaPool;
using combattest::px;
using enemy::TekiPool;

class CombatShotTest : public combattest::CombatTest {
protected:
  // One player step with the given input, fed through the replay buffer.
  void playerStep(uint8_t bits) {
    ++core::frameCounter;
    combat::replayInput[core::frameCounter] = bits;
    combat::updatePlayer(combattest::PlayerPool);
  }
  void shotStep() { combat::updatePlayerShots(combattest::PlayerPool); }
  // A flying shot of `kind` at (x, y) moving up at `speed`; returns its slot.
  int placeShot(int32_t kind, int32_t x, int32_t y, int32_t damage, int32_t speed = 0) {
    int s = 0;
    while (JTamaPool.state[s] != 0) ++s;
    const int32_t sx = shipX(), sy = shipY();
    shipX() = x;
    shipY() = y;
    combat::fireShot(combat::ShotSpec{kind, 0, 65536, speed, damage, 768, 0, 0}, combattest::PlayerPool);
    shipX() = sx;
    shipY() = sy;
    return s;
  }
  int32_t stageScore(int category) { return core::runState.stageScores[1][category]; }
  // The shot frames of a held input: 'n' normal volley, 'c' charged, '.' none.
  std::string volleys(int frames, uint8_t bits) {
    std::string out;
    for (int f = 0; f < frames; ++f) {
      playerStep(bits);
      char c = '.';
      if (combat::playerShotsInUse() > 0) c = JTamaPool.kind[0] == 0 ? 'n' : 'c';
      out += c;
      for (int s = 0; s < JTamaPool.capacity; ++s) JTamaPool.state[s] = 0;
    }
    return out;
  }
};

TEST_F(CombatShotTest, HoldingShotFiresNormalVolleysThenPausesThenCharges) {
  // Counter 33..49 normal volleys every 4 frames, 50..60 nothing, then
  // charged volleys every 3 frames.
  EXPECT_EQ(volleys(40, combat::kInputShot), "n...n...n...n...n...........c..c..c..c..");
  EXPECT_EQ(combattest::PlayerPool.holdTimer[combattest::kShipSlot], 72);
  // Releasing a charge clears the counter and the phase.
  volleys(1, 0);
  EXPECT_EQ(combattest::PlayerPool.holdTimer[combattest::kShipSlot], 0);
  EXPECT_EQ(core::runState.shotPhase, 0);
}

TEST_F(CombatShotTest, ReleasingEarlyKeepsFiringWhileTheCounterDecays) {
  volleys(10, combat::kInputShot);  // counter 42
  const std::string tail = volleys(36, 0);
  // The counter drops to 32 and decays to 3 over 30 frames: volleys on the
  // cooldown's beat while it is above 2.
  EXPECT_EQ(tail, "..n...n...n...n...n...n...n.........");
  EXPECT_EQ(combattest::PlayerPool.holdTimer[combattest::kShipSlot], 0);
}

TEST_F(CombatShotTest, RapidFireAloneRunsInCyclesOf32Frames) {
  std::vector<int32_t> counter;
  int eligible = 0;
  for (int f = 0; f < 64; ++f) {
    playerStep(combat::kInputRapid);
    const int32_t hold = combattest::PlayerPool.holdTimer[combattest::kShipSlot];
    counter.push_back(hold);
    eligible += hold > 2 && hold < 50;
  }
  EXPECT_EQ(counter[0], 31);
  EXPECT_EQ(counter[28], 3);
  EXPECT_EQ(counter[31], 0);
  EXPECT_EQ(counter[32], 31);
  EXPECT_EQ(eligible, 2 * 29);
  EXPECT_GT(combat::playerShotsInUse(), 0);
}

TEST_F(CombatShotTest, VolleyTablesByCharacterAndMode) {
  struct Case {
    int32_t type;
    int mode;
    int count;
    int32_t cooldown;
    int32_t phase;  // shotPhase after one volley from 0
  } cases[] = {
      {0, 0, 3, 4, 2}, {0, 1, 2, 3, 2}, {1, 0, 4, 4, 1}, {1, 1, 2, 3, 1},  {2, 0, 3, 4, 1}, {2, 1, 1, 2, 1},
      {3, 0, 1, 10, 1}, {3, 1, 1, 4, 1}, {4, 0, 1, 6, 1}, {4, 1, 1, 60, 1}, {5, 0, 6, 3, 1}, {5, 1, 2, 3, 1},
      {6, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    core::runState.shotPhase = 0;
    const combat::Volley v = combat::buildVolley(c.type, c.mode, combattest::PlayerPool);
    EXPECT_EQ(v.count, c.count) << c.type << "/" << c.mode;
    EXPECT_EQ(v.cooldown, c.cooldown) << c.type << "/" << c.mode;
    EXPECT_EQ(core::runState.shotPhase, c.phase) << c.type << "/" << c.mode;
  }
  // Type 2's normal volley at phase 1 (after the advance): the outer shots
  // circle the centre one; (4 - p) mod 16 stays inside the table.
  core::runState.shotPhase = 13;  // advances to 14
  const combat::Volley v = combat::buildVolley(2, 0, combattest::PlayerPool);
  // Table values: cos of angle 128 is 89, of 384 -91, sin of 384 is 89.
  EXPECT_EQ(v.shots[0].dx, 89 / 4 + 4);   // (4 + 14) mod 16 = 2: angle 128
  EXPECT_EQ(v.shots[2].dx, -91 / 4 - 4);  // (4 - 14) mod 16 = 6: angle 384
  EXPECT_EQ(v.shots[2].dy, 89 / 4);
}

TEST_F(CombatShotTest, OptionShotsAndAFullPool) {
  combattest::PlayerPool.state[1] = 2;
  combattest::PlayerPool.state[2] = 3;  // falling options still fire
  combattest::PlayerPool.x[2] = px(40);
  combattest::PlayerPool.y[2] = px(300);
  combat::firePlayerShots(1, combattest::PlayerPool);
  EXPECT_EQ(combat::playerShotsInUse(), 2 + 2);
  EXPECT_EQ(JTamaPool.kind[3], 3);
  EXPECT_EQ(JTamaPool.damage[3], 4);
  EXPECT_EQ(JTamaPool.hitScore[3], 31);
  EXPECT_EQ(JTamaPool.x[3], px(40));
  EXPECT_EQ(JTamaPool.y[3], px(300 - 16));
  EXPECT_EQ(JTamaPool.additive[3], 0);

  for (int s = 0; s < JTamaPool.capacity; ++s) JTamaPool.state[s] = 1;
  JTamaPool.kind[0] = 9;
  combat::firePlayerShots(0, combattest::PlayerPool);
  EXPECT_EQ(JTamaPool.kind[0], 9);
  EXPECT_EQ(combat::playerShotsInUse(), 128);
}

TEST_F(CombatShotTest, HitScoreDecaysThenAlternatesAndPiercingDamageFloorsAtOne) {
  const int s = placeShot(0, px(100), px(300), 10);
  std::vector<int32_t> scores;
  for (int f = 0; f < 36; ++f) {
    shotStep();
    scores.push_back(JTamaPool.hitScore[s]);
  }
  EXPECT_EQ(scores[0], 32);
  EXPECT_EQ(scores[32], 0);
  EXPECT_EQ(scores[33], 1);
  EXPECT_EQ(scores[34], 0);
  EXPECT_EQ(scores[35], 1);

  // A piercing kind 6 shot (damage 3) stays on a tough enemy: every hit
  // takes a point of damage off first, down to 1.
  start(1);
  placeEnemy(10, px(0), px(200), 100000);
  const int p = placeShot(6, px(0), px(200), 3);
  std::vector<int32_t> hp;
  for (int f = 0; f < 5; ++f) {
    shotStep();
    hp.push_back(TekiPool.hp[10]);
  }
  EXPECT_EQ(hp, (std::vector<int32_t>{100000 - 2, 100000 - 3, 100000 - 4, 100000 - 5, 100000 - 6}));
  EXPECT_EQ(JTamaPool.damage[p], 1);
  EXPECT_EQ(JTamaPool.state[p], 1);
  // Shot-in score: the decaying hitScore of each hit.
  EXPECT_EQ(stageScore(combat::kScoreShotIn), 32 + 31 + 30 + 29 + 28);
  EXPECT_EQ(TekiPool.flash[10], 63);
}

TEST_F(CombatShotTest, AKillScoresBurstsCancelsDropsAndStopsAShotThatDoesNotPierce) {
  placeEnemy(3, px(0), px(200), 5);
  placeEnemy(4, px(4), px(200), 5);
  TekiPool.score[3] = 1000;
  TekiPool.dropCount[3] = 2;
  TekiPool.dropPower[3] = 1;
  placeBullet(px(10), px(210));   // within halfW + halfH = 32 px: cancelled
  placeBullet(px(40), px(200));   // 40 px away: stays
  const int s = placeShot(0, px(0), px(200), 10);
  shotStep();
  EXPECT_EQ(TekiPool.state[3], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.flash[3], 128);
  // Seed 1 draws 41 (odd: the hit makes no spark), then 18467 for the spin.
  EXPECT_EQ(TekiPool.spin[3], 18467 % 8 - 4);
  EXPECT_EQ(TekiPool.state[4], enemy::kEnemyActive);  // not tested after the kill
  EXPECT_EQ(TekiPool.hp[4], 5);
  EXPECT_EQ(JTamaPool.state[s], 3);
  EXPECT_EQ(stageScore(combat::kScoreDestruction), 1000);
  EXPECT_EQ(combat::TamaPool.state[0], combat::kBulletVanishing);
  EXPECT_EQ(combat::TamaPool.state[1], combat::kBulletFlying);
  // The cancel's coin comes first, then two gauge items and the power item.
  EXPECT_EQ(combat::ItemPool.kind[0], combat::kItemCoin);
  EXPECT_EQ(combat::ItemPool.kind[1], combat::kItemGauge);
  EXPECT_EQ(combat::ItemPool.kind[2], combat::kItemGauge);
  EXPECT_EQ(combat::ItemPool.kind[3], combat::kItemPower);
  EXPECT_EQ(combat::effectsInUse(), 8 + 4 + 1);  // burst ring, scatter and the popup
}

TEST_F(CombatShotTest, GroundEnemiesUnderACoveringTileCannotBeHit) {
  const int layer = world::stageRecord.values.spawnLayer + 1;
  const int32_t y = px(200);
  const int row = (y - world::stageRecord.scrollLayers.y[layer] + 32768) / 65536;
  struct Case {
    int32_t enemyLayer;
    bool covered;
    bool hit;
  } cases[] = {{2, true, false}, {2, false, true}, {1, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    start(1);
    if (c.covered) world::stageRecord.mapCells[world::mapIndex(6, row, layer)] = 3;
    placeEnemy(0, 0, y, 100, c.enemyLayer);
    placeShot(0, 0, y, 10);
    shotStep();
    EXPECT_EQ(TekiPool.hp[0] < 100, c.hit) << c.enemyLayer << " " << c.covered;
  }
  // An enemy whose lower edge is still above the top bound cannot be hit.
  start(1);
  placeEnemy(0, 0, px(-16), 100);
  placeShot(0, 0, px(-16) + 1, 10, 0);
  JTamaPool.y[0] = px(1);  // inside the field, overlapping the enemy's box
  shotStep();
  EXPECT_EQ(TekiPool.hp[0], 100);
}

TEST_F(CombatShotTest, TheKind7ShellBecomesOneBlast) {
  for (bool hits : {false, true}) {
    start(1);
    if (hits) placeEnemy(0, px(0), px(150), 100000);
    placeShot(7, px(0), px(200), 64, hits ? 56 : 3);
    // A blast outlives the shell, so every blast made is alive at the end.
    int blasts = 0;
    for (int f = 0; f < 40; ++f) {
      shotStep();
      int alive = 0;
      for (int s = 0; s < JTamaPool.capacity; ++s) alive += JTamaPool.state[s] != 0 && JTamaPool.kind[s] == 8;
      blasts = std::max(blasts, alive);
    }
    EXPECT_EQ(blasts, 1) << hits;
  }
}

TEST_F(CombatShotTest, ShotsLeaveThroughTheBounds) {
  placeShot(0, px(100), px(10), 10, 128);  // 16 px up per frame
  shotStep();
  EXPECT_EQ(JTamaPool.state[0], 0);
  placeShot(0, px(320 + 24) - 1, px(200), 10, 0);
  JTamaPool.vx[0] = 2;
  shotStep();
  EXPECT_EQ(JTamaPool.state[0], 0);
}

}  // namespace
