// The pod mother, mid-boss kind 115, with its parts and its wreck.
//
// The assembly: the body 115 carries two side pods 116 (children 0 and 1, each
// with a spinner 118 that keeps it closed), the lid 117 (child 2, sitting on
// the body) and a tail of five links 119 (child 3, each link making the next).
// The body turns slowly toward the ship and stays immune until the lid is
// destroyed; only then does it fire its ring. A pod whose spinner falls opens
// and launches missiles (kind 484). After 2400 frames the body dives along its
// heading and leaves with its whole group.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right).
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
using core::CosTable;
using core::playEffect;
using core::SinTable;

// Child indices of the body.
constexpr int kLid = 2;
constexpr int kTail = 3;

// Parts hold their hit points through their first 361 frames.
constexpr int32_t kPartGuardFrames = 361;
constexpr int32_t kTailLinks = 5;

// Counts the part's frames; true once its guard is over, refilling its hit
// points until then.
bool partGuardOver(int s) {
  TekiPoolT& t = TekiPool;
  if (t.timer[s] < kPartGuardFrames) ++t.timer[s];
  if (t.timer[s] < kPartGuardFrames) {
    refillBossHp(s);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Kind 115: the body and its four phases. Phase steps see the phase's count
// of this frame as timer + 1 ("when timer becomes n").

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  startSteeringTowardShip(s);
  t.spin[s] = 0;
  createChild(1, s, kPodMotherPod, 0, 0);
  createChild(1, s, kPodMotherPod, 1, 0);
  createChild(1, s, kPodMotherLid, kLid, 0);
  createChild(-1, s, kPodMotherTail, kTail, 0);
  bossArrives(1);
}

// Phase 0 (181 frames): hangs at its arrival place and announces itself.
void arrivalStep(int s, const PlayerPoolT&) {
  const int32_t count = TekiPool.timer[s] + 1;
  refillBossHp(s);
  if (count == 30) showDialogue(-128, 16);
  if (count == 60) showBossBanners(5, false);
}
bool arrivalOver(int s) { return TekiPool.timer[s] > 180; }

// Phase 1 (180 frames): comes down over the ship while the two sides talk.
void talkStep(int s, const PlayerPoolT& player) {
  const int32_t count = TekiPool.timer[s] + 1;
  if (count == 60) showDialogue(608, 17);
  if (count == 120) showDialogue(-128, 18);
  hoverOverShip(s, player, 128, {16, 8}, {4096, 128});
}

// Phase 2 (2400 frames): the ring of 128 every 128 frames once the lid is
// gone, weaving 128 pixels to either side of the ship.
void ringStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  const bool due = fireCycle(s, 128, 128, 0, 1);
  const Point gun = gunPoint(s, t.angle[s], 380);  // 47.5 pixels out
  if (due && t.hitClass[s] == 10 && !holdsFire(player, 64, gun)) {
    playEffect(core::kSeShot03);
    for (int32_t n = 0; n < 128; ++n) {
      const int32_t speed = 8 + 2 * std::abs(n % 16 - 8);
      const int32_t delay = 2 * (8 - std::abs(n % 32 - 16));
      fireBullet({.angle = 8 * n, .x = gun.x, .y = gun.y, .speed = speed, .kind = 10, .delay = delay});
    }
  }
  steerSwaying(s, player, {.d = 128, .period = 256, .y0 = 128, .y1 = 160, .heightPeriod = 128}, {2048, 64}, {2048, 64});
}

// Phase 3: after a minute's drift it dives along its heading, faster every
// frame, and leaves with its group; scrolling resumes.
void diveStep(int s, const PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (outsideStandardBounds(s)) {
    removeGroup(s);
    midBossDown();
    return;
  }
  if (t.timer[s] < 60) return;
  t.vx[s] = CosTable[t.angle[s]] * t.speed[s] / 2;
  t.vy[s] = SinTable[t.angle[s]] * t.speed[s] / 2;
  t.speed[s] = core::clampInt(t.speed[s] + 1, 0, 512);
}

// clang-format off
constexpr BossPhase kPodMotherPhases[] = {
  {.step = arrivalStep, .leave = arrivalOver,                           .keepIn = 0},
  {.step = talkStep,    .leave = timerAtLeast<180>,                     .keepIn = 0},
  {.step = ringStep,    .leave = timerAtLeast<2400>},
  {.step = diveStep,                                 .refillHp = false, .keepIn = 0},
};
// clang-format on

// Every running frame: the body turns toward the ship by one step while it is
// more than 4 off, and opens once its lid has been destroyed.
void bodyRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.angle2[s] = core::angleDiff(aimAtPlayer(player, t.x[s], t.y[s]), t.angle[s]);
  if (std::abs(t.angle2[s]) > 4) t.angle[s] = wrapAngle(t.angle[s] + core::signOf(t.angle2[s]));
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  if (t.hitClass[s] == 1) exposeWhen(s, partDestroyed(s, kLid), 10);
  runBossPhases(s, player, kPodMotherPhases);
}

// Scrolling resumes and the wreck appears on the first dying frame; the
// closing line follows a second later.
void bodyDie(int s) {
  const int32_t count = TekiPool.deathTimer[s] + 1;
  if (count == 1) {
    midBossDown();
    createChild(1, s, kPodMotherWreck, 0, 0);
  }
  if (count == 60) showDialogue(-128, 19);
  dieFallingWithGroup(s);
}

void partDie(int s) { dieFalling(s, 90); }

// ---------------------------------------------------------------------------
// Kind 116: a side pod, 120 pixels out at the body's flank. Opens when its
// spinner has been destroyed and then launches a missile every 160 frames.

