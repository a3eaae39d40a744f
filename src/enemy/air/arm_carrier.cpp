// The arm carrier: kind 97 follows the ship's x high on the screen and leaves
// after 840 frames; it fires nothing itself. Its two kind 98 arms each carry a
// kind 99 sweeper and a kind 100 elbow, and each elbow a kind 101 hand: the
// sweepers fan single shots back and forth, the elbows fire aimed bursts, the
// hands drop burst shells.
#include <initializer_list>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

using core::kPx;

void armCarrierInit(int s) {
  for (int i = 0; i < 2; ++i) createChild(1, s, kCarrierArm, i, 0);
}

void armCarrierRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = 0;
  t.hitClass[s] = 10;
  switch (t.active[s]) {
    case 0:
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, 128 * kPx, 4096, 128);
      endPhaseAfter(s, 120);
      break;
    case 1:
      steerTowardX(s, playerX(player), 64, 8);
      steerTowardY(s, 128 * kPx, 512, 32);
      endPhaseAfter(s, 720);
      break;
    default:
      steerTowardX(s, playerX(player), 512, 8);
      steerTowardY(s, -128 * kPx, 1600, 32);
      break;
  }
  moveByVelocity(s);
  if (t.active[s] >= 2) leaveWithGroupWhen(s, t.y[s] < (world::stageRecord.values.stageTop - 128) * kPx);
}

// The mirror of a piece as the orbit's turn direction.
int32_t side(int s) { return 2 * TekiPool.mirror[s] - 1; }

// Every piece of the arm: dies with its maker and sits on its orbit about it,
// taking its heading from the maker.
bool followArm(int s, int32_t radius, int32_t anchorTurn, int32_t anchorRadius, int32_t turnScale) {
  if (diesWithParent(s)) return false;
  const TekiPoolT& t = TekiPool;
  placeOnOrbit(s, {.offset = t.angle[t.parent[s]],
                   .radius = radius,
                   .side = side(s),
                   .anchorTurn = anchorTurn,
                   .anchorRadius = anchorRadius,
                   .turnScale = turnScale});
  return true;
}

// Kind 98: the arm, 40 pixels out and swung 80 pixels about that point.
void carrierArmInit(int s) {
  createChild(1, s, kArmSweeper, 0, 0);
  createChild(1, s, kArmElbow, 0, 0);
}

void carrierArmRun(int s, PlayerPoolT&) {
  if (!followArm(s, 640, 128, 320, 448)) return;
  if (waitedFrames(s, 120)) ++TekiPool.timer[s];
}

// Kind 99: 120 pixels along the arm; sweeps single slow shots through a
// quarter turn, reversing at either end.
void armSweeperRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!followArm(s, 0, 0, 960, 0)) return;
  const bool waiting = t.active[s] == 0;
  if (!waitedFrames(s, 60)) return;
  if (waiting) {
    t.phase[s] = 0;
    t.workA[s] = side(s);
  }
  if (tickFireTimer(s, 256) % 16 != 0) return;
  const Point gun = gunAt(s, t.angle[s], 15);
  if (holdsFire(player, 128, gun)) return;
  core::playEffect(core::kSeShot05);
  t.phase[s] += 24 * t.workA[s];
  if (t.phase[s] > 128 || t.phase[s] < -128) t.workA[s] = -t.workA[s];
  combat::fireBullet({.angle = wrapAngle(t.phase[s] + 256), .x = gun.x, .y = gun.y, .speed = 16, .kind = 0});
}

// Kind 100: the elbow; after 480 frames four aimed shots of rising speed
// every 128 frames.
void armElbowInit(int s) { createChild(1, s, kArmHand, 0, 0); }

void armElbowRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!followArm(s, 0, 228, 700, 0) || !waitedFrames(s, 480)) return;
  if (tickFireTimer(s, 128) != 0) return;
  const Point gun = gunAt(s, t.angle[s], 60);
  if (holdsFire(player, 128, gun)) return;
  core::playEffect(core::kSeShot05);
  const int32_t aim = aimAtPlayer(player, gun.x, gun.y);
  for (int32_t speed : {16, 20, 24, 28})
    combat::fireBullet({.angle = aim, .x = gun.x, .y = gun.y, .speed = speed, .kind = 3});
}

// Kind 101: the hand; a burst shell straight down every 128 frames.
void armHandRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!followArm(s, 0, 208, 820, 0) || !waitedFrames(s, 60)) return;
  if (tickFireTimer(s, 128) != 0) return;
  const Point gun = gunAt(s, t.angle[s] + 128 * t.mirror[s] - 64, 60);
  if (holdsFire(player, 128, gun)) return;
  core::playEffect(core::kSeShot03);
  combat::fireBullet({.angle = 256, .x = gun.x, .y = gun.y, .speed = 48, .kind = 16});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(arm_carrier) {
  registry.add(kArmCarrier, {.stats = {.hp = 1200, .score = 5000, .halfH = 64, .hitClass = 10, .drops = 8,
                                       .dropPower = 1, .deathSound = 14, .startY = -128},
                             .birth = {.onMap = true},
                             .init = armCarrierInit, .run = armCarrierRun, .die = dieBrokenWithGroup});
  registry.add(kCarrierArm, {.stats = {.hp = 500, .score = 80000, .halfH = 48, .hitClass = 10, .drops = 5,
                                       .dropPower = 1},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                             .init = carrierArmInit, .run = carrierArmRun, .die = dieFallingFor<90>});
  registry.add(kArmSweeper, {.stats = {.hp = 200, .score = 20000, .hitClass = 10, .drops = 5, .dropPower = 1},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                             .run = armSweeperRun, .die = dieFallingFor<90>});
  registry.add(kArmElbow, {.stats = {.hp = 400, .score = 50000, .hitClass = 10, .drops = 5, .dropPower = 1},
                           .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                           .init = armElbowInit, .run = armElbowRun, .die = dieFallingFor<90>});
  registry.add(kArmHand, {.stats = {.hp = 400, .score = 50000, .hitClass = 10, .drops = 5, .dropPower = 1},
                          .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                          .run = armHandRun, .die = dieFallingFor<90>});
}
