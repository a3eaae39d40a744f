// The fourth stage boss's second form, kind 276, with its arm 277 and the
// gun 278 under it. Made by the falling kind 270 in its place, it grows to
// full size while it comes to the middle, then sways about the ship. The gun
// opens first, the arm once the gun has fallen, the core once the arm has
// fallen; its last phase ends the stage with dieBoss.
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

using core::kPx;
constexpr int kArm = 0;

void coreInit(int s) { createChild(1, s, kFourthBossCoreArm, kArm, 0); }

// Phase 0: grows from its small start size while it comes to the middle.
void growStep(int s, const PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  t.scale[s] = std::min(t.scale[s] + 256, 65536);
  steerTowardX(s, 0, 2048, 64);
  steerTowardY(s, 180 * kPx, 2048, 256);
}

void sway(int s, const PlayerPoolT& player) {
  steerSwaying(s, player, {.d = 128, .period = 256, .y0 = 114, .y1 = 160, .heightPeriod = 160},
               {2048, 128}, {2048, 64});
}

bool gunDestroyed(int s) { return subPartDestroyed(s, kArm, 0); }
bool armDestroyed(int s) { return partDestroyed(s, kArm); }

// From the guns beside the core: five aimed rows of five, 4 frames apart.
void aimedRows(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  playEffect(core::kSeShot03);
  for (const int32_t dx : {-64, 64}) {
    const int32_t x = t.x[s] + dx * kPx;
    const int32_t aim = aimAtPlayer(player, x, t.y[s]);
    for (int32_t delay = 0; delay <= 16; delay += 4) {
      for (int32_t i = 0; i < 5; ++i)
        fireBullet({.angle = wrapAngle(aim + 32 * (i - 2)),
                    .x = x,
                    .y = t.y[s],
                    .speed = 64,
                    .kind = 2,
                    .delay = delay,
                    .forced = 0});
    }
  }
}

// Phase 3: open, with the twin sweep, aimed rows, walls of rings and slow
// flowers; its hit points are held for the first 59 frames.
void lastStandStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  sway(s, player);
  const int32_t timer = t.timer[s];
  if (timer < 59) refillBossHp(s);
  const int32_t f = ++t.fireTimer[s];
  if (timer > 1200) fireTwinSweep(s);
  if (f % 64 == 0) aimedRows(s, player);
  if (f % 256 == 0) {
    playEffect(core::kSeShot05);
    for (int32_t ring = 0; ring < 28; ++ring) {
      for (int32_t n = 0; n < 16; ++n)
        fireBullet({.angle = 64 * n, .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 2, .delay = 4 * ring, .forced = 0});
    }
  }
  if (timer > 240 && f % 32 == 0) {
    for (int32_t n = 0; n < 32; ++n)
      fireBullet({.angle = 32 * n,
                  .x = t.x[s],
                  .y = t.y[s],
                  .speed = 10,
                  .kind = 4,
                  .delay = 4 * std::abs((n % 8) - 4),
                  .forced = 0});
  }
}

// clang-format off
constexpr BossPhase kCorePhases[] = {
  {.step = growStep,      .leave = timerAtLeast<300>,                                .keepIn = 0},
  {.step = sway,          .leave = gunDestroyed},
  {.step = sway,          .leave = armDestroyed,      .onLeave = becomeHittable<10>},
  {.step = lastStandStep},
};
// clang-format on

void coreRun(int s, PlayerPoolT& player) { runBossPhases(s, player, kCorePhases); }

void coreDie(int s) { dieBoss(s); }

void partDie(int s) { dieFalling(s, 90); }

// Holds its hit points while immune, and stays quiet while the core is
// still growing (phase 0).
bool coreGrowing(int s, int core) {
  if (TekiPool.hitClass[s] == 1) refillBossHp(s);
  return TekiPool.active[core] == 0;
}

// Kind 277, the arm: 72 pixels under the core. Aimed fans of five speeds,
// slow rings and a fast aimed shot; opens once its gun has fallen.
void armInit(int s) { createChild(1, s, kFourthBossCoreGun, 0, 0); }

void armRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  followParentAt(s, 0, 72);
  if (coreGrowing(s, t.parent[s])) return;
  exposeWhen(s, partDestroyed(s, 0), 10);
  const int32_t f = tickFireTimer(s, 384);
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  if (f % 96 == 0) {
    playEffect(core::kSeShot01);
    for (int32_t i = 0; i < 5; ++i)
      fireBullet({.angle = wrapAngle(aim + 24 * (i - 2)), .x = t.x[s], .y = t.y[s], .speed = 24 + 4 * i, .kind = 0});
  }
  if (f % 64 == 32) {
    for (int32_t n = 0; n < 16; ++n)
      fireBullet({.angle = 64 * n + 32, .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 4, .forced = 0});
  }
  if (f % 128 == 64) fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 96, .kind = 10, .forced = 0});
}

// Kind 278, the gun: 64 pixels under the arm, open from the core's first
// sway. Fast aimed shots, slow aimed fans, and a heavy shell 486 every 256
// frames.
void gunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  followParentAt(s, 0, 64);
  if (coreGrowing(s, t.parent[t.parent[s]])) return;
  t.hitClass[s] = 10;
  const int32_t f = tickFireTimer(s, 256);
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  if (f % 32 == 16) fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 64, .kind = 10, .forced = 0});
  if (f % 64 == 0) {
    for (int32_t i = 0; i < 5; ++i)
      fireBullet(
          {.angle = wrapAngle(aim + 40 * (i - 2)), .x = t.x[s], .y = t.y[s], .speed = 12, .kind = 10, .forced = 0});
  }
  if (f == 128) {
    playEffect(core::kSeShot02);
    createProjectileEnemy(aim, t.x[s], t.y[s], 32, kHeavyShell, 0, 1024);
  }
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_276) {
  registry.add(kFourthBossCore, {.stats = {.hp = 4000, .score = 100000, .halfW = 64, .halfH = 64, .drops = 5,
                                           .dropPower = 1, .deathSound = 14, .scale = 20000},
                                 .birth = {.byMaker = true},
                                 .init = coreInit, .run = coreRun, .die = coreDie});
  registry.add(kFourthBossCoreArm, {.stats = {.hp = 6000, .score = 50000, .halfW = 64, .halfH = 48, .drops = 8,
                                              .dropPower = 1, .deathSound = 14},
                                    .birth = {.byMaker = true},
                                    .init = armInit, .run = armRun, .die = partDie});
  registry.add(kFourthBossCoreGun, {.stats = {.hp = 6000, .score = 50000, .halfW = 64, .halfH = 48, .drops = 8,
                                              .dropPower = 1, .deathSound = 14},
                                    .birth = {.byMaker = true},
                                    .run = gunRun, .die = partDie});
}
