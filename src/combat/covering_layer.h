// The covering map layer: the map layer over the ground enemies (one above
// the spawn layer). Player shots reach a ground enemy, and a ground enemy may
// fire, only where the covering layer's cell is open.
#pragma once

#include <cstdint>

namespace combat {

// True when the covering layer has no tile (255) in the cell under the point
// (x, y), Fix10. Points outside the stored map count as open.
bool coveringCellOpen(int32_t x, int32_t y);

}  // namespace combat
