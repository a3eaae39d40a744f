// Ground units that cannot be hurt while their turret lives: the parked
// vehicle (kind 10, carrying a kind 9 turret part) and the bunker (kind 27,
// with its kind 28 turret child, firing itself once the turret is gone).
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

using combat::fireBullet;
using combat::PlayerPoolT;

// The wreck of a vehicle or bunker: smoke, the ground layer, frames 2 and 3.
void smokingWreckFrames(int s) {
  emitSmoke(s);
  TekiPool.layer[s] = 1;
  animateBetween(s, 2, 2, 3);
}

// ---------------------------------------------------------------------------
// Kind 10: a parked vehicle with a kind 9 turret part.

void parkedVehicleInit(int s) {
  attachChild(s, 0, kVehicleTurret);
}

void parkedVehicleRun(int s, PlayerPoolT&) {
  if (childStopped(s, 0)) TekiPool.hitClass[s] = 2;
  rideMap(s);
  leaveWithGroupWhen(s, outsideStandardBounds(s));
}

void parkedVehicleDie(int s) {
  smokingWreckFrames(s);
  dieWreckWithGroup(s, 64, 30);
}

// ---------------------------------------------------------------------------
// Kind 27: a bunker with a kind 28 turret. Once the turret has stopped, the
// bunker opens: it can be hit and sprays scattered shots.

void bunkerInit(int s) {
  createChild(1, s, kBunkerTurret, 0, 0);
}

void bunkerRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  rideMap(s);
  if (childStopped(s, 0)) t.hitClass[s] = 2;
  if (t.hitClass[s] == 2) {  // open for good, also once the turret's wreck is gone
    t.fireTimer[s] = (t.fireTimer[s] + 1) % 128;
    const Point muzzle{t.x[s], t.y[s]};
    if (t.fireTimer[s] % 3 == 0 && t.fireTimer[s] < 64 && !holdsFire(player, 128, muzzle)) {
      fireBullet({.angle = scatteredAim(player, muzzle), .x = muzzle.x, .y = muzzle.y,
                  .speed = t.fireTimer[s] / 2 + 16, .kind = 1, .forced = 0});
    }
  }
  if (belowBottomBy(s, 128)) freeEnemy(s);
}

void bunkerDie(int s) {
  emitSmoke(s);
  TekiPool.layer[s] = 1;
  TekiPool.animFrame[s] = 1;
  dieWreck(s, 64, 90);
}

// Kind 28: the bunker's turret, 30 pixels out along its own heading, turning
// slowly toward the ship after a minute's wait.
void bunkerTurretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int p = t.parent[s];
  t.x[s] = t.x[p] + core::CosTable[t.angle[s]] * 240;
  t.y[s] = t.y[p] + core::SinTable[t.angle[s]] * 240;
  t.drawAngle[s] = t.angle[s];
  if (!waitedFrames(s, 60)) return;
  const int32_t diff = core::angleDiff(aimAtPlayer(player, t.x[s], t.y[s]), t.angle[s]);
  if (diff > 4 || diff < -4) t.angle[s] = wrapAngle(t.angle[s] + 2 * core::signOf(diff));
  if (!fireCycle(s, 128, 8, 0, 96)) return;
  const Point muzzle = gunAt(s, t.angle[s], 60);
  if (holdsFire(player, 128, muzzle)) return;
  core::playEffect(core::kSeShot05);
  fireBullet({.angle = t.angle[s], .x = muzzle.x, .y = muzzle.y, .speed = 32, .kind = 0, .forced = 0});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(bunkers) {
  registry.add(kParkedVehicle, {.stats = {.hp = 80, .score = 1000, .layer = 3, .drops = 1, .deathSound = 12,
                                          .startY = -128},
                                .birth = {.onMap = true},
                                .init = parkedVehicleInit, .run = parkedVehicleRun, .die = parkedVehicleDie});
  registry.add(kBunker, {.stats = {.hp = 1000, .score = 3000, .halfW = 64, .halfH = 64, .layer = 3, .drops = 5,
                                   .dropPower = 1, .startY = -128},
                         .birth = {.onMap = true},
                         .init = bunkerInit, .run = bunkerRun, .die = bunkerDie});
  registry.add(kBunkerTurret, {.stats = {.hp = 500, .score = 2000, .layer = 3, .hitClass = 2, .drops = 3},
                               .birth = {.byMaker = true, .state = 2, .mirror = ChildMirror::Cidx,
                                         .angle = ChildAngle::Parent},
                               .run = bunkerTurretRun, .die = dieFading});
}
