#include "pictures_screens_parts.h"

namespace assets::screens {

bool generateDialoguePictures(const GeneratorContext&) { return true; }

}  // namespace assets::screens
