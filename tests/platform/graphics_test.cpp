// Pictures, handles and the rasteriser, checked by reading the back buffer.
#include <gtest/gtest.h>

#include <cmath>

#include "support/harness.h"
#include "support/media_fixtures.h"

namespace {

using namespace platform;

using testsupport::makeBmp;

// Reads the back buffer row by row, so pixel (x, y) sits at index y * kScreenWidth + x; for
// example (2, 1) is index kScreenWidth + 2.
uint32_t at(int x, int y) { return backBuffer()[y * kScreenWidth + x]; }

// Writes both test pictures before the headless session starts on the folder, then clears the
// screen so that each test begins from a blank back buffer.
class GraphicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 4 x 2 sprite: left half pure black (transparent), right half (200, 100, 40).
    folder.write("data\\sprite.bmp", makeBmp(4, 2, [](int x, int) { return x < 2 ? 0u : 0xC86428u; }));
    // 8 x 4 sheet of four 4 x 2 cells, each filled with its own colour.
    folder.write("data\\sheet.bmp", makeBmp(8, 4, [](int x, int y) {
                   // Cells are numbered row by row, so sheet pixel (5, 3) falls in cell (3 / 2) *
                   // 2 + 5 / 4 = 3 and takes the fourth colour.
                   const uint32_t colours[4] = {0x110000, 0x002200, 0x000033, 0x444444};
                   return colours[(y / 2) * 2 + x / 4];
                 }));
    // Created after the files are written, so the session sees them in its game folder.
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    clearDrawScreen();
  }
  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

// Additive blending at 255 over 0x808080 gives red 128 + 200 = 328, clamped to 0xFF; green 128 +
// 100 = 228 (0xE4); and blue 128 + 40 = 168 (0xA8). At 128 over black, additive blending matches
// half alpha.
TEST_F(GraphicsTest, BlendModesMixAsDocumented) {
  const GraphHandle sprite = loadGraph("data\\sprite.bmp");
  ASSERT_GE(sprite, 0);
  struct Case {
    int mode, param;
    uint32_t background, expected;
  };
  const Case cases[] = {
      {kBlendNone, 17, 0x102030, 0xC86428},    // none ignores the parameter
      {kBlendAlpha, 255, 0x102030, 0xC86428},  // full alpha replaces
      {kBlendAlpha, 128, 0x000000, 0x643214},  // half over black: 200*128/255=100 ...
      {kBlendAlpha, 0, 0x102030, 0x102030},    // zero alpha leaves the background
      {kBlendAdd, 255, 0x808080, 0xFFE4A8},    // additive saturates at 255
      {kBlendAdd, 128, 0x000000, 0x643214},
  };
  for (const Case& c : cases) {
    // Repaints the background on each pass, so a case never blends over the result of the case
    // before it.
    drawBox(0, 0, 20, 20, c.background, true);
    setDrawBlendMode(c.mode, c.param);
    drawGraph(0, 0, sprite, true);
    // Resets the blend mode before the next case's drawBox, which would otherwise be blended too.
    setDrawBlendMode(kBlendNone, 255);
    EXPECT_EQ(at(2, 0), c.expected) << "mode " << c.mode << " param " << c.param;
    // Pixel (0, 0) lies in the sprite's black left half, which a transparent draw skips.
    EXPECT_EQ(at(0, 0), c.background) << "black stays transparent";
  }
}

TEST_F(GraphicsTest, OpaqueDrawKeepsBlackAndTintScalesColour) {
  const GraphHandle sprite = loadGraph("data\\sprite.bmp");
  drawBox(0, 0, 20, 20, 0xFFFFFF, true);
  // An opaque draw copies the black half over the white box instead of skipping it.
  drawGraph(0, 0, sprite, false);
  EXPECT_EQ(at(0, 0), 0x000000u);
  // The tint scales each channel by its value over 255: red 200 stays 200 (0xC8) and green 100
  // becomes 0.
  setDrawBright(255, 0, 128);
  drawGraph(10, 10, sprite, true);
  setDrawBright(255, 255, 255);
  EXPECT_EQ(at(12, 10), 0xC80014u);  // 40 * 128 / 255 = 20
}

