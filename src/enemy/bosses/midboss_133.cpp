// The host's second form, kind 133, with its lower gun 134. Made by the host
// 131 (midboss_131.cpp) once its orbs have come home; it grows in, weaves over
// the ship while the gun fires, and once the gun is destroyed it shakes about
// the upper field firing spirals, aimed triples, rings and, late, fans. Its
// death resumes the scrolling.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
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
using core::CosTable;
using core::jitterAt;
using core::playEffect;
using core::SinTable;

using core::kPx;
constexpr int32_t kFullScale = 65536;

// Five fast bullets fanned about the aim from 64 pixels either side of (x, y).
void sideFans(const PlayerPoolT& player, int32_t x, int32_t y) {
  for (const int32_t dx : {-64, 64}) {
    const int32_t gx = x + dx * kPx;
    const int32_t aim = aimAtPlayer(player, gx, y);
    for (const int32_t d : {-16, -8, 0, 8, 16})
      fireBullet({.angle = wrapAngle(aim + d), .x = gx, .y = y, .speed = 64, .kind = 1, .forced = 0});
  }
}

// ---------------------------------------------------------------------------
// Kind 133.

void formInit(int s) { createChild(1, s, kHostSecondGun, 0, 0); }

// Phase 0 (180 frames): grows in over the middle.
void growStep(int s, const PlayerPoolT&) {
  TekiPool.scale[s] = core::clampInt(TekiPool.scale[s] + 512, 0, kFullScale);
  steerTowardX(s, 0, 2048, 64);
  steerTowardY(s, 180 * kPx, 2048, 256);
}

// Phase 1: weaves over the ship while its gun fights.
void weaveStep(int s, const PlayerPoolT& player) {
  steerSwaying(s, player, {.d = 128, .period = 256, .y0 = 114, .y1 = 160, .heightPeriod = 160},
               {4096, 128}, {2048, 64});
}
bool gunDestroyed(int s) { return partDestroyed(s, 0); }

// The spirals: 64 bullets from each gun, unwinding outward.
void spirals(int s) {
  const TekiPoolT& t = TekiPool;
  playEffect(core::kSeShot02);
  for (int32_t i = 0; i < 64; ++i) {
    const int32_t a = wrapAngle(32 * i);
    const int32_t ox = CosTable[a] * 10 * i;
    const int32_t oy = t.y[s] + SinTable[a] * 10 * i;
    fireBullet({.angle = wrapAngle(256 - 32 * i),
                .x = t.x[s] - 64 * kPx - ox,
                .y = oy,
                .speed = 20,
                .kind = 8,
                .delay = i + 8,
                .forced = 0});
    fireBullet({.angle = wrapAngle(256 + 32 * i),
                .x = t.x[s] + 64 * kPx + ox,
                .y = oy,
                .speed = 20,
                .kind = 8,
                .delay = i + 8,
                .forced = 0});
  }
}

// Phase 2: opens 240 frames in and shakes about the upper field, adding
// volleys as the fight drags on.
void lastStandStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const int32_t timer = t.timer[s];
  if (timer == 240) t.hitClass[s] = 10;
  if (timer < 59) refillBossHp(s);
  if (timer % 32 == 0) {
    t.anchorX[s] = (jitterAt(core::frameCounter + t.x[s] / 2000) * 24 - 192) * kPx;
    t.anchorY[s] = (jitterAt(core::frameCounter + t.y[s] / 2000) * 8 + 64) * kPx;
  }
  steerTowardX(s, t.anchorX[s], 2048, 1024);
  steerTowardY(s, t.anchorY[s], 2048, 1024);
  const int32_t f = ++t.fireTimer[s];
  if (f % 96 == 0) spirals(s);
  const int32_t y = t.y[s];
  if (timer > 300 && f % 64 == 0) {
    playEffect(core::kSeShot01);
    for (const int32_t dx : {-64, 64}) {
      const int32_t gx = t.x[s] + dx * kPx;
      const int32_t aim = aimAtPlayer(player, gx, y);
      for (const int32_t delay : {0, 4, 8, 12}) {
        for (const int32_t d : {-64, 0, 64})
          fireBullet(
              {.angle = wrapAngle(aim + d), .x = gx, .y = y, .speed = 32, .kind = 0, .delay = delay, .forced = 0});
      }
    }
  }
  if (timer > 900 && f % 128 == 0) {
    playEffect(core::kSeShot04);
    for (const int32_t side : {-1, 1}) {
      const int32_t gx = t.x[s] + 64 * side * kPx;
      const int32_t aim = aimAtPlayer(player, gx, y);
      for (int32_t k = 0; k < 8; ++k) {
        for (int32_t j = 0; j < 16; ++j)
          fireBullet({.angle = wrapAngle(aim + 64 * j + 2 * side * k),
                      .x = gx,
                      .y = y,
                      .speed = 16 + 2 * k,
                      .kind = 4,
                      .delay = 4 * k,
                      .forced = 0});
      }
    }
  }
  if (timer > 1800 && f % 16 == 0) sideFans(player, t.x[s], y);
}

