// The final boss's parts (the body is boss_300.cpp): the torso 301 hanging
// 167 pixels below the body, the core 302 another 267 pixels below the torso,
// two arms 303 on the torso's shoulders, each holding a hand 304, and the
// minions 305 the body sends out in its last phase.
//
// The core wakes after 661 frames and is the first thing to break; its loss
// makes the torso, the arms and the hands hittable, and the torso's loss
// takes the arms with it and opens the body. The torso and the core die with
// their parent like every boss part; the arms and hands only with a parent
// that is dying in their group.
//
// k = 2 x mirror - 1 picks an arm's side (-1 left, +1 right).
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

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::playEffect;
using core::SinTable;

using core::kPx;
constexpr int kCore = 0;  // the torso's child 0

// Position = the parent's centre + (0, dy) pixels.
void hangBelowParent(int s, int32_t dy) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[s];
  t.x[s] = t.x[p];
  t.y[s] = t.y[p] + dy * kPx;
}

// A gun (dx, dy) pixels from the part's centre.
Point gunOffset(int s, int32_t dx, int32_t dy) { return {TekiPool.x[s] + dx * kPx, TekiPool.y[s] + dy * kPx}; }

int32_t aimFrom(const PlayerPoolT& player, Point gun) { return aimAtPlayer(player, gun.x, gun.y); }

void shoot(int32_t angle, Point gun, int32_t speed, int32_t kind, int32_t delay = 0) {
  fireBullet({.angle = wrapAngle(angle), .x = gun.x, .y = gun.y, .speed = speed, .kind = kind, .delay = delay});
}

// Sub-state `next` from its first frame.
void enterSubState(int s, int32_t next) {
  TekiPool.active[s] = next;
  TekiPool.timer[s] = 0;
}

// The torso, the core and the minions fade while they fall.
template <int32_t D>
void fadeAndFall(int s) {
  TekiPool.alpha[s] = std::max(TekiPool.alpha[s] - 4, 0);
  dieFalling(s, D);
}

// ---------------------------------------------------------------------------
// Kind 301: the torso. Waits for its core to break, then fires for 1321
// frames from its chest and flanks, then from its shoulders and chest until
// it falls.

void torsoInit(int s) {
  createChild(-1, s, kFinalBossCore, kCore, -4);
  createChild(1, s, kFinalBossArm, 1, 2);
  createChild(1, s, kFinalBossArm, 2, 2);
}

// active 2, once its timer exceeds 240.
void torsoOpening(int s, const PlayerPoolT& player, int32_t f) {
  if (f % 256 == 0) {
    playEffect(core::kSeShot04);
    const Point chest = gunOffset(s, 0, -64);
    const int32_t aim = aimFrom(player, chest);
    for (int32_t n = 0; n < 48; ++n) {
      shoot(aim - 256, chest, 80, 26, 2 * n);
      shoot(aim + 256, chest, 81, 26, 2 * n);
    }
  }
  if (f % 8 == 0) {
    shoot(256 - wrapAngle(4 * f), gunOffset(s, -38, 0), 24, 0);
    shoot(256 + wrapAngle(4 * f), gunOffset(s, 38, 0), 24, 0);
  }
  if (f % 128 == 0) {
    playEffect(core::kSeShot03);
    const Point belly = gunOffset(s, 0, 98);
    const int32_t aim = aimFrom(player, belly);
    for (int32_t o = 0; o <= 960; o += 64) {
      for (int32_t d = 0; d <= 25; d += 5) shoot(aim + o + d, belly, 16, 9);
    }
  }
}

// active 3.
void torsoLastVolleys(int s, const PlayerPoolT& player, int32_t f) {
  if (f % 128 == 0) {
    const Point right = gunOffset(s, 32, 0);
    const Point left = gunOffset(s, -32, 0);
    const int32_t rightAim = aimFrom(player, right) - 64;
    const int32_t leftAim = aimFrom(player, left) + 64;
    for (int32_t n = 0; n < 16; ++n) {
      shoot(rightAim, right, 56, 28, 4 * n);
      shoot(leftAim, left, 57, 28, 4 * n);
    }
  }
  if (f % 256 == 64 && TekiPool.timer[s] > 300) {
    playEffect(core::kSeShot02);
    const Point belly = gunOffset(s, 0, 98);
    const int32_t aim = aimFrom(player, belly);
    for (int32_t n = 0; n < 256; ++n) {
      // A negative delay flies at once.
      shoot(aim + 12 * n, belly, 8 + 3 * std::abs(n % 16 - 8), 0, 16 - 3 * std::abs(n % 32 - 16));
    }
  }
  if (f % 128 == 64) {
    playEffect(core::kSeShot01);
    const Point chest = gunOffset(s, 0, -64);
    const int32_t aim = aimFrom(player, chest);
    for (int32_t d = -180; d <= 180; d += 90) shoot(aim + d, chest, 56, 24);
  }
}

void torsoRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  t.angle[s] = 256;
  t.drawAngle[s] = 0;
  hangBelowParent(s, 167);
  switch (t.active[s]) {
    case 0:
      endPhaseAfter(s, 19);
      break;
    case 1:
      ++t.timer[s];
      if (partDestroyed(s, kCore)) {
        enterSubState(s, 2);
        t.hitClass[s] = 2;
      }
      break;
    case 2: {
      const int32_t f = tickFireTimer(s, 1024);
      if (t.timer[s] > 240) torsoOpening(s, player, f);
      endPhaseAfter(s, 1321);
      break;
    }
    default:
      torsoLastVolleys(s, player, tickFireTimer(s, 1024));
      ++t.timer[s];
      break;
  }
}

// ---------------------------------------------------------------------------
// Kind 302: the core. Immune for 661 frames, then holds its hit points for
// 180 more while it opens fire; its volleys thicken as its timer grows.

void coreVolleys(int s, const PlayerPoolT& player, int32_t f, int32_t timer) {
  if (f % 64 == 0 && timer > 180) {
    const Point ring = gunOffset(s, -6, -101);
    for (int32_t j = 0; j < 3; ++j) {
      for (int32_t a = 0; a < 1024; a += 32) shoot(a, ring, 30 + j * (timer / 600), 0);
    }
  }
  if (f % 128 == 0 && timer > 300) {
    playEffect(core::kSeShot01);
    const Point gun = gunOffset(s, -94, -104);
    const int32_t aim = aimFrom(player, gun);
    for (int32_t o = -96; o <= 96; o += 48) {
      for (int32_t delay = 0; delay <= 28; delay += 4) shoot(aim + o, gun, 64, 2, delay);
    }
  }
  if (f % 16 == 0 && timer > 480) {
    playEffect(core::kSeShot05);
    const Point gun = gunOffset(s, 72, -86);
    shoot(aimFrom(player, gun), gun, 32, 8);
  }
  if (f % 128 == 64 && timer > 660) {
    playEffect(core::kSeShot02);
    const Point gun = gunOffset(s, -165, -148);
    const int32_t aim = aimFrom(player, gun);
    for (int32_t i = 0; i < 7; ++i) {
      for (int rep = 0; rep < 4; ++rep) shoot(aim + 8 * i - 24, gun, (8 - std::abs(i - 3)) * 8, 1);
    }
  }
  if (f % 128 == 32 && timer > 840) {
    playEffect(core::kSeShot03);
    const Point gun = gunOffset(s, 120, -147);
    const int32_t aim = aimFrom(player, gun);
    for (int32_t o = 0; o <= 384; o += 64) {
      for (int32_t d = -204; d <= -180; d += 6) shoot(aim + o + d, gun, 32, 4);
    }
  }
  if (f % 4 == 0 && timer > 1320) {
    const Point gun = gunOffset(s, -44, -26);
    shoot(4 * f + 256, gun, 24, 7);
    shoot(2 * (128 - 2 * f), gun, 24, 7);
  }
}

void coreRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  hangBelowParent(s, 267);
  if (t.active[s] == 0) {
    if (endPhaseAfter(s, 661)) t.hitClass[s] = 2;
    return;
  }
  if (t.timer[s] < 180) refillBossHp(s);
  coreVolleys(s, player, tickFireTimer(s, 1024), t.timer[s]);
  ++t.timer[s];
}

// ---------------------------------------------------------------------------
// Kinds 303 and 304: an arm on the torso's shoulder and the hand at its end.
// Both hold still and keep their hit points for 181 frames, then swing; once
// the torso opens (active 2) they become hittable, and the hands fire fans
// that widen every 600 frames.

// The shared swing: held for 181 frames, then phase advances by `step` and
// angle2 = k x (SinTable[phase] + bias). True once the part is swinging.
bool swing(int s, int32_t step, int32_t bias) {
  TekiPoolT& t = TekiPool;
  if (t.active[s] == 0) {
    t.angle2[s] = 0;
    refillBossHp(s);
    endPhaseAfter(s, 181);
    return false;
  }
  t.phase[s] = wrapAngle(t.phase[s] + step);
  t.angle2[s] = partSide(s) * (SinTable[t.phase[s]] + bias);
  return true;
}

