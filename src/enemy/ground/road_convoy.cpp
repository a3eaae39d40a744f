// The road convoy: kind 8 vehicles that drive along the map's roads (turning
// clockwise where the road ends), each carrying a kind 9 turret part. A hull
// cannot be shot while its turret lives.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

constexpr int32_t kConvoyCopies = 4;
constexpr int32_t kLeaderTurretHp = 30;
constexpr int32_t kCopyTurretHp = 20;
constexpr int32_t kTurretKind = kVehicleTurret;

// No turret (a full pool) leaves "no child", which the hull counts as gone.
void mountTurret(int vehicle, int32_t hp) { attachChild(vehicle, 0, kTurretKind, {}, hp); }

void convoyVehicleInit(int s) {
  TekiPoolT& t = TekiPool;
  t.speed[s] = 12;
  const int32_t param = t.spawnParam[s] == 255 ? 4 : t.spawnParam[s];
  t.angle[s] = (param % 16) * 64;
  t.timer[s] = (param / 16) * 60;
  setVelocityFromAngle(s);
  mountTurret(s, kLeaderTurretHp);
  for (int n = 1; n <= kConvoyCopies; ++n) {
    const int copy = findFreeSlotFrom(0);
    if (copy >= enemyCapacity()) continue;
    cloneEnemy(copy, s, 1, 48);
    t.timer[copy] += t.timer[s] + 16 * n;
    t.group[copy] = t.group[s];
    mountTurret(copy, kCopyTurretHp);
  }
}

// The hull becomes hittable once its turret is shot off (or was never made).
void exposeHullWithoutTurret(int s) {
  if (childStopped(s, 0)) TekiPool.hitClass[s] = 2;
}

void convoyVehicleRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = t.angle[s];
  if (t.phase[s] == 0) {
    if (--t.timer[s] < 0) {
      t.phase[s] = 1;
    } else {
      rideMap(s);
    }
  }
  exposeHullWithoutTurret(s);
  if (t.phase[s] == 0) return;
  animateFrames(s, 2, 2);
  setVelocityFromAngle(s);
  rideMap(s);
  moveByVelocity(s);
  // The road ahead: the cell under the point 32 frames on; where the road
  // layer is empty there, turn clockwise.
  const int layer = world::stageRecord.values.spawnLayer;
  const int32_t aheadX = t.x[s] + 32 * t.vx[s];
  const int32_t aheadY = t.y[s] + 32 * t.vy[s];
  if (mapCellAt(layer, aheadX, aheadY) == 255) {
    t.angle[s] = wrapAngle(t.angle[s] + 64);
    setVelocityFromAngle(s);
  }
  if (outsideStandardBounds(s)) removeGroup(s);
}

void convoyVehicleDie(int s) {
  emitSmoke(s);
  dieWreckWithGroup(s, 64, 30);
}

// Kind 9: the turret part of kinds 8 and 10. Sits on its vehicle at its
// anchor, aims at the ship and fires short bursts unless the ship is close.
void vehicleTurretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[s];
  if (t.group[p] == t.group[s]) {  // a vehicle that was removed is not followed
    t.x[s] = t.x[p] + t.anchorX[s];
    t.y[s] = t.y[p] + t.anchorY[s];
  }
  t.angle[s] = t.drawAngle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  if (!fireCycle(s, 256, 8, 2, 64)) return;
  const Point muzzle = gunAt(s, t.angle[s], 30);
  if (holdsFire(player, 128, muzzle)) return;
  const int32_t aim = aimAtPlayer(player, muzzle.x, muzzle.y);
  combat::fireBullet({.angle = aim, .x = muzzle.x, .y = muzzle.y, .speed = 24, .kind = 3, .forced = 0});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(road_convoy) {
  registry.add(kConvoyVehicle, {.stats = {.hp = 80, .score = 1000, .layer = 3, .drops = 1, .deathSound = 12,
                                          .startY = -128},
                                .birth = {.onMap = true},
                                .init = convoyVehicleInit, .run = convoyVehicleRun, .die = convoyVehicleDie});
  registry.add(kVehicleTurret, {.stats = partStats(40),
                                .birth = partBirth(),
                                .run = vehicleTurretRun, .die = dieFading});
}
