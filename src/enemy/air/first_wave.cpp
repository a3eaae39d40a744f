// The small fliers of the first waves: kind 0 (popcorn flyer in a file of
// eight), kinds 1 and 2 (a snake of sixteen invisible leaders, each carrying
// a bar of three links) and kind 3 (spinning cross shooter).
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::CosTable;
using core::SinTable;

using core::kPx;

// ---------------------------------------------------------------------------
// Kind 0: popcorn flyer. Eight in a file, one every 24 frames, weaving about
// their entry line toward the centre, four aimed shots every 255 frames.

void popcornInit(int s) {
  TekiPoolT& t = TekiPool;
  t.steerX[s] = core::signOf(-t.x[s]);  // toward the centre line
  t.vy[s] = 1024;
  t.angle[s] = 0;
  t.phase[s] = 1;
  t.fireTimer[s] = 128;
  for (int i = 1; i <= 7; ++i) {
    const int copy = findFreeSlotFrom(0);
    if (copy >= enemyCapacity()) continue;
    cloneEnemy(copy, s, i, 24);
    // The copies wait in phase 0 for their delay; only the leader starts at once.
    t.phase[copy] = 0;
  }
}

void popcornRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (t.phase[s] == 0) {
    if (--t.timer[s] < 0) t.phase[s] = 1;
    if (t.phase[s] == 0) return;
  }
  animateFrames(s, 2, 2);
  t.angle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  t.vx[s] += 128 * t.steerX[s];
  if (t.vx[s] > 3072 || t.vx[s] < -3072) t.steerX[s] = -t.steerX[s];
  if (++t.timer[s] > 360) t.vy[s] += 32;
  moveByVelocity(s);
  if (fireCycle(s, 255, 8, 0, 32))
    fireBullet({.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 0});
  if (t.y[s] > 512 * kPx) freeEnemy(s);
}

// Kinds 0 and 3 die faded.
void dieFadedQuiet(int s) {
  TekiPool.alpha[s] = 16;
  dieFallingQuiet(s, 40);
}

// ---------------------------------------------------------------------------
// Kinds 1 and 2: the snake. Sixteen invisible leaders follow a turn table one
// after another; each carries three links side by side across its path.

constexpr int32_t kSnakeTurns[32] = {0,  16, 0,  0,  0,  0,  0,   0,   -12, -12, -12, 0, 0, 0, 0, 0,
                                     8,  12, 12, 12, 0,  0,  -16, -16, 0,   0,   0,   0, 0, 0, 0, 0};
constexpr int32_t kSnakeLeaders = 16;
constexpr int32_t kSnakeLinks = 3;
constexpr int32_t kSnakeExitY = 736 * kPx;

void makeSnakeLinks(int leader) {
  for (int i = 0; i < kSnakeLinks; ++i) createChild(1, leader, kSnakeLink, i, 0);
}

void snakeLeaderInit(int s) {
  TekiPoolT& t = TekiPool;
  t.alpha[s] = 0;  // the leader is invisible
  t.speed[s] = 48;
  t.vy[s] = 1024;
  t.angle[s] = 256;
  const int32_t param = t.spawnParam[s] == 255 ? 0 : t.spawnParam[s];
  t.workB[s] = param % 2;  // which mirror image of the path
  makeSnakeLinks(s);
  for (int n = 1; n < kSnakeLeaders; ++n) {
    const int copy = findFreeSlotFrom(0);
    if (copy >= enemyCapacity()) continue;
    t.group[copy] = newGroupSerial();
    cloneEnemy(copy, s, n, 9);
    makeSnakeLinks(copy);
  }
}

void snakeLeaderRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, false)) return;
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  if (++t.ticks[s] % 16 == 0) t.phase[s] = (t.phase[s] + 1) % 32;
  const int32_t turn = kSnakeTurns[t.phase[s]];
  t.angle2[s] = t.workB[s] == 0 ? turn : -turn;
  t.angle[s] = wrapAngle(t.angle[s] + t.angle2[s]);
  if (t.ticks[s] > 960) t.angle[s] = 256;
  setVelocityFromAngle(s);
  moveByVelocity(s);
  leaveWithGroupWhen(s, t.y[s] > kSnakeExitY);
}

