// Contact sheets for reviewing the art: the generator writes the game's
// pictures into <dir>/game, reads them back and cuts them exactly as the
// layout table says, so what is shown is what the game will draw.
//   table_<name>.png  every set of one graphic table, frames left to right,
//                     labelled with the set number, frame count and sheet
//   sheet_<file>.png  each whole sheet with its cuts outlined and labelled
#include "contact_sheets.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/bmp_file.h"
#include "core/sheet_layout.h"
#include "draw.h"
#include "draw_text.h"

namespace assets {
namespace {

// Reads a 24-bit BMP as written by Canvas into an ARGB surface; pure black
// becomes see-through, as in the game. Returns nullptr when unreadable.
cairo_surface_t* readBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  base::BmpHeader header;
  if (!base::readBmpHeader(b, header) || header.bitsPerPixel != 24) return nullptr;
  const int w = header.width, h = header.height;
  // BMP rows are padded to a multiple of 4 bytes, so width 5 gives 15 bytes rounded up to 16.
  const size_t off = header.pixelOffset, row = (size_t(w) * 3 + 3) & ~size_t(3);
  // Rejects a file too short to hold every row before a surface is created, so the pixel loop
  // never reads past the buffer.
  if (b.size() < off + row * size_t(h)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  uint8_t* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    // File rows are stored bottom-up, so surface row y reads file row h - 1 - y.
    const uint8_t* src = b.data() + off + row * size_t(h - 1 - y);
    uint32_t* dst = reinterpret_cast<uint32_t*>(d + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint8_t bl = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
      // Any non-black pixel becomes fully opaque. Black becomes all-zero, which is transparent, so
      // no premultiplication is needed.
      dst[x] = (r | g | bl) ? (0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | bl) : 0;
    }
  }
  // The pixel memory was written directly, so Cairo has to be told before the surface is used as a
  // source.
  cairo_surface_mark_dirty(s);
  return s;
}

// Draws text with its baseline at (x, y). It uses the MplusBold face when draw::fontFace returns
// one and a bold sans-serif otherwise.
void label(cairo_t* cr, double x, double y, const std::string& text, double size, draw::Rgb color) {
  cairo_font_face_t* face = draw::fontFace(draw::FontFile::MplusBold);
  if (face) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  }
  cairo_set_font_size(cr, size);
  draw::setColor(cr, color);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Fills the box with an 8-pixel two-tone checkerboard so see-through parts stay visible. Every
// second 8-pixel band starts 8 pixels in, and the clip trims squares that overhang the box.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.22);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.22, 0.23, 0.29);
  for (double yy = y; yy < y + h; yy += 8) {
    for (double xx = x + (int((yy - y) / 8) % 2) * 8; xx < x + w; xx += 16) cairo_rectangle(cr, xx, yy, 8, 8);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

std::string tableName(core::layout::GraphicTable t) {
  switch (t) {
    case core::layout::GraphicTable::Ship: return "ship";
    case core::layout::GraphicTable::Enemy: return "enemy";
    case core::layout::GraphicTable::Shot: return "shot";
    case core::layout::GraphicTable::Bullet: return "bullet";
    case core::layout::GraphicTable::Item: return "item";
    case core::layout::GraphicTable::Effect: return "effect";
  }
  return "?";
}

// One numbered set of a table on one sheet. frames and cells are parallel: entry i gives a frame's
// number, the cut it came from, and the top-left pixel of its cell.
struct SetFrames {
  const core::layout::SheetLayout* sheet;
  int set;
  std::vector<std::pair<int, core::layout::SetCut>> frames;  // frame index, cut it came from (with its slot)
  std::vector<std::pair<int, int>> cells;               // cell position per frame
};

bool writeTable(core::layout::GraphicTable table, std::map<std::string, cairo_surface_t*>& pictures,
                const std::string& outDir) {
  // Gather every set of this table, per sheet, in set order.
  std::vector<SetFrames> sets;
  for (const core::layout::SheetLayout& sheet : core::layout::spriteSheets()) {
    for (const core::layout::SetCut& c : sheet.sets) {
      if (c.table != table) continue;
      // A set can be spread over several cuts of the same sheet. Their frames are appended to one
      // entry in the order the cuts are listed.
      auto it = std::find_if(sets.begin(), sets.end(), [&](const SetFrames& s) { return s.sheet == &sheet && s.set == c.set; });
      if (it == sets.end()) {
        sets.push_back({&sheet, c.set, {}, {}});
        it = sets.end() - 1;
      }
      for (int i = 0; i < c.frames; ++i) {
        it->frames.push_back({c.firstFrame + i, c});
        // Cells fill rows of perRow. With perRow 4 and a 32x32 cut, frame i = 5 sits at (c.x + 32,
        // c.y + 32).
        it->cells.push_back({c.x + (i % c.perRow) * c.w, c.y + (i / c.perRow) * c.h});
      }
    }
  }
  // The stable sort keeps sheet order among sets that share a number.
  std::stable_sort(sets.begin(), sets.end(), [](const SetFrames& a, const SetFrames& b) { return a.set < b.set; });
  const double pageW = 1800, maxThumb = 200, gap = 6, labelH = 22;
  // Lay out rows first to know the page height.
  struct Placed { double x, y, scale; };
  std::vector<std::vector<Placed>> placed(sets.size());
  std::vector<double> rowY(sets.size());
  double y = 10;
  for (size_t s = 0; s < sets.size(); ++s) {
    rowY[s] = y;
    double x = 10, rowH = 0;
    y += labelH;
    for (auto& [frame, cut] : sets[s].frames) {
      // Thumbnails are only ever shrunk. A 400x100 cut gets scale 0.5 and becomes 200x50, while a
      // 16x16 cut stays at scale 1.
      const double scale = std::min(1.0, maxThumb / std::max(cut.w, cut.h));
      const double w = cut.w * scale, h = cut.h * scale;
      // Wraps to a new line of thumbnails when this one would cross the 10-pixel right margin.
      if (x + w > pageW - 10) {
        x = 10;
        y += rowH + gap;
        rowH = 0;
      }
      placed[s].push_back({x, y, scale});
      x += w + gap;
      // The extra 12 pixels leave room for the frame number drawn under each thumbnail.
      rowH = std::max(rowH, h + 12);
    }
    y += rowH + gap * 2;
  }
  // The page height comes from the finished layout pass, plus a 10-pixel bottom margin.
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(pageW), int(y + 10));
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 0.06, 0.07, 0.12);
  cairo_paint(cr);
  for (size_t s = 0; s < sets.size(); ++s) {
    const SetFrames& sf = sets[s];
    char text[160];
    std::snprintf(text, sizeof text, "%s set %d  (%d frames)  %s", tableName(table).c_str(), sf.set,
                  int(sf.frames.size()), sf.sheet->file);
    label(cr, 10, rowY[s] + 16, text, 15, draw::kBrightGold);
    // operator[] adds a null entry for a file that was never read. A null picture leaves only the
    // checker and the frame number, and the cleanup loop skips nulls.
    cairo_surface_t* pic = pictures[sf.sheet->file];
    for (size_t i = 0; i < sf.frames.size(); ++i) {
      const core::layout::SetCut& cut = sf.frames[i].second;
      const Placed& p = placed[s][i];
      checker(cr, p.x, p.y, cut.w * p.scale, cut.h * p.scale);
      if (pic) {
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, cut.w * p.scale, cut.h * p.scale);
        cairo_clip(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        // After translating to the thumbnail and scaling, offsetting the source by minus the cell
        // position puts that cell's top-left at the thumbnail origin. The clip hides the rest of
        // the sheet.
        cairo_set_source_surface(cr, pic, -sf.cells[i].first, -sf.cells[i].second);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      label(cr, p.x, p.y + cut.h * p.scale + 10, std::to_string(sf.frames[i].first), 9, draw::kHullSteel);
    }
  }
  const std::string path = outDir + "/table_" + tableName(table) + ".png";
  const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(page);
  if (!ok) std::fprintf(stderr, "velmora-assets: cannot write %s\n", path.c_str());
  return ok;
}

bool writeSheet(const core::layout::SheetLayout& sheet, cairo_surface_t* pic, const std::string& outDir) {
  // Pages are at least 64x16 pixels, so a smaller sheet sits at the top left of a larger checker.
  const int w = std::max(sheet.width, 64), h = std::max(sheet.height, 16);
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(page);
  checker(cr, 0, 0, w, h);
  if (pic) {
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
  }
  cairo_set_line_width(cr, 1.0);
  for (const core::layout::SetCut& c : sheet.sets) {
    for (int i = 0; i < c.frames; ++i) {
      const int x = c.x + (i % c.perRow) * c.w, y = c.y + (i / c.perRow) * c.h;
      cairo_set_source_rgba(cr, 0.3, 1.0, 0.5, 0.7);
      // The half-pixel offset and the size minus one put the 1-pixel outline on pixel centres
      // inside the cell, so neighbouring cells get separate lines.
      cairo_rectangle(cr, x + 0.5, y + 0.5, c.w - 1, c.h - 1);
      cairo_stroke(cr);
    }
    label(cr, c.x + 2, c.y + 11, std::to_string(c.set), 10, draw::kYellow);
  }
  for (const core::layout::PieceCut& p : sheet.pieces) {
    for (int i = 0; i < p.count; ++i) {
      // A piece with perRow 0 or less is laid out as a single column.
      const int per = p.perRow > 0 ? p.perRow : 1;
      const int x = p.x + (i % per) * p.w, y = p.y + (i / per) * p.h;
      cairo_set_source_rgba(cr, 1.0, 0.4, 0.9, 0.7);
      cairo_rectangle(cr, x + 0.5, y + 0.5, p.w - 1, p.h - 1);
      cairo_stroke(cr);
    }
    label(cr, p.x + 2, p.y + 11, p.name, 10, draw::kYellow);
  }
  std::string name = sheet.file;
  // The page is named after the file up to its first dot; a.b.bmp gives sheet_a.png.
  name = name.substr(0, name.find('.'));
  const std::string path = outDir + "/sheet_" + name + ".png";
  const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(page);
  if (!ok) std::fprintf(stderr, "velmora-assets: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

bool writeContactSheets(const GeneratorContext& ctx, const std::string& outDir) {
  GeneratorContext gen = ctx;
  // Regenerates into a game folder under outDir, so the sheets show the bytes the generator
  // produces now.
  gen.gameDir = outDir + "/game";
  // Missing sprite pictures stop the run. Missing screen pictures only print a warning, and those
  // sheets are drawn from whatever could be read.
  if (!generateSpritePictures(gen)) return false;
  if (!generateScreenPictures(gen)) std::fprintf(stderr, "velmora-assets: screen pictures incomplete\n");
  std::map<std::string, cairo_surface_t*> pictures;
  bool ok = true;
  for (auto list : {core::layout::spriteSheets(), core::layout::screenSheets()}) {
    for (const core::layout::SheetLayout& sheet : list) {
      char path[256];
      core::layout::sheetPath(sheet, 1, path, sizeof path);
      std::string p = gen.gameDir + "/" + path;
      std::replace(p.begin(), p.end(), '\\', '/');
      cairo_surface_t* pic = readBmp(p);
      if (!pic) std::fprintf(stderr, "velmora-assets: %s is missing or unreadable\n", p.c_str());
      // Surfaces are kept by file name, including nulls for unreadable files, so the table pages
      // can cut frames from them.
      pictures[sheet.file] = pic;
      // writeSheet is called before the && so one failure does not skip the remaining sheets.
      ok = writeSheet(sheet, pic, outDir) && ok;
    }
  }
  for (auto t : {core::layout::GraphicTable::Ship, core::layout::GraphicTable::Enemy, core::layout::GraphicTable::Shot,
                 core::layout::GraphicTable::Bullet, core::layout::GraphicTable::Item, core::layout::GraphicTable::Effect}) {
    ok = writeTable(t, pictures, outDir) && ok;
  }
  for (auto& [name, pic] : pictures) {
    // Every surface read here is released once all pages are written.
    if (pic) cairo_surface_destroy(pic);
  }
  if (ok) std::printf("velmora-assets: contact sheets in %s\n", outDir.c_str());
  return ok;
}

}  // namespace assets
