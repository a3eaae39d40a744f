// The first stage boss, kind 200, with its parts and its wreck.
//
// The assembly: the body 200 carries the left wing 201 (child 0, with its tip
// 211), the tail 202 (child 1, with the tail tip 203 carrying two points 205,
// and two tail guns 204) and, from phase 2, the pod 206 (child 2, with two arms
// 207 each holding a hand gun 208, and two pod wings 209 each with a tip 210).
// The body stays immune until the tail, then the wing tip, then the wing have
// gone; the pod flies its own attack and then docks on the body's back.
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
#include "enemy/enemy_types.h"
#include "enemy/kind_registry.h"
#include "stage/messages.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::CosTable;
using core::playEffect;
using core::SinTable;

constexpr int32_t kPx = 1024;

// Child indices of the body.
constexpr int kWing = 0;
constexpr int kTail = 1;
constexpr int kPod = 2;

int32_t sideOf(int s) { return 2 * TekiPool.mirror[s] - 1; }

// Position = the parent's centre + (dx, dy) pixels, while the parent is still
// this part's (same group).
void followParent(int s, int32_t dx, int32_t dy) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[s];
  if (t.group[p] != t.group[s]) return;
  t.x[s] = t.x[p] + dx * kPx;
  t.y[s] = t.y[p] + dy * kPx;
}

// The slot's grandchild `index` of part `part`, or kNoChild when either is
// gone or was never made.
int32_t subPartSlot(int s, int part, int index) {
  const int32_t p = partSlot(s, part);
  return p == kNoChild ? kNoChild : partSlot(p, index);
}

bool subPartDestroyed(int s, int part, int index) {
  const int32_t p = partSlot(s, part);
  return p == kNoChild || partDestroyed(p, index);
}

// Alternates between a and b every `period` frames of the timer.
int32_t alternate(int32_t timer, int32_t period, int32_t a, int32_t b) { return (timer / period) % 2 == 0 ? a : b; }

// The aimed pair from beside the body (phase 6).
void aimedPair(int s, const PlayerPoolT& player, int32_t sound, int32_t speed) {
  const TekiPoolT& t = TekiPool;
  playEffect(sound);
  for (const int32_t dx : {-80, 80}) {
    const int32_t x = t.x[s] + dx * kPx;
    const int32_t y = t.y[s] + 16 * kPx;
    fireBullet({.angle = aimAtPlayer(player, x, y), .x = x, .y = y, .speed = speed, .kind = 0});
  }
}

// ---------------------------------------------------------------------------
// Kind 200: the body and its seven phases.

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  applySpawnedKind(s);  // hp 2000, y -256 px, 64 x 64, class 1, a group serial
  t.steerX[s] = core::signOf(playerX(combat::PlayerPool) - t.x[s]);
  t.angle[s] = 256;
  createChild(1, s, kFirstBossLeftWing, kWing, 0);
  createChild(1, s, kFirstBossTail, kTail, 10);
  bossArrives(1);
  changeToBossMusic();
}

// Phase 0: hangs above the screen, speaks, then comes down.
void arrivalStep(int s, const PlayerPoolT& player) {
  const int32_t timer = TekiPool.timer[s];
  if (timer == 0) showDialogue(-128, 4);
  if (timer == 120) showBossBanners(7, true);
  if (timer < 181) return;
  steerTowardX(64, s, playerX(player), 1);
  steerTowardY(4096, s, 180 * kPx, 256);
  keepInBand(s, 160);
}
bool arrivalOver(int s) { return TekiPool.timer[s] >= 300; }

// Phase 1: a double fan every 144 frames, weaving about the ship.
void fanStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (fireCycle(s, 144, 144, 0, 1)) {
    playEffect(core::kSeShot01);
    for (int32_t n = 0; n < 32; ++n) {
      fireBullet(wrapAny(256 + 32 * n), t.x[s], t.y[s], 16, 4, n, 1);
      fireBullet(wrapAny(256 - 32 * n), t.x[s], t.y[s], 16, 4, n, 1);
    }
  }
  const int32_t timer = t.timer[s];
  steerTowardX(2048, s, playerX(player) + alternate(timer, 64, 128, -128) * kPx, 128);
  steerTowardY(2048, s, alternate(timer, 160, 60, 180) * kPx, 64);
}
bool tailOpened(int s) { return partAtActive(s, kTail, 1); }
void launchPod(int s) { createChild(-1, s, kFirstBossPod, kPod, 0); }

