// The second stage boss, kind 232, a walking fortress that rides the map, and
// its second form 242.
//
// The assembly: the body 232 carries two towers 233 (children 0 and 1, each
// with a turret 235 and four orbiting guns 240), the deck 234 (child 2, with
// two arms 238 each holding a gun 239) and the hip 241 (child 3) of a four-legged
// walker (walker_legs.cpp). The body stays immune until the deck falls; the
// deck until both its arms have fallen; a tower until its turret has fallen.
// The first form's death leaves the second form 242 in its place, which flies
// with its shield 243 and the shield's eye 244: the eye opens first, then the
// shield, and once the shield is destroyed the second form itself.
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
#include "enemy/messages.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::playEffect;

using core::kPx;

// Child indices of the body.
constexpr int kTowers[] = {0, 1};
constexpr int kDeck = 2;
constexpr int kHip = 3;
// Child index of the second form's shield (and of the shield's eye).
constexpr int kShield = 0;
constexpr int kEye = 0;

// A ring of `count` bullets from (x, y), `step` apart from angle 0.
void ring(int s, int32_t count, int32_t step, int32_t speed, int32_t kind, int32_t forced) {
  for (int32_t n = 0; n < count; ++n)
    fireBullet(
        {.angle = n * step, .x = TekiPool.x[s], .y = TekiPool.y[s], .speed = speed, .kind = kind, .forced = forced});
}

// ---------------------------------------------------------------------------
// Kind 232: the body and its four phases.

void bodyInit(int s) {
  for (const int tower : kTowers) createChild(-1, s, kSecondBossTower, tower, 0);
  createChild(1, s, kSecondBossDeck, kDeck, 10);
  createChild(-1, s, kSecondBossHip, kHip, -4);
  bossArrives(2);
  changeToBossMusic();
  showDialogue(-128, 10);
}

// Phase 0 (241 frames): walks in with the scroll; the banners a second in.
void arrivalStep(int s, const PlayerPoolT&) {
  if (TekiPool.timer[s] + 1 == 60) showBossBanners(7, true);
}

// Phases 1 and 2 (180 frames each): closes in above the ship.
void approachStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 128, {1024, 8}, {4096, 256});
}
void settleStep(int s, const PlayerPoolT& player) {
  hoverOverShip(s, player, 128, {2048, 32}, {2048, 32});
}

// Phase 3 (to the end): follows the ship from above, its attacks growing with
// the phase's length; once the deck is gone the body fires along its heading.
void attackStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  turnTowardPlayer(s, player, 1);
  const int32_t timer = t.timer[s];
  if (timer % 32 == 0) {
    t.anchorX[s] = playerX(player);
    t.anchorY[s] = (core::jitterAt(timer / 13) * 10 + 64) * kPx;
  }
  steerTowardX(s, t.anchorX[s], 1600, 64);
  steerTowardY(s, t.anchorY[s], 1600, 64);
  const int32_t f = tickFireTimer(s, 65535);
  if (timer > 1200 && f % 256 == 0) {
    playEffect(core::kSeShot01);
    ring(s, 32, 32, 16, 1, 0);
  }
  if (timer > 2100 && f % 192 == 0) {
    playEffect(core::kSeShot02);
    ring(s, 8, 128, 32, 20, 0);
  }
  if (timer > 3600 && f % 128 == 0) {
    playEffect(core::kSeShot04);
    for (int32_t k = 0; k < 8; ++k) {
      const Point gun = gunAt(s, 128 * k, 60);
      fireBullet({.angle = wrapAngle(128 * k + 512), .x = gun.x, .y = gun.y, .speed = 48, .kind = 18, .forced = 0});
    }
  }
  if (t.hitClass[s] == 2 && f % 144 == 0) {
    playEffect(core::kSeShot06);
    fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 21, .forced = 0});
  }
}

// clang-format off
constexpr BossPhase kSecondBossPhases[] = {
  {.step = arrivalStep,  .leave = timerAtLeast<241>, .keepIn = 0},
  {.step = approachStep, .leave = timerAtLeast<180>, .keepIn = 0},
  {.step = settleStep,   .leave = timerAtLeast<180>, .keepIn = 0},
  {.step = attackStep,                               .keepIn = 0},
};
// clang-format on

void bodyRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  exposeWhen(s, partDestroyed(s, kDeck), 2);
  rideMap(s);
  runBossPhases(s, player, kSecondBossPhases);
}

// Breaks up and falls while the second form rises from it.
void bodyDie(int s) {
  TekiPool.animFrame[s] = 1;
  if (!becomeSecondForm(s, kSecondBossRisen)) return;
  if (TekiPool.deathTimer[s] + 1 == 30) showDialogue(-128, 11);
  dieFalling(s, 90);
}

void partDie(int s) { dieFalling(s, 90); }

// The part turns with the body: its heading is the parent's, its sprite
// faces along it.
void headLikeParent(int s) {
  TekiPoolT& t = TekiPool;
  t.angle[s] = t.angle[t.parent[s]];
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
}

// ---------------------------------------------------------------------------
// Kind 233: a tower on the body's flank, 88 pixels out across its heading.
// Slow heavy shots along the heading; hittable once its turret has fallen.

void towerInit(int s) {
  createChild(1, s, kSecondBossTowerGun, 0, 0);
  for (int32_t orb = 1; orb <= 4; ++orb) createChild(1, s, kSecondBossOrbGun, orb, 0);
}

void towerRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int body = t.parent[s];
  headLikeParent(s);
  placeAt(s, pointAlong(t.x[body], t.y[body], wrapAngle(t.angle[body] + 256 * partSide(s)), 88 * 8));
  exposeWhen(s, partDestroyed(s, 0), 2);
  const int32_t timer = ++t.timer[s];
  if (fireCycle(s, 192, 192, 0, 1) && timer > 240)
    fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 19, .forced = 0});
}

// Kind 235: the tower's turret, 40 pixels ahead of the tower, turning toward
// the ship; bursts of three unless the ship is within 48 pixels.
void towerGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  t.angle2[s] = turnToward(t.angle2[s], aim, 2);
  placeOnOrbit(s, {.side = partSide(s), .anchorRadius = 320});
  const int32_t timer = ++t.timer[s];
  if (!fireCycle(s, 96, 8, 0, 24) || timer <= 300) return;
  const Point gun = gunAt(s, t.angle[s], 24);
  if (!holdsFire(player, 48, gun))
    fireBullet({.angle = t.angle[s], .x = gun.x, .y = gun.y, .speed = 16, .kind = 1, .forced = 0});
}

void orbGunAsChild(int s, int, int32_t cidx) {
  if (cidx < 1 || cidx > 4) return;
  TekiPoolT& t = TekiPool;
  t.phase[s] = 50 * cidx + 306;
  t.workA[s] = 160 * cidx + 380;
  t.workB[s] = 32 * cidx + 224;
  t.workC[s] = cidx;
}

// Kind 240: an orbiting gun. Its child index set the start angle (phase), the
// orbit radius (workA, halved), the frames before it opens fire (workB) and
// its turn (workC: odd clockwise); one aimed shot every 128 frames, staggered.
void orbGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int32_t turn = t.workC[s] % 2 == 1 ? 2 : -2;
  t.phase[s] = wrapAngle(t.phase[s] + turn);
  placeOnOrbit(s, {.offset = t.phase[s], .radius = t.workA[s] / 2, .side = partSide(s)});
  const int32_t timer = ++t.timer[s];
  if (fireCycle(s, 128, 128, 32 * (t.workC[s] - 1), 128) && timer > t.workB[s]) {
    fireBullet(
        {.angle = aimAtPlayer(player, t.x[s], t.y[s]), .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 1, .forced = 0});
  }
}

// ---------------------------------------------------------------------------
// Kind 234: the deck, 24 pixels behind the body's centre; hittable once both
// of its arms have fallen. Its fall opens the body.

void deckInit(int s) {
  createChild(1, s, kSecondBossDeckArm, 0, 0);
  createChild(1, s, kSecondBossDeckArm, 1, 0);
}

void deckRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int body = t.parent[s];
  headLikeParent(s);
  placeAt(s, pointAlong(t.x[body], t.y[body], wrapAngle(t.angle[body] + 512), 24 * 8));
  exposeWhen(s, partGone(s, 0) && partGone(s, 1), 2);
}

