// Replays: a run recorded from scripted input, written to replay-file bytes,
// read back and played gives the same state hash on every frame. One harness,
// a table of scenarios: a busy combat stage, the driver's pauses and
// fast-forward, a playback under the other effects setting, and a whole run
// through the screen loop, saved by the replay-save menu and played from its
// slot under the other effects setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/main_loop.h"
#include "combat/enemy_bullets.h"
#include "combat/scoring.h"
#include "combat/state_hash.h"
#include "enemy/enemy_pool.h"
#include "frontend/story_scene.h"
#include "records/replay_file.h"
#include "records/replay_menus.h"
#include "records/replay_slots.h"
#include "stage/stage_fixture.h"
#include "stage/world_hash.h"

namespace {

constexpr int32_t px(int32_t pixels) { return pixels * 1024; }
constexpr int kFirstFrame = 33;

std::vector<int> laps(int count, std::initializer_list<std::pair<int, int>> lap) {
  std::vector<int> s;
  for (int i = 0; i < count; ++i) {
    for (const auto& [frames, bits] : lap) s.insert(s.end(), static_cast<size_t>(frames), bits);
  }
  return s;
}

// Volleys, charged shots and their blasts, bombs, items homing in.
std::vector<int> combatScript() {
  return laps(4, {{30, 0x10 | 0x02}, {80, 0x10}, {20, 0x04 | 0x08}, {40, 0x40 | 0x04}, {2, 0x20}, {30, 0x10 | 0x01}});
}
// Sweeps, diagonals, both fire buttons, a held charge, a bomb and a pause.
std::vector<int> driverScript() {
  return laps(2, {{40, 0x02 | 0x10}, {25, 0x08 | 0x04}, {70, 0x10}, {30, 0x40}, {3, 0x20}, {2, 0x100}, {60, 0x06}});
}

// The stress a busy stage adds on its own: targets that only stand and take
// hits (kills with drops and cancels), and emitter bullets of every kind.
void addStress(int f) {
  using enemy::TekiPool;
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
    const int32_t x = px(-120 + (f * 37) % 240);
    const auto& ship = combat::PlayerPool;
    combat::fireBullet(core::aimAt(ship.x[0], ship.y[0], x, px(40)), x, px(40), 16 + f % 3, kinds[(f / 12) % 15],
                       f % 5, 1);
  }
}

struct Scenario {
  const char* name;
  int stageId;  // 0: a whole run through the screen loop
  int character, difficulty, options;
  int frames;
  std::vector<int> script;
  bool stress;
  int recordEffects, playbackEffects;
  bool normalSpeed;  // also play back at normal speed (every playback runs fast-forwarded)
};

struct Played {
  std::vector<uint64_t> hashes;
  int32_t score = 0;
  int presented = 0;
  int peakBullets = 0;
};

// What the world hooks (plain function pointers) work on.
struct Hooks {
  static inline const Scenario* scenario = nullptr;
  static inline bool playback = false;
  static inline Played* run = nullptr;

  static void before() {
    const int f = core::frameCounter - kFirstFrame;
    const std::vector<int>& script = scenario->script;
    platform::headless::setPad(playback || f >= static_cast<int>(script.size()) ? 0 : script[static_cast<size_t>(f)]);
    if (scenario->stress) addStress(f);
  }
  static void after() {
    run->hashes.push_back(stage::stateHash());
    run->peakBullets = std::max(run->peakBullets, combat::enemyBulletsInUse());
    if (static_cast<int>(run->hashes.size()) >= scenario->frames) {
      world::stageRecord.state.stageExit = 1;
      core::runState.runOver = 1;
    }
  }
};

class ReplayTest : public ::testing::Test {
protected:
  void TearDown() override {
    app::useGameScreens();
    platform::headless::setFrameHook(nullptr);
    platform::headless::setKey(platform::kKeyQ, false);
  }

  Played record(const Scenario& sc) {
    core::saveData.effectsEnabled = sc.recordEffects;
    Played run = play(sc, false, false);
    if (sc.stageId != 0) {
      records::ReplayRecord r;
      records::clearReplay(r);
      r.character = sc.character;
      r.difficultyCode = sc.difficulty;
      r.reservedA = records::effectsField(core::saveData.effectsEnabled);
      std::memcpy(r.inputs, combat::replayInput, sizeof r.inputs);
      fileBytes = records::encodeReplay(r);
    }
    std::memset(combat::replayInput, 0, sizeof combat::replayInput);
    return run;
  }

  // Plays the recorded file back as the title does: read, then startPlayback.
  Played playBack(const Scenario& sc, bool fast) {
    core::saveData.effectsEnabled = sc.playbackEffects;
    Played run = play(sc, true, fast);
    records::finishPlayback();
    EXPECT_EQ(core::saveData.effectsEnabled, sc.playbackEffects) << "the player's own setting comes back";
    return run;
  }

  Played play(const Scenario& sc, bool playback, bool fast) {
    Played run;
    Hooks::scenario = &sc;
    Hooks::playback = playback;
    Hooks::run = &run;
    stage::beforeWorldUpdate = Hooks::before;
    stage::afterWorldUpdate = Hooks::after;
    platform::headless::setKey(platform::kKeyQ, fast);
    platform::headless::setFrameHook([&run, playback](int) {
      ++run.presented;
      // Unpause a held pause after a while, as a player would.
      if (!playback) {
        const int pad = platform::padState() & ~platform::kPadButton5;
        platform::headless::setPad(core::runState.paused && run.presented % 40 == 0 ? platform::kPadButton5 : pad);
      }
    });
    if (sc.stageId == 0) {
      wholeRun(sc, playback);
    } else {
      if (playback) startFromFile();
      world.startStage(sc.stageId, sc.character, sc.difficulty > 2 ? 1 : sc.difficulty, playback);
      core::runState.stageNumber = 1;
      core::runState.optionCount = sc.options;
      combat::placePlayerForStage(combat::PlayerPool);
      stage::runStage();
    }
    platform::headless::setFrameHook(nullptr);
    stage::beforeWorldUpdate = nullptr;
    stage::afterWorldUpdate = nullptr;
    run.score = core::runState.score;
    return run;
  }

