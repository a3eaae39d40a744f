// The heavy walking mid-boss, kind 43, that rides the map, with its parts and
// its debris.
//
// The assembly: the body 43 (heading up, angle 768) carries its rear section
// 44 (child 0), the hip 45 of a four-legged walker (child 1; walker_legs.cpp)
// and two arms 48 (children 2 and 3), each holding five guns 49 along its
// length. It climbs up from below the screen, prowls about the ship for half
// a minute, stops the scroll and turns to face down, opens (hittable) and
// attacks for 1800 frames, then walks off downward. Its death scatters 32
// pieces of debris 50 that fly out, take a last shot and burst.
//
// k = 2 x mirror - 1 picks a part's side (-1 left, +1 right).
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/birth.h"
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
using core::playEffect;
using core::SinTable;

using core::kPx;

// Child indices of the body.
constexpr int kRear = 0;
constexpr int kHip = 1;
constexpr int kArms[] = {2, 3};
constexpr int kGunsPerArm = 5;
constexpr int32_t kDebrisPieces = 32;

// "Turns toward (x, y) by k": angle += k x sign of the turn toward the point.
void turnSlotTowardPoint(int s, int32_t x, int32_t y, int32_t k) {
  TekiPoolT& t = TekiPool;
  const int32_t aim = core::aimAt(x, y, t.x[s], t.y[s]);
  t.angle[s] = turnToward(t.angle[s], aim, k);
}

// ---------------------------------------------------------------------------
// Kind 43: the body and its six phases.

void bodyInit(int s) {
  TekiPoolT& t = TekiPool;
  t.angle[s] = 768;
  t.drawAngle[s] = 768;
  createChild(-1, s, kWalkerRear, kRear, -2);
  createChild(-1, s, kWalkerHip, kHip, -4);
  for (const int arm : kArms) createChild(1, s, kWalkerGunRing, arm, 0);
}

// Phase 1 (180 frames): climbs to 128 pixels under the ship's x.
void climbStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 128, {1024, 8}, {1024, 256});
}

// Phase 2 (1800 frames): prowls about a point under the ship's x that moves
// every 64 frames, looking up past it; at its end the scroll stops.
void prowlStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (t.timer[s] % 64 == 0) {
    t.anchorX[s] = playerX(player);
    t.anchorY[s] = core::jitterAt(t.timer[s] / 13) * 6 * kPx;
  }
  turnSlotTowardPoint(s, t.anchorX[s], t.anchorY[s] - 480 * kPx, 1);
  steerTowardX(s, t.anchorX[s], 1000, 64);
  steerTowardY(s, t.anchorY[s], 2000, 64);
}
void stopAndAnnounce(int) {
  bossArrives(1);
  showBossBanners(5, true);
}

// Phase 3 (240 frames): turns to face down in the middle; then it opens.
void turnStep(int s, const PlayerPoolT&) {
  turnSlotTowardPoint(s, 0, 1024 * kPx, 2);
  steerTowardX(s, 0, 1000, 64);
  steerTowardY(s, 128 * kPx, 1100, 64);
}

// Phase 4 (1800 frames): the attack. Two guns 95 pixels out at 160 to either
// side of the heading sweep five-bullet rows every 12 frames, turning with
// the fire timer; every 256 frames a heavy shot along the heading and, half
// a cycle later, a ring of 16 from each gun.
void attackStep(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  turnTowardPlayer(s, player, 1);
  hoverOverShip(s, player, 160, {1600, 64}, {1024, 64});
  const int32_t f = tickFireTimer(s, 512);
  const int32_t a = t.angle[s];
  const Point guns[] = {gunAt(s, wrapAngle(a + 160), 95), gunAt(s, wrapAngle(a - 160), 95)};
  if (f % 12 == 0) {
    playEffect(core::kSeShot01);
    for (int g = 0; g < 2; ++g) {
      const int32_t side = g == 0 ? -1 : 1;
      for (int32_t j = 0; j < 5; ++j) {
        const int32_t angle = wrapAngle(16 * (16 + side * (j + (f / 4) % 64)));
        fireBullet({.angle = angle, .x = guns[g].x, .y = guns[g].y, .speed = 16 + j, .kind = 7});
      }
    }
  }
  if (f % 256 == 0) {
    playEffect(core::kSeShot04);
    const Point gun = gunAt(s, a, 60);
    fireBullet({.angle = a, .x = gun.x, .y = gun.y, .speed = 8, .kind = 23});
  }
  if (f % 256 == 128) {
    playEffect(core::kSeShot05);
    for (const Point& gun : guns) {
      for (int32_t n = 0; n < 16; ++n) fireBullet({.angle = 64 * n, .x = gun.x, .y = gun.y, .speed = 40, .kind = 24});
    }
  }
}
void scrollOn(int) { midBossDown(); }

