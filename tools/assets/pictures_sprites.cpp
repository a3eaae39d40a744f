// generateSpritePictures: every sheet of the sprite half of the layout table,
// drawn cell by cell exactly where the game's loader cuts it.
#include <cstdio>
#include <cstring>
#include <string>

#include "canvas.h"
#include "generators.h"
#include "pictures_sprites.h"

namespace assets {
namespace sprites {

void drawFrame(cairo_t* cr, const Frame& f) {
  switch (f.table) {
    case core::layout::GraphicTable::Ship: drawShipFrame(cr, f); break;
    case core::layout::GraphicTable::Shot: drawShotFrame(cr, f); break;
    case core::layout::GraphicTable::Bullet: drawBulletFrame(cr, f); break;
    case core::layout::GraphicTable::Item: drawItemFrame(cr, f); break;
    case core::layout::GraphicTable::Effect: drawEffectFrame(cr, f); break;
    case core::layout::GraphicTable::Enemy: drawEnemyFrame(cr, f); break;
  }
}

int framesOf(const core::layout::SheetLayout& sheet, core::layout::GraphicTable table, int set) {
  int n = 0;
  for (const core::layout::SetCut& c : sheet.sets) {
    if (c.table == table && c.set == set && c.firstFrame + c.frames > n) n = c.firstFrame + c.frames;
  }
  return n;
}

void drawSheet(cairo_t* cr, const core::layout::SheetLayout& sheet) {
  const int group = std::strcmp(sheet.file, "bakuhatu2.bmp") == 0 ? 1 : 0;
  for (const core::layout::SetCut& c : sheet.sets) {
    const int frames = framesOf(sheet, c.table, c.set);
    for (int i = 0; i < c.frames; ++i) {
      const int x = c.x + (i % c.perRow) * c.w;
      const int y = c.y + (i / c.perRow) * c.h;
      cairo_save(cr);
      cairo_rectangle(cr, x, y, c.w, c.h);
      cairo_clip(cr);
      // A cell may be cut more than once (set 16 of the shots): start it clean.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_translate(cr, x, y);
      // 1 x 1 cells are the game's deliberately invisible pictures.
      if (c.w > 1 && c.h > 1) {
        const Frame f{c.table, c.set, c.firstFrame + i, frames, double(c.w), double(c.h), sheet.stageId, group};
        drawFrame(cr, f);
      }
      cairo_restore(cr);
    }
  }
}

}  // namespace sprites

// Sprites lift soft coverage (glows, flames, anti-aliased rims) so they stay
// bright once the alpha is gone, and drop the faintest fringe.
constexpr int kAlphaCut = 40;
constexpr double kCoverageGamma = 0.5;

bool generateSpritePictures(const GeneratorContext& ctx) {
  for (const core::layout::SheetLayout& sheet : core::layout::spriteSheets()) {
    Canvas canvas(sheet.width, sheet.height);
    sprites::drawSheet(canvas.cr(), sheet);
    const std::vector<uint8_t> bmp = canvas.toBmp(kAlphaCut, kCoverageGamma);
    const bool data = sheet.folder != core::layout::Folder::UpData02;
    const bool up = sheet.folder != core::layout::Folder::Data;
    if (data && !writeIfChanged(ctx.gameDir + "/data/" + sheet.file, bmp)) return false;
    if (up && !writeIfChanged(ctx.gameDir + "/up_data02/" + sheet.file, bmp)) return false;
    if (ctx.verbose) std::printf("  %s %dx%d\n", sheet.file, sheet.width, sheet.height);
  }
  return true;
}

}  // namespace assets
