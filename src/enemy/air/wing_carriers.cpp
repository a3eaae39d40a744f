// The wing carriers: kind 122 drops to the top of the field and holds there
// firing a pair of sweeping streams, then slides off the side it came from;
// its two kind 123 wings fire five-way fans. Kind 129 is the heavy version:
// six sweeping streams from its nose, two kind 130 wings firing swinging
// three-way bursts, and it climbs away over the top.
//
// `active`: 0 the drop (180 frames), 1 firing, 2 leaving.
#include <initializer_list>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

using core::kPx;
constexpr int32_t kDropFrames = 180;
constexpr int32_t kWingShieldFrames = 120;

// Kind 122's streams: two bullets every 4 frames, swinging apart from
// straight down by 8 units a frame over each 32-frame sweep.
void wingCarrierFire(int s) {
  const TekiPoolT& t = TekiPool;
  const int32_t f = tickFireTimer(s, 256);
  if (f % 4 != 0) return;
  const int32_t swing = 8 * (f % 32);
  combat::fireBullet({.angle = 256 - swing, .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 0});
  combat::fireBullet({.angle = 256 + swing, .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 0});
}

// Kind 129's streams: every 4 frames six kind 8 bullets from 64 pixels
// above its centre, three per side, turning both ways with the timer.
void heavyWingCarrierFire(int s) {
  const TekiPoolT& t = TekiPool;
  const int32_t f = tickFireTimer(s, 256);
  if (f % 4 != 0) return;
  const int32_t y = t.y[s] - 64 * kPx;
  for (int32_t side : {-1, 1}) {
    for (int32_t l = 0; l < 3; ++l)
      combat::fireBullet({.angle = wrapAngle(248 + 8 * (l + side * f)), .x = t.x[s], .y = y, .speed = 32, .kind = 8});
  }
}

struct CarrierTraits {
  int32_t wingKind;
  int32_t dropY;        // pixels: the height of active 0
  int32_t holdY;        // pixels: the height of active 1
  int32_t holdLimitY;   // y speed limit of active 1
  int32_t holdFrames;   // active 1
  void (*fire)(int slot);
  int32_t leaveLimitX;  // x speed limit of active 2
  int32_t leaveY;       // pixels: the height steered to in active 2
};

constexpr CarrierTraits kLight{kCarrierWing, 160, 114, 1024, 360, wingCarrierFire, 2048, 320};
constexpr CarrierTraits kHeavy{kHeavyCarrierWing, 160, 160, 1024, 480, heavyWingCarrierFire, 512, -320};

template <const CarrierTraits& traits>
void initCarrier(int s) {
  for (int i = 0; i < 2; ++i) createChild(1, s, traits.wingKind, i, 0);
}

template <const CarrierTraits& traits>
void runCarrier(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = 0;
  switch (t.active[s]) {
    case 0:
      steerTowardX(s, t.x[s], 32, 8);
      steerTowardY(s, traits.dropY * kPx, 3072, 128);
      endPhaseAfter(s, kDropFrames);
      break;
    case 1:
      steerTowardX(s, t.x[s], 32, 8);
      steerTowardY(s, traits.holdY * kPx, traits.holdLimitY, 16);
      traits.fire(s);
      endPhaseAfter(s, traits.holdFrames);
      break;
    default:
      // Back out the side it is on (a carrier on the centre line stays there).
      steerTowardX(s, 640 * kPx * core::signOf(t.x[s]), traits.leaveLimitX, 16);
      steerTowardY(s, traits.leaveY * kPx, 1024, 16);
      break;
  }
  moveByVelocity(s);
  if (t.active[s] < 2) return;
  const world::StageValues& b = world::stageRecord.values;
  if (traits.leaveY > 0) {
    leaveWithGroupWhen(s, t.x[s] < (b.stageLeft - 128) * kPx || t.x[s] > (b.stageRight + 128) * kPx);
  } else {
    leaveWithGroupWhen(s, t.y[s] < (b.stageTop - 256) * kPx);
  }
}

// Every wing: dies with its carrier, sits `reach` pixels to its side, and is
// shielded (hit points restored) for its first 120 frames. True once it fires.
bool wingReady(int s, int32_t reach) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return false;
  const int p = t.parent[s];
  t.x[s] = t.x[p] + reach * (2 * t.mirror[s] - 1) * kPx;
  t.y[s] = t.y[p];
  if (!waitedFrames(s, kWingShieldFrames)) {
    t.hp[s] = t.hpMax[s];
    return false;
  }
  t.hitClass[s] = 10;
  return true;
}

// Kind 123: 64 pixels out; five-way fans of kind 5 opening outward, every 4
// frames in the first quarter of each 128-frame cycle.
void carrierWingRun(int s, PlayerPoolT&) {
  if (!wingReady(s, 64)) return;
  if (!fireCycle(s, 128, 4, 0, 32)) return;
  const TekiPoolT& t = TekiPool;
  const int32_t side = 2 * t.mirror[s] - 1;
  const int32_t x = t.x[s] + 8 * side * kPx;
  const int32_t y = t.y[s] - 48 * kPx;
  for (int32_t i = 0; i < 5; ++i)
    combat::fireBullet({.angle = wrapAngle(256 - 32 * side * i), .x = x, .y = y, .speed = 32, .kind = 5});
}

// Kind 130: 96 pixels out; a swinging three-way burst of kind 7 every 8 frames.
void heavyCarrierWingRun(int s, PlayerPoolT&) {
  if (!wingReady(s, 96)) return;
  const TekiPoolT& t = TekiPool;
  const int32_t f = tickFireTimer(s, 256);
  if (f % 8 != 0) return;
  const int32_t side = 2 * t.mirror[s] - 1;
  const int32_t x = t.x[s] - 32 * side * kPx;
  const int32_t y = t.y[s] + 64 * kPx;
  const int32_t swing = core::CosTable[wrapAngle(4 * f)] + 114;
  for (int32_t i = 0; i < 3; ++i)
    combat::fireBullet({.angle = wrapAngle(6 * i - side * swing + 250), .x = x, .y = y, .speed = 32, .kind = 7});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(wing_carriers) {
  registry.add(kWingCarrier, {.stats = {.hp = 600, .score = 35000, .halfH = 64, .hitClass = 10, .drops = 10,
                                        .dropPower = 1, .startY = -128},
                              .birth = {.onMap = true},
                              .init = initCarrier<kLight>, .run = runCarrier<kLight>, .die = dieBrokenWithGroup});
  registry.add(kCarrierWing, {.stats = {.hp = 400, .score = 30000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                        .drops = 4, .dropPower = 1, .deathSound = 12},
                              .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                              .run = carrierWingRun, .die = dieFallingFor<90>});
  registry.add(kHeavyWingCarrier, {.stats = {.hp = 1200, .score = 40000, .halfH = 64, .hitClass = 10, .drops = 10,
                                             .dropPower = 1, .startY = -128},
                                   .birth = {.onMap = true},
                                   .init = initCarrier<kHeavy>, .run = runCarrier<kHeavy>, .die = dieBrokenWithGroup});
  registry.add(kHeavyCarrierWing, {.stats = {.hp = 500, .score = 50000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                             .drops = 4, .dropPower = 1, .deathSound = 12},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                   .run = heavyCarrierWingRun, .die = dieFallingFor<90>});
}
