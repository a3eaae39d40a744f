// The screen loop's branches, with every screen replaced by a scripted fake
// that records what the loop handed it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "combat/player_pool.h"
#include "combat/run_attempt.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "frontend/story_scene.h"
#include "support/harness.h"

namespace {

using namespace app;
using namespace core;

// What the fakes answer and what they saw.
struct Script {
  // Only answer 2 takes the replay path. It first writes the replay's difficulty and character
  // into runState, as a loaded replay would.
  int titleResult = 1;
  int replayDifficulty = 0;  // set by the title on result 2
  int replayCharacter = 0;
  int difficulty = 1;
  int character = 0;
  int stage = 1;
  // Stages past the end of this list count as cleared.
  std::vector<bool> stageCleared;  // outcome of each stage played, in order; then cleared
  bool abandonFirstStage = false;
  // Answers are given in order, and 2 once they run out. In these tests 1 continues and 2 ends the
  // run.
  std::vector<int> continueAnswers;  // then 2
  int bombsUsed = 0;
};

// A snapshot of runState taken as each stage starts.
struct Played {
  int stageId, difficulty, stageNumber, credits, score;
};

struct Record {
  std::vector<std::string> calls;
  std::vector<Played> stages;
  int storyScene = -1;
  // -1 means the fake was never called.
  int rankingTable = -1, rankingScore = -1, rankingFps = -1, rankingBombs = -1;
  int replaySaveDifficulty = -1;
};

// The fakes capture nothing, so all they read and write lives in these globals, which SetUp
// resets.
Script script;
Record record;
size_t stageIndex = 0;
size_t continueIndex = 0;

void installFakes() {
  loopScreens.title = [] {
    record.calls.push_back("title");
    if (script.titleResult == 2) {
      runState.difficulty = script.replayDifficulty;
      runState.character = script.replayCharacter;
    }
    return script.titleResult;
  };
  loopScreens.difficultySelect = [] {
    record.calls.push_back("difficulty");
    return script.difficulty;
  };
  loopScreens.characterSelect = [] {
    record.calls.push_back("character");
    return script.character;
  };
  loopScreens.stageSelect = [] {
    record.calls.push_back("stageSelect");
    return script.stage;
  };
  loopScreens.explanationPages = [] { record.calls.push_back("explanation"); };
  frontend::storyScene = [](int scene) {
    record.calls.push_back("story");
    record.storyScene = scene;
  };
  // bossState is cleared here, so a stage counts as cleared only when the stage fake sets
  // kBossStateCleared.
  loopScreens.setUpStage = [] {
    record.calls.push_back("setUp");
    runState.bossState = 0;
  };
  // Each play adds 1000 to the score. Abandoning sets runOver, replayPlayback and continuesUsed
  // together. A stage that is not cleared leaves bossState at 0, which sends the loop toward the
  // continue branch.
  loopScreens.runStage = [] {
    record.calls.push_back("stage");
    record.stages.push_back({runState.currentStageId, runState.difficulty, runState.stageNumber, runState.creditsLeft,
                             runState.score});
    runState.score += 1000;
    runState.bombsUsedTotal = script.bombsUsed;
    const bool cleared = stageIndex < script.stageCleared.size() ? script.stageCleared[stageIndex] : true;
    if (stageIndex == 0 && script.abandonFirstStage) {
      runState.runOver = 1;
      runState.replayPlayback = 1;
      runState.continuesUsed = 1;
    } else if (cleared) {
      runState.bossState = kBossStateCleared;
    }
    ++stageIndex;
    // This fails the test after 50 stages, when a branch of the loop never ends the run.
    ASSERT_LT(stageIndex, 50u) << "the run never ends";
  };
  loopScreens.releaseStageGraphics = [] { record.calls.push_back("release"); };
  // This mimics the real screen: it advances stageNumber, takes the next id from the StageSequence
  // row selected by scoreAttackStage, and marks the run over at kSequenceEnd.
  loopScreens.stageClear = [] {
    record.calls.push_back("clear");
    runState.stageNumber += 1;
    runState.currentStageId = StageSequence[runState.scoreAttackStage][runState.stageNumber - 1];
    if (runState.currentStageId == kSequenceEnd) runState.runOver = 1;
  };
  loopScreens.continueScreen = [] {
    record.calls.push_back("continue");
    return continueIndex < script.continueAnswers.size() ? script.continueAnswers[continueIndex++] : 2;
  };
  loopScreens.results = [] {
    record.calls.push_back("results");
    // averageFps is set to 59 so that the ranking fps of 60 shows the loop passes averageFps + 1.
    runState.averageFps = 59;
  };
  // The unnamed arguments are not checked by any test.
  loopScreens.offerRankingEntry = [](int32_t table, int32_t score, int32_t, int32_t fps, int32_t bombsUsed, int32_t,
                                     int32_t, int32_t) {
    record.calls.push_back("rank");
    record.rankingTable = table;
    record.rankingScore = score;
    record.rankingFps = fps;
    record.rankingBombs = bombsUsed;
  };
  loopScreens.sortRankingTable = [](int32_t) { record.calls.push_back("sort"); };
  loopScreens.saveRanking = [] { record.calls.push_back("saveRanking"); };
  // The difficulty is recorded at save time to show what the loop stores there, which is the table
  // index for score attack.
  loopScreens.replaySave = [] {
    record.calls.push_back("replaySave");
    record.replaySaveDifficulty = runState.difficulty;
    return 0;
  };
}

bool called(const std::string& name) {
  for (const std::string& c : record.calls) {
    if (c == name) return true;
  }
  return false;
}

class MainLoopTest : public ::testing::Test {
protected:
  // copyStageSequence restores the StageSequence table that the stageClear fake reads.
  // storyEnabled starts at 0 so no story or how-to pages run unless a test turns them on.
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    script = Script{};
    record = Record{};
    stageIndex = continueIndex = 0;
    copyStageSequence();
    resetSaveData();
    saveData.storyEnabled = 0;
    installFakes();
  }
  // Restores the real screens so the fakes never reach later suites.
  void TearDown() override { useGameScreens(); }

  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(MainLoopTest, OrdinaryRunPlaysTheSixStagesThenTheAfterRunScreens) {
  script.character = 3;
  // Runs one pass from the title to the end of a run.
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(record.stages[i].stageId, i + 1);
    EXPECT_EQ(record.stages[i].stageNumber, i + 1);
  }
  // A run starts with 10 credits, and the six stages of 1000 points each give the ranked 6000.
  EXPECT_EQ(record.stages[0].credits, 10);
  EXPECT_FALSE(called("continue"));
  EXPECT_EQ(record.rankingTable, 1);
  EXPECT_EQ(record.rankingScore, 6000);
  EXPECT_EQ(record.rankingFps, 60);  // averageFps + 1
  EXPECT_EQ(record.replaySaveDifficulty, 1);
  // The play count of the pilot's type reaches the file (int 34 + 3 = 37).
  EXPECT_EQ(saveData.playCounts[3], 1);
  const std::vector<uint8_t> file = folder.read(kSaveDataPath);
  // 152 bytes is 38 ints, enough to reach int 37, whose low byte comes first.
  ASSERT_GE(file.size(), 152u);
  EXPECT_EQ(file[37 * 4], 1);
  const std::vector<std::string> tail(record.calls.end() - 5, record.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"results", "rank", "sort", "saveRanking", "replaySave"}));
}

