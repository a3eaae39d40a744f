/*
 * Renders one stage map as a PNG picture. writeMapPreview reads the shared legend and the stage's
 * map source and compiles them with compileMapSource. It paints the stage's tile sheet onto an
 * off-screen canvas and draws the ground, second and upper layers from that sheet at half scale.
 * Then it draws the frame (shaded columns, row marks, title) and the spawn rings with their
 * labels, so the rings and text lie on top of the tiles. The PNG bytes are collected in memory
 * through appendBytes and passed to writeIfChanged, so an unchanged picture is not rewritten.
 */
#include "map_preview.h"

#include <cairo.h>

#include <cstdio>
#include <vector>

#include "canvas.h"
#include "core/sheet_layout.h"
#include "draw.h"
#include "draw_text.h"
#include "enemy/spawn_codes.h"
#include "map_source.h"
#include "pictures_screens_parts.h"

namespace assets {

namespace {

using namespace maps;
using draw::Rgb;

// The preview scale is kCell / kTile = 32 / 64 = 0.5, applied to each sheet tile in drawLayer.
constexpr int kTile = 64;    // pixels of a tile on the sheet and of a map cell
constexpr int kCell = 32;    // pixels of a cell in the preview
constexpr int kMargin = 28;  // left margin for the row numbers
constexpr int kHeader = 24;  // the title line

// What a spawn makes, by its code: the ring's colour.
Rgb markColour(int code) {
  // findSpawnCode returns null for a code missing from the table, which gives kind -1. Stage-boss
  // kinds are tested first. Next come the listed mid-boss codes. Any other code is split by value:
  // 128 and above green, below 128 cyan.
  const int kind = enemy::findSpawnCode(code) != nullptr ? enemy::findSpawnCode(code)->kind : -1;
  if (enemy::isStageBossKind(kind)) return {1.0, 0.25, 0.2};
  switch (code) {
    case 32: case 33: case 35: case 164: case 165: case 179:  // the mid-bosses
      return {1.0, 0.3, 1.0};
    default:
      return code >= 128 ? Rgb{0.3, 1.0, 0.35} : Rgb{0.3, 0.9, 1.0};
  }
}

// Each non-empty cell is clipped to one tile, and the sheet is shifted so that tile t's 64 x 64
// square lands in the cell, read from row t / 16 and column t % 16. For example, t = 37 shifts the
// sheet by (-5 * 64, -2 * 64) = (-320, -128). The scale then halves it to 32 pixels, and alpha
// fades the whole tile.
void drawLayer(cairo_t* cr, cairo_surface_t* sheet, const LayerCells& cells, double alpha) {
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < kMapColumns; ++k) {
      const int t = cells[r][k];
      if (t == kEmpty) continue;
      cairo_save(cr);
      cairo_translate(cr, kMargin + k * kCell, kHeader + r * kCell);
      cairo_scale(cr, static_cast<double>(kCell) / kTile, static_cast<double>(kCell) / kTile);
      cairo_rectangle(cr, 0, 0, kTile, kTile);
      cairo_clip(cr);
      cairo_set_source_surface(cr, sheet, -(t % 16) * kTile, -(t / 16) * kTile);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
    }
  }
}

// y is the text baseline. A 70% black box sized from the text's extents (advance width, ink
// height, plus a pixel of padding) is filled first, so the label stays readable over any tile.
void text(cairo_t* cr, double x, double y, double size, const std::string& s, Rgb colour) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  cairo_rectangle(cr, x - 1, y - e.height - 1, e.x_advance + 2, e.height + 3);
  cairo_fill(cr);
  draw::setColor(cr, colour);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

// The spawn grid holds spawn codes, and layer 4 holds each spawn's parameter, as filled by
// compileMapSource. Each spawn gets a ring inset 2 pixels from its cell, with "k<kind>" (or "k?"
// for a code missing from the table) at the top. "c<code>", plus " p<param>" when set, goes at the
// bottom.
void drawSpawns(cairo_t* cr, const CompiledMap& map) {
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < kMapColumns; ++k) {
      const int code = map.layers[SpawnGrid][r][k];
      if (code == kEmpty) continue;
      const Rgb c = markColour(code);
      const double x = kMargin + k * kCell, y = kHeader + r * kCell;
      draw::setColor(cr, c);
      cairo_set_line_width(cr, 2);
      cairo_new_path(cr);
      // 6.2832 is about 2π, a full circle.
      cairo_arc(cr, x + kCell / 2.0, y + kCell / 2.0, kCell / 2.0 - 2, 0, 6.2832);
      cairo_stroke(cr);
      const enemy::SpawnCodeRow* row = enemy::findSpawnCode(code);
      const std::string kind = row != nullptr ? "k" + std::to_string(row->kind) : "k?";
      text(cr, x + 2, y + 11, 10, kind, c);
      std::string codeText = "c" + std::to_string(code);
      const int param = map.layers[4][r][k];
      if (param != kEmpty) codeText += " p" + std::to_string(param);
      text(cr, x + 2, y + kCell - 2, 8, codeText, {1, 1, 1});
    }
  }
}