// Kind 238: a deck arm reaching out 60 pixels from a shoulder 40 pixels to the
// deck's side, swinging slowly.
void deckArmInit(int s) { createChild(1, s, kSecondBossDeckGun, 0, 0); }

void deckArmRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int deck = t.parent[s];
  const int32_t k = partSide(s);
  t.phase[s] = wrapAngle(t.phase[s] + 2);
  t.angle2[s] = k * core::SinTable[t.phase[s]] / 2;
  placeOnOrbit(s, {.offset = wrapAngle(t.angle[deck] - 192 * k),
                   .radius = 480,
                   .side = k,
                   .anchorTurn = 256,
                   .anchorRadius = 320});
}

// Kind 239: the gun on a deck arm's end, aiming at the ship, cycling through
// three volleys: an aimed triple, a line of five, a fan of five.
void deckGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  placeOnOrbit(s, {.side = partSide(s), .anchorRadius = 480});
  const int32_t aim = aimAtPlayer(player, t.x[s], t.y[s]);
  t.angle[s] = aim;
  t.drawAngle[s] = wrapAngle(aim - 256);
  const int32_t timer = ++t.timer[s];
  const int32_t f = tickFireTimer(s, 384);
  if (timer <= 180 || f % 128 != 0 || holdsFire(player, 48, {t.x[s], t.y[s]})) return;
  playEffect(core::kSeShot03);
  for (int32_t i = 0; i < 5; ++i) {
    if (f == 0 && i < 3)
      fireBullet(
          {.angle = wrapAngle(aim + 32 * (i - 1)), .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 8, .forced = 0});
    if (f == 128) fireBullet({.angle = aim, .x = t.x[s], .y = t.y[s], .speed = 16 + 4 * i, .kind = 0, .forced = 0});
    if (f == 256)
      fireBullet(
          {.angle = wrapAngle(aim + 40 * (i - 2)), .x = t.x[s], .y = t.y[s], .speed = 24, .kind = 5, .forced = 0});
  }
}

// ---------------------------------------------------------------------------
// Kind 242: the second form, flying on where the first fell.

void risenInit(int s) { createChild(1, s, kSecondBossRisenArm, kShield, 0); }

// Phase 0 (300 frames): rises to the middle.
void riseStep(int s, const PlayerPoolT&) {
  steerTowardX(s, 0, 2048, 64);
  steerTowardY(s, 180 * kPx, 2048, 256);
}

// The swaying target about the ship: D pixels to either side every 256
// frames, between two heights every 160.
void sway(int s, const PlayerPoolT& player, int32_t high, int32_t low) {
  steerSwaying(s, player, {.d = 128, .period = 256, .y0 = high, .y1 = low, .heightPeriod = 160},
               {4096, 128}, {2048, 64});
}

// Phase 1: sways while the shield and its eye fight; ends when the shield falls.
void shieldedStep(int s, const PlayerPoolT& player) { sway(s, player, 144, 192); }
bool shieldFell(int s) { return TekiPool.hitClass[s] == 1 && partDestroyed(s, kShield); }

// Phase 2: bare, a ring of sixteen heavy shots every 224 frames; hit points
// held through its first 59 frames.
void bareStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  sway(s, player, 128, 160);
  if (tickFireTimer(s, 224) == 0) {
    playEffect(core::kSeShot06);
    for (int32_t k = 0; k < 16; ++k) {
      const Point gun = gunAt(s, 64 * k, 60);
      fireBullet({.angle = wrapAngle(64 * k + 320), .x = gun.x, .y = gun.y, .speed = 40, .kind = 18});
    }
  }
  if (t.timer[s] < 59) refillBossHp(s);
}

// clang-format off
constexpr BossPhase kRisenPhases[] = {
  {.step = riseStep,     .leave = timerAtLeast<300>,                               .keepIn = 0},
  {.step = shieldedStep, .leave = shieldFell,        .onLeave = becomeHittable<2>},
  {.step = bareStep},
};
// clang-format on

void risenRun(int s, PlayerPoolT& player) { runBossPhases(s, player, kRisenPhases); }

void risenDie(int s) {
  closingLineAndWreck(s, 12, kCrawlerWreck, 0);
  dieBoss(s);
}

