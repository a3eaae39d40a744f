// The first stage boss's pod, kind 206, with its arms 207, hand guns 208,
// wings 209 and wing tips 210. The body 200 launches it as its child 2 in
// phase 2 (boss_200.cpp); it attacks on its own, turns back and docks on the
// body's back.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right).
#include <algorithm>

#include "combat/effects.h"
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
using core::CosTable;
using core::playEffect;
using core::SinTable;

using core::kPx;

void partDie(int s) { dieFalling(s, 90); }

// ---------------------------------------------------------------------------
// The pod 206 and its limbs. The pod waits 60 frames above the screen, sends
// out two arms 207 (each with a hand gun 208) and two wings 209 (each with a
// tip 210), attacks on its own, turns back, and docks 240 pixels above the
// body; the limbs fold onto the body's sides. Every limb reads its own timer
// from the start of its current sub-state.

// Along the body's heading turned by -k x turn, `units` table steps out.
Point onBody(int body, int32_t k, int32_t turn, int32_t units) {
  const TekiPoolT& t = TekiPool;
  return pointAlong(t.x[body], t.y[body], wrapAngle(t.angle[body] - k * turn), units);
}

void podAsChild(int s, int, int32_t) {
  TekiPool.x[s] = 160 * kPx;
  TekiPool.y[s] = -256 * kPx;
  TekiPool.timer[s] = 60;
}

// The pod waits out its start delay (timer 60) in state 1, above the
// screen; the limbs are made when it ends.
bool podWaiting(int s) { return --TekiPool.timer[s] >= 0; }

void podInit(int s) {
  TekiPool.timer[s] = 0;
  createChild(1, s, kFirstBossPodArm, 0, 10);
  createChild(1, s, kFirstBossPodArm, 1, 10);
  createChild(1, s, kFirstBossPodWing, 2, 10);
  createChild(1, s, kFirstBossPodWing, 3, 10);
}

void podAttack(int s, const PlayerPoolT& player, int32_t timer) {
  TekiPoolT& t = TekiPool;
  turnTowardPlayer(s, player, 1);
  steerTowardX(s, playerX(player) + alternate(timer, 64, 128, -128) * kPx, 6144, 512);
  steerTowardY(s, 128 * kPx, 1600, 64);
  keepInBand(s, 160);
  const int32_t f = (t.fireTimer[s] + 1) % 256;
  t.fireTimer[s] = f;
  const int32_t a = t.angle[s];
  if (f % 16 == 0) {
    playEffect(core::kSeShot05);
    fireBullet({.angle = wrapAngle(a + 4 * f), .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 3});
    fireBullet({.angle = wrapAngle(a - 4 * f), .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 3});
  }
  if (f % 4 == 0) {
    const int32_t q = (2 * (512 - 2 * f)) % 320;
    fireBullet({.angle = wrapAngle(a + 64 + q), .x = t.x[s], .y = t.y[s], .speed = (f % 80) + 32, .kind = 4});
    fireBullet({.angle = wrapAngle(a - 64 - q), .x = t.x[s], .y = t.y[s], .speed = (f % 80) + 32, .kind = 4});
  }
}

void podRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  refillBossHp(s);
  const int body = t.parent[s];
  const Point dock = {t.x[body], t.y[body] - 240 * kPx};
  const int32_t timer = t.timer[s]++;
  switch (t.active[s]) {
    case 0:  // out over the screen, banners
      if (timer >= 181) {
        t.angle[s] = 256;
        steerTowardX(s, t.x[body] + 160 * kPx, 128, 128);
        steerTowardY(s, 200 * kPx, 4096, 128);
      }
      if (timer == 300) showBossBanners(9, false);
      if (timer + 1 >= 481) setPartState(s, 1);
      break;
    case 1:
      podAttack(s, player, timer);
      if (timer + 1 >= 721) setPartState(s, 2);
      break;
    case 2:  // turns to face down and comes to the middle
      t.angle[s] = turnToward(t.angle[s], 256, 2);
      steerTowardPoint(s, {0, 160 * kPx}, 2048, 256);
      if (timer + 1 >= 121) {
        playEffect(core::kSeBom2);
        setPartState(s, 3);
      }
      break;
    case 3:  // waits above the screen for its arms
      steerTowardX(s, 0, 1600, 256);
      steerTowardY(s, -160 * kPx, 6144, 256);
      if (partAtActive(s, 0, 3)) setPartState(s, 4);
      break;
    case 4:
      steerTowardPoint(s, dock, 2048, 1024);
      if (withinPixels(s, dock, 8)) {
        setPartState(s, 5);
        playEffect(core::kSeMt1);
      }
      break;
    default:  // docked
      t.animFrame[s] = 1;
      t.vx[s] = 0;
      t.vy[s] = 0;
      placeAt(s, dock);
      break;
  }
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  moveByVelocity(s);
}

