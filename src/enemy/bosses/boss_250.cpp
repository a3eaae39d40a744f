// The third stage boss, kind 250 (its first form): the body and its phases.
// Its parts are in boss_250_parts.cpp, its second form 261 in boss_261.cpp.
//
// The assembly: the body carries two shoulders 251 (children 0 and 1, each
// with an arm 252 holding three guns 255) and a chain of six links 253 ending
// in a gun 254 (child 2). The chain is the way in: once its first link is
// destroyed the shoulders fall and two pillars 256 come down from above
// (children 3 and 4, each whipping three chains of four links 257), and so do
// two pylons 259 (children 5 and 6, each with a gun 260). When all four
// stand at their stations the body opens (hitClass 10); losing both pillars
// brings its late attacks forward. Destroyed, it falls and hands over to 261.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/bosses/boss_250_parts.h"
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

using core::kPx;

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  t.spin[s] = 6;        // the chain counts its links down from here
  createChild(1, s, kThirdBossShoulder, kThirdLeftShoulder, 0);
  createChild(1, s, kThirdBossShoulder, kThirdRightShoulder, 0);
  createChild(1, s, kThirdBossChain, kThirdChain, 0);
  bossArrives(2);
  changeToBossMusic();
}

// Phase 0 (241 frames): hangs above the screen, speaks and is announced.
void arrivalStep(int s, const PlayerPoolT&) {
  const int32_t timer = TekiPool.timer[s];
  refillBossHp(s);
  if (timer == 60) showDialogue(-128, 20);
  if (timer == 120) showBossBanners(7, true);
}

// Phase 1 (240 frames): comes down over the ship.
void descentStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 128, {1024, 8}, {4096, 256});
}

// Phase 2 (30 frames): settles at its height.
void settleStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 128, {2048, 32}, {2048, 32});
}

// Phase 3: follows the ship, turning toward it a step every third frame;
// after 2400 frames a fan of 13 every 16 frames. Ends when the chain's first
// link is destroyed.
void chainStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  const int32_t timer = t.timer[s];
  if (timer % 3 == 0) turnTowardPlayer(s, player, 1);
  steerToPlayerAnchor(s, player, core::jitterAt(timer / 13) * 8, 1600, 64);
  const int32_t f = tickFireTimer(s, 256);
  if (timer > 2400 && f % 16 == 0) {
    core::playEffect(core::kSeShot04);
    for (int32_t i = 0; i < 13; ++i)
      fireBullet({.angle = 178 + 13 * i, .x = t.x[s], .y = t.y[s], .speed = 64 + 16 * (i % 2), .kind = 0, .delay = 16});
  }
}
bool chainBroken(int s) { return partDestroyed(s, kThirdChain); }

// The chain has fallen: the shoulders drop, the pillars and pylons come.
void callPillars(int s) {
  killPartOf(s, kThirdLeftShoulder);
  killPartOf(s, kThirdRightShoulder);
  createChild(1, s, kThirdBossPillar, kThirdFirstPillar, 0);
  createChild(1, s, kThirdBossPillar, kThirdFirstPillar + 1, 0);
  createChild(1, s, kThirdBossPylon, kThirdFirstPylon, 0);
  createChild(1, s, kThirdBossPylon, kThirdFirstPylon + 1, 0);
  showBossBanners(9, false);
  showDialogue(-128, 21);
}

// Phase 4: turns to face down and waits in the middle for its new parts.
void gatherStep(int s, const PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  t.angle[s] = turnToward(t.angle[s], 256, 1);
  steerTowardX(s, 0, 1024, 64);
  steerTowardY(s, 128 * kPx, 1024, 64);
}

// A part that was destroyed on its way (the pylons can be shot while they
// fly in) counts as standing, so the fight never waits for a dead part.
bool atStation(int s, int index) { return partAtActive(s, index, kThirdAtStation) || !partRunning(s, index); }
bool partsInPlace(int s) {
  for (int i = kThirdFirstPillar; i < kThirdFirstPylon + 2; ++i) {
    if (!atStation(s, i)) return false;
  }
  return true;
}

// Phase 5: open, following the ship; rings, aimed sixes and sevens, sooner
// once both pillars are gone.
void openStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const int32_t timer0 = t.timer[s];
  steerToPlayerAnchor(s, player, (core::jitterAt(timer0 / 13) + 16) * 4, 1600, 64);
  const bool pillarsGone = !partRunning(s, kThirdFirstPillar) && !partRunning(s, kThirdFirstPillar + 1);
  if (pillarsGone && timer0 < 4800) t.timer[s] = 5100;
  const int32_t timer = t.timer[s];
  const int32_t f = tickFireTimer(s, 256);
  const int32_t x = t.x[s];
  const int32_t y = t.y[s];
  const int32_t aim = aimAtPlayer(player, x, y);
  if (timer > 3600 && f % 128 == 0) {
    for (int32_t a = 0; a < 1024; a += 32)
      fireBullet({.angle = a, .x = x, .y = y, .speed = 16, .kind = 10, .forced = 0});
  }
  if (timer > 6000 && f % 16 == 0) {
    for (int32_t d = -96; d <= 64; d += 32)
      fireBullet({.angle = wrapAngle(aim + d), .x = x, .y = y, .speed = 32, .kind = 0, .forced = 0});
  }
  if (timer > 5400 && f % 32 == 8) {
    for (int32_t d = -80; d <= 112; d += 32)
      fireBullet({.angle = wrapAngle(aim + d), .x = x, .y = y, .speed = 24, .kind = 1, .forced = 0});
  }
}

// From phase 3 on the timer keeps counting through the phase changes.
// clang-format off
constexpr BossPhase kThirdBossPhases[] = {
  {.step = arrivalStep, .leave = timerAtLeast<241>,                                                     .keepIn = 192},
  {.step = descentStep, .leave = timerAtLeast<240>,                                                     .keepIn = 192},
  {.step = settleStep,  .leave = timerAtLeast<30>,                                                      .keepIn = 192},
  {.step = chainStep,   .leave = chainBroken,       .onLeave = callPillars,        .resetTimer = false, .keepIn = 192},
  {.step = gatherStep,  .leave = partsInPlace,      .onLeave = becomeHittable<10>, .resetTimer = false, .keepIn = 192},
  {.step = openStep,                                                                                    .keepIn = 192},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) {
  TekiPool.drawAngle[s] = wrapAngle(TekiPool.angle[s] - 256);
  runBossPhases(s, player, kThirdBossPhases);
}

void bodyDie(int s) {
  TekiPool.animFrame[s] = 1;
  if (!becomeSecondForm(s, kThirdBossCore)) return;
  dieFalling(s, 90);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_250) {
  registry.add(kThirdBoss, {.stats = {.hp = 15000, .score = 50000, .halfW = 64, .halfH = 92, .drops = 10,
                                      .dropPower = 1, .deathSound = 14, .startY = -256},
                            .birth = {.onMap = true},
                            .init = bodyInit, .run = bodyRun, .die = bodyDie});
}
