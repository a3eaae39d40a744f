// The sprite half of the layout table: every set the object code draws is
// there with its frame count and cell size, cuts stay on their sheets and do not
// overlap, and the content option picks the right folder.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "core/sheet_layout.h"

namespace {

using core::layout::GraphicTable;
using T = GraphicTable;

// Holds one expectation for a (table, set) on a named sheet: the frame count, the cell size, and
// the first cell's position when x is 0 or more.
struct Expected {
  const char* file;
  GraphicTable table;
  int set, frames, w, h;
  // The default of -1 leaves the position unchecked.
  int x = -1, y = -1;  // fixed position of the first cell, when the loader fixes it
};

// Frames and sizes the object code relies on; positions where they are fixed.
const Expected kExpected[] = {
    {"jiki.bmp", T::Ship, 0, 4, 64, 64, 0, 0},          {"jiki.bmp", T::Ship, 1, 4, 64, 64, 0, 64},
    {"jiki.bmp", T::Ship, 2, 4, 32, 64, 0, 128},        {"jiki.bmp", T::Ship, 3, 4, 128, 160, 0, 512},
    {"jiki.bmp", T::Ship, 4, 4, 32, 64, 0, 192},        {"jiki.bmp", T::Ship, 5, 4, 32, 64, 0, 256},
    {"option.bmp", T::Ship, 8, 4, 32, 32, 0, 0},        {"option.bmp", T::Ship, 12, 4, 32, 32, 0, 128},
    {"bonus.bmp", T::Item, 0, 16, 32, 32, 0, 0},        {"bonus.bmp", T::Item, 1, 16, 32, 32, 0, 64},
    {"bonus.bmp", T::Item, 2, 8, 64, 64, 0, 128},       {"bonus.bmp", T::Item, 3, 8, 64, 64, 0, 256},
    {"teki_gene.bmp", T::Enemy, 0, 4, 64, 64},          {"teki_gene.bmp", T::Enemy, 8, 4, 64, 64},
    {"teki_gene.bmp", T::Enemy, 9, 1, 64, 64},          {"teki_gene.bmp", T::Enemy, 18, 5, 64, 64},
    {"teki_gene.bmp", T::Enemy, 88, 1, 64, 128},        {"teki_gene.bmp", T::Enemy, 98, 1, 128, 192},
    {"teki_gene.bmp", T::Enemy, 101, 1, 128, 128},      {"teki_gene.bmp", T::Enemy, 480, 1, 64, 64},
    {"teki_gene.bmp", T::Enemy, 486, 3, 64, 64},        {"message.bmp", T::Effect, 24, 1, 194, 128, 0, 0},
    {"message.bmp", T::Effect, 27, 1, 194, 128, 0, 384}, {"tama_01.bmp", T::Shot, 0, 8, 32, 32, 0, 0},
    {"tama_01.bmp", T::Shot, 11, 8, 32, 32, 0, 352},    {"tama_01.bmp", T::Shot, 16, 8, 64, 64, 0, 448},
    {"tama_02.bmp", T::Bullet, 0, 8, 32, 32, 0, 0},     {"tama_02.bmp", T::Bullet, 15, 8, 32, 32, 0, 480},
    {"bakuhatu1.bmp", T::Effect, 0, 16, 64, 64, 0, 0},  {"bakuhatu1.bmp", T::Effect, 1, 16, 64, 64, 0, 128},
    {"bakuhatu1.bmp", T::Effect, 3, 6, 16, 16, 192, 256}, {"bakuhatu1.bmp", T::Effect, 4, 6, 16, 16, 192, 272},
    {"bakuhatu1.bmp", T::Effect, 6, 8, 32, 32, 256, 288}, {"bakuhatu1.bmp", T::Effect, 9, 6, 16, 16, 288, 256},
    {"bakuhatu1.bmp", T::Effect, 10, 4, 64, 64, 0, 352}, {"bakuhatu1.bmp", T::Effect, 11, 6, 16, 16, 288, 272},
    {"bakuhatu1.bmp", T::Effect, 12, 8, 64, 64, 0, 512}, {"bakuhatu1.bmp", T::Effect, 13, 16, 64, 64, 0, 576},
    {"bakuhatu2.bmp", T::Bullet, 128, 8, 64, 64, 0, 416},
    {"teki_stage_01.bmp", T::Enemy, 24, 4, 128, 224},   {"teki_stage_01.bmp", T::Enemy, 93, 1, 128, 320},
    {"teki_stage_01.bmp", T::Enemy, 212, 4, 64, 64},    {"teki_stage_02.bmp", T::Enemy, 29, 2, 192, 128},
    {"teki_stage_02.bmp", T::Enemy, 38, 1, 192, 32},    {"teki_stage_02.bmp", T::Enemy, 42, 1, 256, 256},
    {"teki_stage_03.bmp", T::Enemy, 120, 4, 64, 64},    {"teki_stage_04.bmp", T::Enemy, 132, 3, 64, 64},
    {"teki_stage_04.bmp", T::Enemy, 133, 1, 192, 256},  {"teki_stage_05.bmp", T::Enemy, 43, 2, 256, 192},
    {"teki_stage_05.bmp", T::Enemy, 48, 1, 128, 320},   {"teki_stage_05.bmp", T::Enemy, 54, 4, 128, 128},
    {"teki_stage_06.bmp", T::Enemy, 54, 4, 128, 128},   {"teki_stage_06.bmp", T::Enemy, 66, 1, 256, 128},
    {"teki_stage_ex01.bmp", T::Enemy, 14, 5, 64, 64},   {"teki_stage_ex01.bmp", T::Enemy, 16, 2, 128, 128},
    {"boss_01.bmp", T::Enemy, 206, 2, 128, 192},        {"boss_02.bmp", T::Enemy, 241, 1, 1, 1},
    {"boss_04.bmp", T::Enemy, 279, 2, 128, 128},        {"boss_05.bmp", T::Enemy, 290, 1, 128, 256},
    {"boss_05.bmp", T::Enemy, 291, 1, 128, 192},        {"boss_05.bmp", T::Enemy, 292, 1, 32, 64},
};

// Gives the size and top-left corner of one frame's cell on its sheet.
struct Frame {
  int w, h, x, y;
};

// Every frame of (table, set) on a sheet, by frame index.
std::map<int, Frame> framesOf(const core::layout::SheetLayout& sheet, GraphicTable table, int set) {
  // Gathers one (table, set) from every cut on the sheet, keyed by firstFrame + i, so a set split
  // over cuts of different sizes comes back as one map. Frame i of a cut lies at column i mod
  // perRow and row i / perRow. Example: a 64 × 64 cut at (0, 128) with perRow 8 puts its frame 9
  // at (64, 192). When two cuts give the same index, the later cut's entry replaces the earlier
  // one.
  std::map<int, Frame> out;
  for (const core::layout::SetCut& c : sheet.sets) {
    if (c.table != table || c.set != set) continue;
    for (int i = 0; i < c.frames; ++i) {
      out[c.firstFrame + i] = {c.w, c.h, c.x + (i % c.perRow) * c.w, c.y + (i / c.perRow) * c.h};
    }
  }
  return out;
}

// Each listed set must have exactly its frame count, all frames at the listed size, and, where a
// position is given, frame 0 at that position.
TEST(SpriteLayout, SetsHaveTheirFrameCountsSizesAndFixedPositions) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.file) + " set " + std::to_string(e.set));
    const core::layout::SheetLayout* sheet = core::layout::findSheet(e.file);
    ASSERT_NE(sheet, nullptr);
    const auto frames = framesOf(*sheet, e.table, e.set);
    // Every expected count is at least 1, so passing this assertion means the map is non-empty
    // before rbegin is used. With n distinct keys and a largest key of n - 1, the keys run 0..n-1
    // as long as no firstFrame is negative.
    ASSERT_EQ(int(frames.size()), e.frames);
    EXPECT_EQ(frames.rbegin()->first, e.frames - 1);  // frames 0 .. n-1, no gaps
    for (const auto& [index, f] : frames) {
      EXPECT_EQ(f.w, e.w);
      EXPECT_EQ(f.h, e.h);
    }
    if (e.x >= 0) {
      // at(0) throws, which fails the test, when the set has no frame 0.
      EXPECT_EQ(frames.at(0).x, e.x);
      EXPECT_EQ(frames.at(0).y, e.y);
    }
  }
}