void podInit(int s) { createChild(1, s, kPodSpinner, 0, 0); }

void podRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int body = t.parent[s];
  const int32_t k = partSide(s);
  t.angle[s] = t.angle[body];
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  placeAt(s, pointAlong(t.x[body], t.y[body], wrapAngle(t.angle[s] + 280 * k), 960));
  partGuardOver(s);
  if (t.hitClass[s] == 1 && partDestroyed(s, 0)) {
    t.hitClass[s] = 10;
    t.active[s] = 2;
  }
  if (t.active[s] != 2 || !fireCycle(s, 160, 160, 0, 1)) return;
  const Point gun = gunAt(s, wrapAngle(t.angle[s] + 32 * k), 80);
  if (holdsFire(player, 128, gun)) return;
  createProjectileEnemy(t.angle[s], gun.x, gun.y, 12, kPodMissile, t.mirror[s], 150);
}

// ---------------------------------------------------------------------------
// Kind 117: the lid on the body, aiming at the ship; short bursts of pairs.

void lidInit(int s) { TekiPool.hitClass[s] = 10; }

void lidRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int body = t.parent[s];
  t.x[s] = t.x[body];
  t.y[s] = t.y[body];
  t.angle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  t.drawAngle[s] = t.angle[s];
  if (!partGuardOver(s) || !fireCycle(s, 256, 6, 0, 64)) return;
  for (const int32_t side : {48, -48}) {
    const Point gun = gunAt(s, wrapAngle(t.angle[s] + side), 60);
    fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 32, .kind = 1});
  }
}

// ---------------------------------------------------------------------------
// Kind 118: the spinner on a pod, turning fast, sowing slow pairs.

void spinnerInit(int s) { TekiPool.hitClass[s] = 10; }

void spinnerRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int pod = t.parent[s];
  const int32_t k = partSide(s);
  t.angle[s] = wrapAngle(t.angle[s] + 32 * k);
  t.drawAngle[s] = t.angle[s];
  placeAt(s, pointAlong(t.x[pod], t.y[pod], wrapAngle(t.angle[pod] + 400 * k), 160));
  if (!partGuardOver(s)) return;
  const int32_t f = tickFireTimer(s, 160);
  if (f >= 32) return;
  const int32_t heading = wrapAngle(t.angle[s] + 256 * k);
  for (const int32_t turn : {0, 512}) {
    const Point gun = gunAt(s, wrapAngle(t.angle[s] + turn), 120);
    if (!holdsFire(player, 128, gun))
      fireBullet({.angle = heading, .x = gun.x, .y = gun.y, .speed = 16, .kind = 8, .delay = 32 - f});
  }
}

void spinnerDie(int s) { dieFalling(s, 50); }

// ---------------------------------------------------------------------------
// Kind 119: a tail link. Each link hangs behind its maker and swings toward
// it, the further down the tail the more freely; it never fires.

void tailLinkAsChild(int s, int maker, int32_t) {
  TekiPool.spin[s] = TekiPool.spin[maker] + 1;
  TekiPool.animFrame[s] = TekiPool.spin[maker];
}

void tailLinkInit(int s) {
  if (TekiPool.spin[s] < kTailLinks) createChild(-1, s, kPodMotherTail, 0, 0);
}

void tailLinkRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int p = t.parent[s];
  const int32_t link = t.spin[s];
  const int32_t r = 12 * (10 - link);
  const int32_t back = wrapAngle(t.angle[p] + 512);
  const Point anchor = pointAlong(t.x[p], t.y[p], back, link == 1 ? 480 : r);
  const int32_t turn = core::angleDiff(core::aimAt(t.x[s], t.y[s], anchor.x, anchor.y), t.angle[s]);
  t.angle2[s] = core::clampInt(turn, -8 * link, 8 * link);
  t.angle[s] = wrapAngle(t.angle[p] + t.angle2[s]);
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  placeAt(s, pointAlong(anchor.x, anchor.y, wrapAngle(t.angle[s] + 512), r));
  waitedFrames(s, 61);
}

// ---------------------------------------------------------------------------


}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_115) {
  registry.add(kPodMother, {.stats = {.hp = 3000, .score = 15000, .halfW = 48, .halfH = 48, .drops = 8,
                                      .dropPower = 1, .deathSound = 14, .startY = -128},
                            .birth = {.onMap = true},
                            .init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kPodMotherPod, {.stats = {.hp = 2000, .score = 40000, .halfW = 48, .halfH = 48, .drops = 3,
                                         .dropPower = 1},
                               .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                               .init = podInit, .run = podRun, .die = partDie});
  registry.add(kPodMotherLid, {.stats = {.hp = 2500, .score = 20000, .halfW = 48, .halfH = 48, .drops = 4,
                                         .dropPower = 1},
                               .birth = {.byMaker = true},
                               .init = lidInit, .run = lidRun, .die = partDie});
  registry.add(kPodSpinner, {.stats = {.hp = 2000, .score = 10000, .halfW = 48, .halfH = 48, .drops = 1,
                                       .deathSound = 11},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                             .init = spinnerInit, .run = spinnerRun, .die = spinnerDie});
  registry.add(kPodMotherTail, {.stats = {.hp = 1500, .score = 30000, .halfW = 48, .halfH = 48, .drops = 1,
                                          .deathSound = 11},
                                .birth = {.byMaker = true},
                                .init = tailLinkInit, .run = tailLinkRun, .die = partDie, .asChild = tailLinkAsChild});
  registry.add(kPodMotherWreck, bossWreckKind(800, 32));  // the wreck, also left by kind 261
}
