/*
 * Runs the pickups of the ItemPool: falling gauge items, homing coins, power items and medals. The
 * three drop functions take the lowest free, cleared slot through takeSlot, and do nothing when
 * none is free. Each frame, updateItems runs every active slot (state 2) through its kind's
 * behaviour, the fire-release pull, movement and the bottom edge. It then runs every collected
 * slot (state 3) through its pickup animation until the slot is freed (state 0). Pickups feed the
 * shared run state: bomb meter, medal chain, option count and score.
 */
#include "combat/items.h"

#include "combat/combat_math.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/scoring.h"
#include "combat/sprite_draw.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "world/enemy_slots.h"
#include "world/stage_state.h"

namespace combat {

using core::kPx;

ItemPoolT ItemPool;

namespace {

using core::clampInt;
using core::jitterAt;

constexpr int32_t kFall = 8192;      // vy limit of falling items
constexpr int32_t kHoming = 10240;   // velocity limit while homing
constexpr int32_t kBigItemAge = 30;  // power items and medals are picked up past this age
constexpr int32_t kCoinHomeAge = 40;

// The lowest free slot below `limit`, cleared; -1 when there is none.
int takeSlot(int limit) {
  // The limit lets dropCoin keep coins within the first kCoinSlots slots while other drops may use
  // the whole pool.
  for (int s = 0; s < limit; ++s) {
    if (ItemPool.state[s] == 0) {
      clearPoolSlot(ItemPool, s);
      return s;
    }
  }
  return -1;
}

void placeItem(int s, int32_t kind, int32_t x, int32_t y, int32_t half) {
  ItemPool.state[s] = 2;
  ItemPool.kind[s] = kind;
  ItemPool.gfxSet[s] = kind;
  ItemPool.x[s] = x;
  ItemPool.y[s] = y;
  // The touch box is square, in whole pixels; touchesShip scales it by kPx.
  ItemPool.halfW[s] = half;
  ItemPool.halfH[s] = half;
  ItemPool.alpha[s] = 255;
}

// animTick past 4 advances the frame; frames past `last` wrap to 0.
void spinFrames(int s, int32_t last) {
  if (++ItemPool.animTick[s] > 4) {
    ItemPool.animTick[s] = 0;
    if (++ItemPool.animFrame[s] > last) ItemPool.animFrame[s] = 0;
  }
}

// Power items and medals shrink to 2.0 and turn once, then stop turning.
void settle(int s) {
  // The scale is clamped to 1.0..2.0, so an item placed at 3.0 drops to 2.0 on the first call and
  // then loses 2048 per frame down to 1.0. drawAngle stops at 1024.
  ItemPool.scale[s] = clampInt(ItemPool.scale[s] - 2048, core::kFix16One, 2 * core::kFix16One);
  ItemPool.drawAngle[s] = clampInt(ItemPool.drawAngle[s] + 32, 0, 1024);
}

void steerToShip(int s, const PlayerPoolT& p, int32_t pull) {
  const int32_t aim = core::aimAt(p.x[kShipSlot], p.y[kShipSlot], ItemPool.x[s], ItemPool.y[s]);
  // Each axis is clamped separately to ±kHoming, so a diagonal pull can exceed kHoming in total
  // speed.
  ItemPool.vx[s] = clampInt(ItemPool.vx[s] + pull * cosAt(aim), -kHoming, kHoming);
  ItemPool.vy[s] = clampInt(ItemPool.vy[s] + pull * sinAt(aim), -kHoming, kHoming);
}

// Strict box overlap with the ship; also while it is invulnerable or dying.
bool touchesShip(int s, const PlayerPoolT& p) {
  const int32_t dx = ItemPool.x[s] - p.x[kShipSlot];
  const int32_t dy = ItemPool.y[s] - p.y[kShipSlot];
  return (dx < 0 ? -dx : dx) < (ItemPool.halfW[s] + p.halfW[kShipSlot]) * kPx &&
         (dy < 0 ? -dy : dy) < (ItemPool.halfH[s] + p.halfH[kShipSlot]) * kPx;
}

void collect(int s, int32_t frame) {
  // `frame` is where the pickup animation in collectedItem starts.
  ItemPool.state[s] = 3;
  ItemPool.animFrame[s] = frame;
  ItemPool.animTick[s] = 0;
}

void gaugeItem(int s, PlayerPoolT& p) {
  core::RunState& r = core::runState;
  spinFrames(s, 7);
  ItemPool.vy[s] = clampInt(ItemPool.vy[s] + 32, -kFall, kFall);
  ItemPool.drawAngle[s] += 8;
  ++ItemPool.age[s];
  // Unlike power items and medals, a gauge item can be picked up from its first frame.
  if (!touchesShip(s, p)) return;
  collect(s, 8);
  core::playEffect(core::kSeGet1);
  r.bombMeter += 3;
  // A sixteenth of a pixel right of the ship.
  if (r.bombMeter > 127) bombMeterFull(p.x[kShipSlot] + 64, p.y[kShipSlot]);
}

void coin(int s, PlayerPoolT& p) {
  spinFrames(s, 7);
  ItemPool.speed[s] = clampInt(ItemPool.speed[s] + 2, 0, 4096);
  ++ItemPool.age[s];
  // Coins leave at vy -4096 and gain 128 on ages 1 to 39, reaching 896. At age 40 neither branch
  // runs; after that the coin homes with pull 48.
  if (ItemPool.age[s] < kCoinHomeAge) ItemPool.vy[s] += 128;
  if (ItemPool.age[s] > kCoinHomeAge) steerToShip(s, p, 48);
  if (!touchesShip(s, p)) return;
  collect(s, 8);
  core::playEffect(core::kSeGetCoin);
  spawnBurst(8, ItemPool.x[s], ItemPool.y[s], 3, 9, 0);
  addScore(kScoreGold, ItemPool.value[s] + 100);
}

void powerItem(int s, PlayerPoolT& p) {
  spinFrames(s, 3);
  ItemPool.vy[s] = clampInt(ItemPool.vy[s] + 64, -kFall, kFall);
  settle(s);
  ++ItemPool.age[s];
  // A dropped power item starts at age 6, so it becomes collectable on its 25th step, when age
  // reaches 31.
  if (ItemPool.age[s] <= kBigItemAge || !touchesShip(s, p)) return;
  collect(s, 4);
  core::playEffect(core::kSePowerUp);
  joinOption(p);
}

void medal(int s, PlayerPoolT& p) {
  core::RunState& r = core::runState;
  ItemPool.vy[s] = clampInt(ItemPool.vy[s] + 128, -kFall, kFall);
  settle(s);
  ++ItemPool.age[s];
  if (ItemPool.age[s] <= kBigItemAge || !touchesShip(s, p)) return;
  // The medal goes straight to state 3, and collectedItem frees it later in the same updateItems
  // pass.
  ItemPool.state[s] = 3;
  ItemPool.vy[s] = 0;
  core::playEffect(core::kSeMid04);
  // The chain stops at 7, and every medal taken at 7 adds to medalMaxCount.
  if (++r.medalChain >= 7) {
    r.medalChain = 7;
    ++r.medalMaxCount;
  }
  addScore(kScoreMedal, ItemPool.value[s]);
  // A medal dropped at a higher chain level restores that level.
  if (r.medalChain < ItemPool.animFrame[s]) r.medalChain = ItemPool.animFrame[s];
  // This overwrite must come after the chain level stored in animFrame has been read above.
  ItemPool.animFrame[s] = 8;
  ItemPool.animTick[s] = 0;
}

void activeItem(int s, PlayerPoolT& p) {
  switch (ItemPool.kind[s]) {
    case kItemGauge: gaugeItem(s, p); break;
    case kItemCoin: coin(s, p); break;
    case kItemPower: powerItem(s, p); break;
    case kItemMedal: medal(s, p); break;
    default: break;
  }
  // Releasing both fire buttons pulls everything but coins toward the ship.
  if (ItemPool.kind[s] != kItemCoin && p.noFireHeld[kShipSlot] == 1) steerToShip(s, p, 16);
  ItemPool.y[s] += ItemPool.vy[s];
  ItemPool.x[s] += ItemPool.vx[s];
  if (ItemPool.y[s] > (world::stageRecord.values.stageBottom + 32) * kPx) {
    ItemPool.state[s] = 0;
    core::RunState& r = core::runState;
    // A medal that falls away costs two chain levels, never going below 0.
    if (ItemPool.kind[s] == kItemMedal) r.medalChain = clampInt(r.medalChain - 2, 0, 8);
  }
}

void collectedItem(int s) {
  if (ItemPool.kind[s] == kItemMedal) {
    ItemPool.state[s] = 0;
    return;
  }
  // Each frame lasts five steps. Power items show frames 4 to 7 (20 steps); gauge items and coins
  // show 8 to 15 (40 steps).
  const int32_t last = ItemPool.kind[s] == kItemPower ? 7 : 15;
  if (++ItemPool.animTick[s] > 4) {
    ItemPool.animTick[s] = 0;
    ++ItemPool.animFrame[s];
  }
  if (ItemPool.animFrame[s] > last) ItemPool.state[s] = 0;
}

}  // namespace

void dropEnemyItems(int32_t enemySlot) {
  const world::TekiPoolT& e = world::TekiPool;
  const core::RunState& r = core::runState;
  const int32_t f = core::frameCounter;
  const int32_t x = e.x[enemySlot];
  const int32_t y = e.y[enemySlot];
  for (int32_t i = 0; i < e.dropCount[enemySlot]; ++i) {
    const int s = takeSlot(ItemPool.capacity);
    // When the pool is full, only that gauge item is lost; the loop keeps trying for the rest.
    if (s < 0) continue;
    placeItem(s, kItemGauge, x, y, 32);
    ItemPool.drawAngle[s] = wrapAngle(57 * jitterAt(f + s));
    ItemPool.scale[s] = core::kFix16One;
    ItemPool.vx[s] = (jitterAt(f + i + 1) - 8) * 64;
    ItemPool.vy[s] = (-4 - jitterAt(f + i + 2)) * 64;
  }
  if (e.dropPower[enemySlot] <= 0) return;
  const int s = takeSlot(ItemPool.capacity);
  if (s < 0) return;
  // Type 5 never receives power items, only medals.
  const bool power = r.optionCount < 4 && PlayerPool.charType[kShipSlot] != 5;
  placeItem(s, power ? kItemPower : kItemMedal, x, y, 32);
  if (!power) {
    // For example, chain 3 gives a medal worth 800. animFrame keeps the chain level so medal() can
    // restore it on pickup.
    ItemPool.value[s] = 100 * core::intPow(2, r.medalChain);
    ItemPool.animFrame[s] = r.medalChain;
  }
  ItemPool.age[s] = 6;
  ItemPool.scale[s] = 3 * core::kFix16One;
  ItemPool.vx[s] = (jitterAt(f + 1) - 8) * 64;
  ItemPool.vy[s] = (-6 - jitterAt(f + 2)) * 64;
}

void dropCoin(int32_t bulletSlot, int32_t x, int32_t y, int32_t value, int32_t scale) {
  const int s = takeSlot(kCoinSlots);
  if (s < 0) return;
  placeItem(s, kItemCoin, x, y, 16);
  ItemPool.drawAngle[s] = wrapAngle(57 * jitterAt(core::frameCounter + bulletSlot));
  ItemPool.scale[s] = scale;
  ItemPool.vy[s] = -4096;
  ItemPool.value[s] = value;
}

void dropLostOptionItem(PlayerPoolT& player, int optionSlot) {
  const int s = takeSlot(ItemPool.capacity);
  if (s < 0) return;
  placeItem(s, kItemPower, player.x[kShipSlot], player.y[kShipSlot], 32);
  ItemPool.scale[s] = 2 * core::kFix16One;
  // The jitter is seeded by slot and option index rather than the frame counter, and scaled by 256
  // instead of 64, so these items scatter four times wider.
  ItemPool.vx[s] = (jitterAt(s + optionSlot + 1) - 8) * 256;
  ItemPool.vy[s] = (-4 - jitterAt(s + optionSlot + 2)) * 256;
}

void updateItems(PlayerPoolT& player) {
  for (int s = 0; s < ItemPool.capacity; ++s) {
    if (ItemPool.state[s] == 2) activeItem(s, player);
    // Checked after the active step, so an item picked up this frame takes its first animation
    // step at once.
    if (ItemPool.state[s] == 3) collectedItem(s);
  }
}

void drawItems() { drawPool(ItemPool, core::ItemGraphics); }

int itemsInUse() {
  int n = 0;
  // Active and collected items both count.
  for (int s = 0; s < ItemPool.capacity; ++s) n += ItemPool.state[s] != 0;
  return n;
}

}  // namespace combat
