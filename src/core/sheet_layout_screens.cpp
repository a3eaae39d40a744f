#include "core/sheet_layout.h"

namespace layout {

std::span<const SheetLayout> screenSheets() { return {}; }

}  // namespace layout
