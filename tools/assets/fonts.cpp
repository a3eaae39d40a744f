// generateBitmapFonts: the four glyph sheets the game cuts into 16 x 16 cells
// indexed by byte (ASCII 0x20..0x7E, half-width katakana 0xA1..0xDF, and the
// name-entry command glyphs 0x80 "delete" and 0x81 "end").
//
// Fonts 0, 1 and 2 are drawn from M PLUS 1 (OFL-1.1): white glyphs with a navy
// outline, since the game tints text by brightness and draws it over pictures.
// Half-width katakana are the full-width forms squeezed into half the width.
// Font 3 (6 x 8 cells) is the Misaki Gothic pixel font, pixel for pixel.
// Glyph ink is kept inside the advance, so font 1's 12-pixel advance over
// 16-pixel cells never lets neighbours collide.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "canvas.h"
#include "draw.h"
#include "draw_text.h"
#include "generators.h"

namespace assets {
namespace {

using namespace draw;

struct FontSheet {
  const char* file;
  int cellW, cellH;
  int advance;
  double size;      // font size in pixels
  double outline;   // outline stroke width
  double inkWidth;  // widest ink allowed, outline included
  bool gradient;    // large font: white to pale cyan
};

constexpr FontSheet kSheets[] = {
    {"font_08.bmp", 8, 16, 8, 13.0, 1.5, 8.0, false},
    {"font_16.bmp", 16, 16, 12, 15.0, 2.2, 12.0, false},
    {"font_32.bmp", 32, 32, 24, 29.0, 3.6, 23.0, true},
};

// Byte (0xA1..0xDF) to the full-width katakana or punctuation it stands for.
constexpr char32_t kKatakana[63] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// The bytes that carry a glyph (space has a cell but no ink).
bool hasGlyph(int b) { return (b > 0x20 && b < 0x7F) || b == 0x80 || b == 0x81 || (b >= 0xA1 && b <= 0xDF); }

void fillGlyph(cairo_t* cr, const FontSheet& s, double top, double bottom) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, s.outline);
  cairo_stroke_preserve(cr);
  if (s.gradient) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.95, 0.97, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.88, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  } else {
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
  }
}

// The name-entry command glyphs, drawn as pictograms: 0x80 a backspace tab
// (an arrow-shaped plate with a cross), 0x81 an "enter" hooked arrow.
void commandGlyph(cairo_t* cr, const FontSheet& s, int b) {
  const double ink = s.inkWidth - s.outline, h = s.cellH * 0.6;
  const double x0 = (s.cellW - ink) / 2, y0 = (s.cellH - h) / 2, x1 = x0 + ink, y1 = y0 + h;
  const double m = (y0 + y1) / 2;
  if (b == 0x80) {
    cairo_move_to(cr, x0, m);
    cairo_line_to(cr, x0 + ink * 0.35, y0);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0 + ink * 0.35, y1);
    cairo_close_path(cr);
    fillGlyph(cr, s, y0, y1);
    const double cx = x0 + ink * 0.62, r = h * 0.2;
    setColor(cr, kOutline);
    cairo_set_line_width(cr, std::fmax(1.0, s.outline * 0.7));
    cairo_move_to(cr, cx - r, m - r);
    cairo_line_to(cr, cx + r, m + r);
    cairo_move_to(cr, cx + r, m - r);
    cairo_line_to(cr, cx - r, m + r);
    cairo_stroke(cr);
  } else {
    const double t = std::fmax(1.5, h * 0.22);  // stroke thickness of the arrow
    const double ax = x0 + ink * 0.42, hh = h * 0.36;
    cairo_move_to(cr, x1, y0);
    cairo_line_to(cr, x1, m + t / 2);
    cairo_line_to(cr, ax, m + t / 2);
    cairo_line_to(cr, ax, m + hh);
    cairo_line_to(cr, x0, m);
    cairo_line_to(cr, ax, m - hh);
    cairo_line_to(cr, ax, m - t / 2);
    cairo_line_to(cr, x1 - t, m - t / 2);
    cairo_line_to(cr, x1 - t, y0);
    cairo_close_path(cr);
    fillGlyph(cr, s, y0, y1);
  }
}

// The half-width voiced marks sit at the upper left of their own cell, right
// after the kana they mark.
void voicedMark(cairo_t* cr, const FontSheet& s, bool handakuten) {
  const double u = s.cellH / 16.0;
  const double x = (s.cellW - s.inkWidth) / 2 + s.outline, y = s.cellH * 0.18;
  if (handakuten) {
    cairo_arc(cr, x + 2.2 * u, y + 2.2 * u, 1.8 * u, 0, 2 * M_PI);
    cairo_arc_negative(cr, x + 2.2 * u, y + 2.2 * u, 0.9 * u, 2 * M_PI, 0);
  } else {
    for (int i = 0; i < 2; ++i) {
      const double bx = x + i * 2.4 * u;
      cairo_move_to(cr, bx, y + 0.4 * u);
      cairo_line_to(cr, bx + 1.2 * u, y);
      cairo_line_to(cr, bx + 2.2 * u, y + 3.0 * u);
      cairo_line_to(cr, bx + 1.0 * u, y + 3.4 * u);
      cairo_close_path(cr);
    }
  }
  fillGlyph(cr, s, y, y + 4 * u);
}