TEST_F(GraphicsTest, GridCutSharesPixelsAndReleasesCleanly) {
  const int before = liveGraphCount();
  GraphHandle cells[4];
  // The four cells come back numbered row by row, as the colour checks below show. A return value
  // of 0 means success.
  ASSERT_EQ(loadDivGraph("data\\sheet.bmp", 4, 2, 2, 4, 2, cells), 0);
  EXPECT_EQ(graphPixel(cells[0], 0, 0), 0x110000u);
  EXPECT_EQ(graphPixel(cells[1], 3, 1), 0x002200u);
  EXPECT_EQ(graphPixel(cells[2], 0, 0), 0x000033u);
  EXPECT_EQ(graphPixel(cells[3], 1, 1), 0x444444u);
  // A 2 x 2 cut starting at column 1 of the 4 x 2 cell fits; starting at column 3 it would reach
  // column 5, past the cell.
  const GraphHandle sub = derivationGraph(1, 0, 2, 2, cells[3]);
  EXPECT_EQ(graphPixel(sub, 0, 0), 0x444444u);
  EXPECT_EQ(derivationGraph(3, 0, 2, 2, cells[3]), -1) << "a cut may not leave its source";
  // The four cells plus the cut make five new handles.
  EXPECT_EQ(liveGraphCount(), before + 5);
  for (GraphHandle h : cells) deleteGraph(h);
  // Deleting all four cells leaves the cut readable, because it still holds the shared pixels.
  EXPECT_EQ(graphPixel(sub, 0, 0), 0x444444u) << "pixels live while a handle shares them";
  deleteGraph(sub);
  EXPECT_EQ(liveGraphCount(), before);
  // A released handle number draws nothing, even after new pictures are loaded.
  const GraphHandle fresh = loadGraph("data\\sprite.bmp");
  // The stale handle number is not handed out again, and it still answers false to graphSize.
  EXPECT_NE(fresh, cells[0]);
  EXPECT_FALSE(graphSize(cells[0], nullptr, nullptr));
}

TEST_F(GraphicsTest, LoadFailuresReturnMinusOne) {
  // The sentinel values show that a failed grid load leaves the output array untouched.
  GraphHandle cells[4] = {-7, -7, -7, -7};
  EXPECT_EQ(loadGraph("data\\missing.bmp"), -1);
  folder.write("data\\broken.bmp", std::string("BM not really a picture"));
  EXPECT_EQ(loadGraph("data\\broken.bmp"), -1);
  // Cells of 8 x 8 cannot fit in an 8 x 4 sheet.
  EXPECT_EQ(loadDivGraph("data\\sheet.bmp", 4, 2, 2, 8, 8, cells), -1) << "cells larger than the sheet";
  EXPECT_EQ(cells[0], -7);
  drawGraph(0, 0, -1, true);  // harmless
}

TEST_F(GraphicsTest, RotatedDrawTurnsClockwiseAboutTheCentre) {
  // A 4 x 2 bar with a transparent left half: at angle 0 the visible half lies
  // right of the centre; a quarter turn clockwise puts it below.
  const GraphHandle sprite = loadGraph("data\\sprite.bmp");
  // At scale 1 and angle 0, the sprite centred on (100, 100) covers x 98..101 and y 99..100, with
  // its coloured half at x 100..101.
  drawRotaGraph(100, 100, 1.0, 0.0, sprite, true);
  EXPECT_EQ(at(100, 99), 0xC86428u);
  EXPECT_EQ(at(98, 99), 0u);
  clearDrawScreen();
  drawRotaGraph(100, 100, 1.0, M_PI / 2, sprite, true);
  EXPECT_EQ(at(99, 100), 0xC86428u);
  EXPECT_EQ(at(99, 97), 0u);
  clearDrawScreen();
  drawRotaGraph(100, 100, 1.0, 0.0, sprite, true, true);  // mirrored: visible half on the left
  EXPECT_EQ(at(98, 99), 0xC86428u);
  EXPECT_EQ(at(101, 99), 0u);
  clearDrawScreen();
  // At scale 4 the sprite spans x 92..107, so 107 is the last coloured column and 108 is outside
  // it.
  drawRotaGraph(100, 100, 4.0, 0.0, sprite, true);  // 16 x 8 on screen
  EXPECT_EQ(at(107, 103), 0xC86428u);
  EXPECT_EQ(at(108, 103), 0u);
}

