// A finished run offered to its ranking table.
#pragma once

#include <cstdint>

#include "records/ranking_store.h"

namespace records {

// The run's values as the main loop hands them over.
struct RankedRun {
  int32_t score, character, fps, bombsUsed, deaths, bombBonus, crabs;
};
// The entry of a run: the name, the date "%04d/%02d/%02d", the run's values
// and its breakdown (rows 0..7 of the stage scores).
RankingEntry rankingEntryForRun(const RankedRun& run, const char* name, int year, int month, int day);

// After a run that is not a replay: when the score reaches position 100 of
// the table (0..8), the name entry runs and the run overwrites position 100.
// The main loop then sorts the table and saves the ranking. A run without a
// continue that takes first place also keeps its replay (best_replay.h).
void offerRankingEntry(int32_t table, int32_t score, int32_t character, int32_t fps, int32_t bombsUsed,
                       int32_t deaths, int32_t bombBonus, int32_t crabs);
// Sorts one table of the local ranking.
void sortRankingTable(int32_t table);

}  // namespace records
