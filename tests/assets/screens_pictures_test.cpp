// Screen pictures: the screen half of the layout table (pieces the loaders cut)
// and the generated files: every picture is where the game reads it, a 24-bit
// BMP of the table's size; panels and backgrounds are opaque, windows are
// see-through where text and bars show through, faces and tiles are drawn, and
// ground tiles join their neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>

#include "assets/sprite_bmp.h"
#include "core/sheet_layout.h"

namespace {

using velmora_test::Bmp;

// Builds the full path of a sheet's picture for one content mode. sheetPath writes a
// backslash-separated relative path into the 128-byte buffer, the loop turns each backslash into a
// forward slash, and the result is joined to the folder named by VELMORA_GAME_DIR. Example:
// "data\\title.bmp" becomes gameDir + "/data/title.bmp".
std::string hostPath(const core::layout::SheetLayout& sheet, int contentMode) {
  char buf[128];
  std::string p = core::layout::sheetPath(sheet, contentMode, buf, sizeof buf);
  for (char& c : p)
    if (c == '\\') c = '/';
  return velmora_test::gameDir() + "/" + p;
}

// Looks the file up in the layout table and reads its mode-0 picture. A name that is not in the
// table gives an empty Bmp whose width is 0, so each caller asserts a positive width before it
// reads any pixels.
Bmp load(const char* file) {
  const core::layout::SheetLayout* sheet = core::layout::findSheet(file);
  if (sheet == nullptr) return {};
  return velmora_test::readBmp(hostPath(*sheet, 0));
}

// True when every pixel of the rectangle is non-black, and also for an empty rectangle (w or h of
// 0 or less). The rectangle must lie inside the picture, because Bmp::ink indexes rgb without
// checks.
bool allInk(const Bmp& b, int x, int y, int w, int h) {
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c)
      if (!b.ink(c, r)) return false;
  return true;
}
// True when every pixel of the rectangle is pure black, the colour the game treats as see-through.
bool noInk(const Bmp& b, int x, int y, int w, int h) { return !b.anyInk(x, y, w, h); }

// Returns the largest difference over the three channels between pixel (ax, ay) of a and pixel
// (bx, by) of b, from 0 to 255. Both byte offsets are (row × width + column) × 3 into top-down RGB
// rows.
int pixelDiff(const Bmp& a, int ax, int ay, const Bmp& b, int bx, int by) {
  const size_t i = (size_t(ay) * size_t(a.width) + size_t(ax)) * 3, j = (size_t(by) * size_t(b.width) + size_t(bx)) * 3;
  int d = 0;
  for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgb[i + k]) - int(b.rgb[j + k])));
  return d;
}

// Tiles are numbered as if a row held 16 tiles of 64 pixels, but the cut uses only columns 0 to 7
// of each row, so a 512-wide sheet holds every number whose value mod 16 is below 8. Example: tile
// 35 sits at x = 3 × 64 = 192, y = 2 × 64 = 128.
int tileX(int t) { return (t % 16) * 64; }
int tileY(int t) { return (t / 16) * 64; }

// --- The table ---------------------------------------------------------------

TEST(ScreenLayout, PiecesLieOnTheirSheetsAndNamesAreUnique) {
  // insert(...).second is false on a repeat, so a file listed a second time, in either the sprite
  // list or the screen list, is reported.
  std::set<std::string> files;
  for (const auto& list : {core::layout::spriteSheets(), core::layout::screenSheets()})
    for (const core::layout::SheetLayout& s : list) EXPECT_TRUE(files.insert(s.file).second) << s.file << " listed twice";
  for (const core::layout::SheetLayout& s : core::layout::screenSheets()) {
    SCOPED_TRACE(s.file);
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
    std::set<std::string> names;
    for (const core::layout::PieceCut& p : s.pieces) {
      EXPECT_TRUE(names.insert(p.name).second) << p.name;
      // The count and perRow assertions stop a bad piece before perRow is used as a divisor below.
      ASSERT_GT(p.count, 0);
      ASSERT_GT(p.perRow, 0);
      // A piece covers min(count, perRow) columns and ceil(count / perRow) rows of w × h cells.
      // Example: count 20 and perRow 4 with 128 × 128 cells give 4 columns and 5 rows, so the
      // piece spans 512 × 640.
      const int cols = std::min(p.count, p.perRow), rows = (p.count + p.perRow - 1) / p.perRow;
      EXPECT_LE(p.x + cols * p.w, s.width) << p.name;
      EXPECT_LE(p.y + rows * p.h, s.height) << p.name;
    }
  }
}

