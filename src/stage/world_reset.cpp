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

namespace {

// Every cell of the layers a map file fills reads as empty, as after reading a
// missing map file. The spare layer slots keep their zeros: no map fills them
// and the state hash covers them.
void clearMap() {
  for (int layer = 0; layer < world::kMapLayersRead; ++layer) {
    for (int row = 0; row < world::kMapHeightCells; ++row) {
      for (int column = 0; column < world::kMapWidthCells; ++column) {
        world::stageRecord.mapCells[world::mapIndex(column, row, layer)] = world::kNoTile;
      }
    }
  }
}

void resetRun() {
  core::resetPool(combat::PlayerPool);
  core::resetForRun();
}

void resetStage() {
  core::resetPool(world::stageRecord.scrollLayers);
  clearMap();
  std::memset(&world::stageRecord.spawnList, 0, sizeof world::stageRecord.spawnList);
  world::clearStageState();
  enemy::resetEnemyPool();
  enemy::clearMessages();
  combat::resetCombatPools();
  core::runState.bossState = 0;
  core::seedRandom(1);
}

}  // namespace

void resetWorld(WorldReset scope) {
  if (scope != WorldReset::Stage) resetRun();
  if (scope != WorldReset::Run) resetStage();
}

}  // namespace stage