TEST(SpriteLayout, StageSetsWithMixedFrameSizes) {
  // Each of these sets is spread over cuts of different sizes. framesOf merges them by frame
  // index, so each frame keeps the size of its own cut.
  const auto s35 = framesOf(*core::layout::findSheet("teki_stage_02.bmp"), T::Enemy, 35);
  ASSERT_EQ(s35.size(), 2u);
  EXPECT_EQ(std::tie(s35.at(0).w, s35.at(0).h), std::make_tuple(256, 192));
  EXPECT_EQ(std::tie(s35.at(1).w, s35.at(1).h), std::make_tuple(128, 192));
  const auto s119 = framesOf(*core::layout::findSheet("teki_stage_03.bmp"), T::Enemy, 119);
  ASSERT_EQ(s119.size(), 5u);
  EXPECT_EQ(std::tie(s119.at(2).w, s119.at(2).h), std::make_tuple(128, 64));
  EXPECT_EQ(std::tie(s119.at(3).w, s119.at(3).h), std::make_tuple(128, 32));
  EXPECT_EQ(std::tie(s119.at(4).w, s119.at(4).h), std::make_tuple(64, 96));
  const auto s1 = framesOf(*core::layout::findSheet("teki_stage_03.bmp"), T::Enemy, 1);
  ASSERT_EQ(s1.size(), 2u);
  // Frame 1 of stage 3 set 1 must be a 1 × 1 cell.
  EXPECT_EQ(std::tie(s1.at(1).w, s1.at(1).h), std::make_tuple(1, 1));
}

