// The state hash of this moment: every pool, the run and stage state, the
// random generator and frameCounter, put together from the pieces of
// combat/state_hash.h. The simulator and the replay tests compare it frame by
// frame.
#pragma once

#include <cstdint>

namespace stage {

uint64_t stateHash();

}  // namespace stage
