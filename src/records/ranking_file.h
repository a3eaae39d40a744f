// The local ranking's file "save\rank_list2.dat" (layout in
// records/ranking_store.h): loading at start-up with its notices, saving after
// every change, and the reset.
#pragma once

namespace records {

constexpr const char* kRankingPath = "save\\rank_list2.dat";
// Where a damaged ranking file is kept before it is replaced.
constexpr const char* kDamagedRankingPath = "save\\rank_list2.dat.bad";

// Start-up: the store from the file. A missing file is created empty; a
// damaged one, or one that cannot be read, is kept as rank_list2.dat.bad, and
// the store is reset and written (not written when the file could not be set
// aside). Each case shows its notice.
void loadRanking();
// Writes the store and its integrity value (crash-safe).
void saveRanking();
// Empties every table of the store (the file is written by saveRanking).
void resetRanking();

}  // namespace records
