/*
 * Clears the four combat pools at stage start and adds every object pool, enemies included, to the
 * state hash.
 */
#include "combat/combat_pools.h"

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player_shots.h"
#include "combat/state_hash.h"
#include "core/run_state.h"
#include "world/enemy_slots.h"

namespace combat {

void resetCombatPools() {
  core::resetPool(JTamaPool);
  core::resetPool(TamaPool);
  core::resetPool(BakuPool);
  core::resetPool(ItemPool);
  JTamaPool.capacity = core::kJTamaCapacity;
  TamaPool.capacity = core::kTamaCapacity;
  BakuPool.capacity = core::kBakuCapacity;
  ItemPool.capacity = core::kItemCapacity;
}

// Each pool is hashed over its fixed capacity constant, not its current capacity field.
void hashObjectPools(StateHash& hash) {
  hashPool(hash, world::TekiPool, core::kTekiCapacity);
  hashPool(hash, JTamaPool, core::kJTamaCapacity);
  hashPool(hash, TamaPool, core::kTamaCapacity);
  hashPool(hash, BakuPool, core::kBakuCapacity);
  hashPool(hash, ItemPool, core::kItemCapacity);
}

}  // namespace combat