// clang-format off
constexpr BossPhase kSecondFormPhases[] = {
  {.step = growStep,      .leave = timerAtLeast<180>, .keepIn = 0},
  {.step = weaveStep,     .leave = gunDestroyed},
  {.step = lastStandStep},
};
// clang-format on

void formRun(int s, PlayerPoolT& player) { runBossPhases(s, player, kSecondFormPhases); }

void formDie(int s) {
  midBossDown();
  dieFallingWithGroup(s);
}

// ---------------------------------------------------------------------------
// Kind 134: the gun under the second form, opening after 181 frames.

void gunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithDyingParent(s)) return;
  const int form = t.parent[s];
  if (t.group[form] == t.group[s]) {
    t.scale[s] = t.scale[form];
    t.x[s] = t.x[form];
    t.y[s] = t.y[form] + t.scale[form];  // 64 pixels x scale / 65536, in Fix10
  }
  if (!waitedFrames(s, 181)) return;
  t.hitClass[s] = 10;
  ++t.timer[s];
  const int32_t f = ++t.fireTimer[s];
  const int32_t x = t.x[s];
  const int32_t y = t.y[s];
  if (f % 128 == 0) {
    playEffect(core::kSeShot04);
    for (int32_t n = 0; n < 128; ++n) {
      const int32_t a = wrapAngle(24 * n);
      fireBullet({.angle = wrapAngle(256 + 16 * n),
                  .x = x + n * CosTable[a] * 6,
                  .y = y + n * SinTable[a] * 6,
                  .speed = 8 + 2 * (n % 8),
                  .kind = 8,
                  .delay = n / 2 + 8,
                  .forced = 0});
    }
  }
  if (f % 64 == 0) {
    playEffect(core::kSeShot01);
    for (int32_t n = 0; n < 3; ++n) {
      const int32_t gx = x + n * CosTable[32 * n] * 8;
      const int32_t gy = y + n * SinTable[32 * n] * 8;
      fireBullet({.angle = wrapAngle(aimAtPlayer(player, gx, gy) - 10 + 10 * n),
                  .x = gx,
                  .y = gy,
                  .speed = 32,
                  .kind = 1,
                  .forced = 0});
    }
  }
  if (t.timer[s] > 2400 && f % 16 == 0) sideFans(player, x, y);
}

void gunDie(int s) { dieFalling(s, 90); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_133) {
  registry.add(kHostSecondForm, {.stats = {.hp = 7000, .score = 20000, .halfW = 64, .halfH = 64, .drops = 5,
                                           .dropPower = 1, .deathSound = 14, .scale = 10000},
                                 .birth = {.byMaker = true},
                                 .init = formInit, .run = formRun, .die = formDie});
  registry.add(kHostSecondGun, {.stats = {.hp = 6000, .score = 10000, .halfW = 64, .halfH = 48, .drops = 16,
                                          .dropPower = 1, .deathSound = 14},
                                .birth = {.byMaker = true},
                                .run = gunRun, .die = gunDie});
}