// Every enemy and boss set named for a stage is on that stage's sheets.
TEST(SpriteLayout, StageSheetsCarryEveryNamedSet) {
  // Lists, for each sheet, the exact set numbers it must carry, counted across all tables.
  const std::map<std::string, std::set<int>> wanted = {
      {"teki_stage_01.bmp", {12, 24, 25, 26, 91, 92, 93, 94, 95, 96, 212}},
      {"teki_stage_02.bmp", {13, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}},
      {"teki_stage_03.bmp", {1, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120}},
      {"teki_stage_04.bmp", {3, 17, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134}},
      {"teki_stage_05.bmp", {43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54}},
      {"teki_stage_06.bmp", {54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66}},
      {"teki_stage_ex01.bmp", {14, 15, 16, 488, 489, 490, 491, 492, 493}},
      {"boss_01.bmp", {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211}},
      {"boss_02.bmp", {232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244}},
      {"boss_03.bmp", {250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263}},
      {"boss_04.bmp", {270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286}},
      {"boss_05.bmp", {290, 291, 292}},
      {"boss_06.bmp", {300, 301, 302, 303, 304}},
      {"boss_ex01.bmp", {494, 495, 496, 497, 498}},
  };
  for (const auto& [file, sets] : wanted) {
    const core::layout::SheetLayout* sheet = core::layout::findSheet(file.c_str());
    ASSERT_NE(sheet, nullptr) << file;
    std::set<int> have;
    for (const core::layout::SetCut& c : sheet->sets) have.insert(c.set);
    // Equality also means the sheet carries no other set numbers. Set 54 is expected on both the
    // stage 05 and stage 06 sheets.
    EXPECT_EQ(have, sets) << file;
  }
}

