// The stage frame driver: pause key timing, screenshots, play time, the
// abandon and stop keys, the scroll rules and the screen shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "stage/stage_fixture.h"

namespace {


struct StopStage {};

class StageDriverTest : public ::testing::Test {
protected:
  void SetUp() override { world.startStage(1); }

  // Runs the stage loop for `frames` presented frames, calling `perFrame`
  // after each with its number (1 for the first).
  void runFrames(int frames, const std::function<void(int)>& perFrame = nullptr) {
    // The platform counts frames since its start; count this run's own.
    const int first = platform::headless::framesPresented();
    platform::headless::setFrameHook([&](int presented) {
      const int frame = presented - first;
      if (perFrame) perFrame(frame);
      if (frame >= frames) throw StopStage{};
    });
    try {
      stage::runStage();
    } catch (const StopStage&) {
    }
    platform::headless::setFrameHook(nullptr);
  }

  int screenshotFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(world.folder().host("save"))) {
      if (e.path().extension() == ".bmp") ++n;
    }
    return n;
  }

  stagetest::StageWorld world;
};

TEST_F(StageDriverTest, HeldReturnTogglesThePauseOnceEveryThirtyFrames) {
  platform::headless::setKey(platform::kKeyReturn, true);
  std::vector<int> toggles;
  int last = 0;
  runFrames(100, [&](int frame) {
    if (world::stageRecord.state.pauseToggle != last) toggles.push_back(frame);
    last = world::stageRecord.state.pauseToggle;
  });
  // The press is read after each frame is shown; it shows from the next one.
  EXPECT_EQ(toggles, (std::vector<int>{2, 32, 62, 92}));
}

TEST_F(StageDriverTest, ThePlayersPauseHoldsTheWorldButNotThePlayTime) {
  core::saveData.playFrames = 0;
  const int32_t before = core::frameCounter;
  platform::headless::setPad(platform::kPadButton5);  // pause (key 4)
  runFrames(20, [](int frame) {
    if (frame == 1) platform::headless::setPad(0);
  });
  EXPECT_EQ(core::runState.paused, 1);
  EXPECT_EQ(core::frameCounter, before + 1);  // only the first frame updated
  EXPECT_EQ(core::saveData.playFrames, 20);
}

TEST_F(StageDriverTest, DuringPlaybackThePauseShowsButTheWorldKeepsMoving) {
  world.startStage(1, 0, 1, /*playback=*/true);
  const int32_t before = core::frameCounter;
  platform::headless::setKey(platform::kKeyReturn, true);
  runFrames(10);
  EXPECT_EQ(world::stageRecord.state.pauseToggle, 1);
  EXPECT_EQ(core::frameCounter, before + 10);
}

TEST_F(StageDriverTest, PlayTimeRollsOverIntoHoursAndStopsDuringPlayback) {
  core::saveData.playFrames = 215999;
  core::saveData.playHours = 4;
  runFrames(1);
  EXPECT_EQ(core::saveData.playHours, 5);
  EXPECT_EQ(core::saveData.playFrames, 0);

  world.startStage(1, 0, 1, /*playback=*/true);
  runFrames(3);
  EXPECT_EQ(core::saveData.playFrames, 0);
}

TEST_F(StageDriverTest, HoldingTheScreenshotButtonSavesOneFile) {
  core::saveData.screenshotMode = 2;
  platform::headless::setPad(platform::kPadButton6);  // screenshot (key 5)
  runFrames(5);
  ASSERT_EQ(screenshotFiles(), 1);
  for (const auto& e : std::filesystem::directory_iterator(world.folder().host("save"))) {
    if (e.path().extension() != ".bmp") continue;
    int w = 0, h = 0;
    const platform::GraphHandle shot = platform::loadGraph(("save\\" + e.path().filename().string()).c_str());
    platform::graphSize(shot, &w, &h);
    EXPECT_EQ(w, 400);  // mode 2: the play field only
    EXPECT_EQ(h, 480);
  }
}

