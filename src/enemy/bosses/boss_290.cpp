// The fifth stage boss, kind 290, with its two rings and their chains.
//
// The assembly: the body 290 carries two rings 291 (children 0 and 1, one on
// either side), and each ring trails a chain of ten links 292, each link
// making the next on its own first frame (the ring starts with spin 10, each
// link takes its maker's spin - 1, so the links count down 9 .. 0). The body
// is hittable from the start and changes phase on time alone: it hangs above
// the screen, comes down to the top edge, fights 2520 frames weaving 128
// pixels beside the ship, and then fights to the end 64 pixels beside it.
// The rings swing on the body's flanks; the chains curl away from them and
// fire aimed streams, one link after another down the chain.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right).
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

// The twin fans from 80 pixels below the centre: for s = -1, +1 and i = 0, 1,
// 2 one bullet at 256 + 2 s (8 i + fireTimer), speed base + step x i.
void twinFans(int s, int32_t speedBase, int32_t speedStep, int32_t bulletKind) {
  const TekiPoolT& t = TekiPool;
  const int32_t f = t.fireTimer[s];
  const int32_t y = t.y[s] + 80 * kPx;
  for (const int32_t side : {-1, 1}) {
    for (int32_t i = 0; i < 3; ++i) {
      fireBullet({.angle = wrapAngle(256 + 2 * side * (8 * i + f)),
                  .x = t.x[s],
                  .y = y,
                  .speed = speedBase + speedStep * i,
                  .kind = bulletKind});
    }
  }
}

// A ring of 32 bullets at 0, 32, .. 992 from (x, y + dy pixels).
void ringOf32(int s, int32_t dy, int32_t speed, int32_t bulletKind) {
  const TekiPoolT& t = TekiPool;
  for (int32_t n = 0; n < 32; ++n)
    fireBullet({.angle = 32 * n, .x = t.x[s], .y = t.y[s] + dy * kPx, .speed = speed, .kind = bulletKind});
}

// Steers beside the ship: x toward player x + dx while (timer div 64) is even
// and - dx while odd, y toward `height` pixels.
void weaveBesideShip(int s, const PlayerPoolT& player, int32_t dx, int32_t height) {
  const int32_t side = alternate(TekiPool.timer[s], 64, dx, -dx);
  steerTowardX(s, playerX(player) + side * kPx, 1024, 32);
  steerTowardY(s, height * kPx, 1024, 32);
}

// ---------------------------------------------------------------------------
// Kind 290: the body and its four phases.

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  startSteeringTowardShip(s);
  // Faces down, so its drawAngle (angle - 256) stands the tall body upright
  // over its tall hit box; from angle 0 it would lie on its side.
  t.angle[s] = 256;
  createChild(1, s, kFifthBossRing, 0, 0);
  createChild(1, s, kFifthBossRing, 1, 0);
  showBossBanners(7, true);
  changeToBossMusic();
  bossArrives(1);
}


// Phase 1 (180 frames): comes down to the top edge.
void descendStep(int s, const PlayerPoolT&) {
  steerTowardX(s, TekiPool.x[s], 32, 8);
  steerTowardY(s, 0, 4096, 128);
}

// Phase 2 (2520 frames): twin fans every 16 frames and, after 600 frames, a
// ring every 512.
void fanStep(int s, const PlayerPoolT& player) {
  weaveBesideShip(s, player, 128, 128);
  const int32_t f = tickFireTimer(s, 1024);
  if (f % 16 == 0) twinFans(s, 32, 2, 4);
  if (TekiPool.timer[s] > 600 && f % 512 == 0) {
    playEffect(core::kSeShot06);
    ringOf32(s, 16, 48, 23);
  }
}

// Phase 3 (to the end): faster fans every 32 frames, aimed eights every 256
// after 180 frames, and fast rings every 16 after 2400.
void lastStandStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  weaveBesideShip(s, player, 64, 160);
  const int32_t f = tickFireTimer(s, 1024);
  const int32_t timer = t.timer[s];
  if (f % 32 == 0) twinFans(s, 40, 4, 24);
  if (timer > 180 && f % 256 == 0) {
    playEffect(core::kSeShot06);
    const int32_t y = t.y[s] + 16 * kPx;
    const int32_t aim = aimAtPlayer(player, t.x[s], y);
    for (int32_t k = 0; k < 8; ++k)
      fireBullet({.angle = wrapAngle(aim + 128 * k), .x = t.x[s], .y = y, .speed = 16, .kind = 25});
  }
  if (timer > 2400 && f % 16 == 0) {
    playEffect(core::kSeShot05);
    ringOf32(s, 0, 64, 0);
  }
}

