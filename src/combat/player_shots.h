// Everything the ship and its options fire: the volley tables of the six
// characters, the JTamaPool, each shot kind's motion, and the hits on enemies
// with their score and the kill that follows.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "core/object_pool.h"

namespace combat {

using core::PoolColumn;

struct JTamaFields {
  PoolColumn state;  // 0 free, 1 flying, 3 dying (hit or expiry animation)
  PoolColumn x, y, vx, vy;  // Fix10
  PoolColumn offsetX;       // kind 1: x offset from the ship (it follows the ship sideways)
  PoolColumn halfW, halfH;  // hit box half sizes, pixels
  PoolColumn damage;        // hit points taken per hit
  PoolColumn hitScore;      // shot-in score per hit before multipliers; decays per frame
  PoolColumn kind;          // movement kind 0..10
  PoolColumn angle;
  PoolColumn scale;  // Fix16
  PoolColumn alpha;
  PoolColumn additive;
  PoolColumn drawAngle;
  PoolColumn animFrame, animTick;
  PoolColumn gfxSet;  // sprite gfxSet * 16 + animFrame of the shot table
  PoolColumn speed;
  PoolColumn age;
  PoolColumn unused[core::kPoolFields - 21];
};
using JTamaPoolT = core::ObjectPool<JTamaFields>;
extern JTamaPoolT JTamaPool;

// One shot of a volley table: kind, graphic set, scale (Fix16), speed,
// damage, angle and the spawn offset from the ship's centre in pixels.
struct ShotSpec {
  int32_t kind, gfxSet, scale, speed, damage, angle, dx, dy;
};
struct Volley {
  int count = 0;
  int32_t cooldown = -1;  // -1: the cooldown is left alone
  ShotSpec shots[6];
};

// Advances shotPhase for the character type and builds its volley (mode 0
// normal, 1 charged). Types outside 0..5 give an empty volley.
Volley buildVolley(int32_t charType, int mode, const PlayerPoolT& player);

// One shot of a volley table from the ship, in the lowest free slot (skipped
// when the pool is full).
void fireShot(const ShotSpec& shot, const PlayerPoolT& player);
// Fires a volley and the option shots (from updatePlayer).
void firePlayerShots(int mode, PlayerPoolT& player);
// The per-frame step (after the enemies, before the enemy bullets).
void updatePlayerShots(PlayerPoolT& player);
// A player shot destroyed enemy `slot`: kill score, burst, popup, bullet
// cancel and drops.
void killEnemyByShot(int slot, PlayerPoolT& player);

void drawPlayerShots();
int playerShotsInUse();

}  // namespace combat