bool drawOutlineSheet(const FontSheet& s, const std::string& path) {
  cairo_font_face_t* face = fontFace(FontFile::MplusBold);
  if (!face) return false;
  Canvas canvas(s.cellW * 16, s.cellH * 16);
  cairo_t* cr = canvas.cr();
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, s.size);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
  // One baseline for every glyph: capital letters centred in the cell.
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "H", &cap);
  const double baseline = std::round((s.cellH + cap.height) / 2 - s.cellH * 0.04);
  for (int b = 0; b < 256; ++b) {
    if (!hasGlyph(b)) continue;
    cairo_save(cr);
    cairo_translate(cr, (b % 16) * s.cellW, (b / 16) * s.cellH);
    cairo_rectangle(cr, 0, 0, s.cellW, s.cellH);
    cairo_clip(cr);
    if (b == 0x80 || b == 0x81) {
      commandGlyph(cr, s, b);
    } else if (b == 0xDE || b == 0xDF) {
      voicedMark(cr, s, b == 0xDF);
    } else {
      const std::string text = utf8(b < 0x80 ? char32_t(b) : kKatakana[b - 0xA1]);
      cairo_text_extents_t ext;
      cairo_text_extents(cr, text.c_str(), &ext);
      const double room = s.inkWidth - s.outline;
      const double sx = ext.width > room ? room / ext.width : 1.0;
      cairo_save(cr);
      cairo_translate(cr, s.cellW / 2.0 - (ext.x_bearing + ext.width / 2) * sx, baseline);
      cairo_scale(cr, sx, 1.0);
      cairo_move_to(cr, 0, 0);
      cairo_text_path(cr, text.c_str());
      cairo_restore(cr);
      fillGlyph(cr, s, baseline - cap.height, baseline);
    }
    cairo_restore(cr);
  }
  return canvas.writeBmp(path, 40);
}

// Font 3: Misaki Gothic's 4 x 8 half-width glyphs, one pixel in from the left,
// white with a navy edge to the right and below.
bool drawPixelSheet(const std::string& path) {
  cairo_font_face_t* face = fontFace(FontFile::MisakiGothic);
  if (!face) return false;
  const int cw = 6, ch = 8;
  Canvas canvas(cw * 16, ch * 16);
  cairo_t* out = canvas.cr();
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  for (int b = 0; b < 256; ++b) {
    if (!hasGlyph(b)) continue;
    bool ink[8][8] = {};
    if (b == 0x80 || b == 0x81) {
      // 5 x 5 pictograms: a left arrow with a tail, and a hooked "enter" arrow
      static const char* kDel[8] = {"     ", "  #  ", " #   ", "#####", " #   ", "  #  ", "     ", "     "};
      static const char* kEnd[8] = {"    #", "    #", "  # #", " ####", "  #  ", "     ", "     ", "     "};
      const char** pic = b == 0x80 ? kDel : kEnd;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x) ink[y][x] = pic[y][x] == '#';
    } else {
      cairo_t* cr = cairo_create(mask);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_set_font_face(cr, face);
      cairo_set_font_size(cr, 8);
      cairo_font_options_t* opt = cairo_font_options_create();
      cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_NONE);
      cairo_set_font_options(cr, opt);
      cairo_font_options_destroy(opt);
      const std::string text = utf8(b < 0x80 ? char32_t(b) : char32_t(0xFF61 + (b - 0xA1)));
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_move_to(cr, 0, 7);
      cairo_show_text(cr, text.c_str());
      cairo_destroy(cr);
      cairo_surface_flush(mask);
      const uint8_t* d = cairo_image_surface_get_data(mask);
      const int stride = cairo_image_surface_get_stride(mask);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ink[y][x] = d[y * stride + x] > 127;
    }
    const int ox = (b % 16) * cw, oy = (b / 16) * ch;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 5; ++x) {
        if (!ink[y][x]) continue;
        // shadow to the right and below, then the pixel itself
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
          const int sx = x + dx, sy = y + dy;
          if (sx < cw - 1 && sy < ch && !(sx < 8 && sy < 8 && ink[sy][sx])) {
            setColor(out, kOutline);
            cairo_rectangle(out, ox + 1 + sx, oy + sy, 1, 1);
            cairo_fill(out);
          }
        }
      }
    }
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 5; ++x) {
        if (!ink[y][x]) continue;
        setColor(out, {1, 1, 1});
        cairo_rectangle(out, ox + 1 + x, oy + y, 1, 1);
        cairo_fill(out);
      }
    }
  }
  cairo_surface_destroy(mask);
  return canvas.writeBmp(path);
}

}  // namespace

bool generateBitmapFonts(const GeneratorContext& ctx) {
  for (const FontSheet& s : kSheets) {
    if (!drawOutlineSheet(s, ctx.gameDir + "/data/" + s.file)) return false;
  }
  return drawPixelSheet(ctx.gameDir + "/data/font_08_06.bmp");
}

}  // namespace assets