// Kind 243: the shield under the second form, 56 pixels below its centre, a
// fan of five every 96 frames once the form has risen; hittable once its eye
// has fallen.
void shieldInit(int s) { createChild(1, s, kSecondBossRisenGun, kEye, 0); }

void shieldRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int form = t.parent[s];
  t.x[s] = t.x[form];
  t.y[s] = t.y[form] + 56 * kPx;
  exposeWhen(s, partDestroyed(s, kEye), 2);
  if (fireCycle(s, 96, 96, 0, 1) && t.active[form] >= 1) {
    playEffect(core::kSeShot02);
    for (int32_t i = -2; i <= 2; ++i)
      fireBullet({.angle = 256 + 32 * i, .x = t.x[s], .y = t.y[s], .speed = 32, .kind = 20});
  }
}

// Kind 244: the shield's eye, 40 pixels below the shield, watching the ship;
// it opens (hittable) when the form has risen and then fires slow heavy shots.
void eyeRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int shield = t.parent[s];
  const int form = t.parent[shield];
  t.x[s] = t.x[shield];
  t.y[s] = t.y[shield] + 40 * kPx;
  t.angle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  const bool open = t.group[form] == t.group[s] && t.active[form] >= 1;
  exposeWhen(s, open, 2);
  if (fireCycle(s, 128, 128, 64, 128) && open)
    fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 21});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_232) {
  registry.add(kSecondBoss, {.stats = {.hp = 8000, .score = 50000, .halfW = 64, .halfH = 92, .drops = 10,
                                       .dropPower = 1, .deathSound = 14, .startY = -256},
                             .birth = {.onMap = true},
                             .init = bodyInit, .run = bodyRun, .die = bodyDie});
  registry.add(kSecondBossTower, {.stats = {.hp = 1400, .score = 150000, .halfH = 64, .drops = 10, .dropPower = 3},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                  .init = towerInit, .run = towerRun, .die = partDie});
  registry.add(kSecondBossTowerGun, {.stats = {.hp = 1000, .score = 10000, .hitClass = 2, .drops = 5, .dropPower = 1},
                                     .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                     .run = towerGunRun, .die = partDie});
  registry.add(kSecondBossOrbGun, {.stats = {.hp = 500, .score = 20000, .halfW = 24, .halfH = 24, .hitClass = 2,
                                             .drops = 10, .dropPower = 1, .deathSound = 12},
                                   .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                   .run = orbGunRun, .die = partDie, .asChild = orbGunAsChild});
  registry.add(kSecondBossDeck, {.stats = {.hp = 8000, .score = 20000, .halfW = 64, .halfH = 64, .drops = 5,
                                           .dropPower = 1},
                                 .birth = {.byMaker = true},
                                 .init = deckInit, .run = deckRun, .die = partDie});
  registry.add(kSecondBossDeckArm, {.stats = {.hp = 2400, .score = 50000, .hitClass = 2, .drops = 10, .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                    .init = deckArmInit, .run = deckArmRun, .die = partDie});
  registry.add(kSecondBossDeckGun, {.stats = {.hp = 3000, .score = 50000, .hitClass = 2, .drops = 10, .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                    .run = deckGunRun, .die = partDie});
  registry.add(kSecondBossRisen, {.stats = {.hp = 5000, .score = 100000, .halfW = 64, .halfH = 64, .drops = 5,
                                            .dropPower = 1, .deathSound = 14},
                                  .birth = {.byMaker = true},
                                  .init = risenInit, .run = risenRun, .die = risenDie});
  registry.add(kSecondBossRisenArm, {.stats = {.hp = 4000, .score = 10000, .halfW = 64, .halfH = 48, .drops = 16,
                                               .dropPower = 1, .deathSound = 14},
                                     .birth = {.byMaker = true},
                                     .init = shieldInit, .run = shieldRun, .die = partDie});
  registry.add(kSecondBossRisenGun, {.stats = {.hp = 4000, .score = 10000, .halfW = 64, .halfH = 48, .drops = 16,
                                               .dropPower = 1, .deathSound = 14},
                                     .birth = {.byMaker = true},
                                     .run = eyeRun, .die = partDie});
}
