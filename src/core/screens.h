// Every screen and run step the start-up and the screen loop call, by area.
//
// Each screen is a blocking function with its own frame loop that ends every
// frame with core::endFrame() and returns its result.
#pragma once

#include <cstdint>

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

}  // namespace frontend

namespace stage {

// Loading screen, pictures, map and per-stage values for currentStageId.
void setUpStage();
// The stage's frame loop; sets bossState and may set runOver and replayPlayback.
void runStage();

}  // namespace stage

namespace records {

// Start-up: server address and player name.
void loadOnlineSettings();
// Start-up: the local ranking file.
void loadRanking();
// After a run: offer the run to ranking table `table` (0..8).
void offerRankingEntry(int32_t table, int32_t score, int32_t character, int32_t fps, int32_t bombsUsed,
                       int32_t deaths, int32_t bombBonus, int32_t medalMax);
void sortRankingTable(int32_t table);
void saveRanking();
// After a run that may be saved: the replay save menu (always returns 0).
int runReplaySave();

}  // namespace records
