// The later parts of the fourth stage boss, kind 270 (boss_270.cpp), called
// in once the nose and both orbiters are gone, each waiting off screen until
// the body's phase invites it: the anchor 284 rises from below, docks on the
// body and spreads two arms 285 with tips 286, a spinning shield that absorbs
// shots (100000 hit points, held); the carrier 281 rises and docks on the
// body's back, swings out two arms 282 whose guns 283 launch shells 486 and
// homing missiles 487; the drone 279 drops from above, docks under the body
// and unfolds its spinning gun 280. Each part shows its line of dialogue as it
// sets off. The guns open first; a carrier arm, the carrier and the drone
// open once what they carry has fallen, and the body opens when the drone
// falls.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right). Every part dies
// with its parent and falls with dieFalling(90).
#include <algorithm>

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
using core::SinTable;

using core::kPx;

// A docking part's sub-states:
//   0 waits off screen, hit points held, until the body's phase `calledIn`;
//   1 sets off (its line of dialogue) toward a point in view for 90 frames;
//   2 steers to its dock on the body, and within 8 pixels docks (SE 21, debris);
//   3 .. follow the body at the dock.

struct Dock {
  int32_t calledIn;  // the body's phase that sends it in
  int32_t lineId;    // its line of dialogue
  Point entry;       // pixels: where it heads first
  int32_t dockY;     // pixels from the body's centre
};

// Sub-states 0 .. 2; true once the part is docked (sub-state 3 or later).
bool dockOnBody(int s, const Dock& dock) {
  TekiPoolT& t = TekiPool;
  const int body = TekiPool.parent[s];
  switch (t.active[s]) {
    case 0:
      if (TekiPool.active[body] >= dock.calledIn) {
        setPartState(s, 1);
        showDialogue(-128, dock.lineId);
      }
      return false;
    case 1:
      steerTowardPoint(s, {dock.entry.x * kPx, dock.entry.y * kPx}, 2048, 64);
      moveByVelocity(s);
      if (++t.timer[s] >= 90) setPartState(s, 2);
      return false;
    case 2: {
      const Point at = {t.x[body], t.y[body] + dock.dockY * kPx};
      steerTowardPoint(s, at, 2048, 1024);
      moveByVelocity(s);
      if (!withinPixels(s, at, 8)) return false;
      setPartState(s, 3);
      t.vx[s] = 0;
      t.vy[s] = 0;
      playEffect(core::kSeMt1);
      debrisBurstAt({t.x[s], t.y[s]});
      return true;
    }
    default:
      followParentAt(s, 0, dock.dockY);
      return true;
  }
}

// The part's sub-parts `first` .. `last` have reached sub-state `active` (or
// are gone).
bool subPartsAt(int s, int first, int last, int32_t active) {
  for (int i = first; i <= last; ++i) {
    if (partRunning(s, i) && !partAtActive(s, i, active)) return false;
  }
  return true;
}

// Holds its hit points while immune.
void holdWhileImmune(int s) {
  if (TekiPool.hitClass[s] == 1) refillBossHp(s);
}

template <int32_t X, int32_t Y>
void startAt(int s, int, int32_t) {
  TekiPool.x[s] = X * kPx;
  TekiPool.y[s] = Y * kPx;
}

// Kind 284, the anchor: docks on the body's centre and spreads its arms;
// never hurt (the body drops it when it opens).
constexpr Dock kAnchorDock = {.calledIn = 6, .lineId = 36, .entry = {-160, 300}, .dockY = 0};

void anchorInit(int s) {
  createChild(1, s, kFourthBossAnchorArm, 0, 0);
  createChild(1, s, kFourthBossAnchorArm, 1, 0);
}

void anchorRun(int s, PlayerPoolT&) {
  if (partDiesWithParent(s)) return;
  refillBossHp(s);
  if (!dockOnBody(s, kAnchorDock)) return;
  if (TekiPool.active[s] == 3 && subPartsAt(s, 0, 1, 2)) setPartState(s, 4);
}

