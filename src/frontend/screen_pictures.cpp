/*
 * Tracks the graphics a screen creates in one fixed table of up to 16 handles, in creation order.
 * whole() looks up the file's sheet layout, builds the path for the active content mode and loads
 * it. pieces() loads the whole sheet the same way and cuts cells from it. Every handle passes
 * through keep(), so release(), called explicitly or by the destructor, deletes all of them.
 */
#include "frontend/screen_pictures.h"

#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/sheet_layout.h"

namespace frontend {

ScreenPictures::~ScreenPictures() { release(); }

platform::GraphHandle ScreenPictures::keep(platform::GraphHandle handle) {
  // A 17th handle is deleted at once and -1 is returned in its place. The first 16 handles stay
  // valid.
  if (count_ < kScreenPictureHandles) {
    handles_[count_++] = handle;
  } else {
    // More handles than a screen needs: never leak, just refuse.
    platform::deleteGraph(handle);
    return -1;
  }
  return handle;
}

platform::GraphHandle ScreenPictures::whole(const char* file) {
  const core::layout::SheetLayout* sheet = core::layout::findSheet(file);
  char path[128];
  if (sheet) {
    core::layout::sheetPath(*sheet, core::activeContentMode, path, sizeof path);
  } else {
    path[0] = '\0';
  }
  return keep(core::loadOrFail(path));
}

int ScreenPictures::pieces(const char* file, const char* name, platform::GraphHandle* out, int max) {
  // The sheet is loaded and kept before the piece is looked up, so it takes one of the 16 slots
  // even when no piece is found and 0 is returned.
  const platform::GraphHandle source = whole(file);
  const core::layout::SheetLayout* sheet = core::layout::findSheet(file);
  const core::layout::PieceCut* piece = sheet ? core::layout::findPiece(*sheet, name) : nullptr;
  if (!piece) return 0;
  const int n = piece->count < max ? piece->count : max;
  for (int i = 0; i < n; ++i) {
    // Cells are cut row-major. For example, with perRow 4, cell 5 sits one cell width right of and
    // one cell height below the piece's origin. Each cell uses a slot, so a sheet plus 15 cells
    // fills the table.
    const int x = piece->x + (i % piece->perRow) * piece->w;
    const int y = piece->y + (i / piece->perRow) * piece->h;
    out[i] = keep(platform::derivationGraph(x, y, piece->w, piece->h, source));
  }
  return n;
}

void ScreenPictures::release() {
  // Deletes in reverse order, so cut cells go before the sheet they came from. Resetting count_
  // makes the destructor's later release() delete nothing again.
  for (int i = count_ - 1; i >= 0; --i) platform::deleteGraph(handles_[i]);
  count_ = 0;
}

}  // namespace frontend