// clang-format off
constexpr BossPhase kFifthBossPhases[] = {
  {                       .leave = timerAtLeast<180>,  .refillHp = false, .keepIn = 0},
  {.step = descendStep,   .leave = timerAtLeast<180>,  .refillHp = false, .keepIn = 0},
  {.step = fanStep,       .leave = timerAtLeast<2520>, .refillHp = false},
  {.step = lastStandStep},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) {
  TekiPool.drawAngle[s] = wrapAngle(TekiPool.angle[s] - 256);
  runBossPhases(s, player, kFifthBossPhases);
}

void partDie(int s) { dieFalling(s, 90); }

// ---------------------------------------------------------------------------
// Kind 291: a ring, 120 pixels out on the body's flank, swinging 64 steps up
// and down (phase is the swing's angle). Its chain hangs from it.

constexpr int32_t kRingRadius = 120 * 8;  // table units

void ringAsChild(int s, int, int32_t) { TekiPool.spin[s] = 10; }

void ringInit(int s) { createChild(1, s, kFifthBossRingLink, 0, 0); }

void ringRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t k = partSide(s);
  t.phase[s] = wrapAngle(t.phase[s] + 4);
  t.angle2[s] = k * SinTable[t.phase[s]] / 2;
  placeOnOrbit(s, {.offset = 256 - 256 * k, .radius = kRingRadius, .side = k});  // right: 0, left: 512
}

// ---------------------------------------------------------------------------
// Kind 292: a chain link. Its angle from creation ((spin + 8) x 32, from 544
// next to the ring down to 256 at the tip) sets its rest heading: turned
// outward from straight down by half of (angle - 256), so the chain leaves the
// ring slanting outward and straightens to hang down; each link sways about
// it, the further down the chain the wider (workB counts the sway). A link
// sits 20 pixels from its maker (56 from the ring) and fires an aimed stream
// of eight every 256 frames once the body has come down; the 16 x spin start
// of its cycle runs the volleys down the chain.

constexpr int32_t kLinkHoldFrames = 360;  // the body's arrival and descent

void linkAsChild(int s, int maker, int32_t) {
  TekiPoolT& t = TekiPool;
  t.spin[s] = t.spin[maker] - 1;
  t.angle[s] = wrapAngle((t.spin[s] + 8) * 32);
  t.fireTimer[s] = 16 * t.spin[s];
  t.workB[s] = 0;
}

void linkInit(int s) {
  if (TekiPool.spin[s] > 0) createChild(1, s, kFifthBossRingLink, 0, 0);
}

void linkRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int maker = t.parent[s];
  const int32_t rest = wrapAngle(256 - partSide(s) * (t.angle[s] - 256) / 2);
  t.workB[s] = (t.workB[s] + 1) % 128;
  const int32_t sway = SinTable[wrapAngle(8 * t.workB[s] + 64 * t.spin[s])] * (10 - t.spin[s]) / 32;
  const int32_t heading = wrapAngle(rest + sway);
  const int32_t gap = t.kind[maker] == kFifthBossRing ? 56 : 20;
  const Point at = pointAlong(t.x[maker], t.y[maker], heading, 8 * gap);
  t.x[s] = at.x;
  t.y[s] = at.y;
  t.drawAngle[s] = wrapAngle(heading - 256);
  if (t.timer[s] < kLinkHoldFrames) {
    ++t.timer[s];
    return;
  }
  if (tickFireTimer(s, 256) != 0) return;
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  for (int32_t j = 0; j < 8; ++j)
    fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 1, .delay = 3 * j});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_290) {
  registry.add(kFifthBoss, {.stats = {.hp = 13000, .score = 50000, .halfH = 64, .hitClass = 10, .drops = 32,
                                      .dropPower = 1, .deathSound = 14, .startY = -192},
                            .birth = {.onMap = true},
                            .init = bodyInit, .run = bodyRun, .die = dieBoss});
  registry.add(kFifthBossRing, {.stats = {.hp = 6000, .score = 200000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                          .drops = 10, .dropPower = 1, .deathSound = 12},
                                .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                .init = ringInit, .run = ringRun, .die = partDie, .asChild = ringAsChild});
  registry.add(kFifthBossRingLink, {.stats = {.hp = 310, .hpPerSpin = 40, .score = 10000, .halfW = 16, .halfH = 16,
                                              .hitClass = 10, .drops = 3, .deathSound = 11},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Parent,
                                              .angle = ChildAngle::Placement},
                                    .init = linkInit, .run = linkRun, .die = partDie, .asChild = linkAsChild});
}
