// The fourth stage boss, kind 270: the body and its twelve phases. Its parts
// live in boss_270_parts.cpp, its second form 276 in boss_276.cpp.
//
// The fight: the body comes down immune behind its nose 271, two orbiters 272
// and eight wings 273 with their launchers 274. Breaking the nose and then
// both orbiters clears the screen, kills what is left of the first
// assembly and calls in three new parts, one after another while the body
// holds still: the anchor 284 (a spinning shield), the carrier 281 (missile
// guns on two arms) and the drone 279 under the body. The body opens only
// when the drone falls; when the body falls it becomes kind 276.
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
using core::jitterAt;
using core::playEffect;
using core::SinTable;

using core::kPx;

// Child indices of the body.
constexpr int kNose = 0;
constexpr int kFirstOrbiter = 1;
constexpr int kSecondOrbiter = 2;
constexpr int kFirstWing = 3;
constexpr int kLastWing = 10;
constexpr int kDrone = 11;
constexpr int kCarrier = 12;
constexpr int kAnchor = 13;

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = 0;
  t.spin[s] = 6;
  createChild(1, s, kFourthBossNose, kNose, 0);
  createChild(1, s, kFourthBossOrbiter, kFirstOrbiter, 0);
  createChild(1, s, kFourthBossOrbiter, kSecondOrbiter, 0);
  for (int i = kFirstWing; i <= kLastWing; ++i) createChild(1, s, kFourthBossWing, i, 0);
  changeToBossMusic();
}

// Phase 0: waits above the screen with its hit points held.
void waitStep(int s, const PlayerPoolT&) { refillBossHp(s); }

// Phase 1: comes down over the ship, speaks, and stops the scroll with its banners.
void descendStep(int s, const PlayerPoolT& player) {
  const int32_t timer = TekiPool.timer[s];
  hoverOverShip(s, player, 160, {1024, 8}, {4096, 256});
  if (timer == 60) showDialogue(-128, 32);
  if (timer == 120) showDialogue(-128, 33);
  if (timer == 180) showDialogue(-128, 34);
  if (timer == 240) {
    showBossBanners(7, true);
    bossArrives(1);
  }
}

// Phase 2: settles at 128 pixels.
void settleStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 128, {2048, 32}, {2048, 32});
}

// Phases 3 and 4: follows the ship at a jittering height while the parts fight.
void noseStep(int s, const PlayerPoolT& player) {
  const int32_t height = (jitterAt(TekiPool.timer[s] / 13) + 16) * 8;
  steerToPlayerAnchor(s, player, height, 1600, 64);
}
bool noseDestroyed(int s) { return partDestroyed(s, kNose); }

void orbiterStep(int s, const PlayerPoolT& player) {
  const int32_t height = (jitterAt(TekiPool.timer[s] / 13) + 40) * 4;
  steerToPlayerAnchor(s, player, height, 1600, 64);
}
bool orbitersGone(int s) { return !partRunning(s, kFirstOrbiter) && !partRunning(s, kSecondOrbiter); }

// The first assembly is finished: the new parts are called in, the screen's
// bullets vanish, the launched darts burst and the early parts fall at once.
void callNewParts(int s) {
  TekiPoolT& t = TekiPool;
  createChild(1, s, kFourthBossDrone, kDrone, 16);
  createChild(1, s, kFourthBossCarrier, kCarrier, 32);
  createChild(1, s, kFourthBossAnchor, kAnchor, 0);
  combat::vanishLiveBullets();
  for (int e = 0; e < enemyCapacity(); ++e) {
    if (t.kind[e] != kLauncherMissile || (t.state[e] != kEnemyCreated && t.state[e] != kEnemyActive)) continue;
    t.state[e] = kEnemyDying;
    t.animFrame[e] = 0;
    t.animTick[e] = 0;
    t.deathTimer[e] = 0;
  }
  for (int i = kNose; i <= kLastWing; ++i) {
    if (partRunning(s, i)) t.state[partSlot(s, i)] = kEnemyDying;
  }
}

// Phases 5 .. 9 hold the body at a height in the middle, damping the last
// sixteen pixels, while the new parts come in.
void holdAt(int s, int32_t heightPx) {
  TekiPoolT& t = TekiPool;
  const int32_t y = heightPx * kPx;
  steerTowardPoint(s, {0, y}, 2048, 64);
  if (std::abs(t.x[s]) < 16 * kPx) t.vx[s] /= 2;
  if (std::abs(t.y[s] - y) < 16 * kPx) t.vy[s] /= 2;
}

void withdrawStep(int s, const PlayerPoolT&) {
  holdAt(s, -160);
  if (TekiPool.timer[s] + 1 == 20) showDialogue(-128, 35);
}
void speakAgain(int) { showDialogue(-128, 39); }

// A part the body waits for has reached sub-state `active` (or is gone, so
// the body never waits for a part that can no longer get there).
bool partReady(int s, int index, int32_t active) { return partAtActive(s, index, active) || !partRunning(s, index); }

