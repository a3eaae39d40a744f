#include "draw_text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>

#include "draw_shading.h"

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
  if (!std::filesystem::exists(fontPath(font)) || FT_New_Face(library, fontPath(font), 0, &face) != 0) {
    std::fprintf(stderr, "velmora-assets: missing font %s (install fonts-mplus and fonts-misaki)\n",
                 fontPath(font));
    return nullptr;
  }
  faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
  return faces[i];
}

bool drawCaption(cairo_t* cr, FontFile font, const char* utf8, double cx, double cy, const TextStyle& s) {
  cairo_font_face_t* face = fontFace(font);
  if (!face) return false;
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, s.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8, &ext);
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, utf8);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, s.outline * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ext.height / 2, 0, cy + ext.height / 2);
  cairo_pattern_add_color_stop_rgb(p, 0, s.topR, s.topG, s.topB);
  cairo_pattern_add_color_stop_rgb(p, 1, s.bottomR, s.bottomG, s.bottomB);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  return true;
}

}  // namespace assets::draw
