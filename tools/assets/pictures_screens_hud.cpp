#include "pictures_screens_parts.h"

namespace assets::screens {

bool generateHud(const GeneratorContext&) { return true; }

}  // namespace assets::screens
