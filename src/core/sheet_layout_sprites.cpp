#include "core/sheet_layout.h"

namespace layout {

std::span<const SheetLayout> spriteSheets() { return {}; }

}  // namespace layout
