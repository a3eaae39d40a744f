// The quad fort: a ground fortress (kind 25) that throws staggered rings,
// with four corner turrets (kind 26) it builds itself, each firing aimed
// columns at the ship.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;

using core::kPx;
// Corner i draws at kCornerDrawAngles[i]; the same index i sets the anchor in quadFortInit, where
// i % 2 picks the column and i / 2 the row.
constexpr int kCornerTurrets = 4;
constexpr int32_t kCornerDrawAngles[kCornerTurrets] = {768, 0, 512, 256};

// Attaches one turret per corner. A corner whose attachChild returns a negative slot is skipped,
// so the fort can end up with fewer than four turrets.
void quadFortInit(int s) {
  TekiPoolT& t = TekiPool;
  for (int i = 0; i < kCornerTurrets; ++i) {
    const int n = attachChild(s, i, kQuadFortTurret);
    if (n < 0) continue;
    t.drawAngle[n] = kCornerDrawAngles[i];
    t.steerX[n] = 2 * i - 1;
    t.anchorX[n] = (160 * (i % 2) - 80) * kPx;
    // Anchors trace as follows: i = 0 gives (-80, -80) px, i = 1 gives (80, -80), i = 2 gives
    // (-80, 80) and i = 3 gives (80, 80).
    t.anchorY[n] = (160 * (i / 2) - 80) * kPx;
  }
}

void quadFortRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  rideMap(s);
  // fireTimer wraps at 256, so the ring is due once every 256 frames. It is skipped that frame if
  // the ship is within 96.
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 256;
  if (t.fireTimer[s] == 0 && !isNearPlayer(player, 96, t.x[s], t.y[s])) {
    core::playEffect(core::kSeShot01);
    // Gun points step by 64 and repeat every 16 bullets. Headings step by 16 from 128, covering
    // the whole circle. Speed (32..60) and delay (0..14) follow n % 8, which staggers the ring.
    for (int n = 0; n < 64; ++n) {
      const Point gun = gunAt(s, wrapAngle(64 * n), 20);
      fireBullet({.angle = wrapAngle(128 + 16 * n), .x = gun.x, .y = gun.y, .speed = 32 + 4 * (n % 8), .kind = 17,
                  .delay = 2 * (n % 8)});
    }
  }
  leaveWithGroupWhen(s, outsideStandardBounds(s));
}

void quadFortDie(int s) {
  emitSmoke(s);
  TekiPool.layer[s] = 1;
  TekiPool.animFrame[s] = 1;
  dieWreckWithGroup(s, 64, 120);
}

// Kind 26: a corner turret riding on the fort at its anchor.
void quadFortTurretRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  // Stops here once diesWithParent reports true, so the turret never reads its parent's position
  // after that.
  if (diesWithParent(s)) return;
  const int p = t.parent[s];
  // Position is recomputed each frame from the parent plus the anchor, so the turret moves with
  // the fort.
  t.x[s] = t.x[p] + t.anchorX[s];
  t.y[s] = t.y[p] + t.anchorY[s];
  t.fireTimer[s] = (t.fireTimer[s] + 1) % 128;
  // Fires once every 128 frames, and not at all while the ship is within 128.
  if (t.fireTimer[s] != 0 || isNearPlayer(player, 128, t.x[s], t.y[s])) return;
  core::playEffect(core::kSeShot05);
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  for (int n = 0; n < 8; ++n) {
    // Eight bullets share one aim and start point. Speeds 8..36 and delays 0..28 rise together,
    // which forms a column.
    fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 8 + 4 * n, .kind = 1, .delay = 4 * n});
  }
}

void quadFortTurretDie(int s) { dieWreck(s, 64, 90); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(quad_fort) {
  registry.add(kQuadFort, {.stats = {.hp = 800, .score = 10000, .halfW = 64, .halfH = 64, .layer = 3, .hitClass = 2,
                                     .drops = 8, .dropPower = 1, .startY = -128},
                           .birth = {.onMap = true},
                           .init = quadFortInit, .run = quadFortRun, .die = quadFortDie});
  // Turrets have no init and are born in state 2, so they run from their first update. They take
  // their angle from the fort.
  registry.add(kQuadFortTurret, {.stats = {.hp = 400, .score = 50000, .layer = 3, .hitClass = 2, .drops = 5,
                                           .deathSound = 12},
                                 .birth = {.state = 2, .angle = ChildAngle::Parent},
                                 .run = quadFortTurretRun, .die = quadFortTurretDie});
}