TEST(ScreenLayout, CutsTheLoadersRelyOn) {
  struct Cut {
    const char* file;
    const char* piece;
    core::layout::PieceCut want;
  };
  // The name field of want is left empty and never read; only the six geometry fields are
  // compared.
  const Cut cuts[] = {
      {"waku_02.bmp", "strip", {"", 0, 0, 120, 480, 4, 4}},
      {"waku_title.bmp", "strip", {"", 0, 0, 120, 480, 2, 2}},
      {"geji_02.bmp", "bombGaugeFrame", {"", 0, 64, 128, 32, 1, 1}},
      {"geji_02.bmp", "grazeGaugeFrame", {"", 0, 96, 128, 32, 1, 1}},
      {"geji_02.bmp", "gaugeBar", {"", 0, 16, 114, 16, 1, 1}},
      {"geji_02.bmp", "icons", {"", 0, 32, 16, 16, 16, 8}},
      {"geji_02.bmp", "enemyGaugeBar", {"", 0, 192, 64, 4, 1, 1}},
      {"geji_02.bmp", "enemyGaugeFrame", {"", 0, 196, 68, 8, 1, 1}},
      {"face_01.bmp", "face", {"", 0, 0, 128, 128, 8, 4}},
      {"face_02.bmp", "face", {"", 0, 0, 128, 128, 20, 4}},
      {"mes_bos.bmp", "tapeStrip", {"", 0, 0, 320, 64, 2, 1}},
      {"mes_bos.bmp", "warningPlate", {"", 320, 0, 128, 64, 1, 1}},
      {"mes_bos.bmp", "windowBack", {"", 0, 128, 400, 112, 1, 1}},
      {"mes_bos.bmp", "windowFrame", {"", 0, 256, 400, 112, 1, 1}},
      {"nanido.bmp", "strip", {"", 0, 0, 320, 128, 4, 1}},
      {"syoukai.bmp", "strip", {"", 0, 0, 400, 80, 6, 1}},
      {"mes_bos_01.bmp", "titlePlate3", {"", 0, 576, 320, 64, 1, 1}},
      {"mes_bos_01.bmp", "namePlate3", {"", 0, 640, 320, 128, 1, 1}},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(std::string(c.file) + " " + c.piece);
    const core::layout::SheetLayout* s = core::layout::findSheet(c.file);
    ASSERT_NE(s, nullptr);
    const core::layout::PieceCut* p = core::layout::findPiece(*s, c.piece);
    ASSERT_NE(p, nullptr);
    // Tying both sides into tuples checks all six numbers in one expectation and prints both
    // tuples on a mismatch.
    EXPECT_EQ(std::tie(p->x, p->y, p->w, p->h, p->count, p->perRow),
              std::tie(c.want.x, c.want.y, c.want.w, c.want.h, c.want.count, c.want.perRow));
  }
}

TEST(ScreenLayout, DialogueRowsAndTilesPerStage) {
  const struct {
    const char* banners;
    const char* tiles;
    int stage, rows;
  } stages[] = {{"mes_bos_01.bmp", "hai_01.bmp", 1, 4}, {"mes_bos_02.bmp", "hai_02.bmp", 2, 2},
                {"mes_bos_03.bmp", "hai_03.bmp", 3, 3}, {"mes_bos_04.bmp", "hai_04.bmp", 4, 3},
                {"mes_bos_05.bmp", "hai_05.bmp", 5, 3}, {"mes_bos_06.bmp", "hai_06.bmp", 6, 2},
                {"mes_bos_ex01.bmp", "hai_ex01.bmp", 11, 1}};
  for (const auto& st : stages) {
    SCOPED_TRACE(st.banners);
    const core::layout::SheetLayout* b = core::layout::findSheet(st.banners);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->stageId, st.stage);
    // The sheet must have exactly two pieces per dialogue row, so a sheet with extra pieces fails
    // too.
    EXPECT_EQ(static_cast<int>(b->pieces.size()), 2 * st.rows);
    for (int k = 0; k < st.rows; ++k) {
      const std::string title = "titlePlate" + std::to_string(k), name = "namePlate" + std::to_string(k);
      const core::layout::PieceCut* t = core::layout::findPiece(*b, title.c_str());
      const core::layout::PieceCut* n = core::layout::findPiece(*b, name.c_str());
      ASSERT_TRUE(t && n);
      // Rows are 192 pixels apart, and each name plate starts 64 pixels below its title plate.
      // Example: k = 3 gives y 576 and 640, the same values as the titlePlate3 and namePlate3 cuts
      // checked above.
      EXPECT_EQ(t->y, 192 * k);
      EXPECT_EQ(n->y, 192 * k + 64);
    }
    const core::layout::SheetLayout* tiles = core::layout::findSheet(st.tiles);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->stageId, st.stage);
    EXPECT_EQ(tiles->width, 512);
    EXPECT_EQ(tiles->height, 1024);
    const core::layout::PieceCut* tile = core::layout::findPiece(*tiles, "tile");
    ASSERT_NE(tile, nullptr);
    // Cell i of the cut is tile (i / 8) x 16 + i mod 8 at x = (t mod 16) x 64, y = (t / 16) x 64.
    EXPECT_EQ(tile->count, 128);
    // 128 cells at 8 per row make 16 rows of cells. Example: cut cell 19 is tile (19 / 8) × 16 +
    // 19 mod 8 = 2 × 16 + 3 = 35.
    EXPECT_EQ(tile->perRow, 8);
    EXPECT_EQ(tile->w, 64);
  }
}

