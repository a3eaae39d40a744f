// The second form of the third stage boss, kind 261, with its parts 262 and
// 263. Kind 250 makes it on the first frame of its death; it grows from a
// small scale in place, then fights on.
//
// The assembly: the core 261 carries a jaw 262 (child 0) with a gun 263 under
// it. The gun opens once the core has grown; its loss ends phase 1 and opens
// the jaw; the jaw's loss opens the core, which then fires the twin sweep and
// its double rings. Destroyed, it speaks, leaves the wreck 120 and ends the
// stage.
#include <algorithm>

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

using core::kPx;
constexpr int kJaw = 0;

void coreInit(int s) { createChild(1, s, kThirdBossCoreArm, kJaw, 0); }

// Phase 0 (300 frames): grows to full size while moving to the middle.
void growStep(int s, const PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  t.scale[s] = std::clamp(t.scale[s] + 256, 0, 65536);
  steerTowardX(s, 0, 2048, 64);
  steerTowardY(s, 180 * kPx, 2048, 256);
}
// Phase 1: sways about the ship until the gun under the jaw is destroyed.
void swayStep(int s, const PlayerPoolT& player) {
  steerSwaying(s, player, {.d = 128, .period = 256, .y0 = 114, .y1 = 160, .heightPeriod = 160},
               {4096, 128}, {2048, 64});
}
bool gunDestroyed(int s) { return subPartDestroyed(s, kJaw, 0); }

// Phase 2: darts between random points until the jaw is destroyed.
void dartStep(int s, const PlayerPoolT&) { steerToRandomAnchor(s, 6, 8192, 1024); }
bool jawDestroyed(int s) { return partDestroyed(s, kJaw); }

// Phase 3: open; the twin sweep and, every 128 frames, eight rings of 16
// from a gun at each side, turned a little further ring by ring.
void lastStandStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  steerToRandomAnchor(s, 8, 2048, 1024);
  const int32_t f = ++t.fireTimer[s];
  fireTwinSweep(s);
  if (f % 128 == 0) {
    core::playEffect(core::kSeShot04);
    for (const int32_t r : {-4, 4}) {
      const int32_t x = t.x[s] + 16 * r * kPx;
      const int32_t aim = aimAtPlayer(player, x, t.y[s]);
      for (int32_t k = 0; k < 8; ++k) {
        for (int32_t j = 0; j < 16; ++j)
          fireBullet({.angle = wrapAngle(aim + 64 * j + r * k),
                      .x = x,
                      .y = t.y[s],
                      .speed = 48 + 4 * k,
                      .kind = 17,
                      .delay = 4 * k,
                      .forced = 0});
      }
    }
  }
  if (t.timer[s] < 59) refillBossHp(s);
}

// clang-format off
constexpr BossPhase kThirdCorePhases[] = {
  {.step = growStep,      .leave = timerAtLeast<300>,                                .keepIn = 0},
  {.step = swayStep,      .leave = gunDestroyed},
  {.step = dartStep,      .leave = jawDestroyed,      .onLeave = becomeHittable<10>},
  {.step = lastStandStep},
};
// clang-format on

void coreRun(int s, PlayerPoolT& player) { runBossPhases(s, player, kThirdCorePhases); }

void coreDie(int s) {
  closingLineAndWreck(s, 22, kPodMotherWreck, 1);
  dieBoss(s);
}

// ---------------------------------------------------------------------------
// The jaw 262 and its gun 263 hang under the core, scaled with it. Both are
// immune at first: the gun opens once the core has grown, the jaw once the
// gun is destroyed.

// Scale as the parent's and sit `pixels` (at full size) below it.
void hangBelowParent(int s, int32_t pixels) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[s];
  t.scale[s] = t.scale[p];
  t.x[s] = t.x[p];
  t.y[s] = t.y[p] + static_cast<int32_t>(static_cast<int64_t>(pixels) * kPx * t.scale[p] / 65536);
}

// The core has finished growing.
bool coreFighting(int body) { return TekiPool.active[body] >= 1; }

void jawInit(int s) { createChild(1, s, kThirdBossCoreGun, 0, 0); }

// Fans of three, five and seven at the ship in turn, every 96 frames.
void jawRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  hangBelowParent(s, 56);
  exposeWhen(s, partDestroyed(s, 0), 10);
  if (!coreFighting(t.parent[s]) || tickFireTimer(s, 96) != 48) return;
  const int32_t count = 3 + 2 * (t.workA[s]++ % 3);
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  for (int32_t i = 0; i < count; ++i) {
    fireBullet({.angle = wrapAngle(aim + 24 * (2 * i - count + 1) / 2),
                .x = t.x[s],
                .y = t.y[s],
                .speed = 48,
                .kind = 1,
                .forced = 0});
  }
}

// A slow ring every 128 frames and aimed shots between.
void gunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  hangBelowParent(s, 44);
  const int jaw = t.parent[s];
  if (!coreFighting(t.parent[jaw])) return;
  t.hitClass[s] = 10;
  const int32_t f = tickFireTimer(s, 128);
  if (f == 0) {
    for (int32_t a = 0; a < 1024; a += 64)
      fireBullet({.angle = a, .x = t.x[s], .y = t.y[s], .speed = 12, .kind = 10, .forced = 0});
  } else if (f % 32 == 16) {
    fireBullet(
        {.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 28, .kind = 1, .forced = 0});
  }
}

void partDie(int s) { dieFalling(s, 90); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_261) {
  registry.add(kThirdBossCore, {.stats = {.hp = 4500, .score = 100000, .halfW = 64, .halfH = 64, .drops = 5,
                                          .dropPower = 1, .deathSound = 14, .scale = 20000},
                                .birth = {.byMaker = true},
                                .init = coreInit, .run = coreRun, .die = coreDie});
  registry.add(kThirdBossCoreArm, {.stats = {.hp = 2800, .score = 10000, .halfW = 64, .halfH = 48, .drops = 16,
                                             .dropPower = 1, .deathSound = 14},
                                   .birth = {.byMaker = true},
                                   .init = jawInit, .run = jawRun, .die = partDie});
  registry.add(kThirdBossCoreGun, {.stats = {.hp = 3000, .score = 10000, .halfW = 64, .halfH = 48, .drops = 16,
                                             .dropPower = 1, .deathSound = 14},
                                   .birth = {.byMaker = true},
                                   .run = gunRun, .die = partDie});
}
