// Boss dialogue and banner pictures: mes_bos.bmp (warning tape, warning plate,
// dialogue window back and frame) and the per-stage banner sheets
// mes_bos_NN.bmp, whose texts come from content/screens/banners.txt.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "draw.h"
#include "draw_text.h"
#include "pictures_screens_parts.h"

namespace assets::screens {

using namespace draw;

namespace {

const Rgb kHazard = rgb(0xf2c21a);
const Rgb kHazardDark = rgb(0x141826);
const Rgb kAlarm = rgb(0xff3a3a);

// Warning tape: a hazard-striped band in the lower half of the 320 x 64 strip
// (the top row of tape shows only that half); `frame` shifts the stripes and
// swaps the signs' colours so the two frames flicker.
void tape(cairo_t* cr, double x, double y, int frame) {
  // The save here and the restore at the end keep this picture's clip, colour and line width from
  // reaching the next picture painted on the same canvas.
  cairo_save(cr);
  // The band covers rows 26 to 60 of the 64-row strip; for the second frame, drawn at y 64, that
  // is rows 90 to 124 of the sheet.
  const double top = y + 26, h = 34;
  cairo_rectangle(cr, x, top, 320, h);
  // The stripes start left of x and run past x + 320, so the clip cuts them to the band's
  // rectangle.
  cairo_clip(cr);
  cairo_rectangle(cr, x, top, 320, h);
  setColor(cr, kHazardDark);
  cairo_fill(cr);
  // Each stripe is a parallelogram 10 wide that leans right by the band's height, repeated every
  // 20 so light and dark stripes are equally wide. Starting at x - 40 lets the leaning stripes
  // reach the band's left edge. Frame 1 shifts the stripes by 10, half the period, so the light
  // and dark stripes trade places between the two frames.
  for (double sx = x - 40 + frame * 10; sx < x + 340; sx += 20) {
    cairo_move_to(cr, sx, top + h);
    cairo_line_to(cr, sx + 10, top + h);
    cairo_line_to(cr, sx + 10 + h, top);
    cairo_line_to(cr, sx + h, top);
    cairo_close_path(cr);
  }
  // All the stripe parallelograms are filled in one call with one gradient, lighter at the band's
  // top and darker at its bottom. The path is then cleared so the label box starts from an empty
  // path.
  fillVertical(cr, top, top + h, mix(kHazard, kWhite, 0.3), scaled(kHazard, 0.75));
  cairo_new_path(cr);
  // Central label box with three hazard signs. The bottom row of tape is
  // drawn mirrored, so the label is left-right symmetric: words would read
  // backwards there.
  chamferRect(cr, x + 70, top + 5, 180, h - 10, 6);
  // The box spans x + 70 to x + 250, centred on the strip's middle at x + 160, and is inset 5 from
  // the band's top and bottom.
  setColor(cr, kHazardDark);
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    // The three signs sit at x + 108, x + 160 and x + 212. Each triangle is 22 wide and runs from
    // 8 below the band's top to 8 above its bottom.
    const double cx = x + 160 + i * 52, peak = top + 8, base = top + h - 8;
    cairo_move_to(cr, cx, peak);
    cairo_line_to(cr, cx + 11, base);
    cairo_line_to(cr, cx - 11, base);
    cairo_close_path(cr);
    // Frame 0 shades each sign from pale pink down to kAlarm red, and frame 1 from white down to
    // light pink.
    fillVertical(cr, peak, base, frame ? kWhite : rgb(0xffd0d0), frame ? rgb(0xffb0b0) : kAlarm);
    cairo_new_path(cr);
    plainText(cr, "!", cx, base - 1.5, 13, kHazardDark, "DejaVu Sans", true, 0.5);
  }
  // The clip is lifted first because each 1.5-wide edge line, centred half a pixel inside the
  // band, reaches just past the band's edge.
  cairo_reset_clip(cr);
  for (double ly : {top + 0.5, top + h - 0.5}) {
    cairo_move_to(cr, x, ly);
    cairo_line_to(cr, x + 320, ly);
  }
  setColor(cr, kGoldLight);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Fills a 128 x 64 cell. The plate is inset 2 at the sides and 6 at the top and bottom, with a
// hazard triangle at its left. Both texts are centred at x + 84, the middle of the space between
// the triangle (x + 8 to x + 40) and the plate's right end.
void warningPlate(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  chamferRect(cr, x + 2, y + 6, 124, 52, 12);
  fillVertical(cr, y + 6, y + 58, rgb(0x5a0a10), rgb(0x200408));
  cairo_new_path(cr);
  // The chamfer path is built a second time for the gold edge.
  chamferRect(cr, x + 2, y + 6, 124, 52, 12);
  goldStroke(cr, 2);
  // Hazard triangle.
  cairo_move_to(cr, x + 24, y + 14);
  cairo_line_to(cr, x + 40, y + 44);
  cairo_line_to(cr, x + 8, y + 44);
  cairo_close_path(cr);
  fillVertical(cr, y + 14, y + 44, kHazard, scaled(kHazard, 0.7));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  plainText(cr, "!", x + 24, y + 41, 18, kHazardDark, "DejaVu Sans", true, 0.5);
  // One style serves both lines. The second line keeps the outline, the centring and the bottom
  // colour, but changes the font family and size, drops the glow and adds letter spacing.
  TextStyle st;
  st.size = 17;
  st.align = 0.5;
  st.outlineWidth = 1.5;
  st.bottom = rgb(0xffb0b0);
  st.glowAlpha = 0.8;
  st.glow = kAlarm;
  drawText(cr, "危険接近", x + 84, y + 31, st);
  st.family = "DejaVu Sans";
  st.size = 10;
  st.glowAlpha = 0;
  st.letterSpacing = 1;
  drawText(cr, "DANGER", x + 84, y + 48, st);
  cairo_restore(cr);
}

// Paints a 400 x 112 chamfered panel. Its outline is filled and then used as the clip, so the scan
// lines and the glow stay inside the chamfered corners.
void windowBack(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  chamferRect(cr, x, y, 400, 112, 14);
  fillVertical(cr, y, y + 112, rgb(0x10204a), rgb(0x050a1e));
  cairo_clip(cr);
  // Fine scan lines and a soft glow from the upper left.
  for (double ly = y + 2; ly < y + 112; ly += 3) {
    // Lines are drawn every 3 rows from y + 2. The half-pixel offset centres each 1-wide line on a
    // pixel row, so it is not spread over two rows.
    cairo_move_to(cr, x, ly + 0.5);
    cairo_line_to(cr, x + 400, ly + 0.5);
  }
  setColor(cr, kCyan, 0.05);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The glow circle has radius 160 and is centred on the panel's top edge at x + 60, so only its
  // lower half falls inside the clip.
  cairo_arc(cr, x + 60, y, 160, 0, 2 * kPi);
  fillRadial(cr, x + 60, y, 160, kCyan, kCyan, 0.16, 0);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void windowFrame(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  // Everything inside stays see-through so the text and the back show.
  chamferRect(cr, x + 3, y + 3, 394, 106, 12);
  // There are two rings: a gold one inset 3 and a cyan glow inset 7. The area inside both is left
  // unpainted.
  goldStroke(cr, 2.5);
  chamferRect(cr, x + 7, y + 7, 386, 98, 9);
  glowStroke(cr, kCyan, 0.8, 0.7);
  // Corner brackets in steel.
  for (int cx = 0; cx < 2; ++cx) {
    // One bracket outline serves all four corners. cx and cy pick the right or bottom edge, and dx
    // and dy mirror the shape inward. For the lower-right corner, bx is x + 397, by is y + 109 and
    // dx and dy are -1, so the arms run left and up.
    for (int cy = 0; cy < 2; ++cy) {
      const double bx = cx ? x + 400 - 3 : x + 3, by = cy ? y + 112 - 3 : y + 3;
      const double dx = cx ? -1 : 1, dy = cy ? -1 : 1;
      cairo_move_to(cr, bx, by + dy * 30);
      cairo_line_to(cr, bx, by + dy * 12);
      cairo_line_to(cr, bx + dx * 12, by);
      cairo_line_to(cr, bx + dx * 46, by);
      cairo_line_to(cr, bx + dx * 40, by + dy * 5);
      cairo_line_to(cr, bx + dx * 14, by + dy * 5);
      cairo_line_to(cr, bx + dx * 5, by + dy * 14);
      cairo_line_to(cr, bx + dx * 5, by + dy * 26);
      cairo_close_path(cr);
      // The gradient spans 30 above and below the corner, so it covers the bracket whether its
      // arms point up or down.
      fillVertical(cr, by - 30, by + 30, kSteelLight, kSteelDark);
      setColor(cr, kNavy);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // A small "continue" arrow in the lower right.
  cairo_move_to(cr, x + 372, y + 92);
  // The triangle's top runs from x + 372 to x + 384 and its tip is at (x + 378, y + 100), so the
  // arrow points down.
  cairo_line_to(cr, x + 384, y + 92);
  cairo_line_to(cr, x + 378, y + 100);
  cairo_close_path(cr);
  setColor(cr, kCyan);
  cairo_fill(cr);
  cairo_restore(cr);
}

// One banner row for a stage: the title goes on the title plate, and the name and kana go on the
// name plate below it.
struct Banner {
  std::string title, name, kana;
};

// banners.txt: "stage | row | title | name | kana" lines, "#" comments.
std::map<std::string, std::vector<Banner>> readBanners(const std::string& path, bool& ok) {
  // Keys are the stage ids from the first field, such as "01" or "ex01". Each vector is indexed by
  // the row number in the second field.
  std::map<std::string, std::vector<Banner>> out;
  std::ifstream in(path);
  // ok is set to false only when the file cannot be opened. Lines skipped later still leave it
  // true.
  ok = static_cast<bool>(in);
  if (!ok) {
    std::fprintf(stderr, "velmora-assets: cannot read %s\n", path.c_str());
    return out;
  }
  std::string line;
  // The trim removes spaces, tabs and carriage returns, so a file with CRLF line ends parses like
  // one with LF ends. A field of only blanks becomes empty.
  const auto trim = [](std::string s) {
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  };
  while (std::getline(in, line)) {
    // A "#" counts as a comment only as the first character after leading blanks.
    if (trim(line).empty() || trim(line)[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, '|')) f.push_back(trim(part));
    // Lines with fewer than five fields are skipped without a message. Fields after the fifth are
    // ignored.
    if (f.size() < 5) continue;
    auto& rows = out[f[0]];
    // Rows may come in any order. resize fills any gap with empty banners: rows 2 and 0 give a
    // vector of three, and row 1 keeps empty strings. A row given twice keeps the later line.
    const size_t row = static_cast<size_t>(std::stoi(f[1]));
    if (rows.size() <= row) rows.resize(row + 1);
    rows[row] = {f[2], f[3], f[4]};
  }
  return out;
}

// A slanted ribbon shape: the banner plates slide in from the right.
void ribbon(cairo_t* cr, double x, double y, double w, double h, double slant) {
  // The path is cleared first so the ribbon does not join any earlier path. The top edge runs from
  // x + slant to x + w and the bottom edge from x to x + w - slant, so both ends lean the same
  // way.
  cairo_new_path(cr);
  cairo_move_to(cr, x + slant, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - slant, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
}

// Fills the top 64 rows of a banner's 192-row band: a 308 x 40 ribbon with a small gold tag at its
// left for the stage label.
void titlePlate(cairo_t* cr, double y, const std::string& stageLabel, const std::string& title) {
  cairo_save(cr);
  ribbon(cr, 6, y + 12, 308, 40, 18);
  fillVertical(cr, y + 12, y + 52, rgb(0x3a0c14), rgb(0x12040a));
  cairo_new_path(cr);
  ribbon(cr, 6, y + 12, 308, 40, 18);
  goldStroke(cr, 2);
  ribbon(cr, 20, y + 17, 80, 30, 10);
  fillVertical(cr, y + 17, y + 47, kGoldLight, kGoldDark);
  cairo_new_path(cr);
  // 60 is the middle of the tag, which spans 20 to 100.
  plainText(cr, stageLabel, 60, y + 37, 11, kNavyDeep, "DejaVu Sans", true, 0.5);
  TextStyle st;
  st.size = 20;
  st.outlineWidth = 2;
  st.top = kWhite;
  st.bottom = rgb(0xffc8a0);
  st.glowAlpha = 0.5;
  st.glow = rgb(0xff5a3a);
  while (textWidth(cr, title, st) > 190 && st.size > 12) st.size -= 1;
  // The title shrinks one point at a time from 20 until it is at most 190 wide or reaches 12. From
  // x 110, a title 190 wide ends at 300, inside the ribbon's 314. At size 12 a title can still be
  // wider.
  drawText(cr, title, 110, y + 40, st);
  cairo_restore(cr);
}

// Fills the band from y to y + 128, below the title plate. The 312 x 100 ribbon slants 26, and the
// name and kana are centred at x 160, the middle of the 320-wide sheet.
void namePlate(cairo_t* cr, double y, const std::string& name, const std::string& kana) {
  cairo_save(cr);
  ribbon(cr, 4, y + 14, 312, 100, 26);
  fillVertical(cr, y + 14, y + 114, rgb(0x16224a), rgb(0x060a1c));
  // The inner save and restore confine the sheen lines to the ribbon and then lift the clip. The
  // ribbon is built again afterwards because the sheen stroke used up the path.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The lines run from (lx, y + 114) up to (lx + 100, y + 14), every 14. Starting at -100 lets the
  // leaning lines cover the ribbon's left end.
  for (double lx = -100; lx < 360; lx += 14) {  // diagonal sheen lines
    cairo_move_to(cr, lx, y + 114);
    cairo_line_to(cr, lx + 100, y + 14);
  }
  setColor(cr, kCyan, 0.06);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
  ribbon(cr, 4, y + 14, 312, 100, 26);
  goldStroke(cr, 2.5);
  // The name, shrunk to fit.
  TextStyle st;
  st.family = "DejaVu Serif";
  st.size = 34;
  st.align = 0.5;
  st.outlineWidth = 2.5;
  st.top = kWhite;
  st.bottom = rgb(0x9ad8ff);
  st.glowAlpha = 0.8;
  st.letterSpacing = 1;
  while (textWidth(cr, name, st) > 250 && st.size > 16) st.size -= 1;
  // The name starts at size 34 and shrinks until it is at most 250 wide, down to a size of 16.
  drawText(cr, name, 160, y + 66, st);
  TextStyle kt;
  kt.size = 17;
  kt.align = 0.5;
  kt.outlineWidth = 2;
  kt.top = kGoldLight;
  kt.bottom = kGold;
  drawText(cr, kana, 160, y + 97, kt);
  // A 220-wide separator, centred on 160, runs between the name's line at y + 66 and the kana's at
  // y + 97.
  cairo_move_to(cr, 50, y + 76);
  cairo_line_to(cr, 270, y + 76);
  glowStroke(cr, kCyan, 1, 0.7);
  cairo_restore(cr);
}

}  // namespace

bool generateDialoguePictures(const GeneratorContext& ctx) {
  // The strip is laid out as two tape frames at y 0 and 64, the warning plate at (320, 0), the
  // window back at y 128 and the frame at y 256. The result is kept in ok and combined with the
  // banner sheets.
  bool ok = paintSheet(ctx, "mes_bos.bmp", [](Canvas& c) {
    cairo_t* cr = c.cr();
    tape(cr, 0, 0, 0);
    tape(cr, 0, 64, 1);
    warningPlate(cr, 320, 0);
    windowBack(cr, 0, 128);
    windowFrame(cr, 0, 256);
  });
  bool read = false;
  const auto banners = readBanners(ctx.contentDir + "/screens/banners.txt", read);
  // Without the banner texts, no banner sheet is painted. mes_bos.bmp has already been written by
  // this point.
  if (!read) return false;
  // The ids must match the first field of banners.txt. The label is the text on each title plate's
  // gold tag.
  const std::pair<const char*, const char*> stages[] = {{"01", "STAGE 1"}, {"02", "STAGE 2"}, {"03", "STAGE 3"},
                                                        {"04", "STAGE 4"}, {"05", "STAGE 5"}, {"06", "STAGE 6"},
                                                        {"ex01", "EXTRA"}};
  for (const auto& [id, label] : stages) {
    const std::string file = std::string("mes_bos_") + id + ".bmp";
    const auto it = banners.find(id);
    // Because of ok &&, the first failure stops all later sheets from being painted. The lambda
    // borrows it and label by reference, which is valid because paintSheet calls it at once.
    ok = ok && paintSheet(ctx, file.c_str(), [&](Canvas& c) {
      // A stage with no lines in banners.txt still gets its sheet, left as the canvas was created.
      if (it == banners.end()) return;
      // Each banner takes a 192-row band. A sheet 384 high holds rows 0 and 1, so rows beyond
      // height / 192 are ignored, and a band with no row in the file stays blank.
      const int rows = c.height() / 192;
      for (int k = 0; k < rows && k < static_cast<int>(it->second.size()); ++k) {
        const Banner& b = it->second[static_cast<size_t>(k)];
        titlePlate(c.cr(), 192.0 * k, label, b.title);
        namePlate(c.cr(), 192.0 * k + 64, b.name, b.kana);
      }
    });
  }
  return ok;
}

}  // namespace assets::screens
