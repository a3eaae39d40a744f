// The final boss, kind 300. Its torso 301 with the core 302, the arms 303 and
// hands 304, and the minions 305 of its last phase live in boss_300_parts.cpp.
//
// The fight: the body comes down from far above the screen and talks (lines
// 40 .. 53), gives the ship back its lost options, rises so the torso's core
// can be fought, waits for the torso itself to fall, and only then opens up:
// a phase of fans, a held phase that speaks the last lines, and a last phase
// that drains its own hit points toward 10, holding them in parts of every
// 512-frame cycle, so the fight ends even against a ship that only dodges.
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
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
using core::CosTable;
using core::playEffect;

using core::kPx;
constexpr int kTorso = 0;  // child 0: the torso 301 (until the minions reuse the entry)
constexpr int kMinions = 5;

// The arrival talk: lines 40 .. 53, one every 20 frames of phase 1 from its
// timer 320, each box sliding in from its speaker's side (608 the ship's,
// -128 the boss's).
constexpr int32_t kFirstTalkLine = 40;
constexpr int32_t kTalkStart = 320;
constexpr int32_t kTalkEvery = 20;
constexpr int32_t kTalkSides[] = {608, -128, 608, -128, -128, 608, -128, -128, 608, -128, -128, 608, 608, 608};
constexpr int32_t kTalkLines = sizeof kTalkSides / sizeof kTalkSides[0];
// Phase 1's timer value that brings the ship's lost options back.
constexpr int32_t kOptionsReturn = 580;

// The last phase's hit points: the drain stops at this floor, the first
// frames hold every hit, and within each 512-frame cycle the value kept at
// m = 1 is restored from m = 17 to 111.
constexpr int32_t kDrainFloor = 10;
constexpr int32_t kDrainPerFrame = 4;
constexpr int32_t kFirstHold = 720;
constexpr int32_t kLateCurtain = 7200;

// Every option slot that is free or falling away rejoins below the screen,
// each counted as owned again; a ship of character type 5 gets none.
void bringBackOptions(PlayerPoolT& p) {
  if (p.charType[combat::kShipSlot] == 5) return;
  for (int o = combat::kFirstOptionSlot; o <= combat::kLastOptionSlot; ++o) {
    if (p.state[o] != 0 && p.state[o] != 3) continue;
    p.state[o] = 1;
    p.x[o] = p.x[combat::kShipSlot];
    p.y[o] = (world::stageRecord.values.stageBottom + 64) * kPx;
    ++core::runState.optionCount;
  }
}

// ---------------------------------------------------------------------------
// Kind 300: the body and its seven phases.

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  startSteeringTowardShip(s);
  // Faces down, so its drawAngle (angle - 256) is 0 and the body stands as its
  // minions (the same picture at drawAngle 0) do; from angle 0 it would lie
  // on its side. Nothing else reads its angle.
  t.angle[s] = 256;
  t.drawAngle[s] = 0;
  createChild(-1, s, kFinalBossTorso, kTorso, -4);
  showBossBanners(7, true);
  changeToBossMusic();
  bossArrives(1);
}

// Phase 1: comes down over the ship and talks.
void talkStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 64, {1024, 32}, {3072, 128});
  const int32_t n = TekiPool.timer[s] - kTalkStart;
  if (n >= 0 && n % kTalkEvery == 0 && n / kTalkEvery < kTalkLines) {
    showDialogue(kTalkSides[n / kTalkEvery], kFirstTalkLine + n / kTalkEvery);
  }
}
bool talkOver(int s) { return TekiPool.timer[s] > 600; }

// Phase 2: rises so the torso's core comes down to the ship, and the final
// music starts.
void riseStep(int s, const PlayerPoolT& player) {
  if (TekiPool.timer[s] == 60) core::playMusic(core::kMusicBoss02);  // the final fight's own piece
  hoverOverShip(s, player, -256, {2048, 64}, {2048, 64});
}
bool coreBroken(int s) { return partAtActive(s, kTorso, 2); }

// Phase 3: comes a little lower while the torso fights on.
void torsoStep(int s, const PlayerPoolT& player) { hoverOverShip(s, player, -64, {2048, 64}, {2048, 64}); }
bool torsoGone(int s) { return !partRunning(s, kTorso); }

// Phase 4: fans and aimed shots until it has lost half its hit points or
// 1200 frames have passed.
void fanStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  hoverOverShip(s, player, 64, {4096, 128}, {2048, 64});
  const int32_t f = tickFireTimer(s, 1024);
  if (f % 128 == 0) {
    playEffect(core::kSeShot06);
    fireBullet({.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 48, .kind = 25});
  }
  if (f % 64 == 0) {
    playEffect(core::kSeShot03);
    for (int32_t i = 0; i < 7; ++i) {
      const int32_t d = std::abs(i - 3);
      fireBullet({.angle = 160 + 32 * i, .x = t.x[s], .y = t.y[s], .speed = (8 - d) * 4, .kind = 3, .delay = 4 * d});
    }
  }
}
bool halfSpent(int s) { return TekiPool.timer[s] >= 1200 || TekiPool.hp[s] < TekiPool.hpMax[s] / 2; }
void keepHitPoints(int s) { TekiPool.spin[s] = TekiPool.hp[s]; }