TEST_F(StageDriverTest, TwoScreenshotsInOneSecondShareOneFile) {
  core::saveData.screenshotMode = 1;
  auto pressTwice = [this] {
    runFrames(4, [](int frame) { platform::headless::setPad(frame % 2 == 1 ? platform::kPadButton6 : 0); });
  };
  // The file name has one-second resolution; retry when a second boundary
  // falls between the two presses.
  bool sameSecond = false;
  for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt) {
    std::filesystem::remove_all(world.folder().host("save"));
    std::filesystem::create_directories(world.folder().host("save"));
    const platform::DateTime start = platform::localDateTime();
    pressTwice();
    const platform::DateTime end = platform::localDateTime();
    sameSecond = start.second == end.second && start.minute == end.minute;
  }
  ASSERT_TRUE(sameSecond);
  EXPECT_EQ(screenshotFiles(), 1);
  // A second later the next press makes a second file.
  platform::headless::advanceClock(1000);
  pressTwice();
  EXPECT_EQ(screenshotFiles(), 2);
}

TEST_F(StageDriverTest, SpaceAbandonsTheRun) {
  platform::headless::setKey(platform::kKeySpace, true);
  stage::runStage();
  EXPECT_EQ(world::stageRecord.state.stageExit, 1);
  EXPECT_EQ(core::runState.runOver, 1);
  EXPECT_EQ(core::runState.replayPlayback, 1);
  EXPECT_EQ(core::runState.continuesUsed, 1);
}

TEST_F(StageDriverTest, ADirectionOrTheFirstButtonStopsPlayback) {
  for (int bits : {platform::kPadLeft, platform::kPadButton1}) {
    world.startStage(1, 0, 1, /*playback=*/true);
    platform::headless::setPad(bits);
    stage::runStage();
    EXPECT_EQ(world::stageRecord.state.stageExit, 1);
    EXPECT_EQ(core::runState.runOver, 1);
  }
}

TEST_F(StageDriverTest, FastForwardDrawsEverySixteenthFrameInPlayback) {
  world.startStage(1, 0, 1, /*playback=*/true);
  platform::headless::setKey(platform::kKeyQ, true);
  const int32_t before = core::frameCounter;
  runFrames(4);
  EXPECT_EQ(core::frameCounter - before, 1 + 3 * 16);
}

TEST_F(StageDriverTest, StageTwoRocksItsMapDuringTheBossFight) {
  world.startStage(2);
  for (int i = 0; i < 3; ++i) {
    world::stageRecord.scrollLayers.y[i] = -30 * 64 * 1024;
    world::stageRecord.scrollLayers.vy[i] = 384;
  }
  core::runState.bossState = 2;
  stage::stageTick();
  EXPECT_EQ(world::stageRecord.scrollLayers.phase[0], 3);
  EXPECT_EQ(world::stageRecord.scrollLayers.targetSpeed[0], -384);
  int lowest = 0, highest = -1000, forwardTurns = 0, backwardTurns = 0;
  int phase = 3;
  for (int frame = 0; frame < 30000; ++frame) {
    stage::stageTick();
    const int rows = world::stageRecord.scrollLayers.y[1] / 64 / 1024;
    lowest = std::min(lowest, rows);
    highest = std::max(highest, rows);
    if (world::stageRecord.scrollLayers.phase[1] != phase) {
      (world::stageRecord.scrollLayers.phase[1] == 2 ? forwardTurns : backwardTurns) += 1;
      phase = world::stageRecord.scrollLayers.phase[1];
    }
  }
  EXPECT_GE(forwardTurns, 3);
  EXPECT_GE(backwardTurns, 3);
  // Between about 20 and 40 rows above the top, overshooting while vy turns.
  EXPECT_LT(lowest, -40);
  EXPECT_GT(lowest, -50);
  EXPECT_GT(highest, -20);
  EXPECT_LT(highest, -10);
}