// A link follows its leader while the leader is still the one that made it;
// once the leader is gone it stops reading that slot and sinks (active 2).
void snakeLinkRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const bool waiting = t.active[s] == 0;
  if (!startDelayDone(s, false)) return;
  if (waiting && t.phase[s] == 0) t.workA[s] = 0;  // the middle link rides on its leader
  const int p = t.parent[s];
  if (t.active[s] == 1 && (t.state[p] != kEnemyActive || t.group[p] != t.group[s])) t.active[s] = 2;
  if (t.active[s] == 2) {
    t.y[s] += kPx;
  } else {
    t.angle[s] = t.angle[p];
    t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
    const int32_t a = wrapAngle(t.phase[s] + t.angle[s]);
    t.x[s] = t.x[p] + CosTable[a] * t.workA[s];
    t.y[s] = t.y[p] + SinTable[a] * t.workA[s];
  }
  if (fireCycle(s, 255, 24, 0, 255))
    fireBullet({.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 24, .kind = 0});
  if (t.y[s] > kSnakeExitY) freeEnemy(s);
}

void snakeLinkDie(int s) { dieFallingQuiet(s, 40); }

// Links sit at angular offsets -256, 0, 256 on the leader's path, 540 table
// units (67.5 pixels) out.
void snakeLinkAsChild(int s, int, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  t.phase[s] = 256 * cidx - 256;
  t.workA[s] = 540;
  t.speed[s] = 10;
}

// ---------------------------------------------------------------------------
// Kind 3: spinning cross shooter. Weaves sideways, hovers about 128 pixels
// above the ship, sinks after 720 frames, and fires four-armed bursts.

void crossShooterInit(int s) {
  TekiPoolT& t = TekiPool;
  t.steerX[s] = core::signOf(1 - t.x[s]);
  t.vx[s] = 0;
  t.vy[s] = 0;
  t.drawAngle[s] = 0;
  t.spin[s] = t.steerX[s];
  t.fireTimer[s] = 128;
  t.gfxSet[s] = 3;
}

void crossShooterRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.vx[s] += 64 * t.steerX[s];
  if (t.vx[s] > 1024 || t.vx[s] < -1024) t.steerX[s] = -t.steerX[s];
  t.steerY[s] = core::signOf(playerY(player) - t.y[s] - 128 * kPx);
  t.vy[s] = core::clampInt(t.vy[s] + 64 * t.steerY[s], -1024, 1024);
  if (++t.timer[s] > 720) t.vy[s] += 128;
  moveByVelocity(s);
  t.drawAngle[s] = wrapAngle(t.drawAngle[s] + 3 * t.spin[s]);
  animateFrames(s, 2, 2);
  if (fireCycle(s, 128, 4, 0, 64)) {
    for (int i = 0; i < 4; ++i) {
      const int32_t a = wrapAngle(t.drawAngle[s] + 128 + 256 * i);
      const Point muzzle = gunPoint(s, a, 128);  // 16 pixels out
      fireBullet({.angle = wrapAngle(a - 128), .x = muzzle.x, .y = muzzle.y, .speed = 24, .kind = 7});
    }
  }
  if (t.y[s] > 512 * kPx) freeEnemy(s);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(first_wave) {
  registry.add(kPopcorn, {.stats = {.hp = 10, .score = 500, .hitClass = 10, .drops = 1, .deathSound = 11,
                                    .startY = -128},
                          .birth = {.onMap = true, .leadsGroup = false},
                          .init = popcornInit, .run = popcornRun, .die = dieFadedQuiet});
  registry.add(kSnakeLeader, {.stats = {.hp = 10, .score = 500, .drops = 1, .deathSound = 11, .startY = -64},
                              .birth = {.onMap = true},
                              .init = snakeLeaderInit, .run = snakeLeaderRun, .die = dieFallingWithGroup});
  registry.add(kSnakeLink, {.stats = {.hp = 32, .score = 500, .hitClass = 10, .drops = 1, .deathSound = 11,
                                      .gfxSet = 1},
                            .birth = {.byMaker = true, .state = 2},
                            .run = snakeLinkRun, .die = snakeLinkDie, .asChild = snakeLinkAsChild});
  registry.add(kCrossShooter, {.stats = {.hp = 100, .score = 500, .hitClass = 10, .drops = 4, .deathSound = 11,
                                         .startY = -128},
                               .birth = {.onMap = true, .leadsGroup = false},
                               .init = crossShooterInit, .run = crossShooterRun, .die = dieFadedQuiet});
}
