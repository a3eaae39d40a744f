// Road tanks and the block that breaks into them: kind 13 drives along its
// heading in a file of four (or, as one of the nine pieces of a destroyed
// kind 42 block, rolls out sideways), firing aimed shots from under cover
// only where the covering map is open.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;

using core::kPx;
constexpr int kRoadTankCopies = 3;

// ---------------------------------------------------------------------------
// Kind 13.

// A piece of a kind 42 block: tougher than a tank the map places (180 hit
// points, three drops), in a 3 x 3 grid about the block's centre, rolling
// toward the nearer side, the far column first.
void roadTankAsChild(int s, int maker, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  t.hp[s] = t.hpMax[s] = 180;
  t.dropCount[s] = 3;
  t.x[s] = t.x[maker] + (64 * (cidx % 3) - 64) * kPx;
  t.y[s] = t.y[maker] + (64 * (cidx / 3) - 64) * kPx;
  t.speed[s] = 10;
  if (t.x[s] >= 0) {
    t.angle[s] = 512;
    t.timer[s] = 15 * (2 * (cidx / 3) + cidx % 3);
  } else {
    t.angle[s] = 0;
    t.timer[s] = 15 * (2 * (cidx / 3) - cidx % 3 + 3);
  }
}

void roadTankInit(int s) {
  TekiPoolT& t = TekiPool;
  t.speed[s] = 12;
  t.angle[s] = t.drawAngle[s] = (t.spawnParam[s] % 16) * 64;
  t.timer[s] = (t.spawnParam[s] / 16) * 60;
  for (int n = 1; n <= kRoadTankCopies; ++n) {
    const int copy = findFreeSlotFrom(0);
    if (copy >= enemyCapacity()) continue;
    cloneEnemy(copy, s, n, 48);
    t.timer[copy] += 20 * n + t.timer[s];
    t.group[copy] = newGroupSerial();
  }
}

bool beyondRoadTankBounds(int s) {
  const world::StageValues& b = world::stageRecord.values;
  const int64_t x = TekiPool.x[s];
  const int64_t y = TekiPool.y[s];
  return x < (b.stageLeft - 64) * 1024LL || x > (b.stageRight + 64) * 1024LL ||
         y > (b.stageBottom + 64) * 1024LL || y < (b.stageTop - 128) * 1024LL;
}

void roadTankRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = t.angle[s];
  if (t.phase[s] == 0) {
    if (--t.timer[s] < 0) {
      t.phase[s] = 1;
    } else {
      rideMap(s);
      return;
    }
  }
  setVelocityFromAngle(s);
  rideMap(s);
  moveByVelocity(s);
  if (fireCycle(s, 128, 6, 0, 96) && !isNearPlayer(player, 64, t.x[s], t.y[s])) {
    fireBullet({.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 24, .kind = 8,
                .forced = 0});
  }
  if (beyondRoadTankBounds(s)) freeEnemy(s);
}

void roadTankDie(int s) {
  emitSmoke(s);
  TekiPool.layer[s] = 1;
  TekiPool.animFrame[s] = 1;
  dieWreck(s, 64, 30);
}

// ---------------------------------------------------------------------------
// Kind 42: a 200 x 200 pixel block that rides the map; destroyed, it breaks
// into nine road tanks.

void tankBlockInit(int s) { TekiPool.x[s] -= 32 * kPx; }

void tankBlockRun(int s, PlayerPoolT&) {
  rideMap(s);
  if (belowBottomBy(s, 256)) freeEnemy(s);
}

void tankBlockDie(int s) {
  TekiPoolT& t = TekiPool;
  if (t.deathTimer[s] == 1) {
    for (int i = 0; i < 9; ++i) createChild(-1, s, kRoadTank, i, 10);
  }
  t.layer[s] = 1;
  t.alpha[s] = 0;
  dieWreckWithGroup(s, 128, 60);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(road_tanks) {
  registry.add(kRoadTank, {.stats = {.hp = 80, .score = 1000, .layer = 3, .hitClass = 2, .drops = 1, .deathSound = 12,
                                     .startY = -128},
                           .birth = {.onMap = true, .byMaker = true, .state = 2, .link = ChildLink::Unlinked,
                                     .angle = ChildAngle::Placement},
                           .init = roadTankInit, .run = roadTankRun, .die = roadTankDie, .asChild = roadTankAsChild});
  registry.add(kTankBlock, {.stats = {.hp = 1000, .score = 10000, .halfW = 100, .halfH = 100, .hitClass = 2,
                                      .drops = 8, .dropPower = 1, .startY = -160},
                            .birth = {.onMap = true},
                            .init = tankBlockInit, .run = tankBlockRun, .die = tankBlockDie});
}
