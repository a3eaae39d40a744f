// Items: gauge items, coins, power items and medals in the ItemPool; their
// drops, movement, homing and pick-up.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "core/object_pool.h"

namespace combat {

using core::PoolColumn;

struct ItemFields {
  PoolColumn state;  // 0 free, 2 active, 3 collected (pick-up animation)
  PoolColumn x, y, vx, vy;  // Fix10
  PoolColumn halfW, halfH;  // pick-up box half sizes, pixels
  PoolColumn value;         // score value of coins and medals
  PoolColumn kind;          // ItemKind
  PoolColumn scale;         // Fix16
  PoolColumn alpha;
  PoolColumn additive;      // always 0: items are drawn alpha-blended
  PoolColumn drawAngle;
  PoolColumn animFrame;     // a medal keeps here the chain level it was dropped at
  PoolColumn animTick;
  PoolColumn gfxSet;        // equal to the kind
  PoolColumn speed;         // coins count it up; nothing reads it
  PoolColumn age;
  PoolColumn unused[core::kPoolFields - 18];
};
using ItemPoolT = core::ObjectPool<ItemFields>;
extern ItemPoolT ItemPool;

enum ItemKind : int32_t {
  kItemGauge = 0,
  kItemCoin = 1,
  kItemPower = 2,
  kItemMedal = 3,
};

// Coins only use the first 240 slots; the last 16 stay for the other kinds.
constexpr int32_t kCoinSlots = 240;

// The drops of an enemy killed by a player shot: its dropCount gauge items,
// then a power item or a medal when its dropPower is set.
void dropEnemyItems(int32_t enemySlot);
// A coin left by cancelled bullet `bulletSlot` at (x, y).
void dropCoin(int32_t bulletSlot, int32_t x, int32_t y, int32_t value, int32_t scale);
// A power item released by a lost option in `optionSlot` at the ship.
void dropLostOptionItem(PlayerPoolT& player, int optionSlot);

// The per-frame step (the last object update).
void updateItems(PlayerPoolT& player);
void drawItems();
int itemsInUse();

}  // namespace combat