// Phase 5: holds its hit points for 301 frames and speaks its last lines.
void lastWordsStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.hp[s] = t.spin[s];
  hoverOverShip(s, player, 64, {2048, 128}, {2048, 64});
  const int32_t timer = t.timer[s];
  if (timer == 120 || timer == 180 || timer == 240) showDialogue(-128, 54 + (timer - 120) / 60);
}
void startLastStand(int s) { TekiPool.fireTimer[s] = 200; }

// The last phase's first quarter-cycle (m < 128): two swaying sprays of four
// bullets each side, holding the hit points from m = 17 to 111.
void twinSpray(int s, int32_t f, int32_t m) {
  TekiPoolT& t = TekiPool;
  if (f % 4 == 0) playEffect(core::kSeShot01);
  if (m == 1) t.spin[s] = t.hp[s];
  if (m > 16 && m < 112) t.hp[s] = t.spin[s];
  const int32_t p = t.phase[s] = (t.phase[s] + 1) % 16;
  for (const int32_t side : {-1, 1}) {
    const int32_t gx = t.x[s] + 16 * side * kPx;
    const int32_t y = t.y[s];
    fireBullet({.angle = 256, .x = t.x[s] + side * CosTable[64 * p] * 512, .y = y, .speed = 64, .kind = 0});
    fireBullet({.angle = 256 + 20 * side * (8 - p), .x = gx, .y = y, .speed = 64, .kind = 0});
    fireBullet({.angle = 256 - side * (20 * p - 154), .x = gx, .y = y, .speed = 64, .kind = 0});
    fireBullet({.angle = 256 - side * (20 * p - 148), .x = gx, .y = y, .speed = 64, .kind = 0});
  }
}

// The last phase's sweep (m > 288): two streams turning against each other.
void crossSweep(int s, int32_t f) {
  const TekiPoolT& t = TekiPool;
  if (f % 6 == 0) playEffect(core::kSeShot05);
  const int32_t q = f % 256;
  fireBullet({.angle = wrapAngle(704 + 2 * q), .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 0});
  fireBullet({.angle = wrapAngle(832 - 2 * q), .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 0});
}

// After 7200 frames of the last phase: a curtain down and one at the ship.
void lateCurtain(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  playEffect(core::kSeShot05);
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  for (int32_t d = -144; d <= 144; d += 24) {
    fireBullet({.angle = 256 + d, .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 3});
    fireBullet({.angle = wrapAngle(aim + d), .x = t.x[s], .y = t.y[s], .speed = 48, .kind = 9});
  }
}

// Phase 6: drains itself toward 10 hit points while it fires.
void lastStandStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (t.hp[s] > kDrainFloor) t.hp[s] -= kDrainPerFrame;
  if (t.timer[s] < kFirstHold) t.hp[s] = t.spin[s];
  hoverOverShip(s, player, 64, {3072, 128}, {2048, 64});
  const int32_t f = tickFireTimer(s, 1024);
  const int32_t m = f % 512;
  if (m < 128) twinSpray(s, f, m);
  if (m > 288) crossSweep(s, f);
  if (m == 256) {
    for (int i = 0; i < kMinions; ++i) createChild(1, s, kFinalBossMinion, i, 0);
  }
  if (t.timer[s] > kLateCurtain && f % 10 == 0) lateCurtain(s, player);
}

// Phase 0 hangs far above the screen for 61 frames.
// clang-format off
constexpr BossPhase kFinalBossPhases[] = {
  {                       .leave = timerAtLeast<61>,                                                    .keepIn = 0},
  {.step = talkStep,      .leave = talkOver},
  {.step = riseStep,      .leave = coreBroken},
  {.step = torsoStep,     .leave = torsoGone,         .onLeave = becomeHittable<10>},
  {.step = fanStep,       .leave = halfSpent,         .onLeave = keepHitPoints,      .refillHp = false, .keepIn = 128},
  {.step = lastWordsStep, .leave = timerAtLeast<301>, .onLeave = startLastStand,     .refillHp = false, .keepIn = 128},
  {.step = lastStandStep,                                                                               .keepIn = 128},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  if (t.active[s] == 1 && t.timer[s] == kOptionsReturn) bringBackOptions(player);
  runBossPhases(s, player, kFinalBossPhases);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_300) {
  registry.add(kFinalBoss, {.stats = {.hp = 20000, .score = 1000000, .halfH = 48, .drops = 32, .dropPower = 1,
                                      .deathSound = 14, .startY = -1024},
                            .birth = {.onMap = true},
                            .init = bodyInit, .run = bodyRun, .die = dieBoss});
}
