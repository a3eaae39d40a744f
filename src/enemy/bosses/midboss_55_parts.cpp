// The parts of the warship (kind 55, midboss_55.cpp). Every part rides at a
// fixed mount on its maker (the ship never turns), waits out the ship's
// 240-frame arrival armoured, then opens (class 2) once the parts in front of
// it are gone, and dies with its maker:
//   56 bridge    under the hull, astern; opens once the mid deck is lost.
//   57 prow      under the hull, ahead; a slow ring every 160 frames.
//   58 mid deck  opens once its turret is gone; aimed triples.
//     59 turret    turns toward the ship; four-shot bursts.
//     60 side guns (mirror 0 left, 1 right) aimed shots.
//   61 aft decks (mirror 2 left, 3 right) open once their three parts are
//      gone; aimed pairs.
//     62 tower     opens once its gun is gone; aimed shots.
//       65 tower gun  rings of 16.
//     63 spray     sweeps of slow bullets astern.
//     64 gun       turns toward the ship; heavy aimed shots.
// A part's side is k = 2 x (mirror mod 2) - 1.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/bosses/midboss_55.h"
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
constexpr int32_t kArmouredFrames = 240;  // the ship's arrival

int32_t sideOf(int s) { return 2 * (TekiPool.mirror[s] % 2) - 1; }

// `count` bullets `step` apart centred on `centre`, all waiting `delay` frames.
void fireSpread(Point from, int32_t centre, int32_t step, int32_t count, int32_t speed, int32_t kind,
                int32_t delay) {
  const int32_t first = centre - step * (count / 2);
  for (int32_t i = 0; i < count; ++i)
    fireBullet(
        {.angle = wrapAngle(first + step * i), .x = from.x, .y = from.y, .speed = speed, .kind = kind, .delay = delay});
}

int32_t aimFrom(const PlayerPoolT& player, Point p) { return aimAtPlayer(player, p.x, p.y); }
Point centreOf(int s) { return {TekiPool.x[s], TekiPool.y[s]}; }

// --- When a part opens ---------------------------------------------------------

bool allPartsGone(int s, int count) {
  for (int i = 0; i < count; ++i) {
    if (partRunning(s, i)) return false;
  }
  return true;
}
bool bridgeOpens(int s) { return (TekiPool.workF[TekiPool.parent[s]] & warship::kLostMidDeck) != 0; }
bool midDeckOpens(int s) { return allPartsGone(s, 1); }  // its turret
bool aftDeckOpens(int s) { return allPartsGone(s, 3); }  // tower, spray and gun
bool towerOpens(int s) { return allPartsGone(s, 1); }    // its gun

// --- Fire ---------------------------------------------------------------------------

// 57: a ring of 16 every 160 frames, showing 24 frames before it flies.
void prowFire(int s, const PlayerPoolT&) {
  if (!fireCycle(s, 160, 160, 0, 1)) return;
  playEffect(core::kSeShot02);
  fireSpread(centreOf(s), 512, 64, 16, 32, 4, 24);
}

// 58: an aimed triple every 96 frames.
void midDeckFire(int s, const PlayerPoolT& player) {
  if (!fireCycle(s, 96, 96, 0, 1)) return;
  playEffect(core::kSeShot01);
  fireSpread(centreOf(s), aimFrom(player, centreOf(s)), 32, 3, 24, 1, 6);
}

// 59: bursts of four along its barrel, 64 pixels out, early in every 128 frames.
void turretFire(int s, const PlayerPoolT&) {
  if (!fireCycle(s, 128, 8, 0, 32)) return;
  playEffect(core::kSeShot05);
  const Point muzzle = gunAt(s, TekiPool.angle[s], 64);
  fireBullet({.angle = TekiPool.angle[s], .x = muzzle.x, .y = muzzle.y, .speed = 32, .kind = 1, .delay = 16});
}

// 60: one aimed shot every 48 frames.
void sideGunFire(int s, const PlayerPoolT& player) {
  if (!fireCycle(s, 48, 48, 0, 1)) return;
  const Point muzzle = gunAt(s, TekiPool.angle[s], 64);
  fireBullet({.angle = aimFrom(player, muzzle), .x = muzzle.x, .y = muzzle.y, .speed = 32, .kind = 0, .delay = 12});
}

