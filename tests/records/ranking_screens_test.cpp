// The ranking viewer's input and the ranking menu.
#include <gtest/gtest.h>

#include <cstring>

#include "records/ranking_file.h"
#include "records/ranking_screens.h"
#include "records/ranking_store.h"
#include "records/records_fixture.h"

namespace {

using namespace records;

constexpr int kDown = 0x01, kLeft = 0x02, kRight = 0x04, kUp = 0x08, kShot = 0x10, kBomb = 0x20;

// Presses `pad` once (after a release) and returns what the viewer did.
ViewerAction press(ViewerState& v, int pad) {
  viewerStep(v, 0);
  return viewerStep(v, pad);
}

TEST(RankingViewerTest, CursorStopsAtBothEndsWhileTablesWrap) {
  ViewerState v;
  EXPECT_EQ(press(v, kUp), ViewerAction::None);
  EXPECT_EQ(v.cursor, 0);
  for (int i = 0; i < 120; ++i) press(v, kDown);
  EXPECT_EQ(v.cursor, 99);
  press(v, kLeft);
  EXPECT_EQ(v.table, 8);
  press(v, kRight);
  press(v, kRight);
  EXPECT_EQ(v.table, 1);
  // Down at the last place falls through to the next key that can act.
  press(v, kDown | kRight);
  EXPECT_EQ(v.cursor, 99);
  EXPECT_EQ(v.table, 2);

  ViewerState fixed;
  fixed.fixedTable = true;
  fixed.table = 2;
  press(fixed, kLeft);
  EXPECT_EQ(fixed.table, 2);
}

TEST(RankingViewerTest, ButtonsLeaveOrOpenTheBreakdown) {
  struct Case {
    bool fixedTable;
    int pad;
    ViewerAction expected;
  };
  const Case cases[] = {
      {false, kShot, ViewerAction::Breakdown}, {true, kShot, ViewerAction::Leave},
      {false, kBomb, ViewerAction::Leave},     {true, kBomb, ViewerAction::Leave},
      {false, kShot | kBomb, ViewerAction::Leave},
  };
  for (const Case& c : cases) {
    ViewerState v;
    v.fixedTable = c.fixedTable;
    EXPECT_EQ(press(v, c.pad), c.expected) << c.fixedTable << " " << c.pad;
  }
}

TEST(RankingViewerTest, AHeldKeyRepeatsEveryFrameAfterHalfASecond) {
  ViewerState v;
  viewerStep(v, 0);
  for (int frame = 0; frame < 40; ++frame) viewerStep(v, kDown);
  // One move at once, then one a frame from the 31st held frame on.
  EXPECT_EQ(v.cursor, 1 + (40 - 30));
}

TEST(RankingMenuTest, ResetErasesEveryTableWithOnePress) {
  recordstest::RecordsWorld world;
  clearRankingStore(rankingStore);
  for (int table = 0; table < kRankingTables; ++table) {
    RankingEntry e{};
    e.score = 100 + table;
    setRankingEntry(rankingStore, table, 0, e);
  }
  saveRanking();
  // Down to the reset row, shot; then bomb leaves.
  recordstest::playFromNow(recordstest::padScript({{0, 1}, {kDown, 1}, {0, 1}, {kShot, 1}, {0, 1}, {kBomb, 1}}));
  runRankingMenu();
  for (int table = 0; table < kRankingTables; ++table) EXPECT_EQ(rankingEntry(rankingStore, table, 0).score, 0);
  auto empty = std::make_unique<RankingStore>();
  clearRankingStore(*empty);
  EXPECT_EQ(world.folder().read(kRankingPath), encodeRanking(*empty));
}

TEST(RankingMenuTest, ViewerAndBreakdownOpenFromTheMenuAndReleaseTheirPictures) {
  recordstest::RecordsWorld world;
  const int pictures = platform::liveGraphCount();
  // Right selects normal; shot opens its viewer; shot opens the breakdown,
  // which ignores the pad for 19 frames; bomb leaves each screen in turn.
  recordstest::playFromNow(recordstest::padScript({{0, 1}, {kRight, 1}, {0, 1}, {kShot, 1}, {0, 2}, {kShot, 1},
                                                   {0, 2}, {kBomb, 25}, {0, 2}, {kBomb, 1}, {0, 2}, {kBomb, 1}}));
  const int before = platform::headless::framesPresented();
  runRankingMenu();
  EXPECT_GT(platform::headless::framesPresented() - before, 19);
  EXPECT_EQ(platform::liveGraphCount(), pictures);
}

}  // namespace
