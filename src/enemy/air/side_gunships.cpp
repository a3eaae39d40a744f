// The side gunships: kind 51 enters from off the screen on its spawn side,
// crosses to the other side, sweeps back firing, then climbs away; kind 66 is
// its bigger cousin that hovers a fixed height above the ship firing fans (the
// warship of kind 55 also releases kind 66 already running, without a delay).
//
// Both keep their sub-state in `active`: 0 start delay (sinking at 2 pixels a
// frame), 1 the approach, 2 the attack, 3 the climb away; `timer` counts the
// frames of 1 and 2.
#include <initializer_list>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;
using core::clampInt;
using core::signOf;

using core::kPx;

struct GunshipTraits {
  int32_t approachFrames;  // active 1
  int32_t approachLimitX;  // x speed limit while approaching
  int32_t attackFrames;    // active 2
  int32_t gunTurn;         // guns at angle - gunTurn and angle + gunTurn
  int32_t gunPixels;       // ... this many pixels out
};

constexpr GunshipTraits kSwoop{60, 4096, 360, 224, 80};
constexpr GunshipTraits kFlank{30, 2048, 480, 180, 128};

// The ship's height less `above` pixels, held within the top 400 pixels.
int32_t heightAbovePlayer(const PlayerPoolT& player, int32_t above) {
  return clampInt(playerY(player) - above * kPx, 0, 400 * kPx);
}

Point leftGun(int s, const GunshipTraits& g) { return gunAt(s, TekiPool.angle[s] - g.gunTurn, g.gunPixels); }
Point rightGun(int s, const GunshipTraits& g) { return gunAt(s, TekiPool.angle[s] + g.gunTurn, g.gunPixels); }

// Off the screen on the spawn side (x 0 stays 0), heading back across.
void enterFromSpawnSide(int s) { TekiPool.x[s] = 512 * kPx * signOf(TekiPool.x[s]); }

void initGunship(int s) {
  TekiPoolT& t = TekiPool;
  enterFromSpawnSide(s);
  t.anchorX[s] = -100 * kPx * signOf(t.x[s]);
  t.steerX[s] = signOf(playerX(combat::PlayerPool) - t.x[s]);
  setStartDelay(s);
}

void flankGunshipInit(int s) {
  initGunship(s);
  TekiPool.anchorY[s] = 256;  // pixels above the ship
}

// Kind 51's attack: an unbounded sweep back toward its entry side, with
// weaving four-shot bursts late in each cycle and five-way fans early.
void swoopAttack(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.steerX[s] = -signOf(t.anchorX[s]);
  t.vx[s] += 16 * t.steerX[s];
  steerTowardY(s, heightAbovePlayer(player, 256), 256, 8);
  const int32_t f = tickFireTimer(s, 128);
  const Point guns[2] = {leftGun(s, kSwoop), rightGun(s, kSwoop)};
  const int32_t a = t.angle[s];
  if (f % 2 == 0 && f > 96) {
    core::playEffect(core::kSeShot05);
    const int32_t weave = core::CosTable[wrapAngle(48 * f)];
    for (const Point& g : guns) {
      for (int32_t side : {-1, 1}) {
        const Point from = pointAlong(g.x, g.y, a + side * weave, 8 * 24);
        combat::fireBullet({.angle = a, .x = from.x, .y = from.y, .speed = 56, .kind = 0});
      }
    }
  }
  if (f % 30 == 0 && f < 64) {
    core::playEffect(core::kSeShot04);
    for (const Point& g : guns) fireFan(g, a, 32, 5, 32, 0);
  }
}

// Kind 66's attack: hovers `anchorY` pixels above the ship, level with it,
// firing tight five-way fans of kind 7 bullets.
void flankAttack(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  steerTowardX(s, playerX(player) + 128 * signOf(-t.x[s]), 2048, 16);
  steerTowardY(s, heightAbovePlayer(player, t.anchorY[s]), 1024, 16);
  const int32_t f = tickFireTimer(s, 128);
  if (f % 8 == 0 && f < 32) {
    core::playEffect(core::kSeShot01);
    fireFan(leftGun(s, kFlank), t.angle[s], 8, 5, 48, 7);
    fireFan(rightGun(s, kFlank), t.angle[s], 8, 5, 48, 7);
  }
}

using Attack = void (*)(int, const PlayerPoolT&);

void runGunship(int s, const PlayerPoolT& player, const GunshipTraits& g, Attack attack) {
  TekiPoolT& t = TekiPool;
  turnTowardPlayer(s, player, 1);
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  if (!startDelayDone(s, true)) {
    t.vy[s] = 2048;
    moveByVelocity(s);
    return;
  }
  switch (t.active[s]) {
    case 1:
      steerTowardX(s, t.anchorX[s], g.approachLimitX, 64);
      steerTowardY(s, heightAbovePlayer(player, 160), 128, 8);
      endPhaseAfter(s, g.approachFrames);
      break;
    case 2:
      attack(s, player);
      endPhaseAfter(s, g.attackFrames);
      break;
    default: {
      steerTowardX(s, playerX(player), 4096, 2);
      steerTowardY(s, -640 * kPx, 1024, 16);
      if (tickFireTimer(s, 128) % 16 == 0) {
        core::playEffect(core::kSeShot03);
        for (const Point& from : {leftGun(s, g), rightGun(s, g)}) {
          combat::fireBullet({.angle = t.angle[s], .x = from.x, .y = from.y, .speed = 32, .kind = 0});
        }
      }
      break;
    }
  }
  moveByVelocity(s);
  if (t.active[s] == 3) leaveWithGroupWhen(s, t.y[s] < (world::stageRecord.values.stageTop - 64) * kPx);
}

void swoopGunshipRun(int s, PlayerPoolT& player) { runGunship(s, player, kSwoop, swoopAttack); }
void flankGunshipRun(int s, PlayerPoolT& player) { runGunship(s, player, kFlank, flankAttack); }

// Released by the warship (already running, no start delay, worth 100000 with
// the lighter blast): one of a pair 500 pixels out on either side, near the
// top, at a height above the ship that varies with the frame.
void flankGunshipAsChild(int s, int, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  t.score[s] = 100000;
  t.deathSound[s] = 12;
  const int32_t fc = core::frameCounter;
  t.x[s] = (1000 * cidx - 5500) * kPx;
  t.y[s] = 10 * core::jitterAt(fc / 13) * kPx;
  t.anchorX[s] = -100 * kPx * signOf(t.x[s]);
  t.anchorY[s] = 192 + 8 * core::jitterAt(fc / 17);  // pixels above the ship
  t.drawAngle[s] = 256;
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(side_gunships) {
  registry.add(kSwoopGunship, {.stats = {.hp = 400, .score = 5000, .halfW = 64, .halfH = 64, .hitClass = 10,
                                         .drops = 1, .dropPower = 1},
                               .birth = {.onMap = true},
                               .init = initGunship, .run = swoopGunshipRun, .die = dieFallingQuietFor<60>});
  registry.add(kFlankGunship, {.stats = {.hp = 800, .score = 20000, .halfW = 64, .halfH = 64, .hitClass = 10,
                                         .drops = 1, .dropPower = 1},
                               .birth = {.onMap = true, .byMaker = true, .state = 2, .link = ChildLink::OwnGroup,
                                         .angle = ChildAngle::Down},
                               .init = flankGunshipInit, .run = flankGunshipRun, .die = dieFallingQuietFor<60>,
                               .asChild = flankGunshipAsChild});
}
