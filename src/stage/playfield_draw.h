// Drawing of one game frame during a stage: the scrolling map, every object
// pool in its order, the side panels with the status display, the score
// table, the pause veil and the debug overlay. Single sprites are drawn
// through combat/sprite_draw.h.
#pragma once

#include <cstdint>

namespace stage {

// The whole frame.
void drawPlayField();

}  // namespace stage