// Phase 2: leaves upward while the pod attacks.
void withdrawStep(int s, const PlayerPoolT& player) {
  if (TekiPool.timer[s] == 120) showDialogue(-128, 5);
  steerTowardX(1024, s, playerX(player), 128);
  steerTowardY(1024, s, -224 * kPx, 128);
}
bool podTurnedBack(int s) { return partAtActive(s, kPod, 2); }

// Phase 3: comes back to the middle and takes the pod on its back.
void dockingStep(int s, const PlayerPoolT&) {
  const int32_t timer = TekiPool.timer[s];
  if (timer == 0) showDialogue(-128, 6);
  if (timer == 420) showBossBanners(11, false);
  steerTowardX(1024, s, 0, 128);
  const int32_t height = timer < 301 ? -64 : (timer < 361 ? 180 : 280);
  steerTowardY(2048, s, height * kPx, 256);
}
bool podDocked(int s) { return partAtActive(s, kPod, 5) && TekiPool.timer[s] > 600; }

// Phases 4 .. 6 weave about the ship, 160 pixels to either side.
void weave(int s, const PlayerPoolT& player, int32_t low, int32_t high) {
  const int32_t timer = TekiPool.timer[s];
  steerTowardX(2048, s, playerX(player) + alternate(timer, 128, 160, -160) * kPx, 128);
  steerTowardY(2048, s, alternate(timer, 256, low, high) * kPx, 64);
}

// Phase 4: a ring of 128 from above the body every 256 frames.
void ringStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (fireCycle(s, 256, 256, 0, 1)) {
    playEffect(core::kSeShot02);
    for (int32_t n = 0; n < 128; ++n) {
      const int32_t speed = 16 + core::jitterAt(core::frameCounter + n);
      fireBullet(8 * n, t.x[s], t.y[s] - 128 * kPx, speed, 4, 0, 1);
    }
  }
  weave(s, player, 160, 300);
}
bool tailTipDestroyed(int s) { return subPartDestroyed(s, kTail, 0); }
void dropPodWings(int s) {
  const int32_t pod = partSlot(s, kPod);
  if (pod == kNoChild) return;
  killPartOf(pod, 2);
  killPartOf(pod, 3);
}

// Phase 5: six heavy shots from a circle over the body.
void sixShotStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (fireCycle(s, 256, 256, 0, 1)) {
    playEffect(core::kSeShot03);
    for (int32_t a = 0; a < 1024; a += 170) {
      const int32_t x = t.x[s] + CosTable[a] * 128;
      const int32_t y = t.y[s] + (SinTable[a] - 1024) * 128;
      fireBullet(a, x, y, 48, 16, 0, 1);
    }
  }
  weave(s, player, 160, 320);
}
bool tailDestroyed(int s) { return partDestroyed(s, kTail); }
void dropPod(int s) { killPartOf(s, kPod); }

// Phase 6: spirals of 64 and aimed pairs once the wing parts are gone; the
// wing tip, then the wing, then the body become hittable in turn.
void lastStandStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (fireCycle(s, 128, 128, 0, 1)) {
    playEffect(core::kSeShot06);
    for (int32_t n = 0; n < 64; ++n) {
      const Point o = pointAlong(t.x[s], t.y[s], 16 * n, 128);
      fireBullet((48 * n) % 1024, o.x, o.y, 48 + 2 * (n % 8), 17, n % 8, 1);
    }
  }
  const int32_t f = t.fireTimer[s];
  const int32_t wingTip = subPartSlot(s, kWing, 0);
  const bool wingTipRunning = wingTip != kNoChild && t.state[wingTip] == kEnemyActive;
  if (f < 16 && f % 4 == 0 && !wingTipRunning) aimedPair(s, player, core::kSeShot05, 32);
  if (f % 32 == 0 && !partRunning(s, kWing)) aimedPair(s, player, core::kSeShot01, 16);
  weave(s, player, 160, 160);

  exposeWhen(s, partDestroyed(s, kWing), 10);
  const int32_t wing = partSlot(s, kWing);
  if (wing == kNoChild) return;
  if (wingTip != kNoChild) exposeWhen(wingTip, partDestroyed(s, kTail), 10);
  exposeWhen(wing, partDestroyed(wing, 0), 10);
}

