#include "generators.h"

namespace assets {

// Placeholder until this generator is written.
bool generateBitmapFonts(const GeneratorContext&) { return true; }

}  // namespace assets
