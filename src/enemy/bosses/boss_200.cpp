// The first stage boss, kind 200, with its parts and its wreck.
//
// The assembly: the body 200 carries the left wing 201 (child 0, with its tip
// 211), the tail 202 (child 1, with the tail tip 203 carrying two points 205,
// and two tail guns 204) and, from phase 2, the pod 206 (child 2, with two arms
// 207 each holding a hand gun 208, and two pod wings 209 each with a tip 210;
// boss_200_pod.cpp).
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

// Child indices of the body.
constexpr int kWing = 0;
constexpr int kTail = 1;
constexpr int kPod = 2;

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
  startSteeringTowardShip(s);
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
  hoverOverShip(s, player, 180, {64, 1}, {4096, 256});
  keepInBand(s, 160);
}

// Phase 1: a double fan every 144 frames, weaving about the ship.
void fanStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (fireCycle(s, 144, 144, 0, 1)) {
    playEffect(core::kSeShot01);
    for (int32_t n = 0; n < 32; ++n) {
      fireBullet({.angle = wrapAngle(256 + 32 * n), .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 4, .delay = n});
      fireBullet({.angle = wrapAngle(256 - 32 * n), .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 4, .delay = n});
    }
  }
  steerSwaying(s, player, {.d = 128, .period = 64, .y0 = 60, .y1 = 180, .heightPeriod = 160}, {2048, 128}, {2048, 64});
}
bool tailOpened(int s) { return partAtActive(s, kTail, 1); }
void launchPod(int s) { createChild(-1, s, kFirstBossPod, kPod, 0); }

// Phase 2: leaves upward while the pod attacks.
void withdrawStep(int s, const PlayerPoolT& player) {
  if (TekiPool.timer[s] == 120) showDialogue(-128, 5);
  hoverOverShip(s, player, -224, {1024, 128}, {1024, 128});
}
bool podTurnedBack(int s) { return partAtActive(s, kPod, 2); }

// Phase 3: comes back to the middle and takes the pod on its back.
void dockingStep(int s, const PlayerPoolT&) {
  const int32_t timer = TekiPool.timer[s];
  if (timer == 0) showDialogue(-128, 6);
  if (timer == 420) showBossBanners(11, false);
  steerTowardX(s, 0, 1024, 128);
  const int32_t height = timer < 301 ? -64 : (timer < 361 ? 180 : 280);
  steerTowardY(s, height * kPx, 2048, 256);
}
bool podDocked(int s) { return partAtActive(s, kPod, 5) && TekiPool.timer[s] > 600; }

// Phases 4 .. 6 weave about the ship, 160 pixels to either side.
void weave(int s, const PlayerPoolT& player, int32_t low, int32_t high) {
  steerSwaying(s, player, {.d = 160, .period = 128, .y0 = low, .y1 = high, .heightPeriod = 256},
               {2048, 128}, {2048, 64});
}

