/*
 * Loads every picture the game draws and cuts sheets into the global handle tables, taking each
 * position from the sheet layout table. Each handle made is recorded in one of two books so it can
 * be freed later. commonBook holds the start-up pictures and is emptied each time
 * loadCommonGraphics runs. The stage loaders add to stageBook until releaseStageGraphics frees it
 * and resets the entries that still hold those handles. Every picture load goes through
 * loadOrFail, so a missing file ends the program instead of leaving a bad handle; the splash loads
 * and frees its own three pictures outside both books.
 */
#include "core/graphics_resources.h"

#include <cstdio>
#include <cstring>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/run_state.h"
#include "core/sheet_layout.h"

namespace core {

// The six tables share one scheme, entry set * kFramesPerSet + frame, filled by cutSets;
// graphicTable picks the array from the layout's table value.
GraphHandle ShipGraphics[kGraphicTableSize];
GraphHandle EnemyGraphics[kGraphicTableSize];
GraphHandle ShotGraphics[kGraphicTableSize];
GraphHandle BulletGraphics[kGraphicTableSize];
GraphHandle ItemGraphics[kGraphicTableSize];
GraphHandle EffectGraphics[kGraphicTableSize];

GraphHandle FrameStrips[4] = {-1, -1, -1, -1};
GraphHandle TitlePicture = -1;
GraphHandle TitleMenuPicture = -1;
GraphHandle Title02Picture = -1;
GraphHandle MenuBackground = -1;
GraphHandle LogoPicture = -1;
GraphHandle PlayerFaces[8];
GraphHandle BossFaces[20];
MessagePieces MessageGraphics;
HudPieces HudGraphics;
GraphHandle DialogueStrips[4][2];
GraphHandle TileGraphics[256];

namespace {

// N is deduced from the array type, so callers never pass a length.
template <size_t N>
void clearHandles(GraphHandle (&table)[N]) {
  for (GraphHandle& h : table) h = -1;
}

// Every handle table starts out empty (-1), not at handle 0.
const bool kTablesCleared = [] {
  // The lambda runs once during dynamic initialization, before main; kTablesCleared exists only to
  // make it run.
  clearHandles(ShipGraphics);
  clearHandles(EnemyGraphics);
  clearHandles(ShotGraphics);
  clearHandles(BulletGraphics);
  clearHandles(ItemGraphics);
  clearHandles(EffectGraphics);
  clearHandles(PlayerFaces);
  clearHandles(BossFaces);
  clearHandles(TileGraphics);
  for (auto& row : DialogueStrips) clearHandles(row);
  // The message and HUD pieces mix single fields with arrays, so each field is set by hand.
  MessageGraphics = {{-1, -1}, -1, -1, -1};
  HudGraphics.bombGaugeFrame = HudGraphics.grazeGaugeFrame = HudGraphics.gaugeBar = -1;
  clearHandles(HudGraphics.icons);
  HudGraphics.enemyGaugeBar = HudGraphics.enemyGaugeFrame = -1;
  return true;
}();

// Handles made by one group of loaders, with the table entry each was stored
// in, so a release frees every one and empties the entries that still hold it.
// Fixed size: nothing is allocated while stages come and go.
struct HandleBook {
  static constexpr int kCapacity = 4096;
  GraphHandle handles[kCapacity];
  GraphHandle* entries[kCapacity];
  int count = 0;
};

// stageBook takes everything the stage loaders make and commonBook the start-up pictures; only
// releaseBook empties either.
HandleBook stageBook;
HandleBook commonBook;

// A negative handle from a failed cut is returned as is, neither booked nor stored, so its entry
// keeps -1. Once count reaches kCapacity, later handles still reach their entry but are no longer
// booked.
GraphHandle track(HandleBook& book, GraphHandle handle, GraphHandle* entry) {
  if (handle < 0) return handle;
  if (book.count < HandleBook::kCapacity) {
    book.handles[book.count] = handle;
    book.entries[book.count] = entry;
    ++book.count;
  }
  if (entry) *entry = handle;
  return handle;
}

void releaseBook(HandleBook& book) {
  // Newest first: cuts go before the sheet they share pixels with.
  for (int i = book.count - 1; i >= 0; --i) {
    platform::deleteGraph(book.handles[i]);
    // The entry is reset only if it still holds this handle, so an entry that a later load
    // refilled keeps the newer handle.
    if (book.entries[i] && *book.entries[i] == book.handles[i]) *book.entries[i] = -1;
  }
  book.count = 0;
}

// A value outside the six cases falls back to ShipGraphics.
GraphHandle* graphicTable(layout::GraphicTable table) {
  switch (table) {
    case layout::GraphicTable::Ship: return ShipGraphics;
    case layout::GraphicTable::Enemy: return EnemyGraphics;
    case layout::GraphicTable::Shot: return ShotGraphics;
    case layout::GraphicTable::Bullet: return BulletGraphics;
    case layout::GraphicTable::Item: return ItemGraphics;
    case layout::GraphicTable::Effect: return EffectGraphics;
  }
  return ShipGraphics;
}

// When the layout table has no such sheet, an empty layout with zero sizes and no sets or pieces
// stands in, so cuts from it produce nothing.
const layout::SheetLayout& sheetOrNull(const char* file) {
  static const layout::SheetLayout kMissing{file, layout::Folder::Data, 0, 0, 0, {}, {}};
  const layout::SheetLayout* sheet = layout::findSheet(file);
  return sheet ? *sheet : kMissing;
}

// Loads a sheet by the layout table's path for the current content mode.
GraphHandle loadSheet(HandleBook& book, const layout::SheetLayout& sheet) {
  char path[128];
  layout::sheetPath(sheet, activeContentMode, path, sizeof path);
  // The sheet is booked with no entry: release frees it, but no table holds it.
  return track(book, loadOrFail(path), nullptr);
}

// Cuts every set of the sheet into its graphic table.
void cutSets(HandleBook& book, GraphHandle source, const layout::SheetLayout& sheet) {
  for (const layout::SetCut& cut : sheet.sets) {
    GraphHandle* table = graphicTable(cut.table);
    for (int f = 0; f < cut.frames; ++f) {
      // Example: set 3, firstFrame 2, f 5 gives 3 * 16 + 2 + 5 = 55; an index outside the table is
      // skipped, not wrapped.
      const int index = cut.set * kFramesPerSet + cut.firstFrame + f;
      if (index < 0 || index >= kGraphicTableSize) continue;
      // Frames run left to right, perRow to a row: with perRow 4, f 5 is column 1, row 1, at (x +
      // w, y + h).
      const int x = cut.x + (f % cut.perRow) * cut.w;
      const int y = cut.y + (f / cut.perRow) * cut.h;
      track(book, platform::derivationGraph(x, y, cut.w, cut.h, source), &table[index]);
    }
  }
}

// Cuts the cells of a named piece into out[0..max-1]; returns the cells cut.
int cutPiece(HandleBook& book, GraphHandle source, const layout::SheetLayout& sheet, const char* name,
             GraphHandle* out, int max) {
  const layout::PieceCut* piece = layout::findPiece(sheet, name);
  if (!piece) return 0;
  // At most max cells are cut, so a piece listing more cells than out has cannot write past it; a
  // missing piece leaves out untouched.
  int n = piece->count < max ? piece->count : max;
  for (int i = 0; i < n; ++i) {
    const int x = piece->x + (i % piece->perRow) * piece->w;
    const int y = piece->y + (i / piece->perRow) * piece->h;
    track(book, platform::derivationGraph(x, y, piece->w, piece->h, source), &out[i]);
  }
  return n;
}

// A sheet whose sets all go into graphic tables.
void loadSetSheet(HandleBook& book, const char* file) {
  const layout::SheetLayout& sheet = sheetOrNull(file);
  const GraphHandle source = loadSheet(book, sheet);
  cutSets(book, source, sheet);
}

// Sheets holding a piece named "tile" belong to loadTileGraphics, and loadStageSheets skips them.
bool isTileSheet(const layout::SheetLayout& sheet) { return layout::findPiece(sheet, "tile") != nullptr; }

}  // namespace

GraphHandle loadOrFail(const char* path) {
  const GraphHandle handle = platform::loadGraph(path);
  if (handle >= 0) return handle;
  // In debug mode the box names the file instead of a blank caption.
  platform::messageBox(cp932("ファイル読み込みエラー"), debugMode == 1 ? path : " ", platform::kMessageOkError);
  // The process ends with code 0, so callers never receive a failed handle.
  platform::shutdown();
  platform::exitProgram(0);
}

void loadCommonGraphics() {
  // The platform's large-picture texture flag has no counterpart here.
  releaseBook(commonBook);

  {
    const layout::SheetLayout& frames = sheetOrNull("waku_02.bmp");
    const GraphHandle source = loadSheet(commonBook, frames);
    cutPiece(commonBook, source, frames, "strip", FrameStrips, 4);
  }
  for (const char* file : {"jiki.bmp", "option.bmp", "bonus.bmp", "teki_gene.bmp", "message.bmp", "tama_01.bmp",
                           "tama_02.bmp"}) {
    loadSetSheet(commonBook, file);
  }
  // The title picture twice: once for the stage screens, once for the title.
  track(commonBook, loadSheet(commonBook, sheetOrNull("title.bmp")), &TitlePicture);
  track(commonBook, loadSheet(commonBook, sheetOrNull("title.bmp")), &TitleMenuPicture);
  track(commonBook, loadSheet(commonBook, sheetOrNull("title_02.bmp")), &Title02Picture);
  track(commonBook, loadSheet(commonBook, sheetOrNull("title_03.bmp")), &MenuBackground);
  track(commonBook, loadSheet(commonBook, sheetOrNull("rogo.bmp")), &LogoPicture);

  {
    const layout::SheetLayout& faces = sheetOrNull("face_01.bmp");
    cutPiece(commonBook, loadSheet(commonBook, faces), faces, "face", PlayerFaces, 8);
  }
  {
    const layout::SheetLayout& faces = sheetOrNull("face_02.bmp");
    cutPiece(commonBook, loadSheet(commonBook, faces), faces, "face", BossFaces, 20);
  }
  {
    const layout::SheetLayout& sheet = sheetOrNull("mes_bos.bmp");
    const GraphHandle source = loadSheet(commonBook, sheet);
    // One sheet load serves several pieces; single fields receive their cut through their address
    // with max 1.
    cutPiece(commonBook, source, sheet, "tapeStrip", MessageGraphics.tapeStrip, 2);
    cutPiece(commonBook, source, sheet, "warningPlate", &MessageGraphics.warningPlate, 1);
    cutPiece(commonBook, source, sheet, "windowBack", &MessageGraphics.windowBack, 1);
    cutPiece(commonBook, source, sheet, "windowFrame", &MessageGraphics.windowFrame, 1);
  }
  {
    const layout::SheetLayout& sheet = sheetOrNull("geji_02.bmp");
    const GraphHandle source = loadSheet(commonBook, sheet);
    cutPiece(commonBook, source, sheet, "bombGaugeFrame", &HudGraphics.bombGaugeFrame, 1);
    cutPiece(commonBook, source, sheet, "grazeGaugeFrame", &HudGraphics.grazeGaugeFrame, 1);
    cutPiece(commonBook, source, sheet, "gaugeBar", &HudGraphics.gaugeBar, 1);
    cutPiece(commonBook, source, sheet, "icons", HudGraphics.icons, 16);
    cutPiece(commonBook, source, sheet, "enemyGaugeBar", &HudGraphics.enemyGaugeBar, 1);
    cutPiece(commonBook, source, sheet, "enemyGaugeFrame", &HudGraphics.enemyGaugeFrame, 1);
  }
}

void loadStageSheets(int32_t stageId) {
  // Every sheet of the stage in both lists is loaded, and its handles stay in stageBook until
  // releaseStageGraphics.
  for (auto list : {layout::spriteSheets(), layout::screenSheets()}) {
    for (const layout::SheetLayout& sheet : list) {
      // Stage 0 loads nothing even when a sheet is tagged 0.
      if (sheet.stageId != stageId || stageId == 0 || isTileSheet(sheet)) continue;
      const GraphHandle source = loadSheet(stageBook, sheet);
      cutSets(stageBook, source, sheet);
      // Each sheet is asked for all four title and name plates; a name it lacks leaves that
      // DialogueStrips entry as it was.
      for (int k = 0; k < 4; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "titlePlate%d", k);
        cutPiece(stageBook, source, sheet, name, &DialogueStrips[k][0], 1);
        std::snprintf(name, sizeof name, "namePlate%d", k);
        cutPiece(stageBook, source, sheet, name, &DialogueStrips[k][1], 1);
      }
    }
  }
}

