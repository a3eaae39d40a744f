// The air mid-boss kind 91, the spinner, with its parts.
//
// The assembly: the body 91 carries its core gun 92 (child 0) and two arms 93
// (children 1 and 2). Each arm carries a forearm 94 (child 0) with a hand 95,
// and an arm gun 96 (child 1). The body makes its three parts itself, the arms
// and forearms make theirs on their first update. The body cannot be hurt for
// its first 120 frames of the fight; the parts hold their hit points for their
// first 360 frames. A spinner not shot down within its attack leaves upward
// with its whole group.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right).
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/birth.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "enemy/messages.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::playEffect;
using core::SinTable;

using core::kPx;
constexpr int32_t kPartHoldFrames = 360;  // parts keep their hit points this long
constexpr int32_t kPartFireFrom = 420;    // parts open fire after this many frames

// ---------------------------------------------------------------------------
// Kind 91: the body.

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  startSteeringTowardShip(s);
  // Its parts, each in the first free slot at or after the body: the core,
  // then the two arms (mirror 0 and 1).
  attachChild(s, 0, kSpinnerCore);
  for (int32_t side = 0; side < 2; ++side) {
    const int n = attachChild(s, 1 + side, kSpinnerArm);
    if (n >= 0) t.steerX[n] = 2 * side - 1;
  }
  bossArrives(1);
}

// Phase 0 (one frame): the opening line.
void openingStep(int, const PlayerPoolT&) { showDialogue(-128, 0); }

// Phase 1: comes down to 160 pixels unharmable, speaks and shows its banners.
void arrivalStep(int s, const PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  steerTowardY(s, 160 * kPx, 5120, 512);
  refillBossHp(s);
  const int32_t timer = t.timer[s];
  if (timer == 90) showDialogue(608, 1);
  if (timer == 120) showDialogue(-128, 2);
  if (timer == 150) showBossBanners(5, true);
}

// Phase 2: two spirals out of the body's back, one each way, every 16 frames.
void attackStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  steerTowardY(s, 140 * kPx, 1600, 16);
  const int32_t f = (t.fireTimer[s] + 1) % 1024;
  t.fireTimer[s] = f;
  if (f % 16 != 0) return;
  const Point gun = gunAt(s, wrapAngle(t.angle[s] + 512), 30);
  if (holdsFire(player, 128, gun)) return;
  fireBullet({.angle = wrapAngle(256 + 8 * f), .x = gun.x, .y = gun.y, .speed = 16, .kind = 4});
  fireBullet({.angle = wrapAngle(256 - 8 * f), .x = gun.x, .y = gun.y, .speed = 16, .kind = 4});
}

// Phase 3: gives up and climbs out of the top of the screen.
void leavingStep(int s, const PlayerPoolT&) { steerTowardY(s, -256 * kPx, 1600, 16); }
bool outOverTheTop(int s) { return TekiPool.y[s] < (world::stageRecord.values.stageTop - 257) * kPx; }
void leaveWithParts(int s) {
  TekiPool.state[s] = kEnemyFree;
  removeGroup(s);
  midBossDown();
}

// clang-format off
constexpr BossPhase kSpinnerPhases[] = {
  {.step = openingStep, .leave = timerAtLeast<1>,                               .keepIn = 0},
  {.step = arrivalStep, .leave = timerAtLeast<360>},
  {.step = attackStep,  .leave = timerAtLeast<1600>},
  {.step = leavingStep, .leave = outOverTheTop,      .onLeave = leaveWithParts},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = 0;
  if (t.active[s] >= 1) {
    if (++t.phase[s] > 120) t.hitClass[s] = 10;
    steerTowardX(s, playerX(player), 1200, 32);
  }
  runBossPhases(s, player, kSpinnerPhases);
}

void bodyDie(int s) {
  const int32_t d = TekiPool.deathTimer[s];
  if (d == 1) createChild(1, s, kBossWreck, 0, 0);
  if (d == 60) showDialogue(-128, 3);
  midBossDown();
  dieFallingWithGroup(s);
}

// ---------------------------------------------------------------------------
// The parts. Each counts its own timer from its creation.

// The start of every part's frame: false when it died with its parent (the
// forearm, the hand and the arm gun skip the opening blast of their fall).
bool partFrame(int s, bool skipOpening) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) {
    if (skipOpening) t.deathTimer[s] = 2;
    return false;
  }
  if (t.timer[s]++ < kPartHoldFrames) refillBossHp(s);
  return true;
}

bool partFires(int s) { return TekiPool.timer[s] > kPartFireFrom; }

// The swing of the forearm, the hand and the arm gun.
void swing(int s, int32_t step) {
  TekiPoolT& t = TekiPool;
  t.phase[s] = wrapAngle(t.phase[s] + step);
  t.angle2[s] = partSide(s) * SinTable[t.phase[s]];
}

