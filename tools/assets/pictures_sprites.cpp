#include "generators.h"

namespace assets {

// Placeholder until this generator is written.
bool generateSpritePictures(const GeneratorContext&) { return true; }

}  // namespace assets
