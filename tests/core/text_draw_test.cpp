// Where the bitmap-font glyphs land. The fixture fonts paint every glyph cell
// with a block of its own colour around the cell's centre, so the centre of
// each drawn glyph can be read back from the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/cp932_text.h"
#include "core/text_draw.h"
#include "core_fixtures.h"
#include "support/harness.h"

namespace {

using namespace core;

// Packs the byte into the red channel with fixed green 100 and blue 200, giving each of the 256
// glyphs its own colour; 'A' (65) gives 0x4164C8.
constexpr uint32_t glyphColour(int byte) { return static_cast<uint32_t>(byte) << 16 | 100u << 8 | 200u; }

class TextDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (int font = 0; font < kFontTypes; ++font) {
      const int w = FontTable[font].cellW, h = FontTable[font].cellH;
      // Each font picture is a 16 by 16 grid of cells, and the byte is y / h * 16 + x / w. Only
      // the middle half of each cell, from w / 4 to w / 4 + w / 2, is painted, so a 16-pixel cell
      // has ink on pixels 4 to 11.
      folder.write(FontTable[font].picture, corefixtures::makeBmp(16 * w, 16 * h, [w, h](int x, int y) {
                     const int cx = x % w, cy = y % h;
                     const bool inBlock = cx >= w / 4 && cx < w / 4 + w / 2 && cy >= h / 4 && cy < h / 4 + h / 2;
                     return inBlock ? glyphColour(y / h * 16 + x / w) : 0u;
                   }));
    }
    // The pictures are written before the session opens and the fonts load, so loadBitmapFonts
    // finds them in the folder.
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    loadBitmapFonts();
    platform::clearDrawScreen();
  }

  // Centres (x) of every drawn copy of `byte`, left to right.
  static std::vector<int> centresX(int byte) {
    // Marks every column that holds the glyph's colour, then turns each run of marked columns into
    // one centre; copies whose blocks touch would merge into one run.
    std::vector<bool> column(platform::kScreenWidth, false);
    const uint32_t* screen = platform::backBuffer();
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        if (screen[y * platform::kScreenWidth + x] == glyphColour(byte)) column[x] = true;
      }
    }
    std::vector<int> centres;
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (!column[x]) continue;
      int end = x;
      while (end + 1 < platform::kScreenWidth && column[end + 1]) ++end;
      // The run x..end has centre (x + end + 1) / 2: a run from 4 to 11 gives 8.
      centres.push_back((x + end + 1) / 2);
      x = end;
    }
    return centres;
  }

  // Centre (y) of the rows holding `byte`, or -1.
  static int centreY(int byte) {
    int top = -1, bottom = -1;
    const uint32_t* screen = platform::backBuffer();
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        if (screen[y * platform::kScreenWidth + x] != glyphColour(byte)) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
    // The same rounding is used on rows: ink on rows 104 to 111 gives 108.
    return top < 0 ? -1 : (top + bottom + 1) / 2;
  }

  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(TextDrawTest, TextSitsOnTheAdvanceGridFromTheCellCorner) {
  drawText(2, 146, 0, "A");
  // A font 2 draw at (146, 0) puts the glyph centre at (158, 16).
  EXPECT_EQ(centresX('A'), std::vector<int>{158});
  EXPECT_EQ(centreY('A'), 16);

  platform::clearDrawScreen();
  drawText(1, 0, 100, "AB");  // 16-pixel glyphs, 12 apart
  EXPECT_EQ(centresX('A'), std::vector<int>{6});
  EXPECT_EQ(centresX('B'), std::vector<int>{18});
  EXPECT_EQ(centreY('A'), 108);
}

TEST_F(TextDrawTest, ByteTwoFiftyFiveAndMissingFontsDrawNothing) {
  EXPECT_EQ(FontSheets[0][255], -1);
  EXPECT_GE(FontSheets[0][254], 0);
  // Byte 255 has no glyph handle, so drawing it must leave every pixel at 0.
  drawText(0, 0, 0, "\xFF");
  const uint32_t* screen = platform::backBuffer();
  for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i) ASSERT_EQ(screen[i], 0u);

  folder.remove(FontTable[3].picture);
  loadBitmapFonts();
  for (int b = 0; b < kFontGlyphs; ++b) ASSERT_EQ(FontSheets[3][b], -1);
  EXPECT_GE(FontSheets[2]['A'], 0);
}

