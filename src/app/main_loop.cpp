#include "app/main_loop.h"

#include "app/title.h"
#include "combat/player_pool.h"
#include "combat/run_attempt.h"
#include "core/graphics_resources.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "frontend/continue_screen.h"
#include "frontend/extras.h"
#include "frontend/results_screen.h"
#include "frontend/selection_screens.h"
#include "frontend/stage_clear_screen.h"
#include "frontend/story_scene.h"
#include "frontend/unlock_conditions.h"
#include "platform/platform.h"
#include "records/ranking_file.h"
#include "records/ranking_offer.h"
#include "records/replay_file.h"
#include "records/replay_menus.h"
#include "stage/stage_driver.h"
#include "stage/stage_setup.h"
#include "stage/world_reset.h"

namespace app {

using core::runState;
using core::RunState;


namespace {

constexpr int32_t kStagesInRoute = 6;

constexpr LoopScreens kGameScreens = {
    app::runTitle,              frontend::runDifficultySelect, frontend::runCharacterSelect,
    frontend::runStageSelect,   frontend::runExplanationPages, stage::setUpStage,
    stage::runStage,            core::releaseStageGraphics,    frontend::stageClearScreen,
    frontend::runContinue,      frontend::resultsScreen,       records::offerRankingEntry,
    records::sortRankingTable,  records::saveRanking,          records::runReplaySave,
};

// The stage loop of one run (step 8): stages until the run is over.
void playRun() {
  RunState& r = runState;
  while (runState.runOver == 0) {
    loopScreens.setUpStage();
    const int started = platform::nowMillis();
    loopScreens.runStage();
    // The clock wraps within 31 bits.
    runState.runStageMillis += (platform::nowMillis() - started) & 0x7FFFFFFF;
    loopScreens.releaseStageGraphics();
    if (runState.bossState == core::kBossStateCleared) loopScreens.stageClear();

    if (runState.replayPlayback == 1) {
      if (runState.bossState != core::kBossStateCleared) runState.runOver = 1;
      continue;
    }
    if (runState.bossState == core::kBossStateCleared) continue;
    // All lives lost.
    if (runState.scoreAttackStage > 0) {
      runState.runOver = 1;
      continue;
    }
    core::playMusic(core::kMusicContinue);
    if (loopScreens.continueScreen() == 1) {
      // The stage's own piece plays through the loading screen that follows.
      core::playMusic(core::stageMusic(runState.currentStageId));
      r.creditsLeft -= 1;
      r.continuesUsed += 1;
      combat::resetForAttempt();
    } else {
      runState.runOver = 1;
    }
  }
}

// Step 9: play count and unlocks, results, ranking and the replay save offer.
void afterRun() {
  RunState& r = runState;
  const int32_t charType = combat::PlayerPool.charType[0];
  if (charType >= 0 && charType < 8) core::saveData.playCounts[charType] += 1;
  frontend::grantUnlocks(frontend::summariseRun());
  core::writeSaveData();
  core::playMusic(core::kMusicGameOver);
  loopScreens.results();
  const int32_t table = rankingTableIndex();
  loopScreens.offerRankingEntry(table, r.score, r.character, r.averageFps + 1, r.bombsUsedTotal, r.missCount,
                                r.bombBonusCount, r.medalMaxCount);
  loopScreens.sortRankingTable(table);
  loopScreens.saveRanking();
  if (r.continuesUsed == 0) {
    r.difficulty = table;
    loopScreens.replaySave();
  }
}

}  // namespace

LoopScreens loopScreens = kGameScreens;

void useGameScreens() {
  loopScreens = kGameScreens;
  frontend::storyScene = frontend::runStoryScene;
}

void beginNewRun() {
  RunState& r = runState;
  runState.currentStageId = core::StageSequence[0][0];
  runState.replayPlayback = 0;
  r.continuesUsed = 0;
  r.stageNumber = 1;
  core::playMusic(core::kMusicSelect);
  runState.scoreAttackStage = 0;
  r.difficulty = loopScreens.difficultySelect();
  r.character = loopScreens.characterSelect();
  if (core::saveData.stageSelectEnabled == 1 || r.difficulty == 3) {
    int32_t s = loopScreens.stageSelect();
    if (s < 1) s = 1;
    if (s > kStagesInRoute) s = kStagesInRoute;
    runState.currentStageId = core::StageSequence[0][s - 1];
    // A run begun past stage 1 is ranked but never saved as a replay.
    if (s > 1) r.continuesUsed = 1;
    r.stageNumber = s;
    if (r.difficulty == 3) {
      runState.scoreAttackStage = s;
      runState.currentStageId = core::StageSequence[s][0];
      r.continuesUsed = 0;
      r.difficulty = 1;
      r.stageNumber = 1;
    }
  }
  if ((r.difficulty == 0 || r.difficulty == 1) && core::saveData.storyEnabled != 0) loopScreens.explanationPages();
}

void beginReplayRun() {
  RunState& r = runState;
  runState.scoreAttackStage = 0;
  if (r.difficulty > 2) {
    // Codes 3..8 are score attack on stages 1..6. A code beyond that comes
    // only from a damaged replay; it plays as an ordinary run on normal.
    if (r.difficulty <= 2 + kStagesInRoute) runState.scoreAttackStage = r.difficulty - 2;
    r.difficulty = 1;
  }
  runState.currentStageId = core::StageSequence[runState.scoreAttackStage][0];
  runState.replayPlayback = 1;
  r.continuesUsed = 0;
  r.stageNumber = 1;
}

int32_t rankingTableIndex() {
  return runState.scoreAttackStage > 0 ? runState.scoreAttackStage + 2 : runState.difficulty;
}

void runScreenLoopOnce() {
  RunState& r = runState;
  core::playMusic(core::kMusicTitle);
  stage::resetWorld(stage::WorldReset::Run);

  const int titleResult = loopScreens.title();
  if (titleResult == 1) {
    beginNewRun();
  } else if (titleResult == 2) {
    beginReplayRun();
  } else {
    return;
  }

  combat::applyCharacter(r.character);
  if (core::saveData.storyEnabled != 0 && combat::PlayerPool.charType[0] < 2 && runState.replayPlayback == 0 &&
      runState.currentStageId == 1) {
    core::playMusic(core::kMusicStory);
    frontend::storyScene(0);
  }

  runState.runStageMillis = 0;
  runState.runFrameCount = 0;
  runState.averageFps = 60;
  // The all-clear belongs to this run only.
  runState.allClearFlag = 0;
  r.creditsLeft = r.creditLimit;
  combat::resetForAttempt();

  playRun();
  // A played-back run used the effects option it was recorded with.
  records::finishPlayback();

  // A played-back run and a run abandoned with Space skip the after-run screens.
  if (runState.replayPlayback != 1) afterRun();
}

void runScreenLoop() {
  for (;;) runScreenLoopOnce();
}

}  // namespace app
