// The rising hull: kind 110 rushes up from below the screen past the top, then
// sinks back slowly over the ship for 1440 frames before falling away. It
// flies low (layer 3) and is shielded until its kind 114 turret is shot off.
// It carries two kind 111 side hulls (three turrets each, shielded until all
// three are gone) and a kind 112 centre hull that fires five-way fans and
// carries two kind 113 turret mounts of one turret each.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

using core::kPx;
constexpr int kHullTurretIndex = 3;  // the hull's own turret, child 3

// A kind 114 turret on `maker` at (ax, ay) pixels, as child `index` (none,
// read as destroyed, when the pool is full).
void mountTurret(int maker, int index, int32_t ax, int32_t ay) {
  attachChild(maker, index, kHullTurret, {ax, ay});
}

// Sets `hitClass` 2 (open to shots) when `destroyed` holds while shielded.
void exposeWhen(int s, bool destroyed) {
  if (destroyed && TekiPool.hitClass[s] == 1) TekiPool.hitClass[s] = 2;
}

// Every hull piece follows its maker at an offset in pixels and dies with it;
// false when it has started dying.
bool followHull(int s, int32_t dx, int32_t dy) {
  if (diesWithParent(s)) return false;
  TekiPoolT& t = TekiPool;
  t.x[s] = t.x[t.parent[s]] + dx * kPx;
  t.y[s] = t.y[t.parent[s]] + dy * kPx;
  return true;
}

void risingHullInit(int s) {
  TekiPool.angle[s] = 0;
  createChild(-1, s, kRisingSideHull, 0, 0);
  createChild(-1, s, kRisingSideHull, 1, 0);
  createChild(1, s, kRisingCentreHull, 2, 0);
  mountTurret(s, kHullTurretIndex, 0, -56);
}

void risingHullRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  exposeWhen(s, childDestroyed(s, kHullTurretIndex));
  switch (t.active[s]) {
    case 0:
      steerTowardX(s, playerX(player), 32, 8);
      steerTowardY(s, -256 * kPx, 6144, 128);
      if (t.y[s] < -160 * kPx) t.active[s] = 1;
      break;
    case 1:
      // Sinks fast while above the top edge, then slowly over the field.
      steerTowardX(s, playerX(player), 32, 4);
      steerTowardY(s, 640 * kPx, t.y[s] <= 0 ? 1024 : 288, 32);
      endPhaseAfter(s, 1440);
      break;
    default:
      steerTowardX(s, playerX(player), 512, 8);
      steerTowardY(s, 640 * kPx, 4096, 32);
      break;
  }
  moveByVelocity(s);
  if (t.active[s] >= 2) leaveWithGroupWhen(s, t.y[s] > (world::stageRecord.values.stageBottom + 256) * kPx);
}

// Kind 111: a side hull 96 pixels out; `spin` collects one bit per turret lost.
void risingSideHullInit(int s) {
  const int32_t m = TekiPool.mirror[s];
  mountTurret(s, 0, 12 - 24 * m, -7);
  mountTurret(s, 1, 50 * m - 25, 4);
  mountTurret(s, 2, 146 * m - 73, 28);
}

void risingSideHullRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (!followHull(s, 192 * t.mirror[s] - 96, 0)) return;
  for (int i = 0; i < 3; ++i) {
    if (childDestroyed(s, i)) t.spin[s] |= 1 << i;
  }
  exposeWhen(s, t.spin[s] == 7);
}

// Kind 112: the centre hull, 128 pixels below the main hull; after 240 frames
// an aimed five-way fan every 64 frames.
void risingCentreHullInit(int s) {
  createChild(-1, s, kRisingTurretMount, 0, 0);
  createChild(-1, s, kRisingTurretMount, 1, 0);
}

void risingCentreHullRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (!followHull(s, 0, 128)) return;
  exposeWhen(s, childDestroyed(s, 0) || childDestroyed(s, 1));
  if (!waitedFrames(s, 240)) return;
  const Point centre{t.x[s], t.y[s]};
  if (tickFireTimer(s, 64) != 0 || holdsFire(player, 128, centre)) return;
  fireFan(centre, aimAtPlayer(player, centre.x, centre.y), 64, 5, 24, 4);
}

// Kind 113: a turret mount under the centre hull.
void risingTurretMountInit(int s) { mountTurret(s, 0, 16 - 32 * TekiPool.mirror[s], -8); }

void risingTurretMountRun(int s, PlayerPoolT&) {
  const int32_t m = TekiPool.mirror[s];
  if (!followHull(s, 112 * m - 56, 44)) return;
  exposeWhen(s, childDestroyed(s, 0));
}

// Kind 114: the turret part of 110, 111 and 113. Aims at the ship; after 240
// frames, short bursts along its aim every 160 frames.
void hullTurretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int p = t.parent[s];
  t.x[s] = t.x[p] + t.anchorX[s];
  t.y[s] = t.y[p] + t.anchorY[s];
  t.angle[s] = t.drawAngle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  if (!waitedFrames(s, 240)) return;
  t.hitClass[s] = 2;
  if (!fireCycle(s, 160, 8, 0, 48) || holdsFire(player, 128, {t.x[s], t.y[s]})) return;
  combat::fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 4});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(rising_hulls) {
  registry.add(kRisingHull, {.stats = {.hp = 400, .score = 20000, .halfW = 64, .halfH = 64, .layer = 3, .drops = 10,
                                       .dropPower = 1, .startY = 640},
                             .birth = {.onMap = true},
                             .init = risingHullInit, .run = risingHullRun, .die = dieFallingWithGroup});
  registry.add(kRisingSideHull, {.stats = {.hp = 200, .score = 100000, .halfW = 48, .halfH = 48, .layer = 3,
                                           .drops = 2, .dropPower = 1, .deathSound = 12},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                 .init = risingSideHullInit, .run = risingSideHullRun, .die = dieFallingFor<90>});
  registry.add(kRisingCentreHull, {.stats = {.hp = 700, .score = 10000, .halfW = 48, .halfH = 48, .layer = 3,
                                             .drops = 1, .dropPower = 1, .deathSound = 12},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                   .init = risingCentreHullInit, .run = risingCentreHullRun, .die = dieFallingFor<90>});
  registry.add(kRisingTurretMount, {.stats = {.hp = 100, .score = 20000, .halfW = 48, .halfH = 48, .layer = 3,
                                              .drops = 1, .dropPower = 1, .deathSound = 12},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                    .init = risingTurretMountInit, .run = risingTurretMountRun,
                                    .die = dieFallingFor<90>});
  registry.add(kHullTurret, {.stats = partStats(300),
                             .birth = partBirth(),
                             .run = hullTurretRun, .die = dieFallingFor<30>});
}
