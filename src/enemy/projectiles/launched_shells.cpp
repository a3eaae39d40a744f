// Projectile enemies launched by boss parts: kind 484 (the pod mother's
// missile), 485 (the fourth boss's launcher dart) and 486 (the heavy shell of
// the fourth boss's guns). They live here rather than with their launchers so
// each exists before the boss that fires it; kind 483 sits with its cruiser.
//
// Each waits out its start delay (active 0), moves, leaves by the standard
// bound test and dies with dieFallingQuiet(8).
#include <initializer_list>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

// Smoke behind a missile every second frame of its flight.
void trailSmoke(int s) {
  const TekiPoolT& t = TekiPool;
  if (t.ticks[s] % 2 != 0) return;
  combat::spawnEffect({.angle = wrapAngle(core::gameRandom()), .speed = 1, .x = t.x[s], .y = t.y[s], .kind = 6});
}

// Kind 484: flies straight along its launch heading, speeding up by one every
// 4 frames, and every 16 frames spits two kind 8 bullets forward to either
// side at half its own speed.
void podMissileRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, true)) return;
  if (++t.ticks[s] % 4 == 0) ++t.speed[s];
  trailSmoke(s);
  if (fireCycle(s, 256, 16, 0, 256)) {
    for (int32_t turn : {-128, 128}) {
      combat::fireBullet(
          {.angle = wrapAngle(t.angle[s] + turn), .x = t.x[s], .y = t.y[s], .speed = t.speed[s] / 2, .kind = 8});
    }
  }
  setVelocityFromAngle(s);
  moveByVelocity(s);
  leaveByStandardBounds(s);
}

// Kind 485: launched fast (speed 120), it brakes by one a frame down to 32
// while moving at a quarter of the table speed, and every 16 frames fires one
// bullet at the ship (held back under closed ground cover).
void launcherMissileRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, true)) return;
  ++t.ticks[s];
  if (t.speed[s] > 32) --t.speed[s];
  trailSmoke(s);
  if (fireCycle(s, 256, 16, 0, 256)) {
    const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
    combat::fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 10, .delay = 1, .forced = 0});
  }
  setVelocityFromAngle(s, 4);
  moveByVelocity(s);
  leaveByStandardBounds(s);
}

constexpr int32_t kShellFuse = 48;  // frames of flight before the burst
constexpr int32_t kShellShards = 16;

// Kind 486: a heavy shell thrown with its launch velocity, slowing by a
// sixteenth each frame; after 48 frames it bursts into a ring of 16 kind 0
// bullets of two speeds, released in four waves, and is gone.
void heavyShellRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, true)) return;
  animateFrames(s, 2, 3);
  t.vx[s] -= t.vx[s] / 16;
  t.vy[s] -= t.vy[s] / 16;
  moveByVelocity(s);
  if (++t.ticks[s] >= kShellFuse) {
    for (int32_t n = 0; n < kShellShards; ++n) {
      combat::fireBullet({.angle = 64 * n,
                          .x = t.x[s],
                          .y = t.y[s],
                          .speed = 12 + 4 * (n % 2),
                          .kind = 0,
                          .delay = 2 * (n % 4),
                          .forced = 0});
    }
    freeEnemy(s);
    return;
  }
  leaveByStandardBounds(s);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(launched_shells) {
  registry.add(kPodMissile, {.stats = kProjectileStats,
                             .birth = kProjectileBirth,
                             .run = podMissileRun, .die = dieFallingQuietFor<8>});
  registry.add(kLauncherMissile, {.stats = kProjectileStats,
                                  .birth = kProjectileBirth,
                                  .run = launcherMissileRun, .die = dieFallingQuietFor<8>});
  registry.add(kHeavyShell, {.stats = kProjectileStats,
                             .birth = kProjectileBirth,
                             .run = heavyShellRun, .die = dieFallingQuietFor<8>});
}
