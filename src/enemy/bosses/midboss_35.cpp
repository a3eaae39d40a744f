// The crawler, ground mid-boss kind 35 of stage 2, with its parts and its
// wreck 41.
//
// The assembly: the body 35 carries two side units 36 (children 0 and 1, each
// with three side guns 39 that carry one barrel 40 apiece) and the centre
// turret 37 (child 2, with two missile barrels 38). It drives up from below
// the screen riding the ground, stops the scroll once it is in, settles 128
// pixels down, pushes its side units out and fires for 3000 frames before it
// drives off downward. The body stays immune until the turret falls; the
// turret opens fire only once both its barrels are gone. A side gun wakes when
// its barrel falls, and a side unit can be hurt once all three of its guns
// are awake and then once they are all gone.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right).
#include <algorithm>
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "enemy/messages.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::playEffect;

using core::kPx;

// Child index of the centre turret on the body.
constexpr int kTurret = 2;

// ---------------------------------------------------------------------------
// Kind 35: the body and its six phases; it rides the ground throughout.

void bodyInit(int s) {
  createChild(1, s, kCrawlerSideUnit, 0, 0);
  createChild(1, s, kCrawlerSideUnit, 1, 0);
  createChild(1, s, kCrawlerTurret, kTurret, 16);
  showBossBanners(5, true);
}


// Phase 1: drives up into the screen; the scroll stops once it is in.
void driveInStep(int s, const PlayerPoolT&) {
  if (TekiPool.timer[s] == 120) showDialogue(-128, 8);
  steerTowardX(s, TekiPool.x[s], 16, 8);
  steerTowardY(s, -128 * kPx, 6144, 256);
}
bool drivenIn(int s) { return TekiPool.y[s] < 64 * kPx; }
void stopTheScroll(int) { bossArrives(1); }

// Phase 2: settles 128 pixels down.
void settleStep(int s, const PlayerPoolT&) { steerTowardY(s, 128 * kPx, 2048, 16); }
bool settled(int s) { return std::abs(TekiPool.y[s] - 128 * kPx) < 16 * kPx; }

void standStill(int s) {
  TekiPool.vx[s] = 0;
  TekiPool.vy[s] = 0;
}
void holdStep(int s, const PlayerPoolT&) { standStill(s); }

// Phase 4 (3000 frames): a slow ring every 160 frames after 300, aimed
// threes every 32 after 1200, and after 2100 the 32-gun storm every 128.
void attackStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  standStill(s);
  const int32_t f = tickFireTimer(s, 65535);
  const int32_t timer = t.timer[s];
  if (timer > 300 && f % 160 == 0) {
    for (int32_t n = 0; n < 32; ++n)
      fireBullet({.angle = 32 * n, .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 4, .forced = 0});
  }
  if (timer > 1200 && f % 32 == 0) {
    const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
    for (const int32_t d : {-64, 0, 64})
      fireBullet({.angle = wrapAngle(aim + d), .x = t.x[s], .y = t.y[s], .speed = 24, .kind = 9, .forced = 0});
  }
  if (timer > 2100 && f % 128 == 0) {
    playEffect(core::kSeShot03);
    for (int32_t n = 0; n < 32; ++n) {
      const Point gun = gunAt(s, wrapAngle(64 * n), 80);
      const int32_t aim = aimAtPlayer(player, gun.x, gun.y);
      for (const int32_t d : {-160, -80, 0, 80, 160}) {
        fireBullet({.angle = wrapAngle(aim + n + d),
                    .x = gun.x,
                    .y = gun.y,
                    .speed = 24 + 2 * (n % 16),
                    .kind = 0,
                    .delay = n % 16,
                    .forced = 0});
      }
    }
  }
}

// Phase 5: drives off downward; leaves with its group below the screen.
void driveOffStep(int s, const PlayerPoolT&) {
  steerTowardX(s, TekiPool.x[s], 16, 8);
  steerTowardY(s, 1024 * kPx, 4096, 16);
}

// clang-format off
constexpr BossPhase kCrawlerPhases[] = {
  {                      .leave = timerAtLeast<180>,                            .refillHp = false, .keepIn = 0},
  {.step = driveInStep,  .leave = drivenIn,           .onLeave = stopTheScroll, .refillHp = false, .keepIn = 0},
  {.step = settleStep,   .leave = settled,                                      .refillHp = false, .keepIn = 0},
  {.step = holdStep,     .leave = timerAtLeast<180>,                            .refillHp = false, .keepIn = 0},
  {.step = attackStep,   .leave = timerAtLeast<3000>,                           .refillHp = false, .keepIn = 0},
  {.step = driveOffStep,                                                                           .keepIn = 0},
};
// clang-format on
constexpr int32_t kDriveOff = 5;

void bodyRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  exposeWhen(s, partDestroyed(s, kTurret), 2);
  rideMap(s);
  runBossPhases(s, player, kCrawlerPhases);
  if (t.active[s] == kDriveOff && leaveWithGroupWhen(s, belowBottomBy(s, 128))) midBossDown();
}

// Burns where it stopped, leaves its wreck, and says its closing line; the
// scroll resumes at once and carries it off.
void bodyDie(int s) {
  TekiPoolT& t = TekiPool;
  const int32_t d = t.deathTimer[s];
  emitSmoke(s);
  t.animFrame[s] = 1;
  if (d == 1) createChild(1, s, kCrawlerWreck, 0, 0);
  if (d == 120) showDialogue(-128, 9);
  midBossDown();
  dieWreck(s, 128, 90);
}

// ---------------------------------------------------------------------------
// Kind 36: a side unit, 108 pixels out on the body's flank; slides 59 pixels
// further out once the body has stopped. Hittable once its three guns are all
// awake and then all gone.

void sideUnitInit(int s) {
  for (int32_t i = 0; i < 3; ++i) createChild(1, s, kCrawlerSideGun, i, 0);
}

void sideUnitRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partFallsWithDyingParent(s)) return;
  const int body = t.parent[s];
  t.drawAngle[s] = t.angle[s];
  placeAt(s, {t.x[body] + partSide(s) * (t.workA[s] + 108) * kPx, t.y[body]});
  if (waitedFrames(s, 61)) {
    if (t.active[s] == 1 && t.active[body] == 3) t.active[s] = 2;
    if (t.active[s] == 2 && ++t.workA[s] > 58) t.active[s] = 3;
  }
  int alive = 0;
  int awake = 0;
  for (int i = 0; i < 3; ++i) {
    const int32_t gun = partSlot(s, i);
    if (gun == kNoChild || (t.state[gun] != kEnemyCreated && t.state[gun] != kEnemyActive)) continue;
    ++alive;
    if (t.phase[gun] == 1) ++awake;
  }
  if (awake == 3) t.phase[s] = 1;
  if (alive == 0 && t.hitClass[s] == 1) t.hitClass[s] = 2;
}

void sideUnitDie(int s) {
  emitSmoke(s);
  TekiPool.animFrame[s] = 1;
  dieWreck(s, 128, 90);
}

// ---------------------------------------------------------------------------
// Kind 39: a side gun on its unit (at -64, 0 and +64 pixels down it), asleep
// under its barrel 40. Once the barrel falls it wakes and fires aimed
// eight-way bursts; it can be hurt once its unit's three guns are awake.

void sideGunAsChild(int s, int, int32_t cidx) { TekiPool.anchorY[s] = (64 * cidx - 64) * kPx; }

void sideGunInit(int s) { createChild(1, s, kCrawlerSideBarrel, 0, 0); }

void sideGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partFallsWithDyingParent(s)) return;
  const int unit = t.parent[s];
  t.drawAngle[s] = t.angle[s];
  placeAt(s, {t.x[unit] + 32 * partSide(s) * kPx, t.y[unit] + t.anchorY[s]});
  if (t.active[s] == 0) t.timer[s] = 0;
  if (partDestroyed(s, 0)) t.phase[s] = 1;
  if (t.phase[s] == 1) t.active[s] = std::max(t.active[s], 1);
  if (t.phase[unit] == 1 && t.hitClass[s] == 1) t.hitClass[s] = 2;
  if (t.active[s] == 0 || tickFireTimer(s, 128) != 0) return;
  const Point muzzle = {t.x[s], t.y[s]};
  if (holdsFire(player, 128, muzzle)) return;
  playEffect(core::kSeShot01);
  const int32_t aim = aimAtPlayer(player, muzzle.x, muzzle.y);
  for (int32_t j = 0; j < 8; ++j)
    fireBullet({.angle = wrapAngle(aim + 128 * j), .x = muzzle.x, .y = muzzle.y, .speed = 24, .kind = 8, .forced = 0});
}

// ---------------------------------------------------------------------------
// Kind 40: the barrel on a side gun, aiming at the ship; it can be hurt after
// 481 frames and fires single shots every 64 frames, the three of a unit
// staggered by 8 frames.

void sideBarrelAsChild(int s, int maker, int32_t) {
  TekiPool.fireTimer[s] = (TekiPool.anchorY[maker] / kPx / 64) * 8 + 8;
}

void sideBarrelRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partFallsWithDyingParent(s)) return;
  const int gun = t.parent[s];
  t.animFrame[s] = 0;
  placeAt(s, {t.x[gun], t.y[gun]});
  t.angle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  t.drawAngle[s] = t.angle[s];
  if (!waitedFrames(s, 481)) return;
  t.hitClass[s] = 2;
  if (tickFireTimer(s, 64) != 0 || holdsFire(player, 128, {t.x[s], t.y[s]})) return;
  playEffect(core::kSeShot05);
  fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 40, .kind = 1, .forced = 0});
}

