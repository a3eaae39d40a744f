// The missile cruiser: kind 103 turns slowly to face the ship, hovers high
// launching pairs of kind 483 missiles from its flanks, and finally dives along
// its heading. Its hull cannot be hit until its kind 105 radar is shot off,
// which also sends it into the dive at once (backing off first). Kind 104 is
// its tail, 80 pixels behind it.
//
// `active`: 0 the approach (90 frames), 1 launching (480 frames), 2 the dive.
#include <initializer_list>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;
using core::CosTable;
using core::SinTable;

using core::kPx;
constexpr int kTail = 0;   // child indices
constexpr int kRadar = 1;

void missileCruiserInit(int s) {
  createChild(-1, s, kCruiserTail, kTail, 0);
  createChild(1, s, kCruiserRadar, kRadar, 0);
}

// Two missiles along the heading from the flanks, 47.5 pixels out: the
// right-hand one tougher than the left.
void launchMissiles(int s) {
  const int32_t a = TekiPool.angle[s];
  const Point right = gunPoint(s, a + 160, 380);
  const Point left = gunPoint(s, a - 160, 380);
  createProjectileEnemy(a, right.x, right.y, 1, kCruiserMissile, 0, 90);
  createProjectileEnemy(a, left.x, left.y, 1, kCruiserMissile, 0, 50);
}

void missileCruiserRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (childDestroyed(s, kRadar) && t.hitClass[s] == 1) {
    t.hitClass[s] = 10;
    t.active[s] = 2;
    t.speed[s] = -32;
    t.timer[s] = 0;
  }
  t.angle2[s] = core::angleDiff(aimAtPlayer(player, t.x[s], t.y[s]), t.angle[s]);
  if (t.angle2[s] > 4 || t.angle2[s] < -4) t.angle[s] = wrapAngle(t.angle[s] + 2 * core::signOf(t.angle2[s]));
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  switch (t.active[s]) {
    case 0:
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, 128 * kPx, 5120, 128);
      endPhaseAfter(s, 90);
      break;
    case 1:
      steerTowardX(s, playerX(player), 128, 16);
      steerTowardY(s, 128 * kPx, 512, 64);
      if (tickFireTimer(s, 128) == 0 && !holdsFire(player, 64, {t.x[s], t.y[s]})) {
        core::playEffect(core::kSeShot03);
        launchMissiles(s);
      }
      endPhaseAfter(s, 480);
      break;
    default:
      if (++t.timer[s] > 60) {
        setVelocityFromAngle(s, 2);
        t.speed[s] = core::clampInt(t.speed[s] + 1, 0, 512);
      }
      break;
  }
  moveByVelocity(s);
  if (t.active[s] >= 2) leaveWithGroupWhen(s, outsideStandardBounds(s));
}

// Kind 104: the tail, 80 pixels behind the cruiser's heading.
void cruiserTailRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int p = t.parent[s];
  const Point behind = gunPoint(p, t.angle[p] + 512, 640);
  t.x[s] = behind.x;
  t.y[s] = behind.y;
  t.drawAngle[s] = wrapAngle(t.angle[p] + 256);
}

// Kind 105: the radar on the cruiser's back; it starts turning after 10 frames.
void cruiserRadarRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  t.x[s] = t.x[t.parent[s]];
  t.y[s] = t.y[t.parent[s]];
  if (++t.ticks[s] > 10) t.drawAngle[s] = wrapAngle(t.drawAngle[s] + 64);
}

// Kind 483: the cruiser's missile. Launched almost still, it gathers speed
// along its heading (1/16 pixel a frame more each frame), trails smoke every
// second frame and drops a pair of slow bullets to either side every 16.
void cruiserMissileRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, true)) return;
  const int32_t a = t.angle[s];
  t.vx[s] += CosTable[a] * t.speed[s] / 2;
  t.vy[s] += SinTable[a] * t.speed[s] / 2;
  if (++t.ticks[s] % 2 == 0) {
    combat::spawnEffect({.angle = wrapAngle(core::gameRandom()), .speed = 1, .x = t.x[s], .y = t.y[s], .kind = 6});
  }
  if (fireCycle(s, 256, 16, 0, 256)) {
    for (int32_t turn : {-256, 256})
      combat::fireBullet({.angle = wrapAngle(a + turn), .x = t.x[s], .y = t.y[s], .speed = 12, .kind = 1});
  }
  moveByVelocity(s);
  leaveByStandardBounds(s);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(missile_cruiser) {
  registry.add(kMissileCruiser, {.stats = {.hp = 500, .score = 15000, .halfW = 48, .halfH = 48, .drops = 8,
                                           .dropPower = 1, .startY = -128},
                                 .birth = {.onMap = true},
                                 .init = missileCruiserInit, .run = missileCruiserRun, .die = dieFallingWithGroup});
  registry.add(kCruiserTail, {.stats = {.hp = 300, .score = 10000, .hitClass = 10, .drops = 5, .dropPower = 1,
                                        .deathSound = 12},
                              .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                              .run = cruiserTailRun, .die = dieFallingFor<90>});
  registry.add(kCruiserRadar, {.stats = {.hp = 600, .score = 5000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                         .drops = 1, .dropPower = 1, .deathSound = 12},
                               .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                               .run = cruiserRadarRun, .die = dieFallingFor<50>});
  registry.add(kCruiserMissile, {.stats = kProjectileStats,
                                 .birth = kProjectileBirth,
                                 .run = cruiserMissileRun, .die = dieFallingQuietFor<8>});
}
