#include "pictures_screens_parts.h"

namespace assets::screens {

bool generateStory(const GeneratorContext&) { return true; }

}  // namespace assets::screens
