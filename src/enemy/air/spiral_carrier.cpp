// The spiral carrier: kind 52 drops in, then sinks slowly while firing two
// counter-rotating three-way spirals; its two kind 53 satellites swing on arms
// beside it and fire three-way bursts of their own.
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
using core::CosTable;
using core::SinTable;

using core::kPx;
constexpr int32_t kDropFrames = 120;         // active 0: the carrier drops to the top edge
constexpr int32_t kSatelliteShieldFrames = 120;

void spiralCarrierInit(int s) {
  for (int i = 0; i < 2; ++i) createChild(1, s, kSpiralSatellite, i, 0);
}

void spiralCarrierRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  if (t.active[s] == 0) {
    steerTowardX(s, t.x[s], 32, 8);
    steerTowardY(s, 0, 2048, 128);
    endPhaseAfter(s, kDropFrames);
  } else {
    t.vy[s] = 256;
    const int32_t f = tickFireTimer(s, 256);
    if (f % 4 == 0) {
      for (int32_t side : {-1, 1}) {
        for (int32_t i = 0; i < 3; ++i) {
          combat::fireBullet({.angle = wrapAngle(256 + 341 * i + 8 * side * f),
                              .x = t.x[s],
                              .y = t.y[s],
                              .speed = 32 + 3 * i,
                              .kind = 1});
        }
      }
    }
  }
  moveByVelocity(s);
  leaveWithGroupWhen(s, t.y[s] > (world::stageRecord.values.stageBottom + 256) * kPx);
}

// A satellite on an arm 56 pixels out from the carrier, itself swinging on a
// 32-pixel radius. Shielded (hit points restored) while the carrier drops.
void spiralSatelliteRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int32_t k = 2 * t.mirror[s] - 1;
  placeOnOrbit(s,
               {.offset = -256, .radius = 256, .side = k, .anchorTurn = -182, .anchorRadius = 448, .turnScale = 256});
  if (!waitedFrames(s, kSatelliteShieldFrames)) {
    t.hp[s] = t.hpMax[s];
    return;
  }
  t.hitClass[s] = 10;
  t.spin[s] = wrapAngle(t.spin[s] + 4);
  t.angle2[s] = k * SinTable[t.spin[s]] / 3;
  const int32_t f = tickFireTimer(s, 256);
  if (f % 14 != 0) return;
  const Point gun = gunAt(s, t.angle[s] - 512, 75);
  const int32_t sweep = CosTable[wrapAngle(4 * f)] + 114;
  for (int32_t i = 0; i < 3; ++i) {
    combat::fireBullet({.angle = wrapAngle(341 * i - k * sweep + 256), .x = gun.x, .y = gun.y, .speed = 32, .kind = 0});
  }
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(spiral_carrier) {
  registry.add(kSpiralCarrier, {.stats = {.hp = 500, .score = 50000, .halfH = 64, .hitClass = 10, .drops = 2,
                                          .dropPower = 1, .startY = -128},
                                .birth = {.onMap = true},
                                .init = spiralCarrierInit, .run = spiralCarrierRun, .die = dieBrokenWithGroup});
  registry.add(kSpiralSatellite, {.stats = {.hp = 300, .score = 50000, .halfW = 48, .halfH = 48, .hitClass = 10,
                                            .drops = 1, .dropPower = 1, .deathSound = 12},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                  .run = spiralSatelliteRun, .die = dieFallingFor<90>});
}
