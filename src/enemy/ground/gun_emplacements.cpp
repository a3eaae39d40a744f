// Guns that must be silenced before their base can be hurt: the cannon site
// (kind 29) with its mount (30) and recoiling barrel (31), and the tank
// (kind 32) that drives into place, with its turret (33) and twin barrel (34).
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;

// The heading of a map-placed gun from its parameter byte.
int32_t headingFromParam(int32_t param) { return (param % 16) * 64; }

// A child that sits on its parent's centre.
void sitOnParent(int s) {
  const int p = TekiPool.parent[s];
  TekiPool.x[s] = TekiPool.x[p];
  TekiPool.y[s] = TekiPool.y[p];
}

void dieOpenWreck(int s) {
  emitSmoke(s);
  TekiPool.animFrame[s] = 1;
  dieWreck(s, 64, 90);
}

// ---------------------------------------------------------------------------
// Kind 29: the cannon site. Its barrel fires alone; once the mount is shot
// away the site sprays scattered shots itself. Every 128 frames two side guns
// fire columns along its heading.

void cannonSiteInit(int s) {
  TekiPoolT& t = TekiPool;
  t.angle[s] = t.drawAngle[s] = headingFromParam(t.spawnParam[s]);
  createChild(1, s, kCannonMount, 0, 10);
}

void cannonSiteRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  rideMap(s);
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 256;
  if (childDestroyed(s, 0)) t.hitClass[s] = 2;
  const Point centre{t.x[s], t.y[s]};
  if (t.hitClass[s] == 2 && t.fireTimer[s] % 4 == 0 && t.fireTimer[s] < 64 && !holdsFire(player, 128, centre)) {
    fireBullet({.angle = scatteredAim(player, centre, 8), .x = centre.x, .y = centre.y,
                .speed = t.fireTimer[s] / 2 + 16, .kind = 1, .forced = 0});
  }
  if (t.fireTimer[s] % 128 == 0) {
    for (int side = -1; side <= 1; side += 2) {
      const Point gun = gunAt(s, wrapAngle(t.angle[s] + 80 * side), 95);
      if (holdsFire(player, 128, gun)) continue;
      for (int i = 0; i < 8; ++i) {
        fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 24 + 2 * i, .kind = 4, .forced = 0});
      }
    }
  }
  if (belowBottomBy(s, 128)) freeEnemy(s);
}

// Kind 30: the mount, turning toward the ship after its wait.
void cannonMountInit(int s) { createChild(-1, s, kCannonBarrel, 0, 0); }

void cannonMountRun(int s, PlayerPoolT& player) {
  if (diesWithParent(s)) return;
  sitOnParent(s);
  if (!waitedFrames(s, 60)) return;
  TekiPool.hitClass[s] = 2;
  turnTowardPlayer(s, player, 1);
}

// Kinds 31 and 34: a barrel along its parent's heading that kicks back when
// it fires and slides out again (phase is the recoil offset, workA its speed).
void placeBarrel(int s) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[s];
  t.angle[s] = t.drawAngle[s] = t.angle[p];
  t.phase[s] += t.workA[s];
  t.workA[s] += 2;
  if (t.phase[s] > 128) {
    t.phase[s] = 128;
    t.workA[s] = 0;
  }
  const Point at = pointAlong(t.x[p], t.y[p], t.angle[s], t.phase[s] + 640);
  t.x[s] = at.x;
  t.y[s] = at.y;
}

// The barrel's 96-frame cycle: true on its firing frame.
bool barrelFires(int s) {
  TekiPoolT& t = TekiPool;
  t.hitClass[s] = 2;
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 96;
  return t.fireTimer[s] == 0;
}

void cannonBarrelRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  placeBarrel(s);
  if (!waitedFrames(s, 60) || !barrelFires(s)) return;
  const Point muzzle = gunAt(s, t.angle[s], 60);
  if (holdsFire(player, 64, muzzle)) return;
  core::playEffect(core::kSeShot03);
  fireBullet({.angle = t.angle[s], .x = muzzle.x, .y = muzzle.y, .speed = 32, .kind = 18, .forced = 0});
  t.workA[s] = -32;
}

void tankBarrelRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  placeBarrel(s);
  if (t.active[t.parent[s]] <= 0 || !barrelFires(s)) return;
  bool fired = false;
  for (int side = -1; side <= 1; side += 2) {
    const Point gun = gunAt(s, wrapAngle(t.angle[s] + 64 * side), 60);
    if (holdsFire(player, 64, gun)) continue;
    core::playEffect(core::kSeShot03);
    fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 8, .kind = 19, .forced = 0});
    fired = true;
  }
  if (fired) t.workA[s] = -32;
}

// ---------------------------------------------------------------------------
// Kind 32: the tank drives 80 frames along its heading, stops, and only then
// lets its turret fight.

void tankInit(int s) {
  TekiPoolT& t = TekiPool;
  const int32_t param = t.spawnParam[s] == 255 ? 4 : t.spawnParam[s];
  t.angle[s] = t.drawAngle[s] = headingFromParam(param);
  createChild(1, s, kTankTurret, 0, 10);
}

void tankRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (t.active[s] == 0) {
    t.active[s] = 1;
    t.timer[s] = 0;
  }
  if (t.active[s] == 1) {
    t.vx[s] = core::CosTable[t.angle[s]] * 22;  // 2.75 pixels a frame
    t.vy[s] = core::SinTable[t.angle[s]] * 22;
    if (++t.timer[s] > 80) t.active[s] = 2;
  }
  if (t.active[s] == 2) t.vx[s] = t.vy[s] = 0;
  rideMap(s);
  moveByVelocity(s);
  if (childDestroyed(s, 0)) t.hitClass[s] = 2;
  if (belowBottomBy(s, 128)) freeEnemy(s);
}

// Kind 33: the turret, waiting until the tank has stopped.
void tankTurretInit(int s) { createChild(-1, s, kTankBarrel, 0, 0); }

void tankTurretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  sitOnParent(s);
  t.drawAngle[s] = t.angle[s];
  if (t.active[s] == 0) {
    if (t.active[t.parent[s]] <= 1) return;
    t.active[s] = 1;
    t.hitClass[s] = 2;
  }
  const int32_t diff = core::angleDiff(aimAtPlayer(player, t.x[s], t.y[s]), t.angle[s]);
  if (diff > 2 || diff < -2) t.angle[s] = wrapAngle(t.angle[s] + 3 * core::signOf(diff));
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 128;
  if (t.fireTimer[s] != 0 || t.hitClass[s] != 2 || isNearPlayer(player, 128, t.x[s], t.y[s])) return;
  for (int i = -2; i <= 2; ++i) {
    fireBullet({.angle = wrapAngle(t.angle[s] + 64 * i), .x = t.x[s], .y = t.y[s], .speed = 24, .kind = 0, .forced = 0});
  }
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(gun_emplacements) {
  registry.add(kCannonSite, {.stats = {.hp = 800, .score = 15000, .halfW = 64, .halfH = 80, .layer = 3, .drops = 5,
                                       .dropPower = 1, .startY = -128},
                             .birth = {.onMap = true},
                             .init = cannonSiteInit, .run = cannonSiteRun, .die = dieOpenWreck});
  registry.add(kCannonMount, {.stats = {.hp = 500, .score = 5000, .layer = 3, .drops = 3},
                              .birth = {.byMaker = true, .mirror = ChildMirror::Cidx, .angle = ChildAngle::Parent},
                              .init = cannonMountInit, .run = cannonMountRun, .die = dieFading});
  registry.add(kCannonBarrel, {.stats = {.hp = 400, .score = 5000, .layer = 3},
                               .birth = {.byMaker = true, .mirror = ChildMirror::Cidx, .angle = ChildAngle::Parent},
                               .run = cannonBarrelRun, .die = dieFading});
  registry.add(kTank, {.stats = {.hp = 800, .score = 20000, .halfW = 64, .halfH = 80, .layer = 3, .drops = 5,
                                 .dropPower = 1, .startY = -128},
                       .birth = {.onMap = true},
                       .init = tankInit, .run = tankRun, .die = dieOpenWreck});
  registry.add(kTankTurret, {.stats = {.hp = 500, .score = 5000, .layer = 3, .drops = 3},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Cidx,
                                       .angle = ChildAngle::ParentPlus512},
                             .init = tankTurretInit, .run = tankTurretRun, .die = dieFading});
  registry.add(kTankBarrel, {.stats = {.hp = 400, .score = 5000, .layer = 3},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Cidx, .angle = ChildAngle::Parent},
                             .run = tankBarrelRun, .die = dieFading});
}