// Score-attack difficulty 3 plays the chosen stage alone, at difficulty 1, as stage number 1. A
// failed stage offers no continue. Stage 4 ranks in table 6, as stage 2 ranks in table 4 in the
// next test.
TEST_F(MainLoopTest, ScoreAttackOnStageFourRanksInTableSixWithoutContinue) {
  script.difficulty = 3;
  script.stage = 4;
  script.stageCleared = {false};
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 1u);
  EXPECT_EQ(record.stages[0].stageId, 4);
  EXPECT_EQ(record.stages[0].difficulty, 1);
  EXPECT_EQ(record.stages[0].stageNumber, 1);
  EXPECT_EQ(runState.scoreAttackStage, 4);
  EXPECT_FALSE(called("continue"));
  EXPECT_EQ(record.rankingTable, 6);
  EXPECT_EQ(record.replaySaveDifficulty, 6);  // the replay stores the table index
}

TEST_F(MainLoopTest, ClearedScoreAttackStageEndsTheRun) {
  script.difficulty = 3;
  script.stage = 2;
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 1u);
  EXPECT_EQ(record.stages[0].stageId, 2);
  EXPECT_EQ(record.rankingTable, 4);
}

// Replay difficulty 5 is a table index, and 5 - 2 gives stage 3, matching stage 4 ranking in table
// 6.
TEST_F(MainLoopTest, ReplayDifficultyFivePlaysStageThreeAtNormal) {
  script.titleResult = 2;
  script.replayDifficulty = 5;
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 1u);
  EXPECT_EQ(record.stages[0].stageId, 3);
  EXPECT_EQ(record.stages[0].difficulty, 1);
  EXPECT_EQ(runState.scoreAttackStage, 3);
  EXPECT_EQ(runState.replayPlayback, 1);
  EXPECT_FALSE(called("difficulty"));
  // A played-back run leaves no trace: no results, ranking, play count or save.
  EXPECT_FALSE(called("results"));
  EXPECT_FALSE(called("rank"));
  EXPECT_FALSE(called("replaySave"));
  EXPECT_FALSE(folder.exists(kSaveDataPath));
}