TEST_F(StageDriverTest, ScrollLayerRulesPerStage) {
  // Stages 1, 2 and the extra stage repeat the bottom 56 rows of layer 0.
  world.startStage(1);
  world::stageRecord.scrollLayers.y[0] = 100;
  world::stageRecord.scrollLayers.vy[0] = 0;
  stage::stageTick();
  EXPECT_EQ(world::stageRecord.scrollLayers.y[0], 100 - 3670016 + 16);
  // Stage 3 stops layer 0 from 32 rows above the top and layer 1 at the top.
  world.startStage(3);
  world::stageRecord.scrollLayers.y[0] = -2097152 + 1;
  world::stageRecord.scrollLayers.y[1] = 1;
  stage::stageTick();
  EXPECT_EQ(world::stageRecord.scrollLayers.baseSpeed[0], 0);
  EXPECT_EQ(world::stageRecord.scrollLayers.baseSpeed[1], 0);
  EXPECT_EQ(world::stageRecord.scrollLayers.baseSpeed[2], 384);
  // The boss stops the scroll; speeds change by 16 a frame.
  world.startStage(4);
  stage::stageTick();
  EXPECT_EQ(world::stageRecord.scrollLayers.vy[0], 16);
  core::runState.bossState = 1;
  stage::stageTick();
  EXPECT_EQ(world::stageRecord.scrollLayers.targetSpeed[0], 0);
  EXPECT_EQ(world::stageRecord.scrollLayers.vy[0], 0);
  // Past 10 rows below the top a layer jumps back by 74 rows.
  world::stageRecord.scrollLayers.y[2] = 655360;
  world::stageRecord.scrollLayers.vy[2] = 512;
  world::stageRecord.scrollLayers.targetSpeed[2] = 512;
  stage::stageTick();
  EXPECT_EQ(world::stageRecord.scrollLayers.y[2], 655360 + 496 - 4849664);
}

TEST_F(StageDriverTest, ShakeSwingsInsideItsShrinkingCircleAndEndsAtRest) {
  world::stageRecord.state.shakeTimer = 60;
  world::stageRecord.state.shakeX = 1536;
  int reversals = 0;
  int lastVX = world::stageRecord.state.shakeVX;
  for (int frame = 0; frame < 60; ++frame) {
    stage::stageTick();
    if (world::stageRecord.state.shakeTimer > 0) {
      const int radius = world::stageRecord.state.shakeTimer / 16 + 1;
      // One frame may carry it past the edge before the velocity turns.
      EXPECT_LE(std::abs(world::stageRecord.state.shakeX / 1024), radius + 2);
    }
    if ((lastVX > 0) != (world::stageRecord.state.shakeVX > 0)) ++reversals;
    lastVX = world::stageRecord.state.shakeVX;
  }
  EXPECT_GT(reversals, 2);
  EXPECT_EQ(world::stageRecord.state.shakeTimer, 0);
  EXPECT_EQ(world::stageRecord.state.shakeX, 0);
  EXPECT_EQ(world::stageRecord.state.shakeY, 0);
}

TEST_F(StageDriverTest, TheSetUpSeedsTheRandomGeneratorAndResetsTheStage) {
  core::gameRandom();
  world::stageRecord.state.shakeTimer = 9;
  core::runState.grazeGauge = 100;
  world.startStage(5);
  EXPECT_EQ(core::gameRandom(), 41);
  EXPECT_EQ(world::stageRecord.state.shakeTimer, 0);
  EXPECT_EQ(core::runState.grazeGauge, 0);
  EXPECT_EQ(world::stageRecord.values.spawnLayer, 1);
  EXPECT_EQ(world::stageRecord.scrollLayers.y[0], -3670016);
  EXPECT_EQ(world::stageRecord.scrollLayers.baseSpeed[0], 512);
  world.startStage(6);
  EXPECT_EQ(world::stageRecord.values.spawnLayer, 0);
  EXPECT_EQ(world::stageRecord.scrollLayers.baseSpeed[2], 1600);
}

}  // namespace