void holdHighStep(int s, const PlayerPoolT&) { holdAt(s, 128); }
bool anchorReady(int s) { return partReady(s, kAnchor, 4); }
void holdLowStep(int s, const PlayerPoolT&) { holdAt(s, 256); }
bool carrierReady(int s) { return partReady(s, kCarrier, 5); }
void holdLowestStep(int s, const PlayerPoolT&) { holdAt(s, 320); }
bool droneReady(int s) { return partReady(s, kDrone, 5); }
void secondBanners(int) { showBossBanners(9, true); }

// The petal point of the late attacks: w = CosTable[6 f, lowest bit
// cleared] swings the two sources in and out as they circle.
Point petalPoint(int s, int32_t f, int32_t side, int32_t scale) {
  const TekiPoolT& t = TekiPool;
  const int32_t w = CosTable[wrapAngle(6 * f) & ~1];
  const int32_t a = wrapAngle(2 * f);
  return {t.x[s] + side * w * CosTable[a] * scale, t.y[s] + w * SinTable[a] * scale};
}

void aimedThree(int s, const PlayerPoolT& player, int32_t speed, int32_t bulletKind) {
  const TekiPoolT& t = TekiPool;
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  fireFan({t.x[s], t.y[s]}, aim, 32, 3, speed, bulletKind);
}

// Phase 10: sways about the ship; the drone is the target. Late in the phase
// petals of slow bullets and fast aimed triples.
void shieldedStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  steerSwaying(s, player, {.d = 128, .period = 128, .y0 = 160, .y1 = 192, .heightPeriod = 160},
               {1024, 128}, {1024, 64});
  const int32_t f = tickFireTimer(s, 512);
  const int32_t timer = t.timer[s];
  if (timer > 1800 && f % 4 == 0) {
    for (const int32_t side : {-1, 1}) {
      const Point from = petalPoint(s, f, side, 6);
      const int32_t angle = wrapAngle(side * 8 * (f % 128) + 256);
      for (int32_t j = 0; j < 3; ++j)
        fireBullet({.angle = angle, .x = from.x, .y = from.y, .speed = 24 + j, .kind = 1, .delay = 32});
    }
  }
  if (timer > 3600 && f % 64 == 0) aimedThree(s, player, 96, 16);
}
// The drone may have fallen before this phase and been freed already: a
// drone no longer running counts, whenever it fell.
bool droneDestroyed(int s) { return TekiPool.hitClass[s] != 10 && !partRunning(s, kDrone); }
void openBody(int s) {
  TekiPool.hitClass[s] = 10;
  if (partRunning(s, kAnchor)) TekiPool.state[partSlot(s, kAnchor)] = kEnemyDying;
}

// Phase 11: open, it sways closer and sprays fast petals.
void openStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  steerSwaying(s, player, {.d = 64, .period = 128, .y0 = 64, .y1 = 128, .heightPeriod = 160}, {3072, 128}, {3072, 64});
  const int32_t f = tickFireTimer(s, 512);
  const int32_t timer = t.timer[s];
  if (timer > 300 && f % 4 == 0) {
    playEffect(core::kSeShot01);
    for (const int32_t side : {-1, 1}) {
      const Point from = petalPoint(s, f, side, 4);
      for (int32_t j = 0; j < 4; ++j) {
        fireBullet({.angle = wrapAngle(side * 8 * ((f % 128) + 2 * j) + 256),
                    .x = from.x,
                    .y = from.y,
                    .speed = 64 + j,
                    .kind = 17});
      }
    }
  }
  if (timer > 3600 && f % 48 == 0) aimedThree(s, player, 32, 19);
}

// clang-format off
constexpr BossPhase kFourthBossPhases[] = {
  {.step = waitStep,       .leave = timerAtLeast<61>,                            .keepIn = 192},
  {.step = descendStep,    .leave = timerAtLeast<301>,                           .keepIn = 192},
  {.step = settleStep,     .leave = timerAtLeast<61>,                            .keepIn = 192},
  {.step = noseStep,       .leave = noseDestroyed,                               .keepIn = 192},
  {.step = orbiterStep,    .leave = orbitersGone,      .onLeave = callNewParts,  .keepIn = 192},
  {.step = withdrawStep,   .leave = timerAtLeast<480>, .onLeave = speakAgain,    .keepIn = 192},
  {.step = holdHighStep,   .leave = anchorReady,                                 .keepIn = 192},
  {.step = holdLowStep,    .leave = carrierReady,                                .keepIn = 192},
  {.step = holdLowestStep, .leave = droneReady,        .onLeave = secondBanners, .keepIn = 192},
  {.step = holdHighStep,   .leave = timerAtLeast<181>,                           .keepIn = 192},
  {.step = shieldedStep,   .leave = droneDestroyed,    .onLeave = openBody,      .keepIn = 192},
  {.step = openStep,                                                             .keepIn = 192},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) { runBossPhases(s, player, kFourthBossPhases); }

// Falls quietly while its second form takes over in place.
void bodyDie(int s) {
  TekiPool.animFrame[s] = 1;
  if (!becomeSecondForm(s, kFourthBossCore)) return;
  dieFallingQuiet(s, 90);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_270) {
  registry.add(kFourthBoss, {.stats = {.hp = 8000, .score = 50000, .halfW = 64, .halfH = 92, .drops = 10,
                                       .dropPower = 1, .deathSound = 14, .startY = -256},
                             .birth = {.onMap = true},
                             .init = bodyInit, .run = bodyRun, .die = bodyDie});
}