void loadTileGraphics(int32_t stageId) {
  for (const layout::SheetLayout& sheet : layout::screenSheets()) {
    // Only the first matching tile sheet is used; the return below ends the search.
    if (sheet.stageId != stageId || stageId == 0 || !isTileSheet(sheet)) continue;
    // The dereference holds because isTileSheet has already found this piece.
    const layout::PieceCut& piece = *layout::findPiece(sheet, "tile");
    const GraphHandle source = loadSheet(stageBook, sheet);
    // Cell i of the piece is tile (i / perRow) * 16 + i mod perRow: the
    // tiles whose number mod 16 is 8 or more have no picture.
    for (int i = 0; i < piece.count; ++i) {
      // Example: with perRow 8, cell 13 is column 5, row 1, so it becomes tile 1 * 16 + 5 = 21.
      const int column = i % piece.perRow, row = i / piece.perRow;
      const int tile = row * 16 + column;
      // The first tile number past the table ends the loop instead of being skipped.
      if (tile >= 256) break;
      track(stageBook,
            platform::derivationGraph(piece.x + column * piece.w, piece.y + row * piece.h, piece.w, piece.h, source),
            &TileGraphics[tile]);
    }
    return;
  }
}

void loadEffectGraphics(int group) {
  // Any group other than 0 selects the second sheet.
  loadSetSheet(stageBook, group == 0 ? "bakuhatu1.bmp" : "bakuhatu2.bmp");
}