// --- The generated files -----------------------------------------------------

class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in this fixture reads the generated files from the game folder, so without
    // VELMORA_GAME_DIR the tests are skipped rather than failed.
    if (velmora_test::gameDir().empty()) GTEST_SKIP() << "VELMORA_GAME_DIR is not set";
  }
};

TEST_F(ScreenPictures, EveryPictureIsWhereTheGameReadsItAtItsSize) {
  for (const core::layout::SheetLayout& s : core::layout::screenSheets()) {
    // Modes 0 and 1 are both read, so each folder a sheet may come from must hold the picture.
    for (int mode : {0, 1}) {
      SCOPED_TRACE(hostPath(s, mode));
      const Bmp bmp = velmora_test::readBmp(hostPath(s, mode));
      // readBmp leaves bits at 0 for a missing or non-BMP file and leaves width at 0 for any depth
      // other than 24, so this assertion catches both cases.
      ASSERT_EQ(bmp.bits, 24);
      EXPECT_EQ(bmp.width, s.width);
      EXPECT_EQ(bmp.height, s.height);
    }
  }
}

TEST_F(ScreenPictures, BackgroundsAndPanelsAreOpaque) {
  // Pure black is see-through: these must not let anything show through.
  const char* whole[] = {"title.bmp",    "title_02.bmp",    "title_03.bmp",    "conf_bg.bmp", "rank_bg.bmp",
                         "manual.bmp",   "setsumei_00.bmp", "setsumei_01.bmp", "bg_01.bmp",   "splash_back.bmp",
                         "st_land.bmp",  "cg_c_01.bmp",     "cg_c_12.bmp"};
  for (const char* f : whole) {
    SCOPED_TRACE(f);
    const Bmp b = load(f);
    ASSERT_GT(b.width, 0);
    // An 8-pixel border on each side is left out; only the inner area must be fully non-black.
    EXPECT_TRUE(allInk(b, 0 + 8, 0 + 8, b.width - 16, b.height - 16));
  }
  // The two play panels hide the map beside the field.
  const Bmp panels = load("waku_02.bmp");
  ASSERT_GT(panels.width, 0);
  // The first 240 columns are the first two 120-wide cells of the panel strip cut.
  EXPECT_TRUE(allInk(panels, 0, 0, 240, 480));
}

