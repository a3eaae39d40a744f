// Enemy bullets: the TamaPool, bullet creation with its gates, the per-frame
// step (delay, flight, bounds, graze and hit), the vanish animation and the
// bullet cancel that turns bullets near a destroyed enemy into coins.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "core/object_pool.h"

namespace combat {

using core::PoolColumn;

// The per-slot `flag` array of the pool is each bullet's "grazed" flag.
struct TamaFields {
  PoolColumn state;  // BulletState
  PoolColumn x, y, vx, vy;  // Fix10
  PoolColumn radius;        // hit radius, pixels
  PoolColumn turnDir, turnTick, turnCount, turnLimit, aux;  // per-kind registers
  PoolColumn kind;
  PoolColumn angle;
  PoolColumn scale;  // Fix16
  PoolColumn alpha;
  PoolColumn additive;
  PoolColumn drawAngle;
  PoolColumn animFrame, animTick;
  PoolColumn gfxSet;  // sprite gfxSet * 16 + animFrame of the bullet table
  PoolColumn speed;
  PoolColumn delay;     // frames to wait before flying
  PoolColumn reversed;  // kind 17: 1 once it has turned back
  PoolColumn age;
  PoolColumn unused[core::kPoolFields - 24];
};
using TamaPoolT = core::ObjectPool<TamaFields>;
extern TamaPoolT TamaPool;

enum BulletState : int32_t {
  kBulletFree = 0,
  kBulletPending = 1,  // counting down its delay, invisible to collision
  kBulletFlying = 2,
  kBulletVanishing = 3,
};

// Graphic set of the vanish animation.
constexpr int32_t kVanishGfxSet = 128;

// Creates one bullet; refused silently during the 30 frames after a cancel
// (not on hard), under a covering map cell unless `forced` is 1, below the
// bottom edge or outside the visible band, or with the pool full.
void fireBullet(int32_t angle, int32_t x, int32_t y, int32_t speed, int32_t kind, int32_t delay, int32_t forced);

// The same with named fields, for lines that read better so:
//   fireBullet({.angle = aim, .x = gun.x, .y = gun.y, .speed = 24, .kind = 3, .forced = 0});
// delay 0 and forced 1 unless given, as most enemy shots are.
struct BulletShot {
  int32_t angle = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t speed = 0;
  int32_t kind = 0;
  int32_t delay = 0;
  int32_t forced = 1;
};
inline void fireBullet(const BulletShot& b) { fireBullet(b.angle, b.x, b.y, b.speed, b.kind, b.delay, b.forced); }

// The per-frame step (after the player shots, before the effects).
void updateEnemyBullets(PlayerPoolT& player);

// Every pending or flying bullet within `radius` pixels of (x, y) vanishes
// and leaves a coin; nothing on hard.
void cancelBulletsNear(PlayerPoolT& player, int32_t x, int32_t y, int32_t radius);

// Every bullet that is not free starts vanishing from its first frame (a hit
// on the ship).
void vanishAllBullets();
// Every pending or flying bullet starts vanishing from its first frame (a
// bomb, a boss phase change).
void vanishLiveBullets();
// Every bullet that is not free starts vanishing at frame 5, too late to
// chain or leave coins (a boss death).
void vanishBulletsQuietly();

void drawEnemyBullets();
int enemyBulletsInUse();

}  // namespace combat