struct NumberCase {
  const char* name;
  int value, x, span, fontCode;
  bool faded;
  // absent lists glyphs that must not appear anywhere on the screen.
  std::vector<std::pair<char, std::vector<int>>> expected;  // glyph -> centres
  std::string absent;
};

TEST_F(TextDrawTest, NumbersAreRightAlignedInTheirCells) {
  // In the leading-zeros case, the two cells left of the 7 get zeros at 412 and 436, 24 pixels
  // apart, while the 7 stays at 460 as in the plain case. The faded minus moves one 8-pixel cell
  // right, from 104 to 112, next to the 5 at 120.
  const NumberCase cases[] = {
      {"plain", 7, 400, 2, 2, false, {{'7', {460}}}, "0-"},
      {"leading zeros", 7, 400, 2, 12, false, {{'0', {412, 436}}, {'7', {460}}}, "-"},
      {"cut on the left", 123456, 0, 3, 1, false, {{'3', {6}}, {'4', {18}}, {'5', {30}}, {'6', {42}}}, "12"},
      {"minus in the first cell", -5, 100, 2, 0, false, {{'-', {104}}, {'5', {120}}}, "0"},
      {"faded minus one cell right", -5, 100, 2, 0, true, {{'-', {112}}, {'5', {120}}}, "0"},
      {"zero is one digit", 0, 0, 2, 0, false, {{'0', {20}}}, "-"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the screen for each case keeps glyphs from an earlier case from being found.
    platform::clearDrawScreen();
    if (c.faded) {
      drawNumberFaded(c.value, c.x, 200, c.span, 255, c.fontCode);
    } else {
      drawNumber(c.value, c.x, 200, c.span, c.fontCode);
    }
    for (const auto& [glyph, centres] : c.expected) EXPECT_EQ(centresX(glyph), centres) << glyph;
    for (char glyph : c.absent) EXPECT_TRUE(centresX(glyph).empty()) << glyph;
  }
}

TEST_F(TextDrawTest, LargestNegativeNumberDoesNotOverflow) {
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int. In 8-pixel
  // cells from 0, the minus centres at 4, the 2 at 12, and the two 8s fall in cells 6 and 10, at
  // 52 and 84.
  drawNumber(-2147483647 - 1, 0, 0, 10, 0);  // "-2147483648" in eleven cells
  EXPECT_EQ(centresX('-'), std::vector<int>{4});
  EXPECT_EQ(centresX('2'), std::vector<int>{12});
  EXPECT_EQ(centresX('8'), (std::vector<int>{52, 84}));
}

TEST_F(TextDrawTest, ScaledTextShrinksTheSpacingButKeepsTheFirstCentre) {
  drawTextFaded(1, 0, 100, "ABC", 128, 255);
  // step = 12 * 128 / 255 = 6
  for (auto [glyph, centre] : {std::pair{'A', 6}, std::pair{'B', 12}, std::pair{'C', 18}}) {
    const std::vector<int> found = centresX(glyph);
    ASSERT_EQ(found.size(), 1u) << glyph;
    // A tolerance of one pixel allows for rounding of the scaled step.
    EXPECT_NEAR(found[0], centre, 1) << glyph;
  }
}

TEST(WrappedTextTest, BreaksOnByteCountsAndBreakSequences) {
  WrappedLines lines;
  const std::string fifty(50, 'a');
  // A line holds twice the width in bytes: width 22 takes 44 of the 50 bytes, leaving 6.
  EXPECT_EQ(wrapTextLines(22, fifty.c_str(), lines), 2);
  EXPECT_EQ(lines.length[0], 44);
  EXPECT_EQ(lines.length[1], 6);

  // The break sequence ends a line and is kept in neither line.
  EXPECT_EQ(wrapTextLines(22, "ab#rcd", lines), 2);
  EXPECT_STREQ(lines.text[0], "ab");
  EXPECT_STREQ(lines.text[1], "cd");

  // "#" with any other byte is dropped; two breaks leave an empty line.
  EXPECT_EQ(wrapTextLines(20, "a#xb#r#rc", lines), 3);
  EXPECT_STREQ(lines.text[0], "ab");
  EXPECT_EQ(lines.length[1], 0);
  EXPECT_STREQ(lines.text[2], "c");

  // A double-byte character that would not fit goes whole to the next line;
  // one that fits exactly stays. (A text that fills its last line exactly has
  // begun an empty one after it.)
  EXPECT_EQ(wrapTextLines(1, "a\x82\xa0", lines), 3);
  EXPECT_STREQ(lines.text[0], "a");
  EXPECT_STREQ(lines.text[1], "\x82\xa0");
  EXPECT_EQ(wrapTextLines(2, "a\x82\xa0\x82\xa1" "b", lines), 2);
  EXPECT_STREQ(lines.text[0], "a\x82\xa0");
  EXPECT_STREQ(lines.text[1], "\x82\xa1" "b");
  EXPECT_EQ(wrapTextLines(2, "ab\x82\xa0\xb1", lines), 2);
  EXPECT_STREQ(lines.text[0], "ab\x82\xa0");
  EXPECT_STREQ(lines.text[1], "\xb1");
  // Half-width katakana (0xA1..0xDF) are single bytes; a lead byte at the
  // very end of the text stands alone.
  EXPECT_EQ(wrapTextLines(1, "\xb1\xb2\xb3\x82", lines), 3);
  EXPECT_STREQ(lines.text[0], "\xb1\xb2");
  EXPECT_STREQ(lines.text[1], "\xb3\x82");

  // At most 32 lines.
  std::string many;
  // Forty breaks would make 41 lines; the count stops at 32.
  for (int i = 0; i < 40; ++i) many += "x#r";
  EXPECT_EQ(wrapTextLines(20, many.c_str(), lines), 32);
}

TEST_F(TextDrawTest, WrappedLinesAre16PixelsApart) {
  platform::setFontSize(16);
  // With font size 16 the three lines start at y 20, 36 and 52. The second line is empty, and
  // nothing may be drawn below the third.
  drawWrappedText(10, 20, 22, "ab#r#rcd");
  auto inkInRows = [](int top, int bottom) {
    const uint32_t* screen = platform::backBuffer();
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        if (screen[y * platform::kScreenWidth + x] != 0) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inkInRows(20, 36));
  EXPECT_FALSE(inkInRows(38, 52));  // the empty second line
  EXPECT_TRUE(inkInRows(52, 68));
  EXPECT_FALSE(inkInRows(70, platform::kScreenHeight));
}

}  // namespace