TEST_F(ScreenPictures, WindowsAreSeeThroughWhereTheGameDrawsIntoThem) {
  const Bmp gauges = load("geji_02.bmp");
  ASSERT_GT(gauges.width, 0);
  // Bars are drawn under their frames at (+8, +12), 110 x 16.
  EXPECT_TRUE(noInk(gauges, 8, 64 + 12, 110, 16));
  EXPECT_TRUE(noInk(gauges, 8, 96 + 12, 110, 16));
  EXPECT_TRUE(allInk(gauges, 0, 16, 114, 16));   // the bar
  // The enemy gauge frame starts at y 196, so its window is checked from (2, 198), and the enemy
  // bar lies just above it at y 192.
  EXPECT_TRUE(noInk(gauges, 2, 198, 64, 4));     // enemy gauge window
  EXPECT_TRUE(allInk(gauges, 0, 192, 64, 4));    // enemy gauge bar
  // The 16 icons are 16 × 16 cells, 8 per row, starting at y 32. Example: icon 9 is at x 16, y 48.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(gauges.anyInk((i % 8) * 16, 32 + (i / 8) * 16, 16, 16)) << "icon " << i;

  // Dialogue: the text runs from 16 pixels inside the window's left edge.
  const Bmp messages = load("mes_bos.bmp");
  ASSERT_GT(messages.width, 0);
  // The window frame cut starts at y 256, so its text area is checked from 16 pixels in on both
  // axes.
  EXPECT_TRUE(noInk(messages, 16, 256 + 16, 350, 80));
  // The window back cut at y 128 is checked with a 20-pixel left inset and a 10-pixel top inset.
  EXPECT_TRUE(allInk(messages, 20, 128 + 10, 360, 90));  // the window back
  EXPECT_TRUE(messages.anyInk(0, 0, 320, 64) && messages.anyInk(0, 64, 320, 64));
  // The two tape cells are stacked at y 0 and y 64, and their bytes must not be identical.
  EXPECT_NE(messages.cell(0, 0, 320, 64), messages.cell(0, 64, 320, 64)) << "the tape does not flicker";
  // The warning plate cut sits beside the tape, at x 320.
  EXPECT_TRUE(messages.anyInk(320, 0, 128, 64));

  // Story frame: open over the pictures and the text lines (x 64, y 324 .. 444).
  const Bmp frame = load("waku_01.bmp");
  ASSERT_GT(frame.width, 0);
  EXPECT_TRUE(noInk(frame, 64, 324, 520, 120));
  EXPECT_TRUE(noInk(frame, 40, 40, 560, 240));
  // Some ink in the top 8 rows shows that the frame itself is drawn.
  EXPECT_TRUE(frame.anyInk(0, 0, 640, 8));
}

TEST_F(ScreenPictures, FacesAreDrawnAndEveryExpressionDiffers) {
  for (const char* f : {"face_01.bmp", "face_02.bmp"}) {
    SCOPED_TRACE(f);
    const Bmp b = load(f);
    ASSERT_GT(b.width, 0);
    // There is one face row for each 128 pixels of height, with four expressions per row.
    for (int row = 0; row < b.height / 128; ++row) {
      for (int e = 0; e < 4; ++e) {
        // The 88 × 88 centre of each face, 20 pixels in from every edge, must be fully drawn.
        EXPECT_TRUE(allInk(b, e * 128 + 20, row * 128 + 20, 88, 88)) << "row " << row << " face " << e;
        if (e > 0) {
          // Each expression is compared only with the first one in its row, not with the others.
          EXPECT_NE(b.cell(e * 128, row * 128, 128, 128), b.cell(0, row * 128, 128, 128))
              << "row " << row << " expression " << e;
        }
      }
    }
  }
}

TEST_F(ScreenPictures, EveryBannerRowAndStripIsDrawn) {
  for (const core::layout::SheetLayout& s : core::layout::screenSheets()) {
    // Sheets without pieces are skipped before their picture is loaded.
    if (s.pieces.empty()) continue;
    const Bmp b = load(s.file);
    ASSERT_GT(b.width, 0) << s.file;
    for (const core::layout::PieceCut& p : s.pieces) {
      // strncmp with lengths 10 and 9 matches any piece whose name begins with titlePlate or
      // namePlate, while "strip" must match exactly.
      const bool named = std::strncmp(p.name, "titlePlate", 10) == 0 || std::strncmp(p.name, "namePlate", 9) == 0 ||
                         std::strcmp(p.name, "strip") == 0;
      if (!named) continue;
      for (int i = 0; i < p.count; ++i) {
        // Cell i sits at column i mod perRow and row i / perRow of the piece.
        const int x = p.x + (i % p.perRow) * p.w, y = p.y + (i / p.perRow) * p.h;
        EXPECT_TRUE(b.anyInk(x, y, p.w, p.h)) << s.file << " " << p.name << " " << i;
      }
    }
  }
}