// 61: an aimed pair from either edge of the deck every 120 frames.
void aftDeckFire(int s, const PlayerPoolT& player) {
  if (!fireCycle(s, 120, 120, 0, 1)) return;
  playEffect(core::kSeShot01);
  for (const int32_t dx : {-96, 96}) {
    const Point gun{TekiPool.x[s] + dx * kPx, TekiPool.y[s]};
    fireBullet({.angle = aimFrom(player, gun), .x = gun.x, .y = gun.y, .speed = 32, .kind = 1, .delay = 6});
  }
}

// 62: one aimed shot every 64 frames.
void towerFire(int s, const PlayerPoolT& player) {
  if (!fireCycle(s, 64, 64, 0, 1)) return;
  fireBullet({.angle = aimFrom(player, centreOf(s)),
              .x = TekiPool.x[s],
              .y = TekiPool.y[s],
              .speed = 32,
              .kind = 1,
              .delay = 6});
}

// 63: a sweep of twelve slow bullets astern every 160 frames, each later
// and a little faster than the one before.
void sprayFire(int s, const PlayerPoolT&) {
  if (!fireCycle(s, 160, 160, 0, 1)) return;
  playEffect(core::kSeShot03);
  const int32_t k = sideOf(s);
  for (int32_t n = 0; n < 12; ++n) {
    fireBullet({.angle = wrapAngle(256 + k * (16 * n - 88)),
                .x = TekiPool.x[s],
                .y = TekiPool.y[s],
                .speed = 12 + 2 * (n % 4),
                .kind = 4,
                .delay = 2 * n});
  }
}

// 64: a heavy aimed shot every 72 frames along its barrel.
void aftGunFire(int s, const PlayerPoolT&) {
  if (!fireCycle(s, 72, 72, 0, 1)) return;
  playEffect(core::kSeShot05);
  const Point muzzle = gunAt(s, TekiPool.angle[s], 80);
  fireBullet({.angle = TekiPool.angle[s], .x = muzzle.x, .y = muzzle.y, .speed = 48, .kind = 9, .delay = 8});
}

// 65: a ring of 16 every 128 frames, turned half a step from the last.
void towerGunFire(int s, const PlayerPoolT&) {
  if (!fireCycle(s, 128, 128, 0, 1)) return;
  playEffect(core::kSeShot04);
  TekiPool.workA[s] ^= 32;
  fireSpread(centreOf(s), TekiPool.workA[s], 64, 16, 32, 5, 16);
}

// --- The common frame ------------------------------------------------------------

struct PartLayout {
  int32_t mountX, mountY;  // pixels from the maker's centre, x toward the part's side
  bool turns;              // a gun that turns toward the ship; else drawn as its maker
  bool (*opens)(int s);    // besides the armoured wait; nullptr: nothing more
  void (*fire)(int s, const PlayerPoolT& player);
};

// clang-format off
constexpr PartLayout kBridgeLayout   {  0,  520, false, bridgeOpens,  nullptr};
constexpr PartLayout kProwLayout     {  0, -560, false, nullptr,      prowFire};
constexpr PartLayout kMidDeckLayout  {  0, -120, false, midDeckOpens, midDeckFire};
constexpr PartLayout kTurretLayout   {  0, -200, true,  nullptr,      turretFire};
constexpr PartLayout kSideGunLayout  {200,    0, true,  nullptr,      sideGunFire};
constexpr PartLayout kAftDeckLayout  {150,  300, false, aftDeckOpens, aftDeckFire};
constexpr PartLayout kTowerLayout    {  0,  -60, false, towerOpens,   towerFire};
constexpr PartLayout kSprayLayout    {  0,  210, false, nullptr,      sprayFire};
constexpr PartLayout kAftGunLayout   {110,   60, true,  nullptr,      aftGunFire};
constexpr PartLayout kTowerGunLayout {  0, -110, false, nullptr,      towerGunFire};
// clang-format on

