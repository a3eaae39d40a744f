// The bullet kinds with a behaviour of their own: spinning sprites and the
// emitter kinds 16 to 28 that steer or fire bullets of their own. Every
// sub-bullet goes through fireBullet with the forced flag, so the cancel
// pause, the visible band and a full pool can refuse it; the emitter keeps
// its own schedule either way.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"

namespace combat {

// Bullet kinds with a behaviour.
enum BulletKind : int32_t {
  kBurstShell = 16,     // decelerates, then bursts into a ring of 32
  kBoomerang = 17,      // decelerates, flies back, then forward again
  kTrailLayer = 18,     // drops slow bullets with a wavering heading
  kSideSpitter = 19,    // accelerates and spits two side bullets
  kAimedFanShell = 20,  // after 24 frames bursts into ten staggered 5-way fans
  kHelix = 21,          // accelerates and drops bullets in a lateral wave
  kSpinner = 22,        // drops rotating three-way bursts
  kFlankLayer = 23,     // drops delayed side pairs
  kReAimer = 24,        // stops, then turns on the ship and accelerates
  kRingThrower = 25,    // throws aimed rings of 16 for its first 96 frames
  kWeaver = 26,         // snakes left and right
  kWanderer = 28,       // alternates random zig-zag and homing on a column
};

// The one-time set-up of kinds 22, 26 and 28, run on every pending frame.
void pendingBulletSetUp(int slot, const PlayerPoolT& player);
// The kind's behaviour of one flying frame, before the bullet moves. An
// emitter that bursts vanishes (state 3, out of sight at y = -512 pixels).
void bulletKindStep(int slot, const PlayerPoolT& player);

}  // namespace combat
