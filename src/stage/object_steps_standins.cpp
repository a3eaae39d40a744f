// Stand-ins for the object Parts that are not built yet (enemies, dialogue
// objects, player shots, bombs, enemy bullets, items, effects). Each owner
// deletes its functions from here when it builds the real ones.
//
// They keep the stage playable meanwhile: the pools they stand for stay empty,
// and a bomb only does its bookkeeping (stock, counters, invulnerability and
// its timer), so the bomb button and the easy emergency bomb already behave.
#include "core/run_state.h"
#include "stage/object_steps.h"

namespace enemy {

void updateMessages() {}
void clearMessages() {}
void drawMessages() {}

}  // namespace enemy
