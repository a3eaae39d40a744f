// The ranking store: its file layout, the integrity value, insertion and
// sorting, and what becomes of damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/run_state.h"
#include "records/ranking_file.h"
#include "records/ranking_offer.h"
#include "records/ranking_store.h"
#include "platform/headless.h"
#include "support/harness.h"

namespace {

using namespace records;

// Each call returns a new cleared store of its own.
std::unique_ptr<RankingStore> emptyStore() {
  auto store = std::make_unique<RankingStore>();
  clearRankingStore(*store);
  return store;
}

// strcpy needs the name to fit the nine-byte name array, so at most 8 characters.
RankingEntry entry(int32_t score, const char* name = "AB") {
  RankingEntry e{};
  e.score = score;
  std::strcpy(e.name, name);
  return e;
}

// The caller must keep at + n within bytes.
std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, size_t at, size_t n) {
  return std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + n);
}

// The file holds 100 records of 2580 bytes, one per place, each holding that place for all ten
// tables, and then the integrity value in decimal. Each int32 field is an array of ten
// little-endian values, so table 2 adds 8 bytes; names are 9 bytes each and dates 12, so table 2
// adds 18 and 24. For example, stages[2][6][5] sits at rec + 496 + 2*192 + 6*24 + 5*4.
TEST(RankingStoreTest, RecordLayoutPlacesEveryFieldOfEveryTable) {
  auto store = emptyStore();
  RankingEntry e = entry(0x01020304, "ZUNO_12");
  e.character = 5;
  e.fps = 61;
  std::strcpy(e.date, "2026/12/13");
  e.stages[1][0] = 100;
  e.stages[6][5] = -7;
  e.bombsUsed = 3;
  e.deaths = 4;
  e.bombBonus = 5;
  e.crabs = 6;
  setRankingEntry(*store, 2, 1, e);  // table 2, second place: record 1
  const std::vector<uint8_t> bytes = encodeRanking(*store);
  ASSERT_GT(bytes.size(), 258000u);
  const size_t rec = 2580;
  struct Field {
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  const Field fields[] = {
      {rec + 4 + 8, {4, 3, 2, 1}},                                 // score[2]
      {rec + 44 + 8, {5, 0, 0, 0}},                                // character[2]
      {rec + 84 + 8, {61, 0, 0, 0}},                               // fps[2]
      {rec + 284 + 18, {'Z', 'U', 'N', 'O', '_', '1', '2', 0, 0}},  // name[2]
      {rec + 374 + 24, {'2', '0', '2', '6', '/', '1', '2', '/', '1', '3', 0, 0}},  // date[2]
      {rec + 496 + 2 * 192 + 1 * 24, {100, 0, 0, 0}},             // stages[2][1][0]
      {rec + 496 + 2 * 192 + 6 * 24 + 20, {0xF9, 0xFF, 0xFF, 0xFF}},  // stages[2][6][5]
      {rec + 2416 + 8, {3, 0, 0, 0}},
      {rec + 2456 + 8, {4, 0, 0, 0}},
      {rec + 2496 + 8, {5, 0, 0, 0}},
      {rec + 2536 + 8, {6, 0, 0, 0}},
      {rec + 4, {0, 0, 0, 0}},  // score[0] of the same record stays empty
  };
  for (const Field& f : fields) EXPECT_EQ(slice(bytes, f.offset, f.bytes.size()), f.bytes) << "offset " << f.offset;
  // Everything else of the file is zero but the integrity digits.
  size_t nonZero = 0;
  for (size_t i = 0; i < 258000; ++i) nonZero += bytes[i] != 0;
  // Score 4 bytes, character 1, fps 1, name 7, date 10, stage value 100 one byte, -7 four bytes,
  // and four counters of one byte each: 32 in all.
  EXPECT_EQ(nonZero, 4u + 1 + 1 + 7 + 10 + 1 + 4 + 4);
  // The file ends in exactly these digits, with no line end.
  EXPECT_EQ(std::string(bytes.begin() + 258000, bytes.end()), std::to_string(rankingIntegrity(*store)));

  auto back = emptyStore();
  ASSERT_TRUE(decodeRanking(bytes, *back));
  // The decoded store matches the encoded one byte for byte.
  EXPECT_EQ(std::memcmp(back.get(), store.get(), sizeof(RankingStore)), 0);
}

TEST(RankingStoreTest, DamagedFilesAreRefused) {
  auto store = emptyStore();
  setRankingEntry(*store, 0, 0, entry(5000));
  const std::vector<uint8_t> good = encodeRanking(*store);
  const std::string digits(good.begin() + 258000, good.end());
  // Keeps the 258000 record bytes and replaces the integrity text with tail.
  auto with = [&](const std::string& tail) {
    std::vector<uint8_t> b(good.begin(), good.begin() + 258000);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  std::vector<uint8_t> flipped = good;
  // Byte 4 is the first byte of record 0's score[0], so the stored value no longer matches the
  // records.
  flipped[4] ^= 1;  // a score changed
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"short records", std::vector<uint8_t>(good.begin(), good.begin() + 257999)},
      {"no integrity value", with("")},
      {"a line end after the value", with(digits + "\r\n")},
      {"text after the value", with(digits + "x")},
      {"white space before the value", with(" " + digits)},
      {"a value beyond 32 bits", with("99999999999")},
      {"a changed record", flipped},
  };
  for (const Case& c : cases) {
    auto back = emptyStore();
    EXPECT_FALSE(decodeRanking(c.bytes, *back)) << c.what;
  }
  auto back = emptyStore();
  EXPECT_TRUE(decodeRanking(good, *back));
}

