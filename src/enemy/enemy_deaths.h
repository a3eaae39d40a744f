// The seven death sequences. Each runs once per frame while the enemy is in
// state 3: it counts t = deathTimer + 1 (stored first), moves the wreck,
// plays its explosions and frees the slot at its end.
//
// A small burst is spawnBurst(8, a random point of the hit box, 2, 0, 2), a
// big burst spawnBurst(48, x, y, 48, 0, 0); random draws happen in the order
// written, so replays stay exact.
#pragma once

#include <cstdint>

namespace enemy {

// Shrinks, spins and falls; frees after D frames (big burst and the death
// sound only when D is above 60).
void dieFalling(int slot, int32_t d);
// Ground debris that rides the map and fades; frees after 30 frames.
void dieFading(int slot);
// Falls like dieFalling, kills its group at once and removes it after 120 frames.
void dieFallingWithGroup(int slot);
// A wreck riding the map: kills its group, explodes for L frames (a final
// blast when L > 50), and removes the group once M pixels below the bottom.
void dieWreckWithGroup(int slot, int32_t m, int32_t l);
// Falls like dieFalling, starting with the death sound; frees after D frames
// (big burst and death sound again when D > 50).
void dieFallingQuiet(int slot, int32_t d);
// A wreck riding the map without a group: as dieWreckWithGroup with a final
// blast of no scattered particles.
void dieWreck(int slot, int32_t m, int32_t l);
// The last boss form of a stage: shakes and explodes for 240 frames, fades for
// 240 more, then frees its group and clears the stage (bossState 99).
void dieBoss(int slot);

// The sequences with their arguments bound, for a kind's die entry.
template <int32_t D>
void dieFallingFor(int slot) { dieFalling(slot, D); }
template <int32_t D>
void dieFallingQuietFor(int slot) { dieFallingQuiet(slot, D); }
// Shows the broken frame (animFrame 1), then dieFallingWithGroup: the
// carriers whose second frame is their wreck.
void dieBrokenWithGroup(int slot);

}  // namespace enemy