// Kind 285, an anchor arm: turns about the anchor, opposite its twin, and
// once the anchor has docked reaches out to 140 pixels and shields (class 2).
void anchorArmInit(int s) { createChild(1, s, kFourthBossAnchorTip, 0, 0); }

// Reaches out by `step` a frame up to `maxReach`, then sub-state 2 with
// `hitClass`; sub-state 1 starts when `go` holds.
void reachOut(int s, bool go, int32_t step, int32_t maxReach, int32_t hitClass) {
  TekiPoolT& t = TekiPool;
  if (t.active[s] == 0 && go) {
    setPartState(s, 1);
    playEffect(core::kSeMt3);
  }
  if (t.active[s] != 1) return;
  t.reach[s] = std::min(t.reach[s] + step, maxReach);
  if (t.reach[s] < maxReach) return;
  setPartState(s, 2);
  t.hitClass[s] = hitClass;
}

void anchorArmRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  refillBossHp(s);
  t.angle2[s] = wrapAngle(t.angle2[s] + 3);
  placeOnOrbit(s, {.offset = 512 * t.mirror[s], .radius = t.reach[s]});
  reachOut(s, t.active[TekiPool.parent[s]] >= 3, 16, 1120, 2);
}

// Kind 286, an anchor arm's tip: spins about the arm's end, 48 pixels out
// once the arm has reached out.
void anchorTipRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  refillBossHp(s);
  t.angle2[s] = wrapAngle(t.angle2[s] - 8);
  placeOnOrbit(s, {.radius = t.reach[s]});
  reachOut(s, t.active[TekiPool.parent[s]] == 2, 8, 384, 2);
}

// Kind 281, the carrier: docks on the body's back and swings its arms out;
// opens (class 10) once both arms have fallen.
constexpr Dock kCarrierDock = {.calledIn = 7, .lineId = 37, .entry = {160, 300}, .dockY = -96};

void carrierInit(int s) {
  createChild(1, s, kFourthBossCarrierArm, 0, 0);
  createChild(1, s, kFourthBossCarrierArm, 1, 0);
}

void carrierRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  holdWhileImmune(s);
  if (!dockOnBody(s, kCarrierDock)) return;
  if (t.active[s] == 3 && subPartsAt(s, 0, 1, 2)) setPartState(s, 4);
  if (t.active[s] == 4 && ++t.timer[s] >= 60) setPartState(s, 5);
  if (t.active[s] == 5) exposeWhen(s, partDestroyed(s, 0) && partDestroyed(s, 1), 10);
}

// Kind 282, a carrier arm: folded on the carrier until it docks, then swings
// out to its station 128 pixels to the side and sways there; opens once its
// gun has fallen.
void carrierArmInit(int s) {
  TekiPool.angle[s] = partSide(s) > 0 ? 0 : 512;
  createChild(1, s, kFourthBossCarrierGun, 0, 0);
}

void carrierArmRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  holdWhileImmune(s);
  const int carrier = TekiPool.parent[s];
  const int32_t k = partSide(s);
  switch (t.active[s]) {
    case 0:
      followParentAt(s, 0, 0);
      if (t.active[carrier] >= 3) setPartState(s, 1);
      return;
    case 1: {
      const Point station = {t.x[carrier] + 128 * k * kPx, t.y[carrier]};
      steerTowardPoint(s, station, 4096, 1024);
      moveByVelocity(s);
      if (!withinPixels(s, station, 8)) return;
      setPartState(s, 2);
      playEffect(core::kSeMt1);
      debrisBurstAt({t.x[s], t.y[s]});
      return;
    }
    default:
      t.angle2[s] = k * (SinTable[wrapAngle(2 * t.timer[s]++)] / 4);
      placeOnOrbit(s, {.offset = k > 0 ? 0 : 512, .radius = 1024});
      exposeWhen(s, partDestroyed(s, 0), 10);
      return;
  }
}

