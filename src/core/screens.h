// Every screen and run step the start-up and the screen loop call, by area.
//
// Each screen is a blocking function with its own frame loop that ends every
// frame with core::endFrame() and returns its result.
#pragma once

#include <cstdint>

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
// From the title: the replay-load menu; 0 backed out, 2 playback ready.
int runReplayLoad();
// From the title: the ranking menu.
void runRankingMenu();
// Reads replay slot `slot` into `record`; a missing or damaged file shows its
// message for 60 frames and leaves the record cleared (name "****", all 0).
struct ReplayRecord;
void readReplay(int slot, ReplayRecord& record);

}  // namespace records