TEST(RankingStoreTest, NamesAndDatesReadFromAFileAlwaysEnd) {
  auto store = emptyStore();
  std::vector<uint8_t> bytes = encodeRanking(*store);
  bytes.resize(258000);
  // These 90 bytes fill all ten names of record 0, and the next 120 fill all ten dates.
  std::memset(bytes.data() + 284, 'N', 90);  // names without their zero
  std::memset(bytes.data() + 374, 'D', 120);
  const std::string check = std::to_string(rankingIntegrity(*store));
  bytes.insert(bytes.end(), check.begin(), check.end());
  // The empty store's value is accepted for these bytes, so here the names and dates do not change
  // it.
  ASSERT_TRUE(decodeRanking(bytes, *store));
  // Cut to 8 bytes, and the date below to 11, each ending in a zero byte.
  EXPECT_STREQ(rankingEntry(*store, 3, 0).name, "NNNNNNNN");
  EXPECT_STREQ(rankingEntry(*store, 9, 0).date, "DDDDDDDDDDD");
}

TEST(RankingStoreTest, SortingKeepsANewEntryBelowEqualScores) {
  auto store = emptyStore();
  // A full table: 100 entries, the last ten all at 50.
  for (int p = 0; p < 100; ++p) setRankingEntry(*store, 1, p, entry(p < 90 ? 1000 - p : 50, "OLD"));
  EXPECT_FALSE(qualifiesForRanking(*store, 1, 49));
  EXPECT_TRUE(qualifiesForRanking(*store, 1, 50));
  // Table 9 never qualifies, whatever the score.
  EXPECT_FALSE(qualifiesForRanking(*store, 9, 1000000));  // the unused tenth table

  // Equal to the 100th: replaces it and stays last.
  setRankingEntry(*store, 1, 99, entry(50, "NEW"));
  sortRankingTable(*store, 1);
  EXPECT_STREQ(rankingEntry(*store, 1, 99).name, "NEW");
  EXPECT_STREQ(rankingEntry(*store, 1, 98).name, "OLD");

  // Tied with the 3rd place: lands at the 4th, the old 99th drops out.
  setRankingEntry(*store, 1, 99, entry(998, "TIE"));
  sortRankingTable(*store, 1);
  EXPECT_STREQ(rankingEntry(*store, 1, 2).name, "OLD");
  EXPECT_STREQ(rankingEntry(*store, 1, 3).name, "TIE");
  EXPECT_EQ(rankingEntry(*store, 1, 4).score, 997);
  for (int p = 1; p < 100; ++p) {
    ASSERT_GE(rankingEntry(*store, 1, p - 1).score, rankingEntry(*store, 1, p).score) << p;
  }
  // Other tables are untouched.
  EXPECT_EQ(rankingEntry(*store, 0, 0).score, 0);
}