void drawFrame(cairo_t* cr, const MapFile& file, int spawns) {
  // The columns beyond the stage's bounds.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  // Column 0 and column kMapColumns - 1 are the two columns darkened here.
  cairo_rectangle(cr, kMargin, kHeader, kCell, kRows * kCell);
  cairo_rectangle(cr, kMargin + (kMapColumns - 1) * kCell, kHeader, kCell, kRows * kCell);
  cairo_fill(cr);
  // Rows are labelled and ruled every fourth row (0, 4, 8 …). The +0.5 puts each 1-pixel line on a
  // pixel centre so it draws sharp.
  for (int r = 0; r < kRows; r += 4) {
    text(cr, 2, kHeader + r * kCell + 11, 10, std::to_string(r), {1, 1, 0.6});
    cairo_set_source_rgba(cr, 1, 1, 0.6, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, kMargin, kHeader + r * kCell + 0.5);
    cairo_line_to(cr, kMargin + kMapColumns * kCell, kHeader + r * kCell + 0.5);
    cairo_stroke(cr);
  }
  const std::string title = std::string(file.name) + "  stage " + std::to_string(file.stageId) + "  " +
                            std::to_string(spawns) + " spawns  (row 63 at the bottom is where it starts)";
  text(cr, 4, 16, 11, title, {1, 1, 1});
}

// Write callback for cairo_surface_write_to_png_stream. The closure is the byte vector, each chunk
// is appended, and it always reports success.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writeMapPreview(const GeneratorContext& ctx, int mapNumber, const std::string& pngPath) {
  // The range is checked before kMapFiles is indexed with mapNumber - 1.
  if (mapNumber < 1 || mapNumber > kMapCount) {
    std::fprintf(stderr, "velmora-assets: there is no map %d (1..%d)\n", mapNumber, kMapCount);
    return false;
  }
  const MapFile& file = kMapFiles[mapNumber - 1];
  Legend legend;
  CompiledMap map;
  if (!readLegend(ctx.contentDir + "/maps/legend.txt", legend) ||
      !compileMapSource(ctx.contentDir + "/maps/" + file.name + ".txt", file.stageId, legend, map)) {
    return false;
  }
  // The sheet's pixel size comes from the layout table entry for the stage's tile sheet file. A
  // stage without an entry stops the preview.
  const core::layout::SheetLayout* sheetLayout = core::layout::findSheet(screens::tileSheetFile(mapNumber - 1));
  if (sheetLayout == nullptr) {
    std::fprintf(stderr, "velmora-assets: map %d has no tile sheet in the layout table\n", mapNumber);
    return false;
  }
  Canvas sheet(sheetLayout->width, sheetLayout->height);
  screens::paintTileSheet(mapNumber - 1, sheet);
  // Completes any pending drawing on the sheet before it is read as a paint source in drawLayer.
  cairo_surface_flush(sheet.surface());

  Canvas page(kMargin + kMapColumns * kCell, kHeader + kRows * kCell);
  cairo_t* cr = page.cr();
  cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
  cairo_paint(cr);
  // Layers stack from the ground up, and the upper layer is drawn at 60% so the tiles below it
  // still show.
  drawLayer(cr, sheet.surface(), map.layers[GroundGrid], 1.0);
  drawLayer(cr, sheet.surface(), map.layers[SecondGrid], 1.0);
  drawLayer(cr, sheet.surface(), map.layers[UpperGrid], 0.6);
  // The font face is set once here, before drawFrame and drawSpawns draw any text.
  cairo_set_font_face(cr, draw::fontFace(draw::FontFile::MplusBold));
  drawFrame(cr, file, map.spawns);
  drawSpawns(cr, map);
  cairo_surface_flush(page.surface());
  std::vector<uint8_t> png;
  if (cairo_surface_write_to_png_stream(page.surface(), appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "velmora-assets: cannot encode %s\n", pngPath.c_str());
    return false;
  }
  return writeIfChanged(pngPath, png);
}

}  // namespace assets
