// Bombs: the start from the button or the easy difficulty's emergency bomb,
// and the per-frame effect that clears bullets, drains enemies, shakes the
// screen and fills it with explosions.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"

namespace combat {

// Starts a bomb with the given bomb and invulnerability timers (300 and 420
// from the button, 120 and 240 for the emergency bomb), taking one from the
// stock. An emergency bomb simply restarts a running one.
void startBomb(int32_t bombTimer, int32_t invulnTimer);
// One frame of a running bomb (after the options have moved).
void bombFrame(PlayerPoolT& player);

// The explosion sound of a bomb burst for a draw r mod 4 (-1: none).
int bombBurstSound(int32_t pick);

}  // namespace combat