// A replay at difficulty 0 plays in order from stage 1. Losing stage 2 offers no continue and no
// results.
TEST_F(MainLoopTest, LostReplayGoesBackToTheTitleWithoutContinue) {
  script.titleResult = 2;
  script.replayDifficulty = 0;
  script.stageCleared = {true, false};
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 2u);
  EXPECT_EQ(record.stages[1].stageId, 2);
  EXPECT_EQ(record.stages[1].difficulty, 0);
  EXPECT_FALSE(called("continue"));
  EXPECT_FALSE(called("results"));
}

// Starting at stage 3 plays stages 3 to 6, four stages in all, and sets continuesUsed to 1.
TEST_F(MainLoopTest, StageSelectPastStageOneCountsAsContinued) {
  saveData.stageSelectEnabled = 1;
  script.stage = 3;
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 4u);
  EXPECT_EQ(record.stages[0].stageId, 3);
  EXPECT_EQ(record.stages[0].stageNumber, 3);
  EXPECT_EQ(runState.continuesUsed, 1);
  EXPECT_TRUE(called("rank"));           // ranked...
  EXPECT_FALSE(called("replaySave"));    // ...but never offered as a replay
}

// Stage 1 is cleared and stage 2 is lost. Answer 1 replays stage 2 with 9 credits, a score of 0
// and 3 lives. The second loss gets the default answer 2, which ends the run with results.
TEST_F(MainLoopTest, ContinueRestartsTheStageWithAFreshScoreAndOneCreditLess) {
  script.stageCleared = {true, false, false};
  script.continueAnswers = {1};
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 3u);
  EXPECT_EQ(record.stages[2].stageId, 2);  // the same stage again
  EXPECT_EQ(record.stages[2].stageNumber, 2);
  EXPECT_EQ(record.stages[2].credits, 9);
  EXPECT_EQ(record.stages[2].score, 0);
  EXPECT_EQ(combat::PlayerPool.lives[0], 3);
  EXPECT_EQ(runState.continuesUsed, 1);
  EXPECT_TRUE(called("results"));
  EXPECT_FALSE(called("replaySave"));

  // The next run starts with every credit again.
  record = Record{};
  // Reset for a second run with every stage cleared.
  stageIndex = continueIndex = 0;
  script.stageCleared = {};
  script.continueAnswers = {};
  runScreenLoopOnce();
  ASSERT_FALSE(record.stages.empty());
  EXPECT_EQ(record.stages[0].credits, 10);
}

