#include "core/main_loop.h"

#include <cstring>

#include "combat/player_pool.h"
#include "core/graphics_resources.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/screens.h"
#include "core/sound_resources.h"
#include "frontend/continue_screen.h"
#include "frontend/extras.h"
#include "frontend/results_screen.h"
#include "frontend/selection_screens.h"
#include "frontend/stage_clear_screen.h"
#include "frontend/story_scene.h"
#include "frontend/title.h"
#include "frontend/unlock_conditions.h"
#include "platform/platform.h"
#include "records/replay_file.h"

namespace core {

int32_t currentStageId = 1;
int32_t scoreAttackStage = 0;
int32_t replayPlayback = 0;
int32_t runOver = 0;
int32_t bossState = 0;
int32_t runFrameCount = 0;
int32_t runStageMillis = 0;
int32_t averageFps = 60;
int32_t StageSequence[kSequenceRows][kSequenceColumns] = {};
int32_t fieldWidth = 400;
int32_t activeContentMode = 0;
int32_t debugMode = 0;

namespace {

// Row 0 is the ordinary route; row r (1..6) a score-attack run on stage r alone.
constexpr int32_t kStageRoutes[kSequenceRows][kSequenceColumns] = {
    {1, 2, 3, 4, 5, 6, kSequenceEnd}, {1, kSequenceEnd, 0, 0, 0, 0, 0}, {2, kSequenceEnd, 0, 0, 0, 0, 0},
    {3, kSequenceEnd, 0, 0, 0, 0, 0}, {4, kSequenceEnd, 0, 0, 0, 0, 0}, {5, kSequenceEnd, 0, 0, 0, 0, 0},
    {6, kSequenceEnd, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
};

constexpr int32_t kStagesInRoute = 6;

constexpr LoopScreens kGameScreens = {
    frontend::runTitle,         frontend::runDifficultySelect, frontend::runCharacterSelect,
    frontend::runStageSelect,   frontend::runExplanationPages, stage::runStoryScene,
    stage::setUpStage,          stage::runStage,               releaseStageGraphics,
    combat::stageClearScreen,   frontend::runContinue,         combat::resultsScreen,
    records::offerRankingEntry, records::sortRankingTable,     records::saveRanking,
    records::runReplaySave,
};

// The stage loop of one run (step 8): stages until the run is over.
void playRun() {
  RunState& r = runState;
  while (runOver == 0) {
    loopScreens.setUpStage();
    const int started = platform::nowMillis();
    loopScreens.runStage();
    // The clock wraps within 31 bits.
    runStageMillis += (platform::nowMillis() - started) & 0x7FFFFFFF;
    loopScreens.releaseStageGraphics();
    if (bossState == kBossStateCleared) loopScreens.stageClear();

    if (replayPlayback == 1) {
      if (bossState != kBossStateCleared) runOver = 1;
      continue;
    }
    if (bossState == kBossStateCleared) continue;
    // All lives lost.
    if (scoreAttackStage > 0) {
      runOver = 1;
      continue;
    }
    playMusic(kMusicContinue);
    if (loopScreens.continueScreen() == 1) {
      // The stage's own piece plays through the loading screen that follows.
      playMusic(stageMusic(currentStageId));
      r.creditsLeft -= 1;
      r.continuesUsed += 1;
      resetForAttempt();
    } else {
      runOver = 1;
    }
  }
}

// Step 9: play count and unlocks, results, ranking and the replay save offer.
void afterRun() {
  RunState& r = runState;
  const int32_t charType = combat::PlayerPool.charType[0];
  if (charType >= 0 && charType < 8) saveData.playCounts[charType] += 1;
  frontend::grantUnlocks(frontend::summariseRun());
  writeSaveData();
  playMusic(kMusicGameOver);
  loopScreens.results();
  const int32_t table = rankingTableIndex();
  loopScreens.offerRankingEntry(table, r.score, r.character, averageFps + 1, r.bombsUsedTotal, r.missCount,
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

void useGameScreens() { loopScreens = kGameScreens; }

void copyStageSequence() { std::memcpy(StageSequence, kStageRoutes, sizeof StageSequence); }

void beginNewRun() {
  RunState& r = runState;
  currentStageId = StageSequence[0][0];
  replayPlayback = 0;
  r.continuesUsed = 0;
  r.stageNumber = 1;
  playMusic(kMusicSelect);
  scoreAttackStage = 0;
  r.difficulty = loopScreens.difficultySelect();
  r.character = loopScreens.characterSelect();
  if (saveData.stageSelectEnabled == 1 || r.difficulty == 3) {
    int32_t s = loopScreens.stageSelect();
    if (s < 1) s = 1;
    if (s > kStagesInRoute) s = kStagesInRoute;
    currentStageId = StageSequence[0][s - 1];
    // A run begun past stage 1 is ranked but never saved as a replay.
    if (s > 1) r.continuesUsed = 1;
    r.stageNumber = s;
    if (r.difficulty == 3) {
      scoreAttackStage = s;
      currentStageId = StageSequence[s][0];
      r.continuesUsed = 0;
      r.difficulty = 1;
      r.stageNumber = 1;
    }
  }
  if ((r.difficulty == 0 || r.difficulty == 1) && saveData.storyEnabled != 0) loopScreens.explanationPages();
}

void beginReplayRun() {
  RunState& r = runState;
  scoreAttackStage = 0;
  if (r.difficulty > 2) {
    // Codes 3..8 are score attack on stages 1..6. A code beyond that comes
    // only from a damaged replay; it plays as an ordinary run on normal.
    if (r.difficulty <= 2 + kStagesInRoute) scoreAttackStage = r.difficulty - 2;
    r.difficulty = 1;
  }
  currentStageId = StageSequence[scoreAttackStage][0];
  replayPlayback = 1;
  r.continuesUsed = 0;
  r.stageNumber = 1;
}

int32_t rankingTableIndex() {
  return scoreAttackStage > 0 ? scoreAttackStage + 2 : runState.difficulty;
}

void runScreenLoopOnce() {
  RunState& r = runState;
  playMusic(kMusicTitle);
  resetPool(combat::PlayerPool);
  resetForRun();

  const int titleResult = loopScreens.title();
  if (titleResult == 1) {
    beginNewRun();
  } else if (titleResult == 2) {
    beginReplayRun();
  } else {
    return;
  }

  applyCharacter(r.character);
  if (saveData.storyEnabled != 0 && combat::PlayerPool.charType[0] < 2 && replayPlayback == 0 &&
      currentStageId == 1) {
    playMusic(kMusicStory);
    loopScreens.storyScene(0);
  }

  runStageMillis = 0;
  runFrameCount = 0;
  averageFps = 60;
  // The all-clear belongs to this run only.
  combat::allClearFlag = 0;
  r.creditsLeft = r.creditLimit;
  resetForAttempt();

  playRun();
  // A played-back run used the effects option it was recorded with.
  records::finishPlayback();

  // A played-back run and a run abandoned with Space skip the after-run screens.
  if (replayPlayback != 1) afterRun();
}

void runScreenLoop() {
  for (;;) runScreenLoopOnce();
}

}  // namespace core
