// One reset of the mutable play world, for whoever needs an empty stage
// without loading one: every object pool (enemies with their group counter,
// dialogue objects, player shots, bullets, effects, items, the player's own
// pool), the scroll layers, an open map with an empty spawn list, the frame
// driver's state, the boss state, the frame counter and the random generator
// seeded as a stage starts. The stage bounds and field width stay what the
// caller set (a stage set-up or a test fixture chooses them).
//
// Every test fixture starts from it and then sets only what its tests need.
#pragma once

#include <cstdint>

namespace stage {

void resetWorld(int32_t frameCounter = 0);

}  // namespace stage