// On every sprite sheet, each frame cell must lie within the sheet, and no two cells may share
// pixels unless they are the same rectangle.
TEST(SpriteLayout, CutsStayOnTheirSheetAndNeverOverlap) {
  for (const core::layout::SheetLayout& sheet : core::layout::spriteSheets()) {
    SCOPED_TRACE(sheet.file);
    // 2048 is the largest sheet side accepted here; the stage 06 sheet is held to exactly that
    // size below.
    EXPECT_LE(sheet.width, 2048);
    EXPECT_LE(sheet.height, 2048);
    struct Cell {
      int x, y, w, h;
    };
    std::vector<Cell> cells;
    for (const core::layout::SetCut& c : sheet.sets) {
      // perRow is asserted before the divisions that place each frame.
      ASSERT_GT(c.perRow, 0);
      for (int i = 0; i < c.frames; ++i) {
        const Cell cell{c.x + (i % c.perRow) * c.w, c.y + (i / c.perRow) * c.h, c.w, c.h};
        EXPECT_GE(cell.x, 0);
        EXPECT_GE(cell.y, 0);
        EXPECT_LE(cell.x + cell.w, sheet.width) << "set " << c.set;
        EXPECT_LE(cell.y + cell.h, sheet.height) << "set " << c.set;
        cells.push_back(cell);
      }
    }
    // Every pair of cells across all sets of the sheet is compared, so the work grows with the
    // square of the cell count.
    for (size_t a = 0; a < cells.size(); ++a) {
      for (size_t b = a + 1; b < cells.size(); ++b) {
        const Cell &p = cells[a], &q = cells[b];
        // The one intended sharing: the same cell cut again (shot set 16).
        if (p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h) continue;
        // The rectangles are half-open, so cells that only touch do not overlap. Example: p at x 0
        // with w 64 and q at x 64 give q.x < p.x + p.w as 64 < 64, which is false, so there is no
        // overlap.
        const bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
        EXPECT_FALSE(overlap) << "cells at (" << p.x << "," << p.y << ") and (" << q.x << "," << q.y << ")";
      }
    }
  }
}

// Also checks the size of the largest sheet and the relative path sheetPath builds for each
// content mode; these paths keep their backslash separators.
TEST(SpriteLayout, ContentModePicksTheFolder) {
  const core::layout::SheetLayout* stage6 = core::layout::findSheet("teki_stage_06.bmp");
  ASSERT_NE(stage6, nullptr);
  EXPECT_EQ(stage6->width, 2048);
  EXPECT_EQ(stage6->height, 2048);
  // This 64-byte buffer receives each relative path.
  char path[64];
  for (const char* file : {"teki_stage_04.bmp", "boss_01.bmp", "boss_02.bmp", "boss_03.bmp", "boss_04.bmp"}) {
    const core::layout::SheetLayout* sheet = core::layout::findSheet(file);
    ASSERT_NE(sheet, nullptr);
    // For these sheets, mode 0 gives the up_data02 folder and mode 1 gives data.
    EXPECT_STREQ(core::layout::sheetPath(*sheet, 0, path, sizeof path), (std::string("up_data02\\") + file).c_str());
    EXPECT_STREQ(core::layout::sheetPath(*sheet, 1, path, sizeof path), (std::string("data\\") + file).c_str());
  }
  // The folder for a mode differs by sheet: boss_05 is read from data in mode 0, and tama_01 from
  // up_data02 in mode 1.
  EXPECT_STREQ(core::layout::sheetPath(*core::layout::findSheet("boss_05.bmp"), 0, path, sizeof path), "data\\boss_05.bmp");
  EXPECT_STREQ(core::layout::sheetPath(*core::layout::findSheet("tama_01.bmp"), 1, path, sizeof path), "up_data02\\tama_01.bmp");
}

}  // namespace