namespace {

TEST(Cp932TextTest, HalfWidthKatakanaBecomeSingleBytesForTheBitmapFonts) {
  // 17 bytes: eight ASCII letters plus nine half-width characters, one byte each.
  const std::string text = core::cp932("GAMEDATAｶﾞｺﾜﾚﾃｲﾏｽ");
  ASSERT_EQ(text.size(), 17u);  // "ｶﾞ" is two half-width characters
  EXPECT_EQ(text.substr(0, 8), "GAMEDATA");
  for (size_t i = 8; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    EXPECT_TRUE(byte >= 0xA1 && byte <= 0xDF) << i;
  }
}

TEST(Cp932TextTest, AConversionIsKeptAndStaysValid) {
  const char* first = core::cp932("ﾖﾐｺﾐｼｯﾊﾟｲ");
  const std::string bytes = first;
  for (const char* other : {"ﾃﾞｰﾀｶﾞｱﾘﾏｾﾝ", "ｼﾝｷｻｸｾｲｼﾏｽ", "ファイル読み込みエラー"}) core::cp932(other);
  // The same text yields the same pointer after other conversions, and the first result still
  // holds its bytes.
  EXPECT_EQ(static_cast<const void*>(core::cp932("ﾖﾐｺﾐｼｯﾊﾟｲ")), static_cast<const void*>(first));
  EXPECT_EQ(std::string(first), bytes);
}

}  // namespace