// Kind 283, a carrier gun: 40 pixels out along its arm. Once the carrier is
// ready it opens and, half a cycle apart from its twin, launches a homing
// missile 487 and later three shells 486 toward the ship.
void carrierGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int arm = TekiPool.parent[s];
  placeOnOrbit(s, {.offset = t.angle[arm], .radius = 320});
  holdWhileImmune(s);
  if (t.active[TekiPool.parent[arm]] != 5) return;
  t.hitClass[s] = 10;
  const int32_t g = (tickFireTimer(s, 384) + 192 * t.mirror[s]) % 384;
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  if (g == 0) {
    playEffect(core::kSeShot03);
    createProjectileEnemy(aim, t.x[s], t.y[s], 4, kHomingMissile, 8 * t.mirror[s], 256);
  }
  if (g == 192) {
    playEffect(core::kSeShot04);
    for (int32_t i = 0; i < 3; ++i) createProjectileEnemy(wrapAngle(aim + 64 * (i - 1)), t.x[s], t.y[s], 12, kHeavyShell, 6 * i, 96);
  }
}

// Kind 279, the drone: docks 96 pixels under the body, unfolds its gun and
// fires heavy aimed shots; opens once its gun has fallen. The body opens when
// the drone falls.
constexpr Dock kDroneDock = {.calledIn = 8, .lineId = 38, .entry = {0, 96}, .dockY = 96};

void droneInit(int s) { createChild(1, s, kFourthBossDroneGun, 0, 0); }

void droneRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  holdWhileImmune(s);
  animateFrames(s, 4, 2);
  if (!dockOnBody(s, kDroneDock)) return;
  if (t.active[s] == 3 && ++t.timer[s] >= 60) setPartState(s, 4);
  if (t.active[s] == 4 && subPartsAt(s, 0, 0, 2)) setPartState(s, 5);
  if (t.active[s] != 5) return;
  exposeWhen(s, partDestroyed(s, 0), 10);
  if (tickFireTimer(s, 48) != 0) return;
  playEffect(core::kSeShot03);
  fireBullet({.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 2});
}

// Kind 280, the drone's gun: spins about the drone, 60 pixels out once the
// drone is in place; opens when the drone is ready and sprays along its
// heading.
void droneGunRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  holdWhileImmune(s);
  const int drone = TekiPool.parent[s];
  t.angle2[s] = wrapAngle(t.angle2[s] + 6);
  placeOnOrbit(s, {.radius = t.reach[s]});
  reachOut(s, t.active[drone] >= 4, 16, 480, 1);
  if (t.active[s] != 2 || t.active[drone] != 5) return;
  t.hitClass[s] = 10;
  if (fireCycle(s, 128, 8, 0, 64)) fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 4});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_270_late_parts) {
  registry.add(kFourthBossDrone, {.stats = {.hp = 4000, .score = 50000, .drops = 3, .dropPower = 1},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                  .init = droneInit, .run = droneRun, .die = dieFallingFor<90>,
                                  .asChild = startAt<0, -128>});
  registry.add(kFourthBossDroneGun, {.stats = {.hp = 5000, .score = 50000, .drops = 3, .dropPower = 1},
                                     .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                     .run = droneGunRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossCarrier, {.stats = {.hp = 2500, .score = 50000, .halfW = 64, .drops = 4, .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                    .init = carrierInit, .run = carrierRun, .die = dieFallingFor<90>,
                                    .asChild = startAt<200, 640>});
  registry.add(kFourthBossCarrierArm, {.stats = {.hp = 2000, .score = 100000, .drops = 4, .dropPower = 1},
                                       .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                       .init = carrierArmInit, .run = carrierArmRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossCarrierGun, {.stats = {.hp = 3000, .score = 50000, .drops = 4, .dropPower = 1},
                                       .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                       .run = carrierGunRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossAnchor, {.stats = {.hp = 100000},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                   .init = anchorInit, .run = anchorRun, .die = dieFallingFor<90>,
                                   .asChild = startAt<-200, 544>});
  registry.add(kFourthBossAnchorArm, {.stats = {.hp = 100000},
                                      .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                      .init = anchorArmInit, .run = anchorArmRun, .die = dieFallingFor<90>});
  registry.add(kFourthBossAnchorTip, {.stats = {.hp = 100000},
                                      .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                      .run = anchorTipRun, .die = dieFallingFor<90>});
}
