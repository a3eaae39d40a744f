// The world reset.
#include "stage/world_reset.h"

#include <cstring>

#include "combat/combat_pools.h"
#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "world/stage_state.h"

namespace stage {

void resetWorld(int32_t frameCounter) {
  core::resetPool(world::ScrollLayers);
  std::memset(world::MapCells, world::kNoTile, sizeof world::MapCells);
  std::memset(&world::spawnList, 0, sizeof world::spawnList);
  world::clearStageState();
  enemy::resetEnemyPool();
  enemy::clearMessages();
  combat::resetCombatPools();
  core::resetPool(combat::PlayerPool);
  core::bossState = 0;
  core::frameCounter = frameCounter;
  core::seedRandom(1);
}

}  // namespace stage
