// The four bitmap font sheets: 16 x 16 cells of the right size, a glyph in
// every cell the game draws, nothing in the cells it never does, and font 1's
// ink kept inside its 12-pixel advance.
#include <gtest/gtest.h>

#include "assets/sprite_bmp.h"

namespace {

struct FontSheet {
  const char* file;
  int cellW, cellH, advance;
};

const FontSheet kFonts[] = {
    {"font_08.bmp", 8, 16, 8},
    {"font_16.bmp", 16, 16, 12},
    {"font_32.bmp", 32, 32, 24},
    {"font_08_06.bmp", 6, 8, 6},
};

bool drawn(int b) { return (b > 0x20 && b < 0x7F) || b == 0x80 || b == 0x81 || (b >= 0xA1 && b <= 0xDF); }

class FontSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (velmora_test::gameDir().empty()) GTEST_SKIP() << "VELMORA_GAME_DIR is not set";
  }
};

TEST_F(FontSheets, GlyphsWhereTheGameDrawsThemAndNowhereElse) {
  for (const FontSheet& f : kFonts) {
    SCOPED_TRACE(f.file);
    const velmora_test::Bmp bmp = velmora_test::readBmp(velmora_test::gameDir() + "/data/" + f.file);
    ASSERT_EQ(bmp.bits, 24);
    ASSERT_EQ(bmp.width, f.cellW * 16);
    ASSERT_EQ(bmp.height, f.cellH * 16);
    for (int b = 0; b < 256; ++b) {
      const bool ink = bmp.anyInk((b % 16) * f.cellW, (b / 16) * f.cellH, f.cellW, f.cellH);
      EXPECT_EQ(ink, drawn(b)) << "byte " << b;
    }
  }
}

TEST_F(FontSheets, InkStaysWithinTheAdvance) {
  for (const FontSheet& f : kFonts) {
    SCOPED_TRACE(f.file);
    const velmora_test::Bmp bmp = velmora_test::readBmp(velmora_test::gameDir() + "/data/" + f.file);
    ASSERT_GT(bmp.width, 0);
    // Glyphs are drawn centred on the advance, so the margin each side is
    // (cell - advance) / 2.
    const int margin = (f.cellW - f.advance) / 2;
    for (int b = 0; b < 256; ++b) {
      const int x = (b % 16) * f.cellW, y = (b / 16) * f.cellH;
      EXPECT_FALSE(margin > 0 && bmp.anyInk(x, y, margin, f.cellH)) << "byte " << b << " left";
      EXPECT_FALSE(margin > 0 && bmp.anyInk(x + f.cellW - margin, y, margin, f.cellH)) << "byte " << b << " right";
    }
  }
}

}  // namespace
