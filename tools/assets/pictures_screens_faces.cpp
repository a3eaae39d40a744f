#include "pictures_screens_parts.h"

namespace assets::screens {

bool generateFaces(const GeneratorContext&) { return true; }

}  // namespace assets::screens
namespace assets::screens {
void drawBust(cairo_t*, Person, int, double, double, double) {}
void drawPortraitCard(cairo_t*, Person, int, double, double, double, double) {}
}  // namespace assets::screens
