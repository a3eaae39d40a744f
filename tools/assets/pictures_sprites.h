// Drawing of one sprite frame into its cell, shared by the sprite generator and
// the contact sheets. Each draw function paints into the box (0, 0)-(w, h) of
// the current Cairo transform; the caller clips and translates to the cell.
#pragma once

#include <cairo.h>

#include "core/sheet_layout.h"

namespace assets::sprites {

struct Frame {
  core::layout::GraphicTable table;
  int set;
  int frame;
  int frames;  // frames the set has on its sheet
  double w, h;
  int stageId;      // 0 for common sheets
  int effectGroup;  // 0 for bakuhatu1 (stages 1-4), 1 for bakuhatu2
};

void drawFrame(cairo_t* cr, const Frame& f);

void drawShipFrame(cairo_t* cr, const Frame& f);    // ShipGraphics: ships and options
void drawShotFrame(cairo_t* cr, const Frame& f);    // ShotGraphics
void drawBulletFrame(cairo_t* cr, const Frame& f);  // BulletGraphics, with the vanish set 128
void drawItemFrame(cairo_t* cr, const Frame& f);    // ItemGraphics
void drawEffectFrame(cairo_t* cr, const Frame& f);  // EffectGraphics, with the banners 24..27
void drawEnemyFrame(cairo_t* cr, const Frame& f);   // EnemyGraphics

// Frames of (table, set) on a sheet: one past the highest frame any cut gives.
int framesOf(const core::layout::SheetLayout& sheet, core::layout::GraphicTable table, int set);
// Draws every cut of `sheet` into a transparent canvas of the sheet's size
// whose Cairo context is `cr`.
void drawSheet(cairo_t* cr, const core::layout::SheetLayout& sheet);

}  // namespace assets::sprites