// Follows its maker; armoured through the arrival, then opens when its rule
// allows and fires.
void runPart(int s, const PlayerPoolT& player, const PartLayout& part) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int maker = t.parent[s];
  t.x[s] = t.x[maker] + sideOf(s) * part.mountX * kPx;
  t.y[s] = t.y[maker] + part.mountY * kPx;
  if (part.turns) {
    turnTowardPlayer(s, player, 2);
    t.drawAngle[s] = wrapAngle(t.angle[s] - 256);  // the gun art points down at drawAngle 0
  } else {
    t.drawAngle[s] = t.drawAngle[maker];
  }
  if (!waitedFrames(s, kArmouredFrames)) return;
  if (t.hitClass[s] == 1 && (part.opens == nullptr || part.opens(s))) t.hitClass[s] = 2;
  if (part.fire != nullptr) part.fire(s, player);
}

template <const PartLayout& Layout>
void partRun(int s, PlayerPoolT& player) {
  runPart(s, player, Layout);
}

void partDie(int s) { dieFalling(s, 30); }
void turretDie(int s) { dieFalling(s, 120); }

// The mid deck and the aft decks carry their parts.
void midDeckInit(int s) {
  createChild(1, s, kWarshipMidTurret, 0, 0);
  createChild(1, s, kWarshipMidGun, 1, 0);
  createChild(1, s, kWarshipMidGun, 2, 0);
}
void aftDeckInit(int s) {
  createChild(1, s, kWarshipAftTower, 0, 0);
  createChild(1, s, kWarshipAftSpray, 1, 0);
  createChild(1, s, kWarshipAftGun, 2, 0);
}
void towerInit(int s) { createChild(1, s, kWarshipTowerGun, 0, 0); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_55_parts) {
  registry.add(kWarshipBridge, {.stats = {.hp = 2000, .score = 100000, .halfW = 192, .halfH = 256, .drops = 16,
                                          .dropPower = 1},
                                .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                .run = partRun<kBridgeLayout>, .die = partDie});
  registry.add(kWarshipBow, {.stats = {.hp = 2000, .score = 20000, .halfW = 96, .halfH = 384, .drops = 16,
                                       .dropPower = 1},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                             .run = partRun<kProwLayout>, .die = partDie});
  registry.add(kWarshipMidDeck, {.stats = {.hp = 1800, .score = 20000, .halfW = 96, .halfH = 256, .drops = 8,
                                           .dropPower = 1},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                 .init = midDeckInit, .run = partRun<kMidDeckLayout>, .die = partDie});
  registry.add(kWarshipMidTurret, {.stats = {.hp = 1800, .score = 20000, .halfW = 128, .halfH = 128, .drops = 8,
                                             .dropPower = 1},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                   .run = partRun<kTurretLayout>, .die = turretDie});
  registry.add(kWarshipMidGun, {.stats = {.hp = 800, .score = 20000, .halfW = 48, .halfH = 96, .drops = 8,
                                          .dropPower = 1, .deathSound = 12},
                                .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus1},
                                .run = partRun<kSideGunLayout>, .die = partDie});
  registry.add(kWarshipAftDeck, {.stats = {.hp = 3000, .score = 20000, .halfW = 144, .halfH = 192, .drops = 8,
                                           .dropPower = 1},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus1},
                                 .init = aftDeckInit, .run = partRun<kAftDeckLayout>, .die = partDie});
  registry.add(kWarshipAftTower, {.stats = {.hp = 2200, .score = 20000, .halfW = 96, .halfH = 192, .drops = 8,
                                            .dropPower = 1},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                  .init = towerInit, .run = partRun<kTowerLayout>, .die = partDie});
  registry.add(kWarshipAftSpray, {.stats = {.hp = 1800, .score = 20000, .halfW = 128, .halfH = 64, .drops = 8,
                                            .dropPower = 1, .deathSound = 12},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                  .run = partRun<kSprayLayout>, .die = partDie});
  registry.add(kWarshipAftGun, {.stats = {.hp = 1200, .score = 20000, .halfW = 128, .halfH = 128, .drops = 8,
                                          .dropPower = 1, .deathSound = 12},
                                .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                .run = partRun<kAftGunLayout>, .die = partDie});
  registry.add(kWarshipTowerGun, {.stats = {.hp = 1800, .score = 20000, .halfW = 128, .halfH = 192, .drops = 8,
                                            .dropPower = 1, .deathSound = 12},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                  .run = partRun<kTowerGunLayout>, .die = partDie});
}
