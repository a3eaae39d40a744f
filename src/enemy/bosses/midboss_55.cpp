// The warship, mid-boss kind 55: a hull 192 x 768 pixels that rises from
// below the screen and patrols eight waypoints through and beyond the field
// for 5100 frames, then sails off downward with its whole group. It never
// stops the scroll (bossState is left alone).
//
// The assembly (parts in midboss_55_parts.cpp): the bridge 56 (child 0) and
// the prow 57 (child 1), both searched downward so they lie under the hull;
// the mid deck 58 (child 2) with its turret and two side guns; two aft decks
// 61 (children 3 and 4, left and right) with their towers, sprays and guns.
// The ship notes each lost part in a bit of workF (child i: bit 1 << i, never
// cleared): without its bridge the hull can be shot, without its prow it no
// longer climbs above the top edge, and each lost aft deck pins it toward the
// centre and starts a flank gunship (kind 66) from that side every 512 frames.
#include "enemy/bosses/midboss_55.h"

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

constexpr int32_t kArrivalFrames = 240;
constexpr int32_t kPatrolFrames = 5100;

// A patrol waypoint: target in pixels, speed limits in Fix10 per frame.
struct Waypoint {
  int32_t x, y;
  int32_t limitX, limitY;
};

// clang-format off
constexpr Waypoint kPatrol[8] = {
  {   0, -1100, 1280, 1280}, { 200,  640, 1280, 1920}, {-100,  900, 2560, 1280}, { 500, -640, 1920, 2560},
  {   0,  -540, 2560, 1280}, {-200,  500, 1280, 1920}, { 100,  900, 2560, 1920}, {-500, -640, 1280, 1280},
};
// clang-format on

constexpr int32_t kWaypointReach = 24;  // pixels, on both axes

// ---------------------------------------------------------------------------
// Arrival: 1024 pixels down, below the screen, heading up.

void shipInit(int s) {
  TekiPoolT& t = TekiPool;
  t.angle[s] = t.drawAngle[s] = 768;
  t.workE[s] = t.workF[s] = 0;
  createChild(-1, s, kWarshipBridge, warship::kBridge, -8);
  createChild(-1, s, kWarshipBow, warship::kBow, -4);
  createChild(1, s, kWarshipMidDeck, warship::kMidDeck, 0);
  createChild(1, s, kWarshipAftDeck, warship::kLeftAft, 0);
  createChild(1, s, kWarshipAftDeck, warship::kRightAft, 0);
  showBossBanners(5, true);
}

// Phase 0 waits below the screen; the patrol then starts without spin.
void startPatrol(int s) { TekiPool.spin[s] = 0; }

// Lost parts set their bits for good; without the bridge the hull is open.
void noteLostParts(int s) {
  TekiPoolT& t = TekiPool;
  for (int i = 0; i < warship::kTrackedParts; ++i) {
    if (!partRunning(s, i)) t.workF[s] |= 1 << i;
  }
  exposeWhen(s, (t.workF[s] & warship::kLostBridge) != 0, 2);
}

// The waypoint `spin` with the limits the lost parts put on it.
Point patrolTarget(int s) {
  const TekiPoolT& t = TekiPool;
  const Waypoint& w = kPatrol[wrapAngle(t.spin[s]) % 8];
  Point target{w.x * kPx, w.y * kPx};
  const int32_t lost = t.workF[s];
  if ((lost & warship::kLostBow) != 0) target.y = std::max(target.y, 700);
  if ((lost & warship::kLostLeftAft) != 0) target.x = std::min(target.x, 400);
  if ((lost & warship::kLostRightAft) != 0) target.x = std::max(target.x, -400);
  return target;
}

