// Where every graphic lives on its sheet.
//
// One table, read both by the data generator (which draws each frame where the
// table says) and by the game's loader (which cuts each frame from there), so the
// two can never drift. The set numbers, frame counts and cell sizes are the
// game's; positions on stage and boss sheets are ours.
#pragma once

#include <span>

namespace core::layout {

// The graphic table an object pool draws from (entry = set * 16 + frame).
enum class GraphicTable { Ship, Enemy, Shot, Bullet, Item, Effect };

// `frames` cells of w x h laid left to right from (x, y), `perRow` to a row
// (the next row starts again at x, h lower), becoming frames
// firstFrame .. firstFrame + frames - 1 of `set` in `table`.
struct SetCut {
  GraphicTable table;
  int set;
  int firstFrame;
  int frames;
  int w, h;
  int x, y;
  int perRow;
};

// A named piece or run of pieces that a screen picks by name (HUD gauge parts,
// dialogue strips, faces, frame strips...): `count` cells of w x h, `perRow` to a
// row, from (x, y).
struct PieceCut {
  const char* name;
  int x, y, w, h;
  int count;
  int perRow;
};

// Which folder a sheet is read from.
enum class Folder {
  Data,           // "data\..."
  UpData02,       // "up_data02\..."
  ByContentMode,  // "up_data02\..." when the content mode is 0 (all ages), "data\..." when 1
};

struct SheetLayout {
  const char* file;  // file name inside its folder, e.g. "jiki.bmp"
  Folder folder;
  int width, height;  // size of the picture the generator writes
  int stageId;        // 0 common (loaded at start-up or by a screen); 1..6, 11 per stage
  std::span<const SetCut> sets;
  std::span<const PieceCut> pieces;
};

// Game path of a sheet ("data\\jiki.bmp") for the given content mode.
const char* sheetPath(const SheetLayout& sheet, int contentMode, char* buffer, int bufferSize);

// Sheets of object sprites: ships, options, items, enemies, bosses, shots,
// bullets, explosions (sheet_layout_sprites.cpp).
std::span<const SheetLayout> spriteSheets();
// Sheets of screens and panels: frames, HUD, dialogue, faces, menus and the
// single pictures (sheet_layout_screens.cpp).
std::span<const SheetLayout> screenSheets();
// Looks a sheet up by file name in both lists; nullptr when unknown.
const SheetLayout* findSheet(const char* file);
// Looks a piece up by name on a sheet; nullptr when unknown.
const PieceCut* findPiece(const SheetLayout& sheet, const char* name);

}  // namespace core::layout
