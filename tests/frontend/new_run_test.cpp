// A new run chosen through the real menus: title, difficulty, character,
// stage select and the explanation pages, into the real stage set-up.
#include <gtest/gtest.h>

#include <deque>

#include "app/main_loop.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "frontend/frontend_fixture.h"
#include "frontend/story_scene.h"

namespace {

using namespace fronttest;

struct Started {
  int stageId = -1, difficulty = -1, character = -1, stageNumber = -1, continuesUsed = -1;
};
Started started;

// Stands in for the stage's frame loop: notes the run, then leaves as the
// Space abandon does, so no after-run screen follows.
void noteStage() {
  started = {core::runState.currentStageId, core::runState.difficulty, core::runState.character,
             core::runState.stageNumber, core::runState.continuesUsed};
  core::runState.replayPlayback = 1;
}

struct RunCase {
  const char* name;
  std::deque<int> presses;  // one a frame, each after a released frame
  Started want;
};

TEST(NewRun, FromTheTitleIntoTheStage) {
  // clang-format off
  const RunCase cases[] = {
    // Start; normal; PELLAND; stage 1; two explanation pages.
    {"normal, PELLAND, stage 1", {kShot, kShot, kShot, kShot, kShot, kShot},                           {1, 1, 0, 1, 0}},
    // Start; hard; SOLET; stage 2 (no explanation pages on hard).
    {"hard, SOLET, stage 2",     {kShot, kDown, kShot, kRight, kRight, kRight, kShot, kDown, kShot},   {2, 2, 3, 2, 1}},
  };
  // clang-format on
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    core::buildTrigTables();
    core::copyStageSequence();
    core::runState.fieldWidth = 400;
    core::saveData.stageSelectEnabled = 1;
    core::saveData.unlockFlags[core::kUnlockBrix] = 1;
    core::saveData.unlockFlags[core::kUnlockSolet] = 1;
    app::useGameScreens();
    app::loopScreens.runStage = noteStage;
    frontend::storyScene = [](int) {};  // the intro has its own tests
    started = {};
    std::deque<int> presses = c.presses;
    bool released = true;
    int menuFrames = 0;
    platform::headless::setPad(0);
    platform::headless::setFrameHook([&](int) {
      int pad = 0;
      if (released && !presses.empty()) {
        pad = presses.front();
        presses.pop_front();
      }
      released = pad == 0;
      platform::headless::setPad(pad);
      if (!presses.empty()) ++menuFrames;
    });
    app::runScreenLoopOnce();
    app::useGameScreens();
    EXPECT_TRUE(presses.empty());
    EXPECT_LT(menuFrames, 40);  // no screen waited for its time-out
    EXPECT_EQ(started.stageId, c.want.stageId);
    EXPECT_EQ(started.difficulty, c.want.difficulty);
    EXPECT_EQ(started.character, c.want.character);
    EXPECT_EQ(started.stageNumber, c.want.stageNumber);
    EXPECT_EQ(started.continuesUsed, c.want.continuesUsed);
  }
}

}  // namespace
