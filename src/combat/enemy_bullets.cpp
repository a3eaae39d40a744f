#include "combat/enemy_bullets.h"

#include <cstdlib>

#include "combat/combat_math.h"
#include "combat/covering_layer.h"
#include "combat/effects.h"
#include "combat/fire_patterns.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/scoring.h"
#include "combat/sprite_draw.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "world/stage_state.h"

namespace combat {

using core::kPx;

TamaPoolT TamaPool;

namespace {

constexpr int32_t kHard = 2;
constexpr int32_t kCancelPause = 30;   // frames after a cancel in which no bullet appears
constexpr int32_t kCancelWindow = 60;  // cancelTimer after each cancelled bullet
constexpr int32_t kGrazeRange = 4096;  // 64 pixels, squared
constexpr int32_t kScreenBottom = 480;
constexpr int32_t kChainRadius = 40;   // a vanishing bullet cancels its neighbours within this

// Half the band in which bullets may appear, and the band's offset from the
// ship: the view follows the ship at 400/896 of its movement.
int32_t bandShift(int32_t shipX) {
  const world::StageValues& b = world::stageRecord.values;
  const int32_t span = std::abs(b.stageLeft - 128) + std::abs(b.stageRight + 128);
  return core::toPixel(shipX) * core::runState.fieldWidth / span;
}

void startVanish(int s, int32_t frame) {
  TamaPool.state[s] = kBulletVanishing;
  TamaPool.animFrame[s] = frame;
  TamaPool.animTick[s] = 0;
}

// Graze at most once per bullet, hit inside the bullet radius plus the
// ship's, both on whole-pixel distances.
void touchShip(int s, PlayerPoolT& p) {
  core::RunState& r = core::runState;
  if (r.invulnTimer != 0 || r.dyingTimer != 0) return;
  const int32_t d2 = pixelDistanceSquared(TamaPool.x[s], TamaPool.y[s], p.x[kShipSlot], p.y[kShipSlot]);
  if (d2 >= kGrazeRange) return;
  if (TamaPool.flag[s] == 0) {
    core::playEffect(core::kSeKasuri);
    spawnGraze(TamaPool.x[s], TamaPool.y[s]);
    r.grazeGauge = core::clampInt(r.grazeGauge + 16, 0, 256);
    ++r.bombMeter;
    TamaPool.flag[s] = 1;
    if (r.bombMeter > 127) bombMeterFull(p.x[kShipSlot], p.y[kShipSlot]);
  }
  const int32_t reach = TamaPool.radius[s] + p.halfW[kShipSlot];
  if (d2 < reach * reach) playerHit(p);
}

void flyingStep(int s, PlayerPoolT& p) {
  TamaPoolT& t = TamaPool;
  if (++t.animTick[s] > 2) {
    t.animTick[s] = 0;
    if (++t.animFrame[s] > 4) t.animFrame[s] = 1;
  }
  bulletKindStep(s, p);
  // An emitter that burst has vanished: it neither moves nor touches the ship.
  if (t.state[s] != kBulletFlying) return;
  t.x[s] += t.vx[s];
  t.y[s] += t.vy[s];
  const world::StageValues& b = world::stageRecord.values;
  if (t.x[s] < (b.stageLeft - 32) * kPx || t.x[s] > (b.stageRight + 32) * kPx ||
      t.y[s] < (b.stageTop - 32) * kPx || t.y[s] > (b.stageBottom + 32) * kPx) {
    t.state[s] = kBulletFree;
    return;
  }
  touchShip(s, p);
}

void vanishingStep(int s, PlayerPoolT& p) {
  TamaPoolT& t = TamaPool;
  // The third frame of a vanish begun at frame 0 cancels the bullets around it.
  if (t.animFrame[s] == 0 && t.animTick[s] == 2) cancelBulletsNear(p, t.x[s], t.y[s], kChainRadius);
  t.gfxSet[s] = kVanishGfxSet;
  t.alpha[s] = core::clampInt(t.alpha[s] - 1, 0, 65536);
  if (++t.animTick[s] > 4) {
    t.animTick[s] = 0;
    ++t.animFrame[s];
  }
  if (t.animFrame[s] > 8) t.state[s] = kBulletFree;
}

}  // namespace

void fireBullet(int32_t angle, int32_t x, int32_t y, int32_t speed, int32_t kind, int32_t delay, int32_t forced) {
  const core::RunState& r = core::runState;
  if (r.cancelTimer >= kCancelPause && r.difficulty != kHard) return;
  const int32_t shipX = PlayerPool.x[kShipSlot];
  const int32_t cam = bandShift(shipX);
  if (forced != 1 && !coveringCellOpen(x, y)) return;
  const int32_t half = core::runState.fieldWidth / 2;
  if (core::toPixel(y) >= kScreenBottom || x >= shipX + (half - cam) * kPx || x <= shipX - (half + cam) * kPx) {
    return;
  }
  TamaPoolT& t = TamaPool;
  int s = 0;
  while (s < t.capacity && t.state[s] != kBulletFree) ++s;
  if (s >= t.capacity) return;
  const int32_t a = wrapAngle(angle);
  t.state[s] = kBulletPending;
  t.x[s] = x;
  t.y[s] = y;
  t.vx[s] = cosAt(a) * speed;
  t.vy[s] = sinAt(a) * speed;
  t.radius[s] = 2;
  t.turnDir[s] = t.turnTick[s] = t.turnCount[s] = t.turnLimit[s] = t.aux[s] = 0;
  t.kind[s] = kind;
  t.angle[s] = a;
  t.scale[s] = core::kFix16One;
  t.alpha[s] = 255;
  t.additive[s] = 0;
  t.drawAngle[s] = a;
  t.animFrame[s] = t.animTick[s] = 0;
  t.gfxSet[s] = kind;
  t.speed[s] = speed;
  t.delay[s] = delay;
  t.reversed[s] = 0;
  t.age[s] = 0;
  t.flag[s] = 0;
}

void updateEnemyBullets(PlayerPoolT& player) {
  TamaPoolT& t = TamaPool;
  for (int s = 0; s < t.capacity; ++s) {
    if (t.state[s] == kBulletPending) {
      pendingBulletSetUp(s, player);
      // A bullet whose delay runs out takes its first flying step at once.
      if (--t.delay[s] < 0) t.state[s] = kBulletFlying;
    }
    if (t.state[s] == kBulletFlying) flyingStep(s, player);
    // Also a bullet that started vanishing earlier in this step.
    if (t.state[s] == kBulletVanishing) vanishingStep(s, player);
  }
}

void cancelBulletsNear(PlayerPoolT& player, int32_t x, int32_t y, int32_t radius) {
  core::RunState& r = core::runState;
  if (r.difficulty == kHard) return;
  TamaPoolT& t = TamaPool;
  for (int s = 0; s < t.capacity; ++s) {
    if (t.state[s] != kBulletPending && t.state[s] != kBulletFlying) continue;
    if (pixelDistanceSquared(t.x[s], t.y[s], x, y) >= radius * radius) continue;
    startVanish(s, 0);
    if (r.cancelTimer == 0 && r.grazeGauge > 7) {
      spawnPopup(player.x[kShipSlot] + 32 * kPx, player.y[kShipSlot], r.grazeGauge, 2, 0, 2);
    }
    ++r.cancelChain;
    r.cancelTimer = kCancelWindow;
    // The coin is worth more the longer the chain and the fuller the graze gauge.
    dropCoin(s, t.x[s], t.y[s], r.cancelChain + r.grazeGauge, (r.grazeGauge + 64) * 1024);
  }
}

void vanishAllBullets() {
  for (int s = 0; s < TamaPool.capacity; ++s) {
    if (TamaPool.state[s] != kBulletFree) startVanish(s, 0);
  }
}

void vanishLiveBullets() {
  for (int s = 0; s < TamaPool.capacity; ++s) {
    if (TamaPool.state[s] == kBulletPending || TamaPool.state[s] == kBulletFlying) startVanish(s, 0);
  }
}

void vanishBulletsQuietly() {
  for (int s = 0; s < TamaPool.capacity; ++s) {
    if (TamaPool.state[s] != kBulletFree) startVanish(s, 5);
  }
}

void drawEnemyBullets() { drawPool(TamaPool, core::BulletGraphics); }

int enemyBulletsInUse() {
  int n = 0;
  for (int s = 0; s < TamaPool.capacity; ++s) n += TamaPool.state[s] != kBulletFree;
  return n;
}

}  // namespace combat