// clang-format off
constexpr BossPhase kFirstBossPhases[] = {
  {.step = arrivalStep,   .leave = arrivalOver,      .keepIn = 0},
  {.step = fanStep,       .leave = tailOpened,       .onLeave = launchPod},
  {.step = withdrawStep,  .leave = podTurnedBack},
  {.step = dockingStep,   .leave = podDocked},
  {.step = ringStep,      .leave = tailTipDestroyed, .onLeave = dropPodWings},
  {.step = sixShotStep,   .leave = tailDestroyed,    .onLeave = dropPod},
  {.step = lastStandStep},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) { runBossPhases(s, player, kFirstBossPhases); }

void bodyDie(int s) {
  closingLineAndWreck(s, 7, kBossWreck, 0);
  dieBoss(s);
}

void partDie(int s) { dieFalling(s, 90); }

// ---------------------------------------------------------------------------
// The wing 201 and its tip 211: below and above the body's centre. They only
// die with a parent that is dying in their group.

void wingInit(int s) { createChild(1, s, kFirstBossWingTip, 0, 0); }

void wingRun(int s, PlayerPoolT&) {
  if (!partDiesWithDyingParent(s)) followParent(s, 0, 34);
}

void wingTipRun(int s, PlayerPoolT&) {
  if (!partDiesWithDyingParent(s)) followParent(s, 0, -24);
}

// ---------------------------------------------------------------------------
// The tail 202 with its tip 203, the tip's points 205 and the guns 204. The
// tail and the tip hold their hit points until the tip has been hurt enough
// (which drops the guns and the points) and the body has reached phase 4.

void tailInit(int s) {
  createChild(-1, s, kFirstBossTailTip, 0, 0);
  createChild(1, s, kFirstBossTailGun, 1, 0);
  createChild(1, s, kFirstBossTailGun, 2, 0);
}

void tailRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  followParent(s, 0, -56);
  if (t.active[s] <= 1) refillBossHp(s);
  if (t.active[s] == 0 && partAtActive(s, 0, 1)) {
    t.active[s] = 1;
    killPartOf(s, 1);
    killPartOf(s, 2);
  } else if (t.active[s] == 1 && partDestroyed(s, 0)) {
    t.active[s] = 2;
  }
}

void tailTipInit(int s) {
  createChild(1, s, kFirstBossTailPoint, 0, 0);
  createChild(1, s, kFirstBossTailPoint, 1, 0);
}

void tailTipRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  followParent(s, 0, 164);
  if (t.active[s] == 0) {
    if (++t.timer[s] < 720) refillBossHp(s);
    if (t.hp[s] < t.hpMax[s] - 1200) {
      refillBossHp(s);
      t.active[s] = 1;
      killPartOf(s, 0);
      killPartOf(s, 1);
    }
  } else if (t.active[s] == 1) {
    refillBossHp(s);
    const int32_t tail = t.parent[s];
    const int32_t body = t.parent[tail];
    if (t.group[body] == t.group[s] && t.active[body] == 4) t.active[s] = 2;
  }
}

void tailGunRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t k = sideOf(s);
  followParent(s, 184 * k, -64);
  ++t.timer[s];
  if (!fireCycle(s, 128, 1, 0, 8) || t.timer[s] < 421) return;
  const int32_t f = t.fireTimer[s];
  for (int32_t a = 64; a <= 192; a += 32) {
    fireBullet(wrapAny(2 * (a + k * f)), t.x[s], t.y[s], f + 24, 1, 2 * f, 1);
  }
}

void tailPointRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t k = sideOf(s);
  followParent(s, 64 * k, 64);
  const int32_t f = (t.fireTimer[s] + 1) % 160;
  t.fireTimer[s] = f;
  if (f % 2 == 0 && f > 128 && t.timer[s] > 600) {
    playEffect(core::kSeShot05);
    fireBullet(256, t.x[s] + k * (f % 8) * kPx, t.y[s] + 64 * kPx, 96, 1, 0, 1);
  }
  ++t.timer[s];
}

// ---------------------------------------------------------------------------


// ---------------------------------------------------------------------------
// The pod 206 and its limbs. The pod waits 60 frames above the screen, sends
// out two arms 207 (each with a hand gun 208) and two wings 209 (each with a
// tip 210), attacks on its own, turns back, and docks 240 pixels above the
// body; the limbs fold onto the body's sides. Every limb reads its own timer
// from the start of its current sub-state.

void setSubState(int s, int32_t active) {
  TekiPool.active[s] = active;
  TekiPool.timer[s] = 0;
}

void steerToward(int s, Point p, int32_t limit, int32_t accel) {
  steerTowardX(limit, s, p.x, accel);
  steerTowardY(limit, s, p.y, accel);
}

bool within(int s, Point p, int32_t pixels) {
  const int32_t dx = TekiPool.x[s] - p.x;
  const int32_t dy = TekiPool.y[s] - p.y;
  return dx <= pixels * kPx && dx >= -pixels * kPx && dy <= pixels * kPx && dy >= -pixels * kPx;
}

void placeAt(int s, Point p) {
  TekiPool.x[s] = p.x;
  TekiPool.y[s] = p.y;
}

// Along the body's heading turned by -k x turn, `units` table steps out.
Point onBody(int body, int32_t k, int32_t turn, int32_t units) {
  const TekiPoolT& t = TekiPool;
  return pointAlong(t.x[body], t.y[body], wrapAny(t.angle[body] - k * turn), units);
}

void debrisAt(Point p) {
  for (int i = 0; i < 32; ++i) combat::spawnDebris(p.x, p.y);
}

void podAsChild(int s, int, int32_t) {
  TekiPool.x[s] = 160 * kPx;
  TekiPool.y[s] = -256 * kPx;
  TekiPool.timer[s] = 60;
}

// The pod's start delay runs in its phase register (0 waiting): the limbs
// are made when it ends.
bool podWaiting(int s) {
  TekiPoolT& t = TekiPool;
  if (t.phase[s] != 0) return false;
  if (--t.timer[s] >= 0) return true;
  t.phase[s] = 1;
  t.timer[s] = 0;
  createChild(1, s, kFirstBossPodArm, 0, 10);
  createChild(1, s, kFirstBossPodArm, 1, 10);
  createChild(1, s, kFirstBossPodWing, 2, 10);
  createChild(1, s, kFirstBossPodWing, 3, 10);
  return false;
}

void podAttack(int s, const PlayerPoolT& player, int32_t timer) {
  TekiPoolT& t = TekiPool;
  turnTowardPlayer(s, player, 1);
  steerTowardX(6144, s, playerX(player) + alternate(timer, 64, 128, -128) * kPx, 512);
  steerTowardY(1600, s, 128 * kPx, 64);
  keepInBand(s, 160);
  const int32_t f = (t.fireTimer[s] + 1) % 256;
  t.fireTimer[s] = f;
  const int32_t a = t.angle[s];
  if (f % 16 == 0) {
    playEffect(core::kSeShot05);
    fireBullet(wrapAny(a + 4 * f), t.x[s], t.y[s], 32, 3, 0, 1);
    fireBullet(wrapAny(a - 4 * f), t.x[s], t.y[s], 32, 3, 0, 1);
  }
  if (f % 4 == 0) {
    const int32_t q = (2 * (512 - 2 * f)) % 320;
    fireBullet(wrapAny(a + 64 + q), t.x[s], t.y[s], (f % 80) + 32, 4, 0, 1);
    fireBullet(wrapAny(a - 64 - q), t.x[s], t.y[s], (f % 80) + 32, 4, 0, 1);
  }
}

void podRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  refillBossHp(s);
  if (podWaiting(s)) return;
  const int body = t.parent[s];
  const Point dock = {t.x[body], t.y[body] - 240 * kPx};
  const int32_t timer = t.timer[s]++;
  switch (t.active[s]) {
    case 0:  // out over the screen, banners
      if (timer >= 181) {
        t.angle[s] = 256;
        steerTowardX(128, s, t.x[body] + 160 * kPx, 128);
        steerTowardY(4096, s, 200 * kPx, 128);
      }
      if (timer == 300) showBossBanners(9, false);
      if (timer + 1 >= 481) setSubState(s, 1);
      break;
    case 1:
      podAttack(s, player, timer);
      if (timer + 1 >= 721) setSubState(s, 2);
      break;
    case 2:  // turns to face down and comes to the middle
      t.angle[s] = wrapAny(t.angle[s] + 2 * core::signOf(angleDifference(256, t.angle[s])));
      steerToward(s, {0, 160 * kPx}, 2048, 256);
      if (timer + 1 >= 121) {
        playEffect(core::kSeBom2);
        setSubState(s, 3);
      }
      break;
    case 3:  // waits above the screen for its arms
      steerTowardX(1600, s, 0, 256);
      steerTowardY(6144, s, -160 * kPx, 256);
      if (partAtActive(s, 0, 3)) setSubState(s, 4);
      break;
    case 4:
      steerToward(s, dock, 2048, 1024);
      if (within(s, dock, 8)) {
        setSubState(s, 5);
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
  t.drawAngle[s] = wrapAny(t.angle[s] - 256);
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
  const int32_t k = sideOf(s);
  const int32_t timer = t.timer[s]++;
  switch (t.active[s]) {
    case 0:
      placeOnOrbit(s, t.angle[pod], 0, k, 410, 1200, 0);
      refillBossHp(s);
      if (t.active[pod] == 3) setSubState(s, 1);
      return;
    case 1:
      steerTowardX(4096, s, t.x[pod] + 256 * k * kPx, 2048);
      steerTowardY(4096, s, 32 * kPx, 2048);
      t.angle[s] = wrapAny(t.angle[s] + 32 * k);
      moveByVelocity(s);
      if (timer + 1 >= 301) setSubState(s, 2);
      break;
    case 2: {
      t.angle2[s] += 8 * core::signOf(-64 * k - t.angle2[s]);
      t.angle[s] = wrapAny(t.angle[pod] + t.angle2[s]);
      const Point shoulder = onBody(body, k, 400, 1600);
      const Point target = pointAlong(shoulder.x, shoulder.y, t.angle[s], 440);
      steerToward(s, target, 4096, 4096);
      moveByVelocity(s);
      if (within(s, target, 8)) {
        t.hitClass[s] = 10;
        setSubState(s, 3);
        playEffect(core::kSeMt1);
        debrisAt({t.x[s], t.y[s]});
      }
      break;
    }
    default: {  // docked on the shoulder
      if (timer > 60) t.angle2[s] = k * (CosTable[(2 * (timer % 1024) + 128) % 1024] - 92);
      t.angle[s] = wrapAny(t.angle[pod] + t.angle2[s]);
      const Point shoulder = onBody(body, k, 400, 1600);
      placeAt(s, pointAlong(shoulder.x, shoulder.y, t.angle[s], 440));
      break;
    }
  }
  t.drawAngle[s] = wrapAny(t.angle[s] - 256);
}

// The hand 208 and the wing tip 210 sit on the end of their limb and reach
// out once it has docked: held in at reach 0 (with their hit points) while
// waiting, then from their 30th frame out by 32 a frame up to `maxReach`.
void reachOutOnceDocked(int s, int32_t anchorRadius, int32_t maxReach) {
  TekiPoolT& t = TekiPool;
  const int limb = t.parent[s];
  placeOnOrbit(s, t.angle[limb], t.reach[s], sideOf(s), 0, anchorRadius, 0);
  if (t.active[s] == 0) {
    t.reach[s] = 0;
    refillBossHp(s);
    if (t.active[limb] == 3) setSubState(s, 1);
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
  const int32_t turn = core::signOf(angleDifference(aimAtPlayer(player, t.x[s], t.y[s]), t.angle[s]));
  const bool right = t.mirror[s] != 0;
  t.angle2[s] = core::clampInt(t.angle2[s] + turn, right ? 0 : -128, right ? 128 : 0);
  if (!fireCycle(s, 256, 256, 0, 1)) return;
  playEffect(core::kSeShot01);
  const Point gun = gunAt(s, t.angle[s], 75);
  for (int32_t d = 0; d < 4; ++d) {
    for (int32_t o = -128; o <= 128; o += 64) fireBullet(wrapAny(t.angle[s] + o), gun.x, gun.y, 14 + 2 * d, 5, d, 1);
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
  const int32_t k = sideOf(s);
  switch (t.active[s]) {
    case 0:
      placeOnOrbit(s, t.angle[pod], 0, k, 256, 760, 0);
      refillBossHp(s);
      if (fireCycle(s, 64, 64, 0, 1) && t.timer[s] > 600) {
        playEffect(core::kSeShot03);
        const Point gun = gunAt(s, t.angle[s], 80);
        for (const int32_t delay : {0, 3, 6, 9, 12}) fireBullet(t.angle[s], gun.x, gun.y, 48, 5, delay, 1);
      }
      ++t.timer[s];
      if (t.active[pod] == 3) setSubState(s, 1);
      return;
    case 1:
      steerTowardX(4096, s, t.x[pod] + 200 * k * kPx, 4096);
      steerTowardY(4096, s, 384 * kPx, 4096);
      moveByVelocity(s);
      if (++t.timer[s] >= 121) setSubState(s, 2);
      break;
    case 2: {
      t.angle[s] = wrapAny(t.angle[pod] + t.angle2[s]);
      const Point hip = onBody(body, k, 64, 1200);
      const Point target = pointAlong(hip.x, hip.y, t.angle[s], 440);
      steerToward(s, target, 4096, 2048);
      moveByVelocity(s);
      if (within(s, target, 16)) {
        setSubState(s, 3);
        playEffect(core::kSeMt1);
        debrisAt(pointAlong(t.x[s], t.y[s], wrapAny(t.angle[s] + 512), 440));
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
  t.drawAngle[s] = wrapAny(t.angle[s] - 256);
}

// Kind 210: the tip of a pod wing, reaching out once the wing has docked.
void podTipRun(int s, PlayerPoolT&) {
  if (!partDiesWithParent(s)) reachOutOnceDocked(s, 0, 900);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_200) {
  registry.add(kFirstBoss, {.init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kFirstBossLeftWing, {.init = wingInit, .run = wingRun, .die = partDie});
  registry.add(kFirstBossWingTip, {.run = wingTipRun, .die = partDie});
  registry.add(kFirstBossTail, {.init = tailInit, .run = tailRun, .die = partDie});
  registry.add(kFirstBossTailTip, {.init = tailTipInit, .run = tailTipRun, .die = partDie});
  registry.add(kFirstBossTailGun, {.run = tailGunRun, .die = partDie});
  registry.add(kFirstBossTailPoint, {.run = tailPointRun, .die = partDie});
  registry.add(kFirstBossPod, {.run = podRun, .die = partDie, .asChild = podAsChild});
  registry.add(kFirstBossPodArm, {.init = podArmInit, .run = podArmRun, .die = partDie});
  registry.add(kFirstBossPodHand, {.init = podHandInit, .run = podHandRun, .die = partDie});
  registry.add(kFirstBossPodWing, {.init = podWingInit, .run = podWingRun, .die = partDie});
  registry.add(kFirstBossPodTip, {.run = podTipRun, .die = partDie});
  registry.add(kBossWreck, bossWreckKind());  // the wreck, also left by kind 91
}
