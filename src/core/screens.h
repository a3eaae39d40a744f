// Every screen and run step the start-up and the screen loop call, by area.
//
// Each screen is a blocking function with its own frame loop that ends every
// frame with core::endFrame() and returns its result.
#pragma once

#include <cstdint>

// The records screens and files: ranking, name, replays, online ranking.
#include "records/online_ranking.h"
#include "records/ranking_file.h"
#include "records/ranking_offer.h"
#include "records/ranking_screens.h"
#include "records/replay_menus.h"

namespace frontend {

// Title menu: 1 = start a run; 2 = play back the replay it has loaded (with
// runState.character and runState.difficulty taken from the replay).
int runTitle();
// 0 easy, 1 normal, 2 hard, 3 score attack.
int runDifficultySelect();
// Character id 0..5.
int runCharacterSelect();
// Stage number 1..6.
int runStageSelect();
// The two how-to-play pictures before a new run.
void runExplanationPages();
// 1 = continue, 2 = give up or time-out.
int runContinue();

}  // namespace frontend

namespace stage {

// Loading screen, pictures, map and per-stage values for currentStageId.
void setUpStage();
// The stage's frame loop; sets bossState and may set runOver and replayPlayback.
void runStage();
// One story scene: 0 the intro, 1 and 2 the mid-game scenes.
void runStoryScene(int sceneNumber);

}  // namespace stage

namespace combat {

// After a cleared stage: advances stageNumber and currentStageId, sets runOver
// when the route has ended.
void stageClearScreen();
// The results after a run; computes averageFps.
void resultsScreen();

}  // namespace combat