// Kind 92: the core gun, 110 pixels along the body's heading.
void coreRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!partFrame(s, false)) return;
  placeOnOrbit(s, {.offset = t.angle[t.parent[s]], .side = partSide(s), .anchorRadius = 880});
  const int32_t f = (t.fireTimer[s] + 1) % 255;
  t.fireTimer[s] = f;
  if (f % 8 != 0 || f >= 64 || !partFires(s)) return;
  const Point gun = gunAt(s, t.angle[s], 35);
  if (holdsFire(player, 128, gun)) return;
  playEffect(core::kSeShot05);
  fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 32, .kind = 3, .forced = 0});
}

// Kind 93: an arm, 100 pixels from the body's centre; makes its forearm and gun.
void armInit(int s) {
  attachChild(s, 0, kSpinnerForearm);
  attachChild(s, 1, kSpinnerArmGun);
}

void armRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partFrame(s, false))
    placeOnOrbit(s, {.offset = t.angle[t.parent[s]], .side = partSide(s), .anchorTurn = 360, .anchorRadius = 800});
}

// Kind 94: the forearm, swinging on the arm's end; makes its hand.
void forearmInit(int s) {
  attachChild(s, 0, kSpinnerHand);
  TekiPool.phase[s] = 512;
}

void forearmRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (!partFrame(s, true)) return;
  const int32_t arm = t.parent[s];
  placeOnOrbit(s, {.offset = wrapAngle(t.angle[arm] - 400 * t.mirror[s] + 200),
                   .radius = 440,
                   .side = partSide(s),
                   .anchorTurn = 260,
                   .anchorRadius = 180});
  swing(s, 2);
}

// Kind 95: the hand, firing short bursts along its heading.
void handRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!partFrame(s, true)) return;
  const int32_t forearm = t.parent[s];
  placeOnOrbit(s, {.offset = wrapAngle(t.angle[forearm] + 256 * t.mirror[s] - 128),
                   .radius = 480,
                   .side = partSide(s),
                   .anchorRadius = 420});
  swing(s, 4);
  const int32_t f = (t.fireTimer[s] + 1) % 255;
  t.fireTimer[s] = f;
  if (f % 8 != 0 || f >= 192 || !partFires(s)) return;
  const Point gun = gunAt(s, t.angle[s], 35);
  if (holdsFire(player, 128, gun)) return;
  fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 16, .kind = 0, .forced = 0});
}

// Kind 96: the arm gun, a three-way burst every 96 frames while the ship is
// not right on top of it.
void armGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!partFrame(s, true)) return;
  placeOnOrbit(
      s, {.offset = t.angle[t.parent[s]], .radius = 120, .side = partSide(s), .anchorTurn = 32, .anchorRadius = 1000});
  swing(s, 2);
  const int32_t f = (t.fireTimer[s] + 1) % 65535;
  t.fireTimer[s] = f;
  if (f % 96 != 0 || !partFires(s)) return;
  const bool close = std::abs(playerX(player) - t.x[s]) <= 64 * kPx &&
                     std::abs(playerY(player) - t.y[s]) <= 64 * kPx;
  if (close) return;
  playEffect(core::kSeShot01);
  const int32_t a = t.angle[s];
  const Point gun = pointAlong(t.x[s], t.y[s], a, 140);  // 17.5 pixels out
  for (const int32_t d : {-32, 0, 32})
    fireBullet({.angle = wrapAngle(a + d), .x = gun.x, .y = gun.y, .speed = 20, .kind = 1, .forced = 0});
}

void partDie(int s) { dieFalling(s, 90); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_91) {
  registry.add(kSpinner, {.stats = {.hp = 3000, .score = 20000, .halfW = 64, .halfH = 64, .drops = 16, .dropPower = 1,
                                    .deathSound = 14, .startY = -256},
                          .birth = {.onMap = true},
                          .init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kSpinnerCore, {.stats = {.hp = 1800, .score = 5000, .halfH = 64, .hitClass = 10, .drops = 8,
                                        .dropPower = 1},
                              .birth = {.state = 2, .angle = ChildAngle::Parent},
                              .run = coreRun, .die = partDie});
  registry.add(kSpinnerArm, {.stats = {.hp = 1500, .score = 30000, .halfW = 64, .halfH = 128, .hitClass = 10,
                                       .drops = 8, .dropPower = 1, .deathSound = 12},
                             .birth = {.mirror = ChildMirror::CidxMinus1, .angle = ChildAngle::Parent},
                             .init = armInit, .run = armRun, .die = partDie});
  registry.add(kSpinnerForearm, {.stats = {.hp = 600, .score = 20000, .hitClass = 10, .drops = 3, .deathSound = 12},
                                 .birth = {.mirror = ChildMirror::Parent, .angle = ChildAngle::Parent},
                                 .init = forearmInit, .run = forearmRun, .die = partDie});
  registry.add(kSpinnerHand, {.stats = {.hp = 600, .score = 20000, .hitClass = 10, .drops = 3, .deathSound = 12},
                              .birth = {.mirror = ChildMirror::Parent, .angle = ChildAngle::Parent},
                              .run = handRun, .die = partDie});
  registry.add(kSpinnerArmGun, {.stats = {.hp = 600, .score = 5000, .hitClass = 10, .drops = 3, .deathSound = 12},
                                .birth = {.mirror = ChildMirror::Parent, .angle = ChildAngle::Parent},
                                .run = armGunRun, .die = partDie});
}
