// Fonts for drawn text (banners, bitmap font sheets, screen captions). Faces
// are loaded from fixed Debian font files, so the same machine set-up always
// draws the same pixels; a missing file is reported, never silently replaced.
#pragma once

#include <cairo.h>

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
struct TextStyle {
  double size;
  double outline;
  double topR, topG, topB;
  double bottomR, bottomG, bottomB;
};
bool drawCaption(cairo_t* cr, FontFile font, const char* utf8, double cx, double cy, const TextStyle& style);

}  // namespace assets::draw