// Phase 5: walks off downward and leaves with its group.
void leaveStep(int s, const PlayerPoolT& player) {
  if (belowBottomBy(s, 800)) {
    removeGroup(s);
    return;
  }
  turnSlotTowardPoint(s, playerX(player), 1600 * kPx, 1);
  hoverOverShip(s, player, 1600, {1000, 64}, {1000, 64});
}

// clang-format off
constexpr BossPhase kWalkerPhases[] = {
  {                    .leave = timerAtLeast<60>},  // waits below the screen
  {.step = climbStep,  .leave = timerAtLeast<180>},
  {.step = prowlStep,  .leave = timerAtLeast<1800>, .onLeave = stopAndAnnounce},
  {.step = turnStep,   .leave = timerAtLeast<240>,  .onLeave = becomeHittable<2>},
  {.step = attackStep, .leave = timerAtLeast<1800>, .onLeave = scrollOn},
  {.step = leaveStep},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  runBossPhases(s, player, kWalkerPhases);
  if (t.state[s] == kEnemyActive) rideMap(s);
}

// The scroll resumes and the debris scatters on the first dying frame; the
// wreck burns on the ground and goes with its group.
void bodyDie(int s) {
  TekiPoolT& t = TekiPool;
  if (t.deathTimer[s] == 0) {
    midBossDown();
    for (int32_t i = 0; i < kDebrisPieces; ++i) createChild(1, s, kWalkerDebris, i, 0);
  }
  t.layer[s] = 1;
  t.animFrame[s] = 1;
  dieWreckWithGroup(s, 400, 90);
}

// ---------------------------------------------------------------------------
// Kind 44: the rear section, 160 pixels behind the body, flashing with it.

void rearRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;  // the body is dying
  const int body = t.parent[s];
  t.flash[s] = t.flash[body];
  t.angle[s] = t.angle[body];
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  placeAt(s, pointAlong(t.x[body], t.y[body], wrapAngle(t.angle[body] + 512), 1280));
  waitedFrames(s, 61);
}

void rearDie(int s) {
  TekiPool.layer[s] = 1;
  TekiPool.animFrame[s] = 1;
  dieWreck(s, 160, 90);
}

// ---------------------------------------------------------------------------
// Kind 48: an arm on the body's flank, 90 pixels out, reaching forward and
// swinging slowly; its five guns sit along it. Hittable once they are gone.

void armInit(int s) {
  for (int32_t i = 0; i < kGunsPerArm; ++i) attachChild(s, i, kWalkerGun, {0, TekiPool.mirror[s]});
}

bool gunsGone(int s) {
  for (int32_t i = 0; i < kGunsPerArm; ++i) {
    if (!partGone(s, i)) return false;
  }
  return true;
}

void armRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int body = t.parent[s];
  const int32_t k = partSide(s);
  t.phase[s] = wrapAngle(t.phase[s] + 3);
  t.angle2[s] = k * SinTable[t.phase[s]] / 2;
  placeOnOrbit(s, {.offset = t.angle[body], .radius = 320, .side = k, .anchorTurn = 256, .anchorRadius = 720});
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  exposeWhen(s, gunsGone(s), 2);
}

void armDie(int s) { dieFalling(s, 90); }

// Kind 49: the guns along an arm, 28 pixels apart, each with its own volley
// (child index 0..4), aimed at the ship unless it is within 128 pixels.
struct GunVolley {
  int32_t period;     // frames between volleys
  int32_t count;      // bullets
  int32_t spread;     // angle between bullets
  int32_t speed;      // of the first bullet
  int32_t speedStep;  // added per bullet
  int32_t kind;
};
// clang-format off
constexpr GunVolley kGunVolleys[kGunsPerArm] = {
  {64,  5, 24,  12, 4, 7},  // a fan of five, faster outward
  {48,  1, 0,   32, 0, 0},  // one quick aimed shot
  {80,  3, 0,   16, 8, 8},  // a line of three
  {40,  1, 0,   32, 0, 4},  // one aimed shot
  {120, 8, 128, 16, 0, 5},  // a ring of eight
};
// clang-format on

void gunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int arm = t.parent[s];
  const int32_t i = core::clampInt(t.childIndex[s], 0, kGunsPerArm - 1);
  placeAt(s, pointAlong(t.x[arm], t.y[arm], t.angle[arm], (i - 2) * 224));
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  t.angle[s] = aim;
  t.drawAngle[s] = wrapAngle(aim - 256);
  t.animFrame[s] = i;
  const GunVolley& v = kGunVolleys[i];
  const int32_t timer = ++t.timer[s];
  if (!fireCycle(s, v.period, v.period, 0, v.period) || timer <= 240) return;
  if (holdsFire(player, 128, {t.x[s], t.y[s]})) return;
  for (int32_t n = 0; n < v.count; ++n) {
    const int32_t angle = wrapAngle(aim + v.spread * (2 * n - (v.count - 1)) / 2);
    fireBullet({.angle = angle, .x = t.x[s], .y = t.y[s], .speed = v.speed + v.speedStep * n, .kind = v.kind});
  }
}

void gunDie(int s) { dieFalling(s, 30); }

// ---------------------------------------------------------------------------
// Kind 50: a piece of the wreck thrown out along its angle. It slows down by
// one every 16 frames, takes one aimed shot (unless the ship is within 64
// pixels) and bursts, without score, when it comes to rest.

void debrisAsChild(int s, int maker, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const int32_t j = core::jitterAt(cidx);
  const int32_t back = wrapAngle(t.angle[maker] + 512);
  // 128 pixels behind the maker's heading, spread by j along the piece's own angle.
  t.x[s] = t.x[maker] + CosTable[back] * kPx + j * CosTable[t.angle[s]] * 10;
  t.y[s] = t.y[maker] + SinTable[back] * kPx + j * SinTable[t.angle[s]] * 10;
  t.speed[s] = j / 4 + 4;
  t.spin[s] = 4 * j + 180;
  t.animFrame[s] = j % 4;
}

void debrisRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const int32_t timer = ++t.timer[s];
  if (timer % 16 == 0) --t.speed[s];
  if (t.speed[s] <= 0) {
    t.state[s] = kEnemyDying;
    t.score[s] = 0;
    return;
  }
  setVelocityFromAngle(s);
  rideMap(s);
  moveByVelocity(s);
  if (timer == 32 && !holdsFire(player, 64, {t.x[s], t.y[s]})) {
    fireBullet({.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 8});
  }
  leaveByStandardBounds(s);
}

void debrisDie(int s) { dieFallingQuiet(s, 30); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_43) {
  registry.add(kWalker, {.stats = {.hp = 15000, .score = 300000, .halfW = 96, .halfH = 64, .layer = 3, .drops = 32,
                                   .dropPower = 1, .deathSound = 14, .startY = 640},
                         .birth = {.onMap = true},
                         .init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kWalkerRear, {.stats = {.hp = 2000, .score = 20000, .halfW = 96, .halfH = 96, .layer = 3, .drops = 1,
                                       .dropPower = 1},
                             .birth = {.byMaker = true},
                             .run = rearRun, .die = rearDie});
  registry.add(kWalkerGunRing, {.stats = {.hp = 2000, .score = 50000, .halfW = 48, .halfH = 48, .layer = 3,
                                          .drops = 1, .dropPower = 1},
                                .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus2},
                                .init = armInit, .run = armRun, .die = armDie});
  registry.add(kWalkerGun, {.stats = partStats(800),
                            .birth = partBirth(1),
                            .run = gunRun, .die = gunDie});
  registry.add(kWalkerDebris, {.stats = {.hp = 120, .score = 20000, .halfW = 8, .halfH = 8, .layer = 3,
                                         .deathSound = 11},
                               .birth = {.byMaker = true, .link = ChildLink::Debris, .angle = ChildAngle::Cidx32},
                               .run = debrisRun, .die = debrisDie, .asChild = debrisAsChild});
}
