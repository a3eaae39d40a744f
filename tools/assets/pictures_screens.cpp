#include "generators.h"

namespace assets {

// Placeholder until this generator is written.
bool generateScreenPictures(const GeneratorContext&) { return true; }

}  // namespace assets
