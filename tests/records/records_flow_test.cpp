// A whole run through the real screen loop and the records screens: the run
// ends, its name is entered, the ranking holds and shows it, it is saved as a
// replay, and the replay loaded from the replay screen plays back frame by
// frame the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "combat/state_hash.h"
#include "core/run_state.h"
#include "frontend/story_scene.h"
#include "records/best_replay.h"
#include "records/player_name.h"
#include "records/ranking_file.h"
#include "records/ranking_offer.h"
#include "records/ranking_screens.h"
#include "records/records_fixture.h"
#include "records/replay_menus.h"
#include "records/replay_slots.h"
#include "stage/world_hash.h"

namespace {

using recordstest::Hold;

constexpr int kDown = 0x01, kLeft = 0x02, kRight = 0x04, kUp = 0x08, kShot = 0x10, kBomb = 0x20;
constexpr int kStageFrames = 600;

// Which screen is running, so the frame hook knows whose input to give.
enum class Phase { Other, Stage, Menu };
Phase phase = Phase::Other;
std::vector<int> menuScript;
int menuStart = 0;
std::vector<uint64_t> hashes;

// Runs a screen with `script` as its input from its first frame.
template <class Screen>
auto withInput(std::vector<int> script, Screen screen) {
  menuScript = std::move(script);
  menuStart = platform::headless::framesPresented();
  phase = Phase::Menu;
  platform::headless::setPad(0);
  auto result = screen();
  phase = Phase::Other;
  return result;
}

// The ship sweeps the field with shot held, 90 frames a move.
void stageInput() {
  static constexpr int kMoves[] = {kLeft, kRight, kLeft, kRight, kUp, kLeft, kRight, kDown};
  const int move = kMoves[(core::frameCounter / 90) % 8];
  platform::headless::setPad(core::runState.replayPlayback ? 0 : kShot | move);
}

void afterStageFrame() {
  hashes.push_back(stage::stateHash());
  // Cut the stage short: the loop takes it as a lost last life.
  if (hashes.size() >= kStageFrames) world::stageRecord.state.stageExit = 1;
}

std::vector<int> nameCommands(std::initializer_list<int> commands) {
  std::vector<int> script(29, 0);
  for (int bits : commands) script.insert(script.end(), 10, bits);
  return script;
}

const std::vector<int> kFirstSlot = recordstest::padScript({{0, 1}, {kDown, 1}, {0, 1}, {kShot, 1}});

class RecordsFlowTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::headless::setFrameHook([](int frame) {
      if (phase == Phase::Menu) {
        const size_t i = static_cast<size_t>(frame - menuStart);
        platform::headless::setPad(i < menuScript.size() ? menuScript[i] : 0);
      } else if (phase == Phase::Other) {
        platform::headless::setPad(0);
      }
    });
    stage::beforeWorldUpdate = stageInput;
    stage::afterWorldUpdate = afterStageFrame;
    ASSERT_EQ(app::startUp(), 0);
    installScreens();
  }
  void TearDown() override {
    app::useGameScreens();
    stage::beforeWorldUpdate = nullptr;
    stage::afterWorldUpdate = nullptr;
    platform::headless::setFrameHook(nullptr);
    phase = Phase::Other;
  }

  // The front end's screens answer at once; the stage, the ranking and the
  // replay save are the game's own.
  static void installScreens() {
    app::useGameScreens();
    app::loopScreens.title = [] { return 1; };
    app::loopScreens.difficultySelect = [] { return 1; };
    app::loopScreens.characterSelect = [] { return 2; };
    app::loopScreens.stageSelect = [] { return 1; };
    app::loopScreens.explanationPages = [] {};
    frontend::storyScene = [](int) {};
    app::loopScreens.continueScreen = [] { return 2; };
    app::loopScreens.results = [] { core::runState.averageFps = 59; };
    app::loopScreens.runStage = [] {
      phase = Phase::Stage;
      stage::runStage();
      phase = Phase::Other;
    };
    app::loopScreens.offerRankingEntry = [](int32_t table, int32_t score, int32_t character, int32_t fps,
                                             int32_t bombs, int32_t deaths, int32_t bonus, int32_t crabs) {
      withInput(nameCommands({kBomb, kBomb, kUp, kShot, kDown, kShot}), [&] {
        records::offerRankingEntry(table, score, character, fps, bombs, deaths, bonus, crabs);
        return 0;
      });
    };
    app::loopScreens.replaySave = [] { return withInput(kFirstSlot, records::runReplaySave); };
  }

  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session{folder.path(), false};
  stagetest::GeneratedGameSource pictures;
};

TEST_F(RecordsFlowTest, ARunIsRankedSavedAndPlayedBackFromTheReplayScreen) {
  // The slot files exist before the run, as after any earlier visit.
  records::ReplaySlotInfo slots[records::kReplaySlots];
  records::scanReplaySlots(slots);

  hashes.clear();
  app::runScreenLoopOnce();
  const std::vector<uint64_t> recorded = hashes;
  const int32_t score = core::runState.score;
  ASSERT_EQ(recorded.size(), static_cast<size_t>(kStageFrames));
  EXPECT_GT(score, 0);

  // The ranking file: 258000 bytes of records and the integrity digits.
  const std::vector<uint8_t> file = folder.read(records::kRankingPath);
  ASSERT_GT(file.size(), 258000u);
  EXPECT_EQ(std::string(file.begin() + 258000, file.end()),
            std::to_string(records::rankingIntegrity(records::rankingStore)));
  auto stored = std::make_unique<records::RankingStore>();
  ASSERT_TRUE(records::decodeRanking(file, *stored));
  const records::RankingEntry first = records::rankingEntry(*stored, 1, 0);
  EXPECT_STREQ(first.name, "NanaM");
  EXPECT_EQ(first.score, score);
  EXPECT_EQ(first.character, 2);
  EXPECT_EQ(first.fps, 60);
  EXPECT_STREQ(first.date, "2026/01/01");
  const std::vector<uint8_t> name = folder.read(records::kPlayerNamePath);
  EXPECT_EQ(std::string(name.begin(), name.end()), "NanaM");
  // The first place kept its replay, the very file the save screen wrote.
  EXPECT_EQ(folder.read(records::bestReplayPath(1)), folder.read(records::replaySlotPath(1)));

  // The viewer shows the entry on its first row and nothing on the second.
  std::vector<uint32_t> shown;
  withInput(recordstest::padScript({{0, 2}, {kBomb, 1}}), [&] {
    platform::headless::setFrameHook([&shown](int) {
      if (shown.empty()) shown = platform::headless::lastFrame();
      platform::headless::setPad(platform::headless::framesPresented() - menuStart > 3 ? kBomb : 0);
    });
    records::runRankingViewer(records::rankingStore, 1, 0);
    return 0;
  });
  auto inkIn = [&shown](int y) {
    int ink = 0;
    for (int x = 60; x < 156; ++x) {
      for (int dy = 0; dy < 16; ++dy) ink += shown[static_cast<size_t>((y + dy) * 640 + x)] == 0xFFFFFF;
    }
    return ink;
  };
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(inkIn(64), 0);
  EXPECT_EQ(inkIn(80), 0);

  // Played back from the replay screen: the same frames and score.
  SetUp();
  app::loopScreens.title = [] { return withInput(kFirstSlot, records::runReplayLoad); };
  hashes.clear();
  app::runScreenLoopOnce();
  EXPECT_EQ(core::runState.score, score);
  ASSERT_EQ(hashes.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(hashes[i], recorded[i]) << "frame " << i;
}

}  // namespace
