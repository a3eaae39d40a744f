// A busy stage played back from its recorded input stays identical frame by
// frame: volleys, charged shots and their blasts, kills with drops and
// cancels, emitter bullets of every kind, grazes, hits with the easy
// emergency bomb, bombs, items and effects all draw their random numbers in
// the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "combat/combat_fixture.h"
#include "combat/fire_patterns.h"
#include "combat/scoring.h"
#include "combat/state_hash.h"

namespace {

using combattest::px;
using enemy::TekiPool;

constexpr int kFrames = 1200;

struct Busy {
  static inline std::vector<int> script;
  static inline std::vector<uint64_t> hashes;
  static inline bool playback = false;
  static inline int peakBullets = 0;
  static inline int peakEffects = 0;
  static inline int peakItems = 0;

  // The stress the stage adds on its own: targets that only stand and take
  // hits, and emitter bullets of every kind from above.
  static void before() {
    const int f = core::frameCounter - 33;
    platform::headless::setPad(playback || f >= static_cast<int>(script.size()) ? 0 : script[static_cast<size_t>(f)]);
    if (f % 40 == 0) {
      for (int i = 0; i < 6; ++i) {
        const int s = 400 + i;
        if (TekiPool.state[s] != 0) continue;
        enemy::resetEnemy(s);
        TekiPool.state[s] = enemy::kEnemyActive;
        TekiPool.kind[s] = 499;  // no behaviour: the target only stands
        TekiPool.x[s] = px(-150 + 60 * i);
        TekiPool.y[s] = px(60 + 20 * (i % 3));
        TekiPool.hp[s] = TekiPool.hpMax[s] = 60 + 30 * i;
        TekiPool.score[s] = 500;
        TekiPool.dropCount[s] = 2;
        TekiPool.dropPower[s] = i % 2;
        TekiPool.hitClass[s] = 2;
      }
    }
    if (f % 12 == 0) {
      static const int32_t kinds[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 5, 8, 0};
      const int32_t kind = kinds[(f / 12) % 15];
      const int32_t x = px(-120 + (f * 37) % 240);
      combat::fireBullet(core::aimAt(combattest::PlayerPool.x[0], combattest::PlayerPool.y[0], x, px(40)), x, px(40),
                         16 + f % 3, kind, f % 5, 1);
    }
  }
  static void after() {
    hashes.push_back(combat::stateHash());
    peakBullets = std::max(peakBullets, combat::enemyBulletsInUse());
    peakEffects = std::max(peakEffects, combat::effectsInUse());
    peakItems = std::max(peakItems, combat::itemsInUse());
    if (hashes.size() >= kFrames) stage::stageState.stageExit = 1;
  }
};

std::vector<int> busyScript() {
  std::vector<int> s;
  auto hold = [&s](int frames, int bits) { s.insert(s.end(), static_cast<size_t>(frames), bits); };
  for (int lap = 0; lap < 6; ++lap) {
    hold(30, 0x10 | 0x02);
    hold(80, 0x10);         // charge: shells and blasts
    hold(20, 0x04 | 0x08);  // release: items home in
    hold(40, 0x40 | 0x04);
    hold(2, 0x20);          // bomb
    hold(30, 0x10 | 0x01);
  }
  return s;
}

class CombatReplayTest : public combattest::CombatTest {
protected:
  std::vector<uint64_t> run(bool playback) {
    Busy::hashes.clear();
    Busy::playback = playback;
    Busy::peakBullets = Busy::peakEffects = Busy::peakItems = 0;
    world.startStage(1, 4, 0, playback);  // easy: hits start emergency bombs
    core::runState.stageNumber = 1;
    core::runState.optionCount = 2;
    combat::placePlayerForStage(combattest::PlayerPool);
    stage::beforeWorldUpdate = Busy::before;
    stage::afterWorldUpdate = Busy::after;
    stage::runStage();
    stage::beforeWorldUpdate = nullptr;
    stage::afterWorldUpdate = nullptr;
    return Busy::hashes;
  }
};

TEST_F(CombatReplayTest, PlaybackOfABusyStageMatchesTheRecordingOnEveryFrame) {
  Busy::script = busyScript();
  const std::vector<uint64_t> recorded = run(false);
  ASSERT_EQ(recorded.size(), static_cast<size_t>(kFrames));
  // The stage really was busy.
  const int32_t* scores = core::stageScores[1];
  EXPECT_GT(scores[combat::kScoreShotIn], 0);
  EXPECT_GT(scores[combat::kScoreDestruction], 0);
  EXPECT_GT(scores[combat::kScoreGold], 0);
  EXPECT_GT(core::runState.bombsUsedStage, 0);
  EXPECT_GT(Busy::peakBullets, 150);
  EXPECT_GT(Busy::peakEffects, 200);
  EXPECT_GT(Busy::peakItems, 10);
  const int32_t recordedScore = core::runState.score;

  std::vector<uint8_t> inputs(combat::replayInput, combat::replayInput + combat::kReplayFrames);
  std::memset(combat::replayInput, 0, sizeof combat::replayInput);
  std::memcpy(combat::replayInput, inputs.data(), inputs.size());
  const std::vector<uint64_t> played = run(true);
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << 33 + i;
  EXPECT_EQ(core::runState.score, recordedScore);
}

}  // namespace
