// Labelled review sheets of every graphic table: each set with its number and
// frames, as the game cuts them.
#pragma once

#include <string>

#include "generators.h"

namespace assets {

bool writeContactSheets(const GeneratorContext& ctx, const std::string& outDir);

}  // namespace assets
