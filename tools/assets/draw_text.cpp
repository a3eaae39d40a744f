/*
 * Draws text with Cairo in two ways: captions in fixed font files loaded through FreeType, and
 * styled or plain text picked by Cairo font name. fontFace loads each FontFile at most once and
 * keeps it in a static table. drawCaption depends on that table and returns false when no face can
 * be had. drawText measures the string with textWidth to align it, builds one glyph path, then
 * paints halo, outline and gradient fill over it in that order.
 */
#include "draw_text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>


namespace assets::draw {

const char* fontPath(FontFile font) {
  switch (font) {
    case FontFile::MplusBold: return "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";
    case FontFile::MplusExtraBold: return "/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf";
    case FontFile::MplusBlack: return "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
    case FontFile::MisakiGothic: return "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
  }
  return "";
}

// Faces are cached by enum index in a four-slot table, one slot per FontFile value. The FreeType
// library starts on the first miss and is kept. A failed load leaves its slot empty, so the next
// call tries again and prints the message again.
cairo_font_face_t* fontFace(FontFile font) {
  static FT_Library library = nullptr;
  static cairo_font_face_t* faces[4] = {};
  const int i = static_cast<int>(font);
  if (faces[i]) return faces[i];
  if (!library && FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "velmora-assets: FreeType did not start\n");
    return nullptr;
  }
  FT_Face face = nullptr;
  // The existence check comes before FT_New_Face so that a missing file reports the packages to
  // install.
  if (!std::filesystem::exists(fontPath(font)) || FT_New_Face(library, fontPath(font), 0, &face) != 0) {
    std::fprintf(stderr, "velmora-assets: missing font %s (install fonts-mplus and fonts-misaki)\n",
                 fontPath(font));
    return nullptr;
  }
  faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
  return faces[i];
}

bool drawCaption(cairo_t* cr, FontFile font, const char* utf8, double cx, double cy, const CaptionStyle& s) {
  cairo_font_face_t* face = fontFace(font);
  if (!face) return false;
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, s.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8, &ext);
  // Centres the ink box rather than the advance, by subtracting half the extents and the bearings.
  // For example, width 40 and x_bearing 2 at cx 100 start the pen at 78, so the ink spans 80 to
  // 120.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, utf8);
  setColor(cr, kOutline);
  // The stroke is twice `outline` wide because the fill covers its inner half, which leaves
  // `outline` pixels showing outside the glyphs.
  cairo_set_line_width(cr, s.outline * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  // The gradient spans the ink height centred on cy, from `top` to `bottom`.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ext.height / 2, 0, cy + ext.height / 2);
  cairo_pattern_add_color_stop_rgb(p, 0, s.top.r, s.top.g, s.top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, s.bottom.r, s.bottom.g, s.bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  return true;
}

namespace {
void selectFont(cairo_t* cr, const TextStyle& s) {
  cairo_select_font_face(cr, s.family, CAIRO_FONT_SLANT_NORMAL, s.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, s.size);
}

// Adds the glyph outlines of `utf8` to the path, one character at a time when
// letter spacing is asked for.
void textPath(cairo_t* cr, const std::string& utf8, double x, double y, double spacing) {
  // With zero spacing the whole string goes in one call and keeps the font's own layout between
  // glyphs.
  if (spacing == 0) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    return;
  }
  double cx = x;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the UTF-8 sequence length: 0xF0 and up means 4 bytes, 0xE0 and up 3,
    // 0xC0 and up 2, and anything else 1. Each character is drawn on its own and the pen moves by
    // its x_advance plus the spacing.
    if (c >= 0xf0) n = 4;
    else if (c >= 0xe0) n = 3;
    else if (c >= 0xc0) n = 2;
    const std::string ch = utf8.substr(i, n);
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    cairo_move_to(cr, cx, y);
    cairo_text_path(cr, ch.c_str());
    cx += e.x_advance + spacing;
    i += n;
  }
}
}  // namespace

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  cairo_save(cr);
  selectFont(cr, style);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  double w = e.x_advance;
  if (style.letterSpacing != 0) {
    size_t chars = 0;
    // Counts characters by skipping continuation bytes (10xxxxxx). Spacing goes only between
    // characters, so 5 characters with spacing 2 add 8.
    for (unsigned char c : utf8) chars += (c & 0xc0) != 0x80;
    if (chars > 1) w += style.letterSpacing * static_cast<double>(chars - 1);
  }
  cairo_restore(cr);
  return w;
}

void drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& s) {
  cairo_save(cr);
  selectFont(cr, s);
  // textWidth saves and restores the context, so the font chosen on the line above is still in
  // effect afterwards.
  const double w = textWidth(cr, utf8, s);
  // align scales the shift: 0 keeps x as the left edge, 0.5 moves left by half the width, and 1 by
  // the whole width.
  const double left = x - w * s.align;
  cairo_new_path(cr);
  textPath(cr, utf8, left, y, s.letterSpacing);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (s.glowAlpha > 0) {
    for (int i = 4; i >= 1; --i) {
      setColor(cr, s.glow, s.glowAlpha * 0.16);
      // Four halo passes run from widest to narrowest, each outlineWidth + i·0.09·size wide at 16%
      // of glowAlpha, and they build up near the glyphs.
      cairo_set_line_width(cr, s.outlineWidth + i * s.size * 0.09);
      cairo_stroke_preserve(cr);
    }
  }
  if (s.outlineWidth > 0) {
    setColor(cr, s.outline);
    // As in drawCaption, the doubled width leaves outlineWidth visible outside the fill.
    cairo_set_line_width(cr, s.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  // The gradient runs from 0.85·size above the baseline to 0.1·size below it.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - s.size * 0.85, 0, y + s.size * 0.1);
  cairo_pattern_add_color_stop_rgb(p, 0, s.top.r, s.top.g, s.top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, s.bottom.r, s.bottom.g, s.bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void plainText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb color, const char* family,
               bool bold, double align, double alpha) {
  cairo_save(cr);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Alignment here uses the advance width with no letter spacing.
  cairo_move_to(cr, x - e.x_advance * align, y);
  setColor(cr, color, alpha);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}

}  // namespace assets::draw
