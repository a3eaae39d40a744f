// The replay kept of each table's first place: written when a run takes first
// place (and only then), and recognised as belonging to its ranking entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/run_state.h"
#include "core/save_data.h"
#include "records/best_replay.h"
#include "records/player_name.h"
#include "records/ranking_offer.h"
#include "records/ranking_store.h"
#include "records/records_fixture.h"

namespace {

using namespace records;

constexpr int kShot = 0x10;

// Offers a run to `table`; the name entry takes the current name at once.
void offer(int table, int32_t score, int32_t character, uint8_t marker) {
  combat::replayInput[40] = marker;
  recordstest::playFromNow(recordstest::padScript({{0, 29}, {kShot, 10}}));
  offerRankingEntry(table, score, character, 60, 0, 0, 0, 0);
  sortRankingTable(table);
}

// The kept replay of `table`, decoded; its input at frame 40 is the marker of the run.
ReplayRecord& kept(const recordstest::RecordsWorld& world, int table) {
  static ReplayRecord record;
  clearReplay(record);
  EXPECT_EQ(decodeReplay(world.folder().read(bestReplayPath(table)), record), ReplayRead::Ok);
  return record;
}

TEST(BestReplayTest, ARunKeepsItsReplayOnlyWhenItTakesFirstPlace) {
  recordstest::RecordsWorld world;
  clearRankingStore(rankingStore);
  std::strcpy(playerName, "ACE");
  core::saveData.effectsEnabled = 0;
  core::runState.continuesUsed = 0;
  EXPECT_EQ(bestReplayPath(4), "save\\best_04.dat");

  offer(4, 0, 1, 0x11);  // a zero score on an empty table is ranked, but is no first place
  EXPECT_FALSE(world.folder().exists(bestReplayPath(4)));

  offer(4, 500, 3, 0x22);
  ReplayRecord& first = kept(world, 4);
  EXPECT_STREQ(first.name, "ACE");
  EXPECT_EQ(first.score, 500);
  EXPECT_EQ(first.character, 3);
  EXPECT_EQ(first.difficultyCode, 4);
  EXPECT_EQ(first.reservedA, effectsField(0));
  EXPECT_EQ(first.year * 10000 + first.month * 100 + first.day, 20260101);
  EXPECT_EQ(first.inputs[40], 0x22);
  EXPECT_TRUE(bestReplayMatches(first, rankingEntry(rankingStore, 4, 0), 4));

  struct Case {
    const char* what;
    int32_t score, continues;
    uint8_t keptMarker;
  };
  const Case cases[] = {
      {"an equal score sorts below the first place", 500, 0, 0x22},
      {"second place", 300, 0, 0x22},
      {"a run with a continue does not play back", 900, 1, 0x22},
      {"a new first place replaces the old one", 1000, 0, 0x55},
  };
  uint8_t marker = 0x30;
  for (const Case& c : cases) {
    core::runState.continuesUsed = c.continues;
    offer(4, c.score, 2, c.keptMarker == 0x55 ? 0x55 : ++marker);
    EXPECT_EQ(kept(world, 4).inputs[40], c.keptMarker) << c.what;
  }
  EXPECT_EQ(kept(world, 4).score, 1000);
  EXPECT_FALSE(world.folder().exists(bestReplayPath(3))) << "other tables keep nothing";
  core::runState.continuesUsed = 0;
}

TEST(BestReplayTest, TheKeptReplayGoesOnlyWithItsOwnEntry) {
  recordstest::RecordsWorld world;
  clearRankingStore(rankingStore);
  std::strcpy(playerName, "PROOF");
  core::runState.continuesUsed = 0;
  offer(1, 4200, 5, 0x44);
  const RankingEntry entry = rankingEntry(rankingStore, 1, 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(bestReplayBytes(1, entry, bytes));
  EXPECT_EQ(bytes, world.folder().read(bestReplayPath(1)));
  EXPECT_EQ(bytes.size(), static_cast<size_t>(kReplayFileBytes));

  struct Case {
    const char* what;
    void (*change)(RankingEntry&);
  };
  const Case others[] = {
      {"another name", [](RankingEntry& e) { std::strcpy(e.name, "PROOFS"); }},
      {"another score", [](RankingEntry& e) { e.score += 1; }},
      {"another character", [](RankingEntry& e) { e.character = 4; }},
      {"another date", [](RankingEntry& e) { std::strcpy(e.date, "2026/01/02"); }},
  };
  for (const Case& c : others) {
    RankingEntry other = entry;
    c.change(other);
    EXPECT_FALSE(bestReplayBytes(1, other, bytes)) << c.what;
    EXPECT_TRUE(bytes.empty());
  }
  EXPECT_FALSE(bestReplayBytes(2, entry, bytes)) << "another table";

  // A damaged or cut file is not sent.
  std::vector<uint8_t> file = world.folder().read(bestReplayPath(1));
  file.push_back(0);
  world.folder().write(bestReplayPath(1), file);
  EXPECT_FALSE(bestReplayBytes(1, entry, bytes)) << "too long";
  file.resize(1000);
  world.folder().write(bestReplayPath(1), file);
  EXPECT_FALSE(bestReplayBytes(1, entry, bytes)) << "cut short";
}

}  // namespace
