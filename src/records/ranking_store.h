// The local ranking: nine tables of 100 entries (easy, normal, hard, score
// attack on stages 1..6), kept as 100 records where record p holds rank
// position p of every table.
//
// One record on disk, little-endian, 2580 bytes; arrays of ten are indexed
// by table (slot 9 exists and is never used):
//
// | Offset | Size | Field                                                    |
// |--------|------|----------------------------------------------------------|
// | 0      | 4    | reserved (0)                                             |
// | 4      | 40   | score[10]: 0 or less is an empty entry                   |
// | 44     | 40   | character[10]: 0..5                                      |
// | 84     | 40   | fps[10]: the run's average frame rate + 1                |
// | 124    | 160  | reserved, 40 int32 (0)                                   |
// | 284    | 90   | name[10][9]: NUL-terminated, at most 8 bytes             |
// | 374    | 120  | date[10][12]: NUL-terminated "%04d/%02d/%02d"            |
// | 494    | 2    | padding (0)                                              |
// | 496    | 1920 | stages[10][8][6]: row r is stage r, six score categories |
// | 2416   | 40   | bombsUsed[10]                                            |
// | 2456   | 40   | deaths[10]                                               |
// | 2496   | 40   | bombBonus[10]                                            |
// | 2536   | 40   | crabs[10]                                                |
// | 2576   | 4    | reserved (0)                                             |
//
// The file "save\rank_list2.dat" is the 100 records in order (258000 bytes)
// followed by the integrity value as signed decimal digits, nothing after.
// Online lists are read into the same store, so a client takes the first
// places of a table with rankingEntry(store, table, 0...).
#pragma once

#include <cstdint>
#include <vector>

namespace records {

constexpr int kRankingTables = 9;
constexpr int kRankingSlots = 10;  // tables in the layout
constexpr int kRankingPositions = 100;
constexpr int kRankingStageRows = 8;
constexpr int kRankingValues = 6;
constexpr int kRankingNameBytes = 9;
constexpr int kRankingDateBytes = 12;
constexpr int kRankingRecordBytes = 2580;
constexpr int kRankingFileRecordsBytes = kRankingPositions * kRankingRecordBytes;

struct RankingRecord {
  int32_t score[kRankingSlots];
  int32_t character[kRankingSlots];
  int32_t fps[kRankingSlots];
  char name[kRankingSlots][kRankingNameBytes];
  char date[kRankingSlots][kRankingDateBytes];
  int32_t stages[kRankingSlots][kRankingStageRows][kRankingValues];
  int32_t bombsUsed[kRankingSlots];
  int32_t deaths[kRankingSlots];
  int32_t bombBonus[kRankingSlots];
  int32_t crabs[kRankingSlots];
};

struct RankingStore {
  RankingRecord records[kRankingPositions];
};

// The store of the local ranking, for the whole process.
extern RankingStore rankingStore;

// One table's entry at one position, gathered from the parallel arrays.
struct RankingEntry {
  int32_t score;
  int32_t character;
  int32_t fps;
  char name[kRankingNameBytes];
  char date[kRankingDateBytes];
  int32_t stages[kRankingStageRows][kRankingValues];
  int32_t bombsUsed, deaths, bombBonus, crabs;
};
// Out-of-range tables or positions read as an empty entry and write nothing.
RankingEntry rankingEntry(const RankingStore& store, int table, int position);
void setRankingEntry(RankingStore& store, int table, int position, const RankingEntry& entry);

// Every entry of every table empty.
void clearRankingStore(RankingStore& store);
// True when a run of `score` takes a place in `table`: at least the score of
// position 100.
bool qualifiesForRanking(const RankingStore& store, int table, int32_t score);
// Descending by score; an entry sorts below older entries of the same score.
void sortRankingTable(RankingStore& store, int table);

// The integrity value of the store.
int32_t rankingIntegrity(const RankingStore& store);
// The file bytes: records, then the integrity value.
std::vector<uint8_t> encodeRanking(const RankingStore& store);
// Fills the store from file bytes; false when the file is short, has no
// integrity value (or anything after it) or the value does not match. Names
// and dates always end in a zero byte.
bool decodeRanking(const std::vector<uint8_t>& bytes, RankingStore& store);

}  // namespace records
