// The screens that close a stage or a run: the clear bonus, the tally's
// time-out and closing, the route after a clear (all-clear, score attack),
// the stage-clear picture and mid-game story conditions, and the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "combat/player_pool.h"
#include "combat/run_attempt.h"
#include "combat/scoring.h"
#include "frontend/flow_fixture.h"
#include "frontend/results_screen.h"
#include "frontend/stage_clear_screen.h"
#include "frontend/story_scene.h"
#include "world/stage_state.h"

namespace {

using namespace combat;
using namespace frontend;
using flowtest::kShot;

// Every test, and every case loop through SetUp(), starts at stage 1 of a fresh run with character
// 0, a difficulty multiplier of 15 and a character multiplier of 1, with no all-clear and no stage
// exit set.
class StageClear : public ::testing::Test {
protected:
  void SetUp() override {
    core::resetForRun();
    combat::applyCharacter(0);
    combat::resetForAttempt();
    core::runState.stageNumber = 1;
    core::runState.currentStageId = 1;
    core::runState.difficultyMult = 15;  // hard
    core::runState.characterMult = 1;
    // storyScenes is static so that this capture-free lambda can record each scene number the
    // clear screen asks for.
    frontend::storyScene = [](int scene) { storyScenes.push_back(scene); };
    storyScenes.clear();
    core::runState.allClearFlag = 0;
    world::stageRecord.state.stageExit = 0;
  }
  // Runs the clear screen; returns the frames it showed.
  int clear(std::function<int(int)> pad = [](int) { return 0; }) {
    flow.drive(std::move(pad));
    // framesPresented() counts across the whole session, so the clear screen's frames are the
    // difference taken around the call.
    const int before = platform::headless::framesPresented();
    stageClearScreen();
    return platform::headless::framesPresented() - before;
  }
  flowtest::FlowSession flow;
  static inline std::vector<int> storyScenes;
};

// The cases give 10000 per life and 5000 per bomb, with the 500000 no-bomb part paid only when no
// bomb was used. The total is compared against the sum taken in 64 bits and capped at INT32_MAX.
TEST_F(StageClear, BonusIsRawPointsAndTheNoBombPartIsExact) {
  struct Case {
    int32_t lives, bombs, bombsUsed;
    ClearBonus expected;
  } cases[] = {
      {3, 2, 0, {30000, 10000, 500000}},
      {1, 0, 1, {10000, 0, 0}},
      {0, 5, 7, {0, 25000, 0}},
      // The lives key of debug mode: parts past the 32-bit range stop at its top.
      {300000, 500000, 0, {INT32_MAX, INT32_MAX, 500000}},
  };
  for (const Case& c : cases) {
    const ClearBonus b = clearBonusFor(c.lives, c.bombs, c.bombsUsed);
    EXPECT_EQ(b.lives, c.expected.lives);
    EXPECT_EQ(b.bombs, c.expected.bombs);
    EXPECT_EQ(b.noBomb, c.expected.noBomb);
    const int64_t sum = int64_t{c.expected.lives} + c.expected.bombs + c.expected.noBomb;
    EXPECT_EQ(b.total(), std::min<int64_t>(sum, INT32_MAX));
  }
  // On hard with a multiplier of 1 a multiplied gain would differ.
  core::runState.score = 1000;
  core::runState.stageNumber = 3;
  payClearBonus(clearBonusFor(3, 2, 0));
  // 30000 + 10000 + 500000 = 540000 is added unmultiplied despite the multiplier of 15, and it is
  // also recorded in stage 3's clear-bonus row.
  EXPECT_EQ(core::runState.score, 1000 + 540000);
  EXPECT_EQ(core::runState.stageScores[3][kScoreClearBonus], 540000);
  const core::RunState& r = core::runState;
  // scoreLog is a ring of 32 entries; (index + 31) % 32 is the slot just before the write index,
  // which holds the most recent entry.
  EXPECT_EQ(r.scoreLog[(r.scoreLogIndex + 31) % 32], 500000) << "the no-bomb part is added last, whole";
}

TEST_F(StageClear, EachBonusPartGivesAtMostOneExtraLife) {
  // With a step of 1000, the three parts (30000, 15000 and 500000) would each cross it many times,
  // yet each gives one life: 3 becomes 6.
  core::runState.extendStep = 1000;  // every part alone would pass it many times
  payClearBonus(clearBonusFor(3, 3, 0));
  EXPECT_EQ(PlayerPool.lives[kShipSlot], 6);

  PlayerPool.lives[kShipSlot] = 3;
  core::runState.extendStep = 1000000;
  // 990000 + 530000 = 1520000 crosses one step, giving one life (3 to 4) and leaving 520000 of
  // progress.
  core::runState.extendProgress = 990000;
  payClearBonus(clearBonusFor(3, 0, 0));
  EXPECT_EQ(PlayerPool.lives[kShipSlot], 4);
  EXPECT_EQ(core::runState.extendProgress, 990000 + 530000 - 1000000);
}

// With no input the tally stays for 420 frames. A shot is only seen from the 60th frame, and other
// bits pressed with it do not stop it closing.
TEST_F(StageClear, TallyClosesAfter420FramesOrOnShotFromThe60th) {
  struct Case {
    const char* name;
    std::function<int(int)> pad;
    int frames;
  } cases[] = {
      {"no input", [](int) { return 0; }, 420},
      {"shot held from the start", [](int) { return kShot; }, 60},
      {"a press before the 60th frame is not seen", [](int f) { return f == 30 ? kShot : 0; }, 420},
      {"shot with another button, read after frame 99", [](int f) { return f == 100 ? kShot | 0x20 : 0; }, 99},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(clear(c.pad), c.frames) << c.name;
    // However the tally closes, the stage number moves from 1 to 2.
    EXPECT_EQ(core::runState.stageNumber, 2) << c.name;
  }
}

// In an ordinary run, stage 6 is the last: the next id becomes kSequenceEnd, the run and the stage
// exit are marked over, and an all-clear adds 180 frames. A score-attack run ends after its one
// stage with no all-clear.
TEST_F(StageClear, RouteAdvancesAndEndsWithTheAllClearOnlyInAnOrdinaryRun) {
  struct Case {
    int32_t scoreAttack, stageNumber, nextId, runOver, frames, allClear;
  } cases[] = {
      {0, 1, 2, 0, 60, 0},
      {0, 5, 6, 0, 60, 0},
      {0, 6, core::kSequenceEnd, 1, 60 + 180, 1},
      {3, 1, core::kSequenceEnd, 1, 60, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    core::runState.scoreAttackStage = c.scoreAttack;
    core::runState.stageNumber = c.stageNumber;
    // SetUp does not reset runOver, so each case clears it here.
    core::runState.runOver = 0;
    EXPECT_EQ(clear([](int) { return kShot; }), c.frames);
    EXPECT_EQ(core::runState.currentStageId, c.nextId);
    EXPECT_EQ(core::runState.stageNumber, c.stageNumber + 1);
    EXPECT_EQ(core::runState.runOver, c.runOver);
    EXPECT_EQ(world::stageRecord.state.stageExit, c.runOver);
    EXPECT_EQ(core::runState.allClearFlag, c.allClear);
  }
}

// A picture needs content mode 1, story on, no replay, easy or normal and no continue. The
// mid-game scene needs story on and stage 4; character 0 gets scene 1 even on hard after a
// continue, character 1 gets scene 2, and character 2 gets none.
TEST_F(StageClear, PictureAndMidGameStoryOnlyWhereTheyApply) {
  struct Case {
    const char* name;
    int32_t contentMode, story, replay, difficulty, continues, character, stageNumber;
    const char* picture;  // nullptr: none
    int scene;            // -1: none
  } cases[] = {
      {"picture on normal", 1, 1, 0, 1, 0, 0, 2, "data\\cg_c_04.bmp", -1},
      {"picture on easy", 1, 1, 0, 0, 0, 2, 5, "data\\cg_c_09.bmp", -1},
      {"all-ages content", 0, 1, 0, 1, 0, 0, 2, nullptr, -1},
      {"hard", 1, 1, 0, 2, 0, 0, 2, nullptr, -1},
      {"after a continue", 1, 1, 0, 1, 1, 0, 2, nullptr, -1},
      {"story off", 1, 0, 0, 1, 0, 0, 4, nullptr, -1},
      {"replay", 1, 1, 1, 1, 0, 0, 4, nullptr, -1},
      {"PELLAND after stage 4", 0, 1, 0, 2, 1, 0, 4, nullptr, 1},
      {"IVO after stage 4", 0, 1, 0, 1, 0, 1, 4, nullptr, 2},
      {"BRIX after stage 4", 0, 1, 0, 1, 0, 2, 4, nullptr, -1},
      {"PELLAND after stage 3", 0, 1, 0, 1, 0, 0, 3, nullptr, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    core::activeContentMode = c.contentMode;
    core::saveData.storyEnabled = c.story;
    core::runState.replayPlayback = c.replay;
    core::runState.difficulty = c.difficulty;
    core::runState.continuesUsed = c.continues;
    combat::applyCharacter(c.character);
    core::runState.stageNumber = c.stageNumber;
    // Clearing the requests lets the picture check below see only the files this case loaded.
    flow.source().requests.clear();
    // Shot on even frames: the pad read after frame 61 closes the tally; a
    // picture unlocks after frame 62 and closes after 63.
    const int frames = clear([](int f) { return f % 2 == 0 ? kShot : 0; });
    bool anyPicture = false;
    // rfind with position 0 is a starts-with test for any stage-clear picture file.
    for (const std::string& r : flow.source().requests) anyPicture = anyPicture || r.rfind("data\\cg_c_", 0) == 0;
    if (c.picture != nullptr) {
      EXPECT_GE(flow.source().firstRequest(c.picture), 0) << c.name;
      EXPECT_EQ(frames, 63) << c.name;
    } else {
      EXPECT_FALSE(anyPicture) << c.name;
      EXPECT_EQ(frames, 61) << c.name;
    }
    EXPECT_EQ(storyScenes, c.scene < 0 ? std::vector<int>{} : std::vector<int>{c.scene}) << c.name;
  }
  // SetUp leaves replayPlayback alone, so the last case's value is cleared here.
  core::runState.replayPlayback = 0;
}

// The cases fit milliseconds counted in whole seconds: 50999 gives 50, and 3000 / 50 = 60. Below
// one second (999, 0 or -3), the frame count itself comes back.
TEST(Results, AverageFpsAndStagesShown) {
  struct FpsCase {
    int32_t frames, millis, fps;
  } fps[] = {{3000, 50999, 60}, {3000, 60000, 50}, {40, 999, 40}, {0, 0, 0}, {5, -3, 5}};
  for (const FpsCase& c : fps) EXPECT_EQ(averageFpsOf(c.frames, c.millis), c.fps) << c.frames << " " << c.millis;

  struct ShownCase {
    int32_t scoreAttack, stageNumber, shown;
  } shown[] = {{0, 3, 3}, {0, 7, 6}, {0, 0, 0}, {0, -2, 0}, {4, 2, 1}};
  for (const ShownCase& c : shown) {
    core::runState.scoreAttackStage = c.scoreAttack;
    core::runState.stageNumber = c.stageNumber;
    EXPECT_EQ(resultStagesShown(), c.shown);
  }
  core::runState.scoreAttackStage = 0;
}

TEST(Results, ScreenComputesTheFpsAndClosesAfter960Frames) {
  flowtest::FlowSession flow;
  // 30 frames in 500 ms is under one second, so the average is 30.
  core::runState.runFrameCount = 30;
  core::runState.runStageMillis = 500;
  core::runState.stageNumber = 7;
  flow.drive([](int) { return 0; });
  resultsScreen();
  EXPECT_EQ(platform::headless::framesPresented(), 960);
  EXPECT_EQ(core::runState.averageFps, 30);

  flow.drive([](int f) { return f == 59 || f == 75 ? kShot : 0; });
  resultsScreen();
  // The press at 59 is ignored and the one at 75 closes the screen, 74 frames into this second
  // visit.
  EXPECT_EQ(platform::headless::framesPresented(), 960 + 74) << "the press before the 60th frame is not seen";
}

}  // namespace