void steerOnPatrol(int s) {
  TekiPoolT& t = TekiPool;
  const Waypoint& w = kPatrol[wrapAngle(t.spin[s]) % 8];
  const Point target = patrolTarget(s);
  steerTowardX(s, target.x, w.limitX, 64);
  steerTowardY(s, target.y, w.limitY, 64);
  const int32_t reach = kWaypointReach * kPx;
  if (std::abs(t.x[s] - target.x) < reach && std::abs(t.y[s] - target.y) < reach) {
    t.spin[s] = (t.spin[s] + 1) % 8;
  }
}

// The two bow guns, 450 pixels ahead of the centre, fire forward while the
// ship is no more than 400 pixels above the top edge: bursts of five-way
// fans early in every 128 frames, and a ring of 16 at the start of each.
void fireHullGuns(int s) {
  const TekiPoolT& t = TekiPool;
  const int32_t f = tickFireTimer(s, 1024);
  if (t.y[s] <= -400 * kPx) return;
  const Point guns[2] = {{t.x[s] + 120 * kPx, t.y[s] - 450 * kPx}, {t.x[s] - 120 * kPx, t.y[s] - 450 * kPx}};
  if (f % 4 == 0 && f % 128 < 32) {
    playEffect(core::kSeShot05);
    for (const Point& g : guns) {
      for (int32_t a = 736; a <= 800; a += 16)
        fireBullet({.angle = a, .x = g.x, .y = g.y, .speed = 64, .kind = 8, .forced = 0});
    }
  }
  if (f % 128 == 0) {
    playEffect(core::kSeShot01);
    for (const Point& g : guns) {
      for (int32_t j = 0; j < 16; ++j) fireBullet({.angle = 64 * j, .x = g.x, .y = g.y, .speed = 24, .kind = 10});
    }
  }
}

// A lost aft deck calls up a flank gunship from its side every 512 frames.
void launchEscorts(int s) {
  const TekiPoolT& t = TekiPool;
  const int32_t f = t.fireTimer[s];
  if ((t.workF[s] & warship::kLostLeftAft) != 0 && f % 512 == 0) {
    createChild(1, s, kFlankGunship, warship::kLeftEscort, 10);
  }
  if ((t.workF[s] & warship::kLostRightAft) != 0 && f % 512 == 256) {
    createChild(1, s, kFlankGunship, warship::kRightEscort, 10);
  }
}

// Phase 1 (5100 frames).
void patrolStep(int s, const PlayerPoolT&) {
  noteLostParts(s);
  steerOnPatrol(s);
  fireHullGuns(s);
  launchEscorts(s);
}

// Phase 2: sails off below the screen under the ship and takes its group
// with it.
void sailAwayStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 1600, {1000, 64}, {1000, 64});
  if (belowBottomBy(s, 800)) removeGroup(s);
}

// clang-format off
constexpr BossPhase kWarshipPhases[] = {
  {                      .leave = timerAtLeast<kArrivalFrames>, .onLeave = startPatrol, .refillHp = false, .keepIn = 0},
  {.step = patrolStep,   .leave = timerAtLeast<kPatrolFrames>,                          .refillHp = false, .keepIn = 0},
  {.step = sailAwayStep,                                                                .refillHp = false, .keepIn = 0},
};
// clang-format on

void shipRun(int s, PlayerPoolT& player) {
  TekiPool.drawAngle[s] = wrapAngle(TekiPool.angle[s] + 256);
  runBossPhases(s, player, kWarshipPhases);
}

// Fades out as it falls; its parts die with it, its escorts fly on.
void shipDie(int s) {
  TekiPool.alpha[s] = core::clampInt(TekiPool.alpha[s] - 8, 0, 65536);
  dieFallingWithGroup(s);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_55) {
  registry.add(kWarship, {.stats = {.hp = 10000, .score = 1000000, .halfW = 96, .halfH = 384, .drops = 32,
                                    .dropPower = 1, .deathSound = 14, .startY = 1024},
                          .birth = {.onMap = true},
                          .init = shipInit, .run = shipRun, .die = shipDie});
}
