#include "core/text_draw.h"

#include <cstdint>

#include "core/cp932_text.h"

namespace core {

const FontMetrics FontTable[kFontTypes] = {
    {"data\\font_08.bmp", 8, 16, 8, 16},
    {"data\\font_16.bmp", 16, 16, 12, 16},
    {"data\\font_32.bmp", 32, 32, 24, 32},
    {"data\\font_08_06.bmp", 6, 8, 6, 8},
};

platform::GraphHandle FontSheets[kFontTypes][kFontGlyphs];

namespace {

// Every glyph starts out empty (-1), not at handle 0.
const bool kFontSheetsCleared = [] {
  for (auto& table : FontSheets) {
    for (platform::GraphHandle& h : table) h = -1;
  }
  return true;
}();

constexpr int kCutGlyphs = 255;  // cell 255 is never cut: byte 255 draws nothing

bool validFont(int font) { return font >= 0 && font < kFontTypes; }

void drawGlyph(int font, unsigned char byte, int cx, int cy, double scale) {
  platform::drawRotaGraph(cx, cy, scale, 0.0, FontSheets[font][byte], true);
}

// Shared by both number routines: the digits right-aligned in span + 1 cells,
// and the minus sign at `minusX` (the centre of its cell).
void drawDigits(int value, int x, int y, int span, int fontCode, int alpha, int minusOffsetCells) {
  const int font = fontCode % 10;
  const bool pad = fontCode / 10 != 0;
  if (!validFont(font)) return;
  const int a = FontTable[font].advance;
  const int h = FontTable[font].lineHeight;
  platform::setDrawBlendMode(platform::kBlendAlpha, alpha);
  int64_t v = value;
  if (v < 0) {
    drawGlyph(font, '-', x + minusOffsetCells * a + a / 2, y + h / 2, 1.0);
    v = -v;
  }
  int digits = 1;
  for (int64_t rest = v / 10; rest > 0; rest /= 10) ++digits;
  for (int j = 0; j <= span; ++j) {
    const int cx = x + a / 2 + (span - j) * a;
    if (j < digits) {
      drawGlyph(font, static_cast<unsigned char>('0' + v % 10), cx, y + h / 2, 1.0);
    } else if (pad) {
      drawGlyph(font, '0', cx, y + h / 2, 1.0);
    }
    v /= 10;
  }
}

}  // namespace

void loadBitmapFonts() {
  for (int font = 0; font < kFontTypes; ++font) {
    platform::GraphHandle* table = FontSheets[font];
    for (int i = 0; i < kFontGlyphs; ++i) {
      if (table[i] >= 0) platform::deleteGraph(table[i]);
      table[i] = -1;
    }
    // A missing font picture is no error: the table stays empty.
    const FontMetrics& m = FontTable[font];
    if (platform::loadDivGraph(m.picture, kCutGlyphs, 16, 16, m.cellW, m.cellH, table) != 0) {
      for (int i = 0; i < kFontGlyphs; ++i) table[i] = -1;
    }
  }
}

void drawText(int font, int x, int y, const char* text) {
  if (!validFont(font) || !text) return;
  const int a = FontTable[font].advance;
  int cx = x + a / 2;
  const int cy = y + FontTable[font].lineHeight / 2;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    platform::setDrawBlendMode(platform::kBlendAlpha, 255);
    drawGlyph(font, *p, cx, cy, 1.0);
    cx += a;
  }
}

void drawTextFaded(int font, int x, int y, const char* text, int scale255, int alpha) {
  if (!validFont(font) || !text) return;
  const int a = FontTable[font].advance;
  int cx = x + a / 2;
  const int cy = y + FontTable[font].lineHeight / 2;
  const int step = a * scale255 / 255;
  const double scale = scale255 / 255.0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    platform::setDrawBlendMode(platform::kBlendAlpha, alpha);
    drawGlyph(font, *p, cx, cy, scale);
    cx += step;
  }
}

void drawNumber(int value, int x, int y, int span, int fontCode) { drawDigits(value, x, y, span, fontCode, 255, 0); }

void drawNumberFaded(int value, int x, int y, int span, int alpha, int fontCode) {
  // The faded form puts its minus sign one cell further right.
  drawDigits(value, x, y, span, fontCode, alpha, 1);
}

int wrapTextLines(int charsPerLine, const char* text, WrappedLines& out) {
  for (int k = 0; k < kWrappedLines; ++k) {
    out.text[k][0] = '\0';
    out.length[k] = 0;
  }
  if (!text) return 0;
  int lineBytes = 2 * charsPerLine;
  if (lineBytes > kWrappedLineBytes) lineBytes = kWrappedLineBytes;
  if (lineBytes < 1) lineBytes = 1;
  int line = 0;
  // Breaks fall on byte counts, but never inside a double-byte character: one
  // that would not fit goes whole to the next line.
  for (const char* p = text; *p && line < kWrappedLines;) {
    if (p[0] == '#') {
      if (p[1] == '\0') break;
      if (p[1] == 'r') ++line;  // "#r" breaks; "#" and any other byte are dropped
      p += 2;
      continue;
    }
    const int width = isCp932LeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1;
    if (out.length[line] > 0 && out.length[line] + width > lineBytes) {
      if (++line == kWrappedLines) break;
    }
    for (int k = 0; k < width; ++k) out.text[line][out.length[line]++] = *p++;
    out.text[line][out.length[line]] = '\0';
    if (out.length[line] >= lineBytes) ++line;
  }
  return line < kWrappedLines ? line + 1 : kWrappedLines;
}

void drawWrappedText(int x, int y, int charsPerLine, const char* text) {
  WrappedLines lines;
  const int count = wrapTextLines(charsPerLine, text, lines);
  const uint32_t white = platform::getColor(255, 255, 255);
  for (int k = 0; k < count; ++k) {
    if (lines.length[k] == 0) continue;  // an empty line draws nothing
    platform::drawString(x, y + 16 * k, lines.text[k], white, platform::kNoEdge);
  }
}

}  // namespace core