// ---------------------------------------------------------------------------
// Kind 37: the centre turret on the body, turning toward the ship. Hittable
// after 601 frames; fires its eight rings from sixteen guns only once both
// its barrels are gone.

void turretInit(int s) {
  createChild(-1, s, kCrawlerBarrel, 0, 0);
  createChild(-1, s, kCrawlerBarrel, 1, 0);
}

void turretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int body = t.parent[s];
  t.drawAngle[s] = t.angle[s];
  placeAt(s, {t.x[body], t.y[body]});
  turnTowardPlayer(s, player, 1);
  if (!waitedFrames(s, 601)) return;
  t.hitClass[s] = 2;
  if (t.active[s] == 1) {
    if (partRunning(s, 0) || partRunning(s, 1)) return;
    t.active[s] = 2;
    t.timer[s] = 0;
  }
  if (tickFireTimer(s, 128) != 0) return;
  playEffect(core::kSeShot02);
  for (int32_t i = 0; i < 16; ++i) {
    const Point gun = gunAt(s, 64 * i, 80);
    if (holdsFire(player, 128, gun)) continue;
    const int32_t aim = aimAtPlayer(player, gun.x, gun.y);
    for (int32_t j = 0; j < 8; ++j) {
      fireBullet({.angle = wrapAngle(aim + 6 * j + 64 * i + 256),
                  .x = gun.x,
                  .y = gun.y,
                  .speed = 16 + 3 * j,
                  .kind = 0,
                  .delay = 4 * j,
                  .forced = 0});
    }
  }
}

// ---------------------------------------------------------------------------
// Kind 38: a missile barrel beside the turret (workB 0 on the turret's left,
// 1 on its right, facing the way it faces), kicking back when it fires (phase
// is the recoil offset, workA its speed). Hittable after 601 frames; then a
// spitting missile (kind 481) every 128 frames.

void barrelAsChild(int s, int, int32_t cidx) {
  TekiPool.workB[s] = cidx;
  TekiPool.phase[s] = 128;
}

void barrelRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int turret = t.parent[s];
  t.angle[s] = t.angle[turret];
  t.drawAngle[s] = t.angle[s];
  const Point anchor = pointAlong(t.x[turret], t.y[turret], wrapAngle(512 * t.workB[s] + t.angle[s] - 256), 260);
  t.phase[s] += t.workA[s];
  t.workA[s] += 2;
  if (t.phase[s] > 128) {
    t.phase[s] = 128;
    t.workA[s] = 0;
  }
  placeAt(s, pointAlong(anchor.x, anchor.y, t.angle[s], t.phase[s] + 640));
  if (!waitedFrames(s, 601)) return;
  t.hitClass[s] = 2;
  if (tickFireTimer(s, 128) != 0) return;
  const Point muzzle = gunAt(s, t.angle[s], 80);
  if (holdsFire(player, 64, muzzle)) return;
  playEffect(core::kSeShot03);
  createProjectileEnemy(t.angle[s], muzzle.x, muzzle.y, 1, kSpittingMissile, 0, 180);
  t.workA[s] = -32;
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_35) {
  registry.add(kCrawler, {.stats = {.hp = 2000, .score = 20000, .halfW = 64, .halfH = 80, .layer = 3, .drops = 5,
                                    .dropPower = 1, .deathSound = 14, .startY = 608},
                          .birth = {.onMap = true},
                          .init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kCrawlerSideUnit, {.stats = {.hp = 2000, .score = 50000, .halfW = 64, .halfH = 128, .layer = 3,
                                            .drops = 5, .dropPower = 1},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                  .init = sideUnitInit, .run = sideUnitRun, .die = sideUnitDie});
  registry.add(kCrawlerTurret, {.stats = {.hp = 3000, .score = 5000, .layer = 3, .drops = 3},
                                .birth = {.byMaker = true, .mirror = ChildMirror::Cidx, .angle = ChildAngle::Down},
                                .init = turretInit, .run = turretRun, .die = dieFading});
  registry.add(kCrawlerBarrel, {.stats = {.hp = 2000, .score = 5000, .layer = 3},
                                .birth = {.byMaker = true, .angle = ChildAngle::Parent},
                                .run = barrelRun, .die = dieFading, .asChild = barrelAsChild});
  registry.add(kCrawlerSideGun, {.stats = {.hp = 400, .score = 10000, .layer = 3, .drops = 3},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                 .init = sideGunInit, .run = sideGunRun, .die = dieFading, .asChild = sideGunAsChild});
  registry.add(kCrawlerSideBarrel, {.stats = {.hp = 500, .score = 2000, .layer = 3},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                    .run = sideBarrelRun, .die = dieFading, .asChild = sideBarrelAsChild});
  registry.add(kCrawlerWreck, bossWreckKind(1000, 32));  // the wreck, also left by kind 242
}
