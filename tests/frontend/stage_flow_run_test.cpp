// One run through the real screen loop on the generated game: the intro story,
// stage 1 cleared (the boss's clear is set from the test), the clear tally with
// its bonus, stage 2, a game over, a continue taken, a second game over, the
// continue given up, the results and the after-run steps.
//
// With VELMORA_FLOW_SHOTS set to a folder, the test also saves BMP pictures of
// two story pages, the clear tally, the continue screen and the results there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "combat/player.h"
#include "frontend/continue_screen.h"
#include "frontend/results_screen.h"
#include "frontend/stage_clear_screen.h"
#include "frontend/story_scene.h"
#include "platform/headless.h"
#include "stage/stage_fixture.h"
#include "support/media_fixtures.h"

namespace {

using namespace app;
using namespace core;

enum class Screen { None, Title, Story, Loading, Stage, Clear, Continue, Results, After };

struct Flow {
  Screen screen = Screen::None;
  int entered = 0;  // frames presented when the screen began
  std::vector<std::string> calls;
  int stageFrames = 0;
  int32_t scoreBeforeClear = 0, scoreAfterClear = 0, clearRowBonus = 0;
  std::vector<int32_t> creditsAtContinue;
  int continues = 0;
  bool replaySaveOffered = false;
  int32_t rankedScore = -1;
};
Flow flow;

void enter(Screen s, const char* name) {
  flow.screen = s;
  flow.entered = platform::headless::framesPresented();
  flow.calls.push_back(name);
}

void saveShot(const char* name) {
  const char* folder = std::getenv("VELMORA_FLOW_SHOTS");
  if (folder == nullptr) return;
  const std::vector<uint32_t>& frame = platform::headless::lastFrame();
  const std::vector<uint8_t> bmp = testsupport::makeBmp(
      platform::kScreenWidth, platform::kScreenHeight,
      [&frame](int x, int y) { return frame[static_cast<size_t>(y) * platform::kScreenWidth + x]; });
  std::ofstream(std::string(folder) + "/" + name + ".bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

// Input for the frame after `presented` frames, by the screen showing.
int padFor(int presented) {
  const int f = presented - flow.entered;  // frames of this screen shown so far
  switch (flow.screen) {
    case Screen::Title:
      return f == 2 ? 0x10 : 0;
    case Screen::Story:
      if (f == 8) saveShot("story_page_1");
      if (f == 18) saveShot("story_page_2");
      return f % 10 == 9 ? 0x10 : 0;  // one page every ten frames
    case Screen::Clear:
      if (f == 65) saveShot("stage_clear");
      return f == 70 ? 0x10 : 0;
    case Screen::Continue:
      if (f == 30 && flow.continues == 2) saveShot("continue");
      if (flow.continues == 1) return f == 40 ? 0x10 : 0;          // Yes
      return f == 40 ? platform::kPadDown : f == 45 ? 0x10 : 0;  // No
    case Screen::Results:
      if (f == 90) saveShot("results");
      return f == 100 ? 0x10 : 0;
    default:
      return 0;
  }
}

// Stage 1: the boss goes down after 120 frames. Stage 2: the last life is lost
// after 60 frames.
void afterStageFrame() {
  ++flow.stageFrames;
  if (runState.currentStageId == 1 && flow.stageFrames == 120) runState.bossState = kBossStateCleared;
  if (runState.currentStageId == 2 && flow.stageFrames == 60) {
    combat::PlayerPool.lives[combat::kShipSlot] = 1;
    combat::playerHit(combat::PlayerPool);
  }
}

class StageFlowRun : public ::testing::Test {
protected:
  StageFlowRun() : session(folder.path(), false) {}
  void SetUp() override {
    flow = Flow{};
    ASSERT_EQ(startUp(), 0);
    saveData.storyEnabled = 1;
    useGameScreens();
    // The menus have their own whole-run test: here the title starts a run on
    // normal with the first pilot and stage 1 at once.
    loopScreens.title = [] {
      enter(Screen::Title, "title");
      return 1;
    };
    loopScreens.difficultySelect = [] { return 1; };
    loopScreens.characterSelect = [] { return 0; };
    loopScreens.stageSelect = [] { return 1; };
    loopScreens.explanationPages = [] {};
    frontend::storyScene = [](int scene) {
      enter(Screen::Story, scene == 0 ? "intro" : "story");
      frontend::runStoryScene(scene);
    };
    loopScreens.setUpStage = [] {
      enter(Screen::Loading, "loading");
      stage::setUpStage();
    };
    loopScreens.runStage = [] {
      enter(Screen::Stage, runState.currentStageId == 1 ? "stage 1" : "stage 2");
      flow.stageFrames = 0;
      stage::runStage();
    };
    loopScreens.stageClear = [] {
      enter(Screen::Clear, "clear");
      flow.scoreBeforeClear = runState.score;
      frontend::stageClearScreen();
      flow.scoreAfterClear = runState.score;
      flow.clearRowBonus = runState.stageScores[1][5];
    };
    loopScreens.continueScreen = [] {
      ++flow.continues;
      flow.creditsAtContinue.push_back(runState.creditsLeft);
      enter(Screen::Continue, "continue");
      return frontend::runContinue();
    };
    loopScreens.results = [] {
      enter(Screen::Results, "results");
      frontend::resultsScreen();
      flow.screen = Screen::After;
    };
    loopScreens.offerRankingEntry = [](int32_t, int32_t score, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       int32_t) { flow.rankedScore = score; };
    loopScreens.replaySave = [] {
      flow.replaySaveOffered = true;
      return 0;
    };
    stage::afterWorldUpdate = afterStageFrame;
    platform::headless::setFrameHook([](int presented) { platform::headless::setPad(padFor(presented)); });
  }
  void TearDown() override {
    stage::afterWorldUpdate = nullptr;
    useGameScreens();
  }
  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session;
  stagetest::GeneratedGameSource source;
};

TEST_F(StageFlowRun, ClearNextStageGameOverContinueResults) {
  runScreenLoopOnce();

  const std::vector<std::string> expected = {
      "title", "intro",   "loading", "stage 1",  "clear",   "loading",
      "stage 2", "continue", "loading", "stage 2", "continue", "results"};
  EXPECT_EQ(flow.calls, expected);
  // Three lives, three bombs and no bomb used: 30000 + 15000 + 500000, raw.
  EXPECT_EQ(flow.scoreAfterClear - flow.scoreBeforeClear, 545000);
  EXPECT_EQ(flow.clearRowBonus, 545000);
  EXPECT_EQ(flow.creditsAtContinue, (std::vector<int32_t>{10, 9}));
  EXPECT_EQ(runState.continuesUsed, 1);
  EXPECT_EQ(runState.stageNumber, 2);
  EXPECT_EQ(frontend::resultStagesShown(), 2);
  EXPECT_EQ(flow.rankedScore, runState.score);
  EXPECT_FALSE(flow.replaySaveOffered) << "a run that used a continue is not offered for saving";
  EXPECT_EQ(core::runState.allClearFlag, 0);
  EXPECT_GT(runState.averageFps, 0);
}

}  // namespace
