// Projectile enemies launched with createProjectileEnemy: kind 480 (straight
// accelerating missile), 481 (the same, spitting side bullets), 482 (dropped
// bomb) and 487 (homing missile). Kind 483 sits with its cruiser
// (air/missile_cruiser.cpp), kinds 484..486 in launched_shells.cpp.
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

using core::kPx;

namespace {

using combat::PlayerPoolT;

// Kinds 480 and 481: straight missiles that speed up every second frame,
// trailing smoke; 481 moves at half the table speed and spits side bullets.
void flyStraight(int s, bool spitter) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, true)) return;
  if (++t.ticks[s] % 2 == 0) {
    ++t.speed[s];
    combat::spawnEffect({.angle = wrapAngle(core::gameRandom()), .speed = 1, .x = t.x[s], .y = t.y[s], .kind = 6});
  }
  const int32_t a = t.angle[s];
  if (spitter) {
    if (fireCycle(s, 256, 8, 0, 256)) {
      const int32_t spread = t.fireTimer[s] * 4 + 128;
      combat::fireBullet({.angle = wrapAngle(a + spread), .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 8});
      combat::fireBullet({.angle = wrapAngle(a - spread), .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 8});
    }
  }
  setVelocityFromAngle(s, spitter ? 2 : 1);
  moveByVelocity(s);
  leaveByStandardBounds(s);
}

// Kind 482: a bomb dropped with a sideways throw that falls faster and faster.
void fallFaster(int s) {
  TekiPoolT& t = TekiPool;
  const bool waiting = t.active[s] == 0;
  if (!startDelayDone(s, true)) return;
  if (waiting) t.vx[s] *= 8;
  t.vy[s] += 32;
  t.drawAngle[s] = 256;
  moveByVelocity(s);
  leaveByStandardBounds(s);
}

// Kind 487: a homing missile. It turns toward the ship by 3 each frame
// (toward the bottom below the ship after 600 frames), speeding up all the
// while, and drops trail bullets once started.
void homingMissileRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = t.angle[s];
  if (startDelayDone(s, true)) {
    animateFrames(s, 1, 3);
    ++t.timer[s];
    if (fireCycle(s, 255, 8, 0, 255)) {
      const int32_t back = wrapAngle(t.angle[s] + 512);
      combat::fireBullet({.angle = back, .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 10, .delay = 16, .forced = 0});
    }
  }
  ++t.speed[s];
  const int32_t targetY = t.timer[s] > 600 ? 640 * kPx : playerY(player);
  const int32_t aim = core::aimAt(playerX(player), targetY, t.x[s], t.y[s]);
  t.angle[s] = turnToward(t.angle[s], aim, 3);
  setVelocityFromAngle(s, 4);
  moveByVelocity(s);
  leaveByStandardBounds(s);
}

// The homing missile is drawn with the heavy shell's set.
void homingMissileInit(int s) { TekiPool.gfxSet[s] = kHeavyShell; }

void projectileDie(int s) { dieFallingQuiet(s, 8); }

void straightMissileRun(int s, PlayerPoolT&) { flyStraight(s, false); }
void spittingMissileRun(int s, PlayerPoolT&) { flyStraight(s, true); }
void droppedBombRun(int s, PlayerPoolT&) { fallFaster(s); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(missiles) {
  registry.add(kStraightMissile, {.stats = kProjectileStats,
                                  .birth = kProjectileBirth,
                                  .run = straightMissileRun, .die = projectileDie});
  registry.add(kSpittingMissile, {.stats = kProjectileStats,
                                  .birth = kProjectileBirth,
                                  .run = spittingMissileRun, .die = projectileDie});
  registry.add(kDroppedBomb, {.stats = kProjectileStats,
                              .birth = kProjectileBirth,
                              .run = droppedBombRun, .die = projectileDie});
  registry.add(kHomingMissile, {.stats = kProjectileStats,
                                .birth = kProjectileBirth,
                                .init = homingMissileInit, .run = homingMissileRun, .die = projectileDie});
}