  void startFromFile() {
    static records::ReplayRecord r;
    ASSERT_EQ(records::decodeReplay(fileBytes, r), records::ReplayRead::Ok);
    records::startPlayback(r);
  }

  // The real screen loop with the screens around the stages answered; the
  // replay leaves through the save menu's slot and comes back through the title.
  void wholeRun(const Scenario& sc, bool playback) {
    static const Scenario* active;
    static ReplayTest* self;
    active = &sc;
    self = this;
    core::saveData.storyEnabled = 0;
    app::loopScreens.title = playback ? +[] {
      self->startFromFile();
      return 2;
    } : +[] { return 1; };
    app::loopScreens.difficultySelect = [] { return active->difficulty; };
    app::loopScreens.characterSelect = [] { return active->character; };
    app::loopScreens.stageSelect = [] { return 1; };
    app::loopScreens.explanationPages = [] {};
    frontend::storyScene = [](int) {};
    app::loopScreens.setUpStage = stage::prepareStage;
    app::loopScreens.stageClear = [] {};
    app::loopScreens.continueScreen = [] { return 2; };
    app::loopScreens.results = [] {};
    app::loopScreens.offerRankingEntry = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {};
    app::loopScreens.sortRankingTable = [](int32_t) {};
    app::loopScreens.saveRanking = [] {};
    // The game's own save menu: slot 1 chosen, then the slot's file is what
    // the title plays.
    app::loopScreens.replaySave = [] {
      records::ReplaySlotInfo slots[records::kReplaySlots];
      records::scanReplaySlots(slots);  // creates the missing slots, with their messages, before the menu
      platform::headless::setFrameHook([n = 0](int) mutable {
        ++n;
        platform::headless::setPad(n >= 10 && n < 13 ? platform::kPadDown
                                   : n >= 20 && n < 23 ? platform::kPadButton1
                                                       : 0);
      });
      const int result = records::runReplaySave();
      platform::headless::setFrameHook(nullptr);
      EXPECT_TRUE(platform::readFile(records::replaySlotPath(1).c_str(), self->fileBytes));
      return result;
    };
    app::runScreenLoopOnce();
  }

  stagetest::StageWorld world;
  std::vector<uint8_t> fileBytes;
};

void expectSameFrames(const Played& played, const Played& recorded, const char* what) {
  ASSERT_EQ(played.hashes.size(), recorded.hashes.size()) << what;
  for (size_t i = 0; i < recorded.hashes.size(); ++i) {
    ASSERT_EQ(played.hashes[i], recorded.hashes[i]) << what << ", frame " << kFirstFrame + i;
  }
  EXPECT_EQ(played.score, recorded.score) << what;
}

TEST_F(ReplayTest, PlaybackMatchesTheRecordingOnEveryFrame) {
  const Scenario scenarios[] = {
      // Easy: hits start emergency bombs.
      {"busy combat stage", 1, 4, 0, 2, 600, combatScript(), true, 1, 1, false},
      {"pauses, at normal speed and fast-forwarded", 2, 0, 1, 3, 460, driverScript(), false, 1, 1, true},
      {"recorded with effects, played without", 1, 1, 2, 1, 300, combatScript(), true, 1, 0, false},
      {"recorded without effects, played with", 1, 1, 2, 1, 300, combatScript(), true, 0, 1, false},
      {"whole run saved from the menu, played without effects", 0, 2, 1, 0, 300, combatScript(), true, 1, 0, false},
  };
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    const Played recorded = record(sc);
    ASSERT_EQ(recorded.hashes.size(), static_cast<size_t>(sc.frames));
    ASSERT_FALSE(fileBytes.empty());
    if (sc.normalSpeed) expectSameFrames(playBack(sc, false), recorded, "playback");
    const Played fast = playBack(sc, true);
    expectSameFrames(fast, recorded, "fast-forward playback");
    EXPECT_LT(fast.presented, sc.frames / 8);
    if (sc.stress) {
      EXPECT_GT(recorded.peakBullets, 100) << "the stage really was busy";
      EXPECT_GT(core::runState.stageScores[1][combat::kScoreDestruction], 0);
    }
  }
}

// The effects setting matters: played back under the other setting without
// the recorded one, the run drifts. (So the scenarios above have teeth.)
TEST_F(ReplayTest, AReplayWithoutItsEffectsValueDriftsUnderTheOtherSetting) {
  const Scenario sc{"old file", 1, 1, 2, 1, 300, combatScript(), true, 1, 0, false};
  const Played recorded = record(sc);
  records::ReplayRecord r;
  ASSERT_EQ(records::decodeReplay(fileBytes, r), records::ReplayRead::Ok);
  EXPECT_EQ(r.reservedA, 2);
  r.reservedA = 0;  // as written before the value was kept
  fileBytes = records::encodeReplay(r);
  EXPECT_NE(playBack(sc, true).hashes, recorded.hashes);
}

TEST_F(ReplayTest, ADifferentInputChangesTheHashFromItsFrameOn) {
  Scenario sc{"input change", 2, 0, 1, 3, 120, driverScript(), false, 1, 1, false};
  const Played a = record(sc);
  sc.script[100] ^= 0x04;
  const Played b = record(sc);
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(a.hashes[i], b.hashes[i]) << i;
  EXPECT_NE(a.hashes[100], b.hashes[100]);
}

}  // namespace