TEST_F(GraphicsTest, ClipAreaAndShapes) {
  // The right and bottom edges of the clip area are exclusive: columns and rows 10 to 19 are
  // drawn, while 9 and 20 are not.
  setDrawArea(10, 10, 20, 20);
  drawBox(0, 0, 640, 480, 0xFFFFFF, true);
  EXPECT_EQ(at(9, 15), 0u);
  EXPECT_EQ(at(10, 10), 0xFFFFFFu);
  EXPECT_EQ(at(19, 19), 0xFFFFFFu);
  EXPECT_EQ(at(20, 15), 0u);
  setDrawArea(0, 0, kScreenWidth, kScreenHeight);
  clearDrawScreen();
  // An outline box lights only its edges, so the centre point (105, 105) stays black.
  drawBox(100, 100, 110, 110, 0x00FF00, false);
  EXPECT_EQ(at(100, 105), 0x00FF00u);
  EXPECT_EQ(at(105, 105), 0u);
  // A line of thickness 5 on row 200 reaches row 202 but not row 204.
  drawLine(200, 200, 220, 200, 0xFF0000, 5);
  EXPECT_EQ(at(210, 202), 0xFF0000u);
  EXPECT_EQ(at(210, 204), 0u);
}

TEST_F(GraphicsTest, ScreenshotIsReadableBmpOfTheRectangle) {
  drawBox(120, 0, 520, 480, 0x3366CC, true);
  // The saved rectangle is 520 - 120 = 400 wide and 480 tall.
  ASSERT_TRUE(saveDrawScreen(120, 0, 520, 480, "save\\shot.bmp"));
  const GraphHandle shot = loadGraph("save\\shot.bmp");
  int w = 0, h = 0;
  ASSERT_TRUE(graphSize(shot, &w, &h));
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(graphPixel(shot, 399, 479), 0x3366CCu);

  // An odd width pads every row; the rectangle's own corners come back.
  drawBox(201, 101, 204, 103, 0x102030, true);
  // Giving the lower-right pixel its own colour shows that rows come back in order and unshifted
  // despite the row padding.
  drawBox(203, 102, 204, 103, 0x405060, true);
  ASSERT_TRUE(saveDrawScreen(201, 101, 204, 103, "save\\odd.bmp"));
  const GraphHandle odd = loadGraph("save\\odd.bmp");
  ASSERT_TRUE(graphSize(odd, &w, &h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(graphPixel(odd, 0, 0), 0x102030u);
  EXPECT_EQ(graphPixel(odd, 2, 0), 0x102030u);
  EXPECT_EQ(graphPixel(odd, 0, 1), 0x102030u);
  EXPECT_EQ(graphPixel(odd, 2, 1), 0x405060u);
}

TEST_F(GraphicsTest, PlatformTextDrawsJapanese) {
  setFontSize(24);
  const std::string text = utf8ToCp932("フルスクリーン");
  ASSERT_EQ(text.size(), 14u) << "seven full-width characters, two bytes each";
  // Seven full-width glyphs at size 24 should be wider than six font-size cells.
  EXPECT_GT(stringWidth(text.c_str()), 24 * 6);
  drawString(10, 10, text.c_str(), 0xFFFFFF, 0x0000FF);
  int lit = 0, edge = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 250; ++x) {
      lit += at(x, y) == 0xFFFFFFu;
      // Counts pixels with zero red and green and strong blue, which is the 0x0000FF edge colour.
      edge += (at(x, y) & 0xFFFF00u) == 0 && (at(x, y) & 0xFF) > 128;
    }
  }
  EXPECT_GT(lit, 100);
  EXPECT_GT(edge, 50);
}

TEST_F(GraphicsTest, VideoMemoryFiguresFollowPicturesHeld) {
  int64_t total = 0, freeBefore = 0, freeAfter = 0;
  videoMemory(&total, &freeBefore);
  const GraphHandle big = makeGraph(256, 256);
  videoMemory(&total, &freeAfter);
  // A 256 x 256 picture is charged 4 bytes a pixel: 262144 bytes.
  EXPECT_EQ(freeBefore - freeAfter, 256 * 256 * 4);
  deleteGraph(big);
  videoMemory(&total, &freeAfter);
  EXPECT_EQ(freeAfter, freeBefore);
  EXPECT_GE(total, freeBefore);
}

}  // namespace
