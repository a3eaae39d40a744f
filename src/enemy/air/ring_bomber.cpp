// The ring bomber: kind 88 weaves high on the screen for 900 frames, firing a
// ring of 64 bullets every 256 frames, then climbs away with its group. It
// carries two kind 89 satellites (attached in the first free slots after it),
// each carrying a kind 90 satellite further out; both fire while the ship
// keeps its distance.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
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
constexpr int32_t kHoverFrames = 900;
constexpr int32_t kShieldFrames = 120;  // the body cannot be touched before this

void ringBomberInit(int s) {
  for (int i = 0; i < 2; ++i) {
    const int n = attachChild(s, i, kRingSatellite);
    if (n >= 0) TekiPool.steerX[n] = 2 * i - 1;
  }
}

void ringBomberRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = 0;
  if (++t.phase[s] > kShieldFrames) t.hitClass[s] = 10;
  t.vx[s] += 8 * t.steerX[s];
  if (t.vx[s] > 1024 || t.vx[s] < -1024) t.steerX[s] = -t.steerX[s];
  if (t.active[s] == 0) endPhaseAfter(s, kHoverFrames);
  const int32_t targetY = (t.active[s] == 0 ? 128 : -256) * kPx;
  steerTowardY(s, targetY, 1600, 32);
  moveByVelocity(s);
  if (tickFireTimer(s, 256) == 0 && !holdsFire(player, 128, {t.x[s], t.y[s]})) {
    core::playEffect(core::kSeShot01);
    for (int32_t n = 0; n < 64; ++n) {
      const Point from = gunAt(s, 96 * n, 20);
      combat::fireBullet({.angle = 16 * n, .x = from.x, .y = from.y, .speed = 16 + 2 * (n % 4), .kind = 1});
    }
  }
  if (t.active[s] == 1) leaveWithGroupWhen(s, t.y[s] < (world::stageRecord.values.stageTop - 128) * kPx);
}

// Kind 89: 45 pixels from the body, firing aimed kind 5 shots in the second
// half of each 128-frame cycle.
void ringSatelliteInit(int s) { attachChild(s, 0, kRingOuterSatellite); }

void ringSatelliteRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  placeOnOrbit(s,
               {.offset = t.angle[t.parent[s]], .side = 2 * t.mirror[s] - 1, .anchorTurn = 240, .anchorRadius = 360});
  const int32_t f = tickFireTimer(s, 128);
  if (f % 4 != 0 || f <= 64) return;
  const Point gun = gunPoint(s, t.angle[s] + 512, 380);  // 47.5 pixels out
  if (holdsFire(player, 128, gun)) return;
  combat::fireBullet({.angle = aimAtPlayer(player, gun.x, gun.y), .x = gun.x, .y = gun.y, .speed = 32, .kind = 5});
}

// Kind 90: 50 pixels from its satellite, firing along its heading in the
// first half of each cycle.
void ringOuterSatelliteRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) {
    t.deathTimer[s] = 2;
    return;
  }
  placeOnOrbit(s,
               {.offset = t.angle[t.parent[s]], .side = 2 * t.mirror[s] - 1, .anchorTurn = 256, .anchorRadius = 400});
  const int32_t f = tickFireTimer(s, 128);
  if (f % 4 != 0 || f >= 64) return;
  const Point gun = gunAt(s, t.angle[s] + 512, 30);
  if (holdsFire(player, 128, gun)) return;
  combat::fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 32, .kind = 0});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(ring_bomber) {
  registry.add(kRingBomber, {.stats = {.hp = 400, .score = 8000, .halfH = 64, .drops = 8, .dropPower = 1,
                                       .startY = -128},
                             .birth = {.onMap = true},
                             .init = ringBomberInit, .run = ringBomberRun, .die = dieBrokenWithGroup});
  registry.add(kRingSatellite, {.stats = {.hp = 300, .score = 10000, .hitClass = 10, .drops = 5, .deathSound = 12},
                                .birth = {.mirror = ChildMirror::Cidx, .angle = ChildAngle::Parent},
                                .init = ringSatelliteInit, .run = ringSatelliteRun, .die = dieFallingFor<90>});
  registry.add(kRingOuterSatellite, {.stats = {.hp = 100, .score = 10000, .hitClass = 10, .drops = 5, .deathSound = 12},
                                     .birth = {.state = 2, .mirror = ChildMirror::Parent, .angle = ChildAngle::Parent},
                                     .run = ringOuterSatelliteRun, .die = dieFallingFor<90>});
}
