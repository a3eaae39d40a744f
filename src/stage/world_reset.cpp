// The world reset.
#include "stage/world_reset.h"

#include <cstring>

#include "combat/combat_pools.h"
#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/main_loop.h"
#include "core/object_pool.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "stage/stage_state.h"

namespace stage {

void resetWorld(int32_t frameCounter) {
  core::resetPool(ScrollLayers);
  std::memset(MapCells, kNoTile, sizeof MapCells);
  std::memset(&spawnList, 0, sizeof spawnList);
  clearStageState();
  enemy::resetEnemyPool();
  enemy::clearMessages();
  combat::resetCombatPools();
  core::resetPool(combat::PlayerPool);
  core::bossState = 0;
  core::frameCounter = frameCounter;
  core::seedRandom(1);
}

}  // namespace stage
