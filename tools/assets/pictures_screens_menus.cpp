#include "pictures_screens_parts.h"

namespace assets::screens {

bool generateMenus(const GeneratorContext&) { return true; }

}  // namespace assets::screens
