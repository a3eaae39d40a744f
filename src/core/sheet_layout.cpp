/*
 * Turns a sheet table entry into its file path and looks sheets and pieces up by exact name, using
 * linear string comparisons.
 */
#include "core/sheet_layout.h"

#include <cstdio>
#include <cstring>

namespace core::layout {

const char* sheetPath(const SheetLayout& sheet, int contentMode, char* buffer, int bufferSize) {
  const char* folder = "data";
  // ByContentMode picks up_data02 only for content mode 0; any other mode reads from data.
  if (sheet.folder == Folder::UpData02 || (sheet.folder == Folder::ByContentMode && contentMode == 0)) {
    folder = "up_data02";
  }
  std::snprintf(buffer, static_cast<size_t>(bufferSize), "%s\\%s", folder, sheet.file);
  return buffer;
}

const SheetLayout* findSheet(const char* file) {
  // Sprite sheets are searched first, so a file name listed in both lists resolves to its sprite
  // entry.
  for (auto list : {spriteSheets(), screenSheets()}) {
    for (const SheetLayout& sheet : list) {
      if (std::strcmp(sheet.file, file) == 0) return &sheet;
    }
  }
  return nullptr;
}

const PieceCut* findPiece(const SheetLayout& sheet, const char* name) {
  for (const PieceCut& piece : sheet.pieces) {
    if (std::strcmp(piece.name, name) == 0) return &piece;
  }
  return nullptr;
}

}  // namespace core::layout
