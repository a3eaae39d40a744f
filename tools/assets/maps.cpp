#include "generators.h"

namespace assets {

// Placeholder until this generator is written.
bool generateMaps(const GeneratorContext&) { return true; }

}  // namespace assets