TEST(RankingStoreTest, AnEmptyTableTakesEvenAZeroScore) {
  auto store = emptyStore();
  EXPECT_TRUE(qualifiesForRanking(*store, 4, 0));
  EXPECT_FALSE(qualifiesForRanking(*store, 4, -1));
  // The second write replaces the first in place 99, and the sort lifts 300 to the top.
  setRankingEntry(*store, 4, 99, entry(0));
  setRankingEntry(*store, 4, 99, entry(300));
  sortRankingTable(*store, 4);
  EXPECT_EQ(rankingEntry(*store, 4, 0).score, 300);
}

TEST(RankingStoreTest, TheRunsEntryCarriesItsBreakdownAndDate) {
  core::runState.stageScores[1][0] = 11;
  core::runState.stageScores[7][5] = 77;
  // Row 8 is not copied into the entry's stages.
  core::runState.stageScores[8][0] = 88;  // beyond the eight rows kept
  const RankedRun run{1234, 2, 61, 3, 4, 5, 6};
  const RankingEntry e = rankingEntryForRun(run, "LONGERNAME", 2026, 3, 9);
  EXPECT_STREQ(e.name, "LONGERNA");
  EXPECT_STREQ(e.date, "2026/03/09");
  EXPECT_EQ(e.stages[1][0], 11);
  EXPECT_EQ(e.stages[7][5], 77);
  EXPECT_EQ(e.crabs, 6);
  // Out-of-range parts are clamped: year 12345 to 9999, month -1 to 00, day 400 to 99.
  EXPECT_STREQ(rankingEntryForRun(run, "A", 12345, -1, 400).date, "9999/00/99");
  // runState is shared, so the values set here are reset for later tests.
  core::runState.stageScores[1][0] = core::runState.stageScores[7][5] = core::runState.stageScores[8][0] = 0;
}

TEST(RankingFileTest, MissingDamagedAndUnreadableFilesAreRecreatedAndTheOldOneKept) {
  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session(folder.path());
  // Missing: created empty after the 240-frame notice (no "loaded" notice).
  loadRanking();
  // The 240 frames are the notice's only; no "loaded" notice follows.
  EXPECT_EQ(platform::headless::framesPresented(), 240);
  auto empty = emptyStore();
  EXPECT_EQ(folder.read(kRankingPath), encodeRanking(*empty));

  // A kept file loads as it is.
  setRankingEntry(rankingStore, 2, 0, entry(777, "KEPT"));
  saveRanking();
  resetRanking();
  loadRanking();
  EXPECT_STREQ(rankingEntry(rankingStore, 2, 0).name, "KEPT");

  // Damaged: kept beside, the store reset and written.
  std::vector<uint8_t> damaged = folder.read(kRankingPath);
  // Offset 12 is the first byte of record 0's score[2], the 777 just saved, so the integrity check
  // fails.
  damaged[4 + 8] ^= 0x40;
  folder.write(kRankingPath, damaged);
  loadRanking();
  EXPECT_EQ(rankingEntry(rankingStore, 2, 0).score, 0);
  EXPECT_EQ(folder.read(kDamagedRankingPath), damaged);
  EXPECT_EQ(folder.read(kRankingPath), encodeRanking(*empty));

  // There but unreadable (a folder in its place): not taken for missing, but
  // set aside as damaged and replaced.
  folder.remove(kDamagedRankingPath);
  folder.remove(kRankingPath);
  // A folder in the file's place cannot be read as a file.
  std::filesystem::create_directory(folder.host(kRankingPath));
  const int before = platform::headless::framesPresented();
  loadRanking();
  // The same 240-frame notice plus 10 more frames than the missing-file case.
  EXPECT_EQ(platform::headless::framesPresented() - before, 240 + 10);
  // The folder itself is moved to the damaged path.
  EXPECT_TRUE(std::filesystem::is_directory(folder.host(kDamagedRankingPath)));
  EXPECT_EQ(folder.read(kRankingPath), encodeRanking(*empty));
}

}  // namespace
