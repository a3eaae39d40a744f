// velmora-assets --preview-map N --out FILE.png: a stage map at a glance. The
// whole map (13 columns x 64 rows, drawn at half size) with its three tile
// layers over each other, the upper layer see-through so that what it covers
// still shows, and every spawn marked where its cell is: a ring coloured by
// what it makes (stage boss red, mid-boss magenta, ground unit green, air unit
// cyan) with the kind it makes and its spawn code (and its parameter, when the
// cell has one). Row numbers run down the left side; the two columns beyond
// the stage's bounds are shaded.
#pragma once

#include <string>

#include "generators.h"

namespace assets {

// Map N is 1..7: stages 1..6, then the extra stage. False after printing why.
bool writeMapPreview(const GeneratorContext& ctx, int mapNumber, const std::string& pngPath);

}  // namespace assets
