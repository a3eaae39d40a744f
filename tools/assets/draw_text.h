// Drawn text. Captions, banners and the bitmap font sheets use faces loaded
// from fixed Debian font files, so the same machine set-up always draws the
// same pixels; a missing file is reported, never silently replaced. The screen
// pictures set their text through Cairo's font names (drawText, plainText).
#pragma once

#include <cairo.h>

#include <string>

#include "draw.h"

namespace assets::draw {

enum class FontFile {
  MplusBold,       // M PLUS 1 Bold (OFL-1.1, package fonts-mplus)
  MplusExtraBold,  // M PLUS 1 ExtraBold
  MplusBlack,      // M PLUS 1 Black
  MisakiGothic,    // Misaki Gothic 8 px pixel font (package fonts-misaki)
};

// The face for `font`, or nullptr (after printing the path) when it is missing.
// Faces live until the program ends.
cairo_font_face_t* fontFace(FontFile font);
// Path of the font file, for messages and attributions.
const char* fontPath(FontFile font);

// Draws `utf8` centred on (cx, cy) in `font` at `size` pixels: a navy outline
// of `outline` pixels under a vertical gradient from `top` to `bottom`.
struct CaptionStyle {
  double size;
  double outline;
  Rgb top, bottom;
};
bool drawCaption(cairo_t* cr, FontFile font, const char* utf8, double cx, double cy, const CaptionStyle& style);

// Text of the screen pictures. `family` e.g. "M PLUS 1" (Japanese) or "DejaVu Sans".
// align: 0 left, 0.5 centre, 1 right, relative to x; y is the baseline.
struct TextStyle {
  const char* family = "M PLUS 1";
  double size = 16;
  bool bold = true;
  Rgb top = kWhite, bottom = rgb(0xb8c8e0);  // fill gradient over the glyph height
  Rgb outline = kNavy;
  double outlineWidth = 3;
  double glowAlpha = 0;  // cyan halo behind the text when > 0
  Rgb glow = kCyan;
  double align = 0;
  double letterSpacing = 0;
};
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);
void drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
// Plain text of one colour, no outline.
void plainText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb color,
               const char* family = "M PLUS 1", bool bold = false, double align = 0, double alpha = 1.0);

}  // namespace assets::draw