// Kind 207: an arm. Rides beside the pod, swings out over the top of the
// screen, then folds onto the body's shoulder and swings slowly there.
void podArmInit(int s) {
  TekiPool.hitClass[s] = 1;
  createChild(1, s, kFirstBossPodHand, 0, 0);
}

void podArmRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int pod = t.parent[s];
  const int body = t.parent[pod];
  const int32_t k = partSide(s);
  const int32_t timer = t.timer[s]++;
  switch (t.active[s]) {
    case 0:
      placeOnOrbit(s, {.offset = t.angle[pod], .side = k, .anchorTurn = 410, .anchorRadius = 1200});
      refillBossHp(s);
      if (t.active[pod] == 3) setPartState(s, 1);
      return;
    case 1:
      steerTowardX(s, t.x[pod] + 256 * k * kPx, 4096, 2048);
      steerTowardY(s, 32 * kPx, 4096, 2048);
      t.angle[s] = wrapAngle(t.angle[s] + 32 * k);
      moveByVelocity(s);
      if (timer + 1 >= 301) setPartState(s, 2);
      break;
    case 2: {
      t.angle2[s] += 8 * core::signOf(-64 * k - t.angle2[s]);
      t.angle[s] = wrapAngle(t.angle[pod] + t.angle2[s]);
      const Point shoulder = onBody(body, k, 400, 1600);
      const Point target = pointAlong(shoulder.x, shoulder.y, t.angle[s], 440);
      steerTowardPoint(s, target, 4096, 4096);
      moveByVelocity(s);
      if (withinPixels(s, target, 8)) {
        t.hitClass[s] = 10;
        setPartState(s, 3);
        playEffect(core::kSeMt1);
        debrisBurstAt({t.x[s], t.y[s]});
      }
      break;
    }
    default: {  // docked on the shoulder
      if (timer > 60) t.angle2[s] = k * (CosTable[wrapAngle(2 * (timer % 1024) + 128)] - 92);
      t.angle[s] = wrapAngle(t.angle[pod] + t.angle2[s]);
      const Point shoulder = onBody(body, k, 400, 1600);
      placeAt(s, pointAlong(shoulder.x, shoulder.y, t.angle[s], 440));
      break;
    }
  }
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
}

// The hand 208 and the wing tip 210 sit on the end of their limb and reach
// out once it has docked: held in at reach 0 (with their hit points) while
// waiting, then from their 30th frame out by 32 a frame up to `maxReach`.
void reachOutOnceDocked(int s, int32_t anchorRadius, int32_t maxReach) {
  TekiPoolT& t = TekiPool;
  const int limb = t.parent[s];
  placeOnOrbit(s, {.offset = t.angle[limb], .radius = t.reach[s], .side = partSide(s), .anchorRadius = anchorRadius});
  if (t.active[s] == 0) {
    t.reach[s] = 0;
    refillBossHp(s);
    if (t.active[limb] == 3) setPartState(s, 1);
    return;
  }
  if (t.active[s] != 1) return;
  const int32_t timer = ++t.timer[s];
  if (timer == 30) playEffect(core::kSeMt3);
  if (timer > 30) t.reach[s] = std::min(t.reach[s] + 32, maxReach);
}

// Kind 208: the hand gun at the end of an arm. Reaches out once the arm has
// docked, opens fire after 60 frames with four rows of five, turning a little
// toward the ship.
void podHandInit(int s) { TekiPool.hitClass[s] = 1; }

void podHandRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const bool firing = t.active[s] == 2;
  reachOutOnceDocked(s, 240, 540);
  if (t.active[s] == 1 && t.timer[s] == 60) {
    t.hitClass[s] = 10;
    t.active[s] = 2;
  }
  if (!firing) return;
  const int32_t turn = core::signOf(core::angleDiff(aimAtPlayer(player, t.x[s], t.y[s]), t.angle[s]));
  const bool right = t.mirror[s] != 0;
  t.angle2[s] = core::clampInt(t.angle2[s] + turn, right ? 0 : -128, right ? 128 : 0);
  if (!fireCycle(s, 256, 256, 0, 1)) return;
  playEffect(core::kSeShot01);
  const Point gun = gunAt(s, t.angle[s], 75);
  for (int32_t d = 0; d < 4; ++d) {
    for (int32_t o = -128; o <= 128; o += 64)
      fireBullet(
          {.angle = wrapAngle(t.angle[s] + o), .x = gun.x, .y = gun.y, .speed = 14 + 2 * d, .kind = 5, .delay = d});
  }
}

// Kind 209: a pod wing. Fires along its heading from beside the pod, drops
// below the pod and folds under the body's flank, its tip reaching out.
void podWingInit(int s) { createChild(1, s, kFirstBossPodTip, 0, 0); }

void podWingRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int pod = t.parent[s];
  const int body = t.parent[pod];
  const int32_t k = partSide(s);
  switch (t.active[s]) {
    case 0:
      placeOnOrbit(s, {.offset = t.angle[pod], .side = k, .anchorTurn = 256, .anchorRadius = 760});
      refillBossHp(s);
      if (fireCycle(s, 64, 64, 0, 1) && t.timer[s] > 600) {
        playEffect(core::kSeShot03);
        const Point gun = gunAt(s, t.angle[s], 80);
        for (const int32_t delay : {0, 3, 6, 9, 12})
          fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 48, .kind = 5, .delay = delay});
      }
      ++t.timer[s];
      if (t.active[pod] == 3) setPartState(s, 1);
      return;
    case 1:
      steerTowardX(s, t.x[pod] + 200 * k * kPx, 4096, 4096);
      steerTowardY(s, 384 * kPx, 4096, 4096);
      moveByVelocity(s);
      if (++t.timer[s] >= 121) setPartState(s, 2);
      break;
    case 2: {
      t.angle[s] = wrapAngle(t.angle[pod] + t.angle2[s]);
      const Point hip = onBody(body, k, 64, 1200);
      const Point target = pointAlong(hip.x, hip.y, t.angle[s], 440);
      steerTowardPoint(s, target, 4096, 2048);
      moveByVelocity(s);
      if (withinPixels(s, target, 16)) {
        setPartState(s, 3);
        playEffect(core::kSeMt1);
        debrisBurstAt(pointAlong(t.x[s], t.y[s], wrapAngle(t.angle[s] + 512), 440));
      }
      break;
    }
    default: {  // docked: hangs down, then follows the ship within its arc
      if (t.timer[s] < 300) {
        t.angle[s] = 256;
      } else {
        turnTowardPlayer(s, player, 1);
        t.angle[s] = core::clampInt(t.angle[s], (28 - k) * 8, (36 - k) * 8);
      }
      ++t.timer[s];
      const Point hip = onBody(body, k, 64, 1200);
      placeAt(s, pointAlong(hip.x, hip.y, t.angle[s], 440));
      break;
    }
  }
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
}

// Kind 210: the tip of a pod wing, reaching out once the wing has docked.
void podTipRun(int s, PlayerPoolT&) {
  if (!partDiesWithParent(s)) reachOutOnceDocked(s, 0, 900);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_200_pod) {
  registry.add(kFirstBossPod, {.stats = {.hp = 10000, .score = 10000, .hitClass = 10, .drops = 5, .dropPower = 1},
                               .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                               .wait = podWaiting, .init = podInit, .run = podRun, .die = partDie,
                               .asChild = podAsChild});
  registry.add(kFirstBossPodArm, {.stats = {.hp = 1500, .score = 50000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                            .drops = 5, .dropPower = 1},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                  .init = podArmInit, .run = podArmRun, .die = partDie});
  registry.add(kFirstBossPodHand, {.stats = {.hp = 1500, .score = 30000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                             .drops = 8, .dropPower = 1},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                   .init = podHandInit, .run = podHandRun, .die = partDie});
  registry.add(kFirstBossPodWing, {.stats = {.hp = 10000, .score = 10000, .drops = 5, .dropPower = 1},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus2},
                                   .init = podWingInit, .run = podWingRun, .die = partDie});
  registry.add(kFirstBossPodTip, {.stats = {.hp = 10000, .score = 10000, .drops = 5, .dropPower = 1},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                  .run = podTipRun, .die = partDie});
}
