#include "generators.h"

namespace assets {

// Placeholder until this generator is written.
bool generateStoryScripts(const GeneratorContext&) { return true; }

}  // namespace assets