// In active 1, the part opens with its parent: active 2 and hittable.
void openWithParent(int s) {
  TekiPoolT& t = TekiPool;
  if (t.active[s] == 1 && t.active[t.parent[s]] == 2) {
    enterSubState(s, 2);
    t.hitClass[s] = 2;
  }
}

void armInit(int s) { createChild(1, s, kFinalBossHand, 0, 0); }

void armRun(int s, PlayerPoolT&) {
  if (partFallsWithDyingParent(s)) return;
  placeOnOrbit(s, {.offset = TekiPool.angle[TekiPool.parent[s]],
                   .radius = 400,
                   .side = partSide(s),
                   .anchorTurn = 351,
                   .anchorRadius = 768});
  if (swing(s, 3, -192)) openWithParent(s);
}

void handRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partFallsWithDyingParent(s)) return;
  placeOnOrbit(s, {.offset = t.angle[t.parent[s]], .radius = 640, .side = partSide(s), .anchorRadius = 400});
  if (!swing(s, 4, 128)) return;
  if (t.active[s] == 1) {
    openWithParent(s);
    return;
  }
  if (tickFireTimer(s, 1024) % 32 == 0) {
    playEffect(core::kSeShot05);
    const int32_t wide = t.timer[s] / 600;
    const Point gun = gunAt(s, t.angle[s], 80);
    const int32_t aim = aimFrom(player, gun);
    for (int32_t i = 0; i <= 2 * wide; ++i) shoot(aim + 32 * (i - wide), gun, 32, 1);
  }
  ++t.timer[s];
}

// ---------------------------------------------------------------------------
// Kind 305: a minion. Fades in at the body, flies a curve to its own point,
// rings the field with slow bullets, and after 500 frames drops away.

void minionAsChild(int s, int, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const int32_t fc = core::frameCounter;
  t.anchorX[s] = (core::jitterAt(fc / 13 + cidx) + 10 * cidx - 28) * 8 * kPx;
  t.anchorY[s] = (core::jitterAt(fc / 19 + cidx) + 40) * 4 * kPx;
  t.alpha[s] = 0;
  t.angle[s] = 256;
  t.drawAngle[s] = 0;
}

void minionFly(int s) {
  TekiPoolT& t = TekiPool;
  if (t.timer[s] >= 60) t.hitClass[s] = 10;
  t.alpha[s] = std::min(t.alpha[s] + 2, 200);
  const int32_t turn = core::angleDiff(core::aimAt(t.anchorX[s], t.anchorY[s], t.x[s], t.y[s]), t.angle[s]);
  if (std::abs(turn) > 8) t.angle[s] = wrapAngle(t.angle[s] + 8 * core::signOf(turn));
  t.speed[s] = 24;
  setVelocityFromAngle(s);
  if (tickFireTimer(s, 1024) % 32 == 0) {
    playEffect(core::kSeShot01);
    for (int32_t a = 0; a < 1024; a += 128) fireBullet({.angle = a, .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 7});
  }
}

void minionRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  switch (t.active[s]) {
    case 0:
      endPhaseAfter(s, 19);
      break;
    case 1:
      minionFly(s);
      endPhaseAfter(s, 481);
      break;
    default:
      t.vy[s] += 8;
      break;
  }
  moveByVelocity(s);
  if (t.active[s] >= 2 && belowBottomBy(s, 128)) freeEnemy(s);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_300_parts) {
  registry.add(kFinalBossTorso, {.stats = {.hp = 18000, .score = 100000, .halfW = 96, .halfH = 128, .drops = 8,
                                           .dropPower = 1},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                 .init = torsoInit, .run = torsoRun, .die = fadeAndFall<90>});
  registry.add(kFinalBossCore, {.stats = {.hp = 18000, .score = 100000, .halfW = 96, .halfH = 128, .drops = 8,
                                          .dropPower = 1},
                                .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                .run = coreRun, .die = fadeAndFall<90>});
  registry.add(kFinalBossArm, {.stats = {.hp = 1000, .score = 100000, .drops = 4, .dropPower = 1, .deathSound = 12},
                               .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus1},
                               .init = armInit, .run = armRun, .die = dieFallingFor<90>});
  registry.add(kFinalBossHand, {.stats = {.hp = 1000, .score = 100000, .drops = 4, .dropPower = 1, .deathSound = 12},
                                .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                .run = handRun, .die = dieFallingFor<90>});
  registry.add(kFinalBossMinion, {.stats = {.hp = 30, .score = 100, .deathSound = 12, .gfxSet = 300},
                                  .birth = {.byMaker = true, .link = ChildLink::ZeroEntry,
                                            .mirror = ChildMirror::Parent},
                                  .run = minionRun, .die = fadeAndFall<30>, .asChild = minionAsChild});
}
