// Projectile enemies launched with createProjectileEnemy: kind 480 (straight
// accelerating missile), 481 (the same, spitting side bullets), 482 (dropped
// bomb) and 487 (homing missile). Kinds 483..486 belong with their launchers.
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "enemy/enemy_behaviour.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;
using core::CosTable;
using core::SinTable;

void leaveOrStay(int s) {
  if (outsideStandardBounds(s)) freeEnemy(s);
}

// Kinds 480 and 481: straight missiles that speed up every second frame,
// trailing smoke; 481 moves at half the table speed and spits side bullets.
void straightMissileRun(int s, bool spitter) {
  TekiPoolT& t = TekiPool;
  if (!startDelayDone(s, true)) return;
  if (++t.ticks[s] % 2 == 0) {
    ++t.speed[s];
    combat::spawnEffect(core::gameRandom() % 1024, 1, t.x[s], t.y[s], 6);
  }
  const int32_t a = t.angle[s];
  if (spitter) {
    if (fireCycle(s, 256, 8, 0, 256)) {
      const int32_t spread = t.fireTimer[s] * 4 + 128;
      combat::fireBullet(wrapAny(a + spread), t.x[s], t.y[s], 8, 8, 0, 1);
      combat::fireBullet(wrapAny(a - spread), t.x[s], t.y[s], 8, 8, 0, 1);
    }
    t.vx[s] = CosTable[a] * t.speed[s] / 2;
    t.vy[s] = SinTable[a] * t.speed[s] / 2;
  } else {
    t.vx[s] = CosTable[a] * t.speed[s];
    t.vy[s] = SinTable[a] * t.speed[s];
  }
  moveByVelocity(s);
  leaveOrStay(s);
}

// Kind 482: a bomb dropped with a sideways throw that falls faster and faster.
void droppedBombRun(int s) {
  TekiPoolT& t = TekiPool;
  const bool waiting = t.active[s] == 0;
  if (!startDelayDone(s, true)) return;
  if (waiting) t.vx[s] *= 8;
  t.vy[s] += 32;
  t.drawAngle[s] = 256;
  moveByVelocity(s);
  leaveOrStay(s);
}

// Kind 487: a homing missile. It turns toward the ship by 3 each frame
// (toward the bottom below the ship after 600 frames), speeding up all the
// while, and drops trail bullets once started.
void homingMissileRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = t.angle[s];
  if (startDelayDone(s, true)) {
    animateFrames(s, 1, 3);
    ++t.timer[s];
    if (fireCycle(s, 255, 8, 0, 255)) combat::fireBullet(wrapAny(t.angle[s] + 512), t.x[s], t.y[s], 16, 10, 16, 0);
  }
  ++t.speed[s];
  const int32_t targetY = t.timer[s] > 600 ? 640 * 1024 : playerY(player);
  const int32_t aim = core::aimAt(playerX(player), targetY, t.x[s], t.y[s]);
  t.angle[s] = wrapAny(t.angle[s] + 3 * core::signOf(angleDifference(aim, t.angle[s])));
  t.vx[s] = CosTable[t.angle[s]] * t.speed[s] / 4;
  t.vy[s] = SinTable[t.angle[s]] * t.speed[s] / 4;
  moveByVelocity(s);
  leaveOrStay(s);
}

template <void (*Run)(int, PlayerPoolT&)>
void projectile(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (t.state[s] == kEnemyCreated) {
    t.state[s] = kEnemyActive;
    if (t.kind[s] == 487) t.gfxSet[s] = 486;  // the homing missile uses the missile set
  }
  if (t.state[s] == kEnemyActive) {
    Run(s, player);
  } else if (t.state[s] == kEnemyDying) {
    dieFallingQuiet(s, 8);
  }
}

void run480(int s, PlayerPoolT&) { straightMissileRun(s, false); }
void run481(int s, PlayerPoolT&) { straightMissileRun(s, true); }
void run482(int s, PlayerPoolT&) { droppedBombRun(s); }
void run487(int s, PlayerPoolT& player) { homingMissileRun(s, player); }

}  // namespace

void registerProjectileKinds(KindTable& table) {
  table[480] = projectile<run480>;
  table[481] = projectile<run481>;
  table[482] = projectile<run482>;
  table[487] = projectile<run487>;
}

}  // namespace enemy
