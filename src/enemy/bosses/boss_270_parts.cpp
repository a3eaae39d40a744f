// The first assembly of the fourth stage boss, kind 270 (boss_270.cpp), made
// on its arrival: the nose 271 under the body, two orbiters 272 circling it
// and eight wings 273 fanned out on both sides, each carrying a dart launcher
// 274. They hold their hit points until the body has settled (its phase 3)
// and only then open fire; the body drops what is left of them when both
// orbiters are gone. Kind 275, a small satellite circling its maker, has no
// maker in this boss. The later parts are in boss_270_late_parts.cpp.
//
// Every part dies with its parent and falls with dieFalling(90).
#include <algorithm>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::playEffect;
using core::SinTable;

// ---------------------------------------------------------------------------
// The first assembly. Each holds its hit points and stays quiet until the
// body reaches its phase 3.

constexpr int32_t kFightPhase = 3;

bool beforeTheFight(int s, int body) {
  if (TekiPool.active[body] >= kFightPhase) return false;
  refillBossHp(s);
  return true;
}

// Kind 271, the nose: 80 pixels under the body; aimed fans of five, aimed
// singles and a ring of two speeds.
void noseRun(int s, PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  followParentAt(s, 0, 80);
  if (beforeTheFight(s, TekiPool.parent[s])) return;
  const int32_t f = tickFireTimer(s, 256);
  const Point gun = gunAt(s, 256, 24);
  const int32_t aim = aimAtPlayer(player, gun.x, gun.y);
  if (f % 64 == 0) {
    playEffect(core::kSeShot05);
    fireFan(gun, aim, 32, 5, 24, 8);
  }
  if (f % 16 == 8 && f < 128) fireBullet({.angle = aim, .x = gun.x, .y = gun.y, .speed = 24, .kind = 0});
  if (f == 192) {
    playEffect(core::kSeShot02);
    for (int32_t n = 0; n < 16; ++n)
      fireBullet({.angle = wrapAngle(aim + 64 * n), .x = t.x[s], .y = t.y[s], .speed = 16 + 8 * (n % 2), .kind = 1});
  }
}

// Kind 272, an orbiter: circles the body 110 pixels out, opposite its twin,
// half a cycle apart in fire: aimed singles of two speeds, a stream of
// thirteen and a ring of sixteen.
void orbiterRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  t.angle2[s] = wrapAngle(t.angle2[s] + 2);
  placeOnOrbit(s, {.offset = 512 * t.mirror[s], .radius = 880});
  if (beforeTheFight(s, TekiPool.parent[s])) return;
  const int32_t g = (tickFireTimer(s, 384) + 192 * t.mirror[s]) % 384;
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  if (g % 32 == 0) fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 2});
  if (g % 48 == 24) fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 80, .kind = 0});
  if (g == 96) {
    playEffect(core::kSeShot04);
    for (int32_t i = 0; i < 13; ++i)
      fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 96, .kind = 0, .delay = 2 * i});
  }
  if (g == 288) {
    playEffect(core::kSeShot06);
    for (int32_t n = 0; n < 16; ++n)
      fireBullet({.angle = wrapAngle(aim + 64 * n), .x = t.x[s], .y = t.y[s], .speed = 48, .kind = 0});
  }
}

// Kind 273, a wing: four on each side (child indices 3 .. 10, pairs from the
// top), fanned 120 pixels out and swaying slowly.
void wingInit(int s) { createChild(1, s, kFourthBossLauncher, 0, 0); }

int32_t wingOrder(int s) { return std::clamp(TekiPool.childIndex[s] - 3, 0, 7); }

void wingRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t k = partSide(s);
  const int32_t pair = wingOrder(s) / 2;
  const int32_t swing = SinTable[wrapAngle(4 * t.timer[s]++ + 64 * pair)] / 8;
  t.angle2[s] = k * swing;
  placeOnOrbit(s, {.offset = (k > 0 ? 0 : 512) + k * (48 * pair - 40), .radius = 960});
  beforeTheFight(s, TekiPool.parent[s]);
}

// Kind 274, a dart launcher at a wing's end: one dart 485 every 320 frames,
// the eight launchers in turn, thrown to the ship's side of the wing.
void launcherRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int wing = TekiPool.parent[s];
  placeOnOrbit(s, {.offset = t.angle[wing], .radius = 320});
  if (beforeTheFight(s, TekiPool.parent[wing])) return;
  if (tickFireTimer(s, 320) != 40 * wingOrder(wing)) return;
  playEffect(core::kSeShot04);
  const int32_t angle = wrapAngle(aimAtPlayer(player, t.x[s], t.y[s]) + 96 * partSide(s));
  createProjectileEnemy(angle, t.x[s], t.y[s], 120, kLauncherMissile, 0, 10);
}

// Kind 275, a satellite: circles its maker 64 pixels out and drops slow
// bullets along its heading.
void satelliteRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  t.angle2[s] = wrapAngle(t.angle2[s] + 4);
  placeOnOrbit(s, {.radius = 512});
  if (tickFireTimer(s, 32) == 0) fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 4});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_270_parts) {
  registry.add(kFourthBossNose, {.stats = {.hp = 8000, .score = 50000, .halfW = 64, .halfH = 64, .hitClass = 2,
                                           .drops = 10, .dropPower = 1},
                                 .birth = {.byMaker = true},
                                 .run = noseRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossOrbiter, {.stats = {.hp = 2000, .score = 5000, .hitClass = 2, .drops = 5, .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus1},
                                    .run = orbiterRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossWing, {.stats = {.hp = 1200, .score = 30000, .hitClass = 2, .drops = 5, .dropPower = 1},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::OneMinusCidxMod2},
                                 .init = wingInit, .run = wingRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossLauncher, {.stats = {.hp = 1800, .score = 50000, .hitClass = 2, .drops = 5, .dropPower = 1},
                                     .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                     .run = launcherRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossSatellite, {.stats = {.hp = 800, .score = 30000, .hitClass = 2, .drops = 5, .dropPower = 1},
                                      .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                      .run = satelliteRun, .die = dieFallingFor<90>});
}
