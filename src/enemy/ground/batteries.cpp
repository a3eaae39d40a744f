// Fixed and creeping ground guns: the battery (kind 11, a fan of aimed shots),
// the side turret (kind 12, gliding toward the centre line), the last-gasp
// turret (kind 18, which fires only as it is destroyed) and the creeping fort
// (kind 24, edging forward in bursts).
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

using core::kPx;

// ---------------------------------------------------------------------------
// Kind 11: a battery. Every 128 frames a column of eight aimed shots at
// rising speeds.

void groundBatteryRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  rideMap(s);
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 128;
  if (t.fireTimer[s] == 0 && !isNearPlayer(player, 128, t.x[s], t.y[s])) {
    const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
    for (int i = 0; i < 8; ++i) fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 16 + 2 * i, .kind = 0});
  }
  if (belowBottomBy(s, 64)) freeEnemy(s);
}

void groundBatteryDie(int s) {
  emitSmoke(s);
  TekiPool.layer[s] = 1;
  animateBetween(s, 2, 2, 3);
  dieWreck(s, 64, 30);
}

// ---------------------------------------------------------------------------
// Kind 12: a side turret gliding toward the centre line with a swaying speed,
// spraying short scattered bursts from its front.

void sideTurretInit(int s) {
  TekiPoolT& t = TekiPool;
  t.steerX[s] = core::signOf(-t.x[s]);
  t.mirror[s] = (1 - t.steerX[s]) / 2;
}

void sideTurretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.fireTimer[s] += 1;
  animateFrames(s, 2, 4);
  t.speed[s] = core::CosTable[wrapAngle(32 * t.fireTimer[s])] + 180;
  t.vx[s] = 2 * t.speed[s] * t.steerX[s];
  rideMap(s);
  moveByVelocity(s);
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 256;
  if (t.fireTimer[s] % 4 == 0 && t.fireTimer[s] < 48) {
    const Point muzzle{t.x[s] + (16 - 32 * t.mirror[s]) * kPx, t.y[s]};
    if (!holdsFire(player, 128, muzzle)) {
      fireBullet({.angle = scatteredAim(player, muzzle), .x = muzzle.x, .y = muzzle.y, .speed = 16, .kind = 1,
                  .forced = 0});
    }
  }
  if (outsideStandardBounds(s)) freeEnemy(s);
}

// ---------------------------------------------------------------------------
// Kind 18: harmless while intact; destroying it releases a ring of eight.

void lastGaspTurretInit(int s) {
  TekiPoolT& t = TekiPool;
  t.animFrame[s] = core::jitterAt(core::toPixel(t.x[s]) / 13 + core::frameCounter);
}

void lastGaspTurretRun(int s, PlayerPoolT&) {
  animateFrames(s, 2, 4);
  rideMap(s);
  if (belowBottomBy(s, 64)) freeEnemy(s);
}

// The ring needs the ship's position, which a death step is not given.
void lastGaspTurretDie(int s) {
  TekiPoolT& t = TekiPool;
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 128;
  if (t.deathTimer[s] == 8 && !isNearPlayer(combat::PlayerPool, 64, t.x[s], t.y[s])) {
    for (int i = 0; i < 8; ++i) fireBullet({.angle = 128 * i, .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 4});
  }
  t.animFrame[s] = 4;
  dieWreck(s, 64, 30);
}

// ---------------------------------------------------------------------------
// Kind 24: a fort that creeps forward in bursts, firing a fast aimed shot and
// scattered sprays from a muzzle 32 pixels above its centre.

void creepingFortRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.ticks[s] += 1;
  t.vy[s] = (t.ticks[s] % 384 >= 257 && t.ticks[s] <= 1023) ? -384 : 0;
  animateFrames(s, 2, 2);
  rideMap(s);
  moveByVelocity(s);
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 128;
  const Point muzzle{t.x[s], t.y[s] - 32 * kPx};
  if (t.fireTimer[s] == 0 && !holdsFire(player, 128, muzzle)) {
    core::playEffect(core::kSeShot01);
    fireBullet({.angle = aimAtPlayer(player, muzzle.x, muzzle.y), .x = muzzle.x, .y = muzzle.y, .speed = 64,
                .kind = 16, .forced = 0});
  }
  const bool clear = std::abs(core::toPixel(playerX(player)) - core::toPixel(muzzle.x)) > 64 ||
                     std::abs(core::toPixel(playerY(player)) - core::toPixel(muzzle.y)) > 64;
  if (t.fireTimer[s] % 4 == 0 && t.fireTimer[s] < 64 && clear) {
    fireBullet({.angle = scatteredAim(player, muzzle), .x = muzzle.x, .y = muzzle.y,
                .speed = t.fireTimer[s] / 2 + 16, .kind = 1, .forced = 0});
  }
  if (belowBottomBy(s, 128)) freeEnemy(s);
}

void creepingFortDie(int s) {
  emitSmoke(s);
  TekiPool.animFrame[s] = 2;
  dieWreck(s, 64, 90);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(batteries) {
  registry.add(kGroundBattery, {.stats = {.hp = 200, .score = 1000, .layer = 3, .hitClass = 2, .drops = 1,
                                          .deathSound = 12, .startY = -128},
                                .birth = {.onMap = true},
                                .run = groundBatteryRun, .die = groundBatteryDie});
  registry.add(kSideTurret, {.stats = {.hp = 300, .score = 1000, .layer = 3, .hitClass = 2, .drops = 1,
                                       .deathSound = 12, .startY = -128},
                             .birth = {.onMap = true},
                             .init = sideTurretInit, .run = sideTurretRun, .die = dieFading});
  registry.add(kLastGaspTurret, {.stats = {.hp = 150, .score = 10000, .layer = 3, .hitClass = 2, .drops = 1,
                                           .deathSound = 12, .startY = -128},
                                 .birth = {.onMap = true},
                                 .init = lastGaspTurretInit, .run = lastGaspTurretRun, .die = lastGaspTurretDie});
  registry.add(kCreepingFort, {.stats = {.hp = 500, .score = 3000, .halfW = 64, .halfH = 64, .layer = 3,
                                         .hitClass = 2, .drops = 5, .dropPower = 1, .startY = -128},
                               .birth = {.onMap = true},
                               .run = creepingFortRun, .die = creepingFortDie});
}