// Phase 4: a ring of 128 from above the body every 256 frames.
void ringStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  if (fireCycle(s, 256, 256, 0, 1)) {
    playEffect(core::kSeShot02);
    for (int32_t n = 0; n < 128; ++n) {
      const int32_t speed = 16 + core::jitterAt(core::frameCounter + n);
      fireBullet({.angle = 8 * n, .x = t.x[s], .y = t.y[s] - 128 * kPx, .speed = speed, .kind = 4});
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
    for (int32_t a = 0; a <= 850; a += 170) {
      const int32_t x = t.x[s] + CosTable[a] * 128;
      const int32_t y = t.y[s] + (SinTable[a] - 1024) * 128;
      fireBullet({.angle = a, .x = x, .y = y, .speed = 48, .kind = 16});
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
      fireBullet(
          {.angle = wrapAngle(48 * n), .x = o.x, .y = o.y, .speed = 48 + 2 * (n % 8), .kind = 17, .delay = n % 8});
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
  {.step = arrivalStep,   .leave = timerAtLeast<300>,                          .keepIn = 0},
  {.step = fanStep,       .leave = tailOpened,        .onLeave = launchPod},
  {.step = withdrawStep,  .leave = podTurnedBack},
  {.step = dockingStep,   .leave = podDocked},
  {.step = ringStep,      .leave = tailTipDestroyed,  .onLeave = dropPodWings},
  {.step = sixShotStep,   .leave = tailDestroyed,     .onLeave = dropPod},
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
  if (!partDiesWithDyingParent(s)) followParentAt(s, 0, 34);
}

void wingTipRun(int s, PlayerPoolT&) {
  if (!partDiesWithDyingParent(s)) followParentAt(s, 0, -24);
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
  followParentAt(s, 0, -56);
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
  followParentAt(s, 0, 164);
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
  const int32_t k = partSide(s);
  followParentAt(s, 184 * k, -64);
  ++t.timer[s];
  if (!fireCycle(s, 128, 1, 0, 8) || t.timer[s] < 421) return;
  const int32_t f = t.fireTimer[s];
  for (int32_t a = 64; a <= 192; a += 32) {
    fireBullet(
        {.angle = wrapAngle(2 * (a + k * f)), .x = t.x[s], .y = t.y[s], .speed = f + 24, .kind = 1, .delay = 2 * f});
  }
}

void tailPointRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t k = partSide(s);
  followParentAt(s, 64 * k, 64);
  const int32_t f = (t.fireTimer[s] + 1) % 160;
  t.fireTimer[s] = f;
  if (f % 2 == 0 && f > 128 && t.timer[s] > 600) {
    playEffect(core::kSeShot05);
    fireBullet({.angle = 256, .x = t.x[s] + k * (f % 8) * kPx, .y = t.y[s] + 64 * kPx, .speed = 96, .kind = 1});
  }
  ++t.timer[s];
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_200) {
  registry.add(kFirstBoss, {.stats = {.hp = 2000, .score = 50000, .halfW = 64, .halfH = 64, .drops = 5,
                                      .dropPower = 1, .deathSound = 15, .startY = -256},
                            .birth = {.onMap = true},
                            .init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kFirstBossLeftWing, {.stats = {.hp = 1500, .score = 10000, .halfW = 48, .halfH = 48, .drops = 16,
                                              .dropPower = 1},
                                    .birth = {.byMaker = true},
                                    .init = wingInit, .run = wingRun, .die = partDie});
  registry.add(kFirstBossWingTip, {.stats = {.hp = 2000, .score = 10000, .halfW = 48, .halfH = 48, .drops = 16,
                                             .dropPower = 1},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                   .run = wingTipRun, .die = partDie});
  registry.add(kFirstBossTail, {.stats = {.hp = 3000, .score = 10000, .halfW = 96, .halfH = 48, .hitClass = 10,
                                          .drops = 16, .dropPower = 1},
                                .birth = {.byMaker = true},
                                .init = tailInit, .run = tailRun, .die = partDie});
  registry.add(kFirstBossTailTip, {.stats = {.hp = 2000, .score = 10000, .halfW = 64, .hitClass = 10, .drops = 16,
                                             .dropPower = 1},
                                   .birth = {.byMaker = true},
                                   .init = tailTipInit, .run = tailTipRun, .die = partDie});
  registry.add(kFirstBossTailGun, {.stats = {.hp = 1000, .score = 50000, .halfW = 64, .halfH = 64, .hitClass = 10,
                                             .drops = 5, .dropPower = 1},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus1},
                                   .run = tailGunRun, .die = partDie});
  registry.add(kFirstBossTailPoint, {.stats = {.hp = 2000, .score = 10000, .halfW = 48, .hitClass = 10, .drops = 5,
                                               .dropPower = 1},
                                     .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                     .run = tailPointRun, .die = partDie});
  registry.add(kBossWreck, bossWreckKind(1000, 64));  // the wreck, also left by kind 91
}
