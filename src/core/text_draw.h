// The four bitmap fonts and the five text and number drawing operations.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace core {

constexpr int kFontTypes = 4;
constexpr int kFontGlyphs = 256;

struct FontMetrics {
  const char* picture;  // game path of the font picture
  int cellW, cellH;     // glyph cell size on the picture
  int advance;          // pixels per character
  int lineHeight;
};
extern const FontMetrics FontTable[kFontTypes];

// Glyph handles by font type and byte value; entry 255 always stays empty, and
// a font whose picture is missing stays all empty (-1).
extern platform::GraphHandle FontSheets[kFontTypes][kFontGlyphs];

// Cuts the four font pictures into FontSheets. A missing picture is no error:
// text in that font is then invisible.
void loadBitmapFonts();

// One glyph per byte on a fixed grid; (x, y) is the top-left corner of the
// first character cell.
void drawText(int font, int x, int y, const char* text);
// As drawText, each glyph scaled by scale255 / 255 about its own centre and the
// spacing with it, at opacity alpha.
void drawTextFaded(int font, int x, int y, const char* text, int scale255, int alpha);
// Right-aligned decimal number in span + 1 cells from x. fontCode: ones digit =
// font type, non-zero tens digit = leading zeros.
void drawNumber(int value, int x, int y, int span, int fontCode);
void drawNumberFaded(int value, int x, int y, int span, int alpha, int fontCode);
// Multi-line CP932 text in the platform font, white; "#r" breaks a line and
// lines hold at most 2 x charsPerLine bytes.
void drawWrappedText(int x, int y, int charsPerLine, const char* text);

// The line breaking of drawWrappedText: at most 32 lines of at most 127 bytes,
// each zero-terminated. Returns the number of lines begun (empty ones count).
constexpr int kWrappedLines = 32;
constexpr int kWrappedLineBytes = 127;
struct WrappedLines {
  char text[kWrappedLines][kWrappedLineBytes + 1];
  int length[kWrappedLines];
};
int wrapTextLines(int charsPerLine, const char* text, WrappedLines& out);

}  // namespace core
