// The start of an attempt: a new run, or a run continued after the last life.
// Both write the run's counters in core/run_state.h and the ship in the player
// pool, so they live here, above both.
#pragma once

#include <cstdint>

namespace combat {

// At the start of a run and after every accepted continue.
void resetForAttempt();
// Gives the ship and the run the chosen character's values.
void applyCharacter(int32_t character);

}  // namespace combat
