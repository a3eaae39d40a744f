// The four combat pools together: their stage-start clear and their part of
// the state hash.
#pragma once

namespace combat {

struct StateHash;

// Stage start: clears the player-shot, enemy-bullet, effect and item pools
// and gives each its capacity.
void resetCombatPools();
// Adds the enemy, shot, bullet, effect and item pools to a state hash.
void hashObjectPools(StateHash& hash);

}  // namespace combat