TEST_F(MainLoopTest, SpaceAbandonSkipsTheAfterRunScreens) {
  script.abandonFirstStage = true;
  runScreenLoopOnce();
  EXPECT_EQ(record.stages.size(), 1u);
  EXPECT_FALSE(called("continue"));
  EXPECT_FALSE(called("results"));
  EXPECT_FALSE(called("rank"));
  // An abandoned run adds no play count.
  EXPECT_EQ(saveData.playCounts[0], 0);
}

TEST_F(MainLoopTest, StoryAndHowToPlayFollowTheirConditions) {
  struct Case {
    const char* name;
    int difficulty, character;
    bool explanation, story;
  };
  // The how-to pages follow difficulty (easy, normal, or score attack mapped to normal; not hard),
  // and the story follows the pilot (first or second, not third). Scene 0 opens the run.
  const Case cases[] = {
      {"easy, first pilot", 0, 0, true, true},
      {"normal, second pilot", 1, 1, true, true},
      {"hard", 2, 0, false, true},
      {"third pilot sees no story", 1, 2, true, false},
      {"score attack on stage 1 maps to normal", 3, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record = Record{};
    stageIndex = 0;
    saveData.storyEnabled = 1;
    script.difficulty = c.difficulty;
    script.character = c.character;
    runScreenLoopOnce();
    EXPECT_EQ(called("explanation"), c.explanation);
    EXPECT_EQ(called("story"), c.story);
    if (c.story) {
      EXPECT_EQ(record.storyScene, 0);
    }
  }
  record = Record{};
  stageIndex = 0;
  // With storyEnabled at 0, neither the how-to pages nor the story run, even for easy and the
  // first pilot.
  saveData.storyEnabled = 0;
  script.difficulty = 0;
  script.character = 0;
  runScreenLoopOnce();
  EXPECT_FALSE(called("explanation"));
  EXPECT_FALSE(called("story"));
}

// An out-of-range replay difficulty falls back to an ordinary run: stage 1 at difficulty 1.
TEST_F(MainLoopTest, DamagedReplayDifficultyPlaysAnOrdinaryRun) {
  script.titleResult = 2;
  script.replayDifficulty = 40;
  script.stageCleared = {false};
  runScreenLoopOnce();
  ASSERT_EQ(record.stages.size(), 1u);
  EXPECT_EQ(record.stages[0].stageId, 1);
  EXPECT_EQ(record.stages[0].difficulty, 1);
}

// Each character sets bombs, type, graphics set, speed and score multiplier. Character 4 gets 2
// bombs and character 5 a multiplier of 1.
TEST(RunStateTest, CharacterValuesAndAttemptReset) {
  struct Case {
    int character, bombs, charType, speed, mult;
  };
  const Case cases[] = {{0, 3, 0, 4000, 10}, {1, 3, 1, 7000, 10}, {2, 3, 2, 6000, 10},
                        {3, 3, 3, 5000, 10}, {4, 2, 4, 3400, 10}, {5, 3, 5, 6000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    resetForRun();
    combat::applyCharacter(c.character);
    // These values are dirtied after applyCharacter so the checks show resetForAttempt clears the
    // run's progress but keeps the character's values.
    runState.score = 500;
    runState.optionCount = 4;
    runState.missCount = 2;
    runState.scoreLog[5] = 9;
    runState.stageScores[3][2] = 7;
    combat::resetForAttempt();
    EXPECT_EQ(runState.bombs, c.bombs);
    EXPECT_EQ(combat::PlayerPool.charType[0], c.charType);
    EXPECT_EQ(combat::PlayerPool.gfxSet[0], c.charType);
    EXPECT_EQ(combat::PlayerPool.speed[0], c.speed);
    EXPECT_EQ(runState.characterMult, c.mult);
    EXPECT_EQ(runState.score, 0);
    EXPECT_EQ(runState.optionCount, 0);
    EXPECT_EQ(runState.missCount, 0);
    EXPECT_EQ(runState.scoreLog[5], 0);
    EXPECT_EQ(runState.stageScores[3][2], 0);
    EXPECT_EQ(combat::PlayerPool.lives[0], 3);
    // An attempt restarts the frame counter at 32.
    EXPECT_EQ(frameCounter, 32);
  }
}

}  // namespace