void releaseStageGraphics() { releaseBook(stageBook); }

// Counts booked handles only, so the result never exceeds HandleBook::kCapacity.
int stageHandleCount() { return stageBook.count; }

void showSplash() {
  int64_t totalBytes = 0, freeBytes = 0;
  platform::videoMemory(&totalBytes, &freeBytes);
  char vram[64];
  // Free video memory divided by 1000 is shown under a Kbytes label; it passes through int to
  // match %10d.
  std::snprintf(vram, sizeof vram, "VRAM: %10d Kbytes", static_cast<int>(freeBytes / 1000));

  char path[128];
  // One path buffer is reused: loadOrFail consumes each sheetPath result before the next call
  // rewrites it. These three handles bypass both books and are deleted after the loop.
  const GraphHandle back = loadOrFail(layout::sheetPath(sheetOrNull("splash_back.bmp"), activeContentMode, path, sizeof path));
  const GraphHandle below = loadOrFail(layout::sheetPath(sheetOrNull("splash_sita.bmp"), activeContentMode, path, sizeof path));
  const GraphHandle emblem = loadOrFail(layout::sheetPath(sheetOrNull("splash_aho.bmp"), activeContentMode, path, sizeof path));
  const uint32_t white = platform::getColor(255, 255, 255);
  // The emblem starts at y 336 and rises 4 per frame until 176, which takes (336 - 176) / 4 = 40
  // frames; it then stays put for the remaining 80.
  int y = 336;
  for (int frame = 0; frame < 120; ++frame) {
    // The blend mode is reset every frame so that no mode left by other drawing applies to the
    // splash.
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    platform::drawRotaGraph(320, 240, 2.0, 0.0, back, true);
    platform::drawRotaGraph(320, y, 2.0, 0.0, emblem, true);
    platform::drawRotaGraph(320, 368, 2.0, 0.0, below, true);
    platform::drawString(192, 272, vram, white);
    if (y > 176) y -= 4;
    // endFrame paces each of the 120 frames, so the splash lasts at least 120 * 16 ms = 1.92 s. It
    // can also end the program on Escape or when the window closes.
    endFrame();
  }
  platform::deleteGraph(back);
  platform::deleteGraph(below);
  platform::deleteGraph(emblem);
}

}  // namespace core