// Ground tiles (layer 0) are opaque; tiles of the upper layers have see-through
// surroundings and something drawn.
TEST_F(ScreenPictures, TileLayersAreOpaqueOrSeeThroughAsTheirLayerNeeds) {
  // These are cut cells 0 to 63, that is, columns 0 to 7 of tile rows 0 to 7; each one must be
  // fully drawn.
  const int ground[] = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23, 32, 33, 34, 35, 36, 37, 38, 39,
                        48, 49, 50, 51, 52, 53, 54, 55, 64, 65, 66, 67, 68, 69, 70, 71, 80, 81, 82, 83, 84, 85, 86,
                        87, 96, 97, 98, 99, 100, 101, 102, 103, 112, 113, 114, 115, 116, 117, 118, 119};
  // These upper-layer tiles come from tile rows 8 and below; each must contain some ink and some
  // black.
  const int upper[] = {128, 129, 130, 131, 135, 144, 148, 151, 165, 166, 181, 182, 183, 195, 196, 197, 198, 199,
                       213, 214, 215, 229, 231, 243, 244, 245, 247, 160, 163, 208};
  for (const char* f : {"hai_01.bmp", "hai_02.bmp", "hai_03.bmp", "hai_04.bmp", "hai_05.bmp", "hai_06.bmp",
                        "hai_ex01.bmp"}) {
    SCOPED_TRACE(f);
    const Bmp b = load(f);
    // Only the width is asserted; the tile positions assume 64-pixel tiles with 8 per row.
    ASSERT_EQ(b.width, 512);
    for (int t : ground) EXPECT_TRUE(allInk(b, tileX(t), tileY(t), 64, 64)) << "tile " << t;
    for (int t : upper) {
      EXPECT_TRUE(b.anyInk(tileX(t), tileY(t), 64, 64)) << "tile " << t;
      EXPECT_FALSE(allInk(b, tileX(t), tileY(t), 64, 64)) << "tile " << t;
    }
  }
}

// Every ground tile agrees with the plain fill of the kind at each of its
// corners, so any tiles laid as content/screens/tiles.md describes join.
TEST_F(ScreenPictures, GroundTilesJoinAtTheirCorners) {
  // A and B name the two ground kinds. Kind A is compared with tile 0 and kind B with tile 33.
  enum { A, B };
  const struct {
    int tile;
    int tl, tr, bl, br;
  } tiles[] = {{1, A, A, A, A},  {2, A, A, A, A},  {4, A, A, A, A},  {7, A, A, A, A},  {16, A, A, A, B},
               {17, A, A, B, B}, {18, A, A, B, A}, {32, A, B, A, B}, {34, B, A, B, A}, {48, A, B, A, A},
               {49, B, B, A, A}, {50, B, A, A, A}, {19, B, B, B, A}, {20, B, B, A, B}, {35, B, A, B, B},
               {36, A, B, B, B}, {21, B, B, B, B}, {22, B, B, B, B}, {96, B, B, B, B}};
  // The sample points are one pixel in from each corner, in the order top-left, top-right,
  // bottom-left, bottom-right, the same order as kinds[].
  const int at[4][2] = {{1, 1}, {62, 1}, {1, 62}, {62, 62}};
  for (const char* f : {"hai_01.bmp", "hai_02.bmp", "hai_03.bmp", "hai_04.bmp", "hai_05.bmp", "hai_06.bmp",
                        "hai_ex01.bmp"}) {
    SCOPED_TRACE(f);
    const Bmp b = load(f);
    ASSERT_EQ(b.width, 512);
    for (const auto& t : tiles) {
      const int kinds[4] = {t.tl, t.tr, t.bl, t.br};
      for (int c = 0; c < 4; ++c) {
        // Example: tile 16 sits at (0, 64), and its bottom-right corner is kind B. So its pixel
        // (62, 126) is compared with tile 33's pixel at (64 + 62, 128 + 62) = (126, 190).
        const int fill = kinds[c] == A ? 0 : 33;
        // A difference of up to 12 in any channel still counts as a match.
        EXPECT_LE(pixelDiff(b, tileX(t.tile) + at[c][0], tileY(t.tile) + at[c][1], b, tileX(fill) + at[c][0],
                            tileY(fill) + at[c][1]),
                  12)
            << "tile " << t.tile << " corner " << c;
      }
    }
  }
}

TEST_F(ScreenPictures, StageOneWaterAnimates) {
  const Bmp b = load("hai_01.bmp");
  ASSERT_EQ(b.width, 512);
  // Tiles 96 to 99 are the water frames. Frames 97, 98 and 99 are each compared with the frame
  // before them, so no two neighbouring frames may be byte-identical.
  for (int f = 97; f <= 99; ++f)
    EXPECT_NE(b.cell(tileX(f), tileY(f), 64, 64), b.cell(tileX(f - 1), tileY(f - 1), 64, 64)) << "frame " << f;
}

}  // namespace
