#include "generators.h"

namespace assets {

// Placeholder until this generator is written.
bool generateDialogue(const GeneratorContext&) { return true; }

}  // namespace assets
