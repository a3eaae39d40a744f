/*
 * Turns a stage's spawn list into one entry for a chosen enemy kind and, around each updated
 * frame, forces that enemy's start height. placeSpawnEntry must run after the stage set-up;
 * beforeSpawnFrame then notes the slot the spawner will pick, and afterSpawnFrame, once the cursor
 * has moved, writes the height into that slot.
 */
#include "spawn_run.h"

#include "core/fixed_math.h"
#include "enemy/enemy_pool.h"
#include "enemy/spawn_codes.h"
#include "world/stage_state.h"

namespace sim {

namespace {

using core::kPx;
int spawnedSlot = -1;  // the slot the spawner is about to take, or has taken

}  // namespace

// The first matching table row wins; -1 when no row makes the kind.
int spawnCodeOfKind(int kind) {
  for (int i = 0; i < enemy::kSpawnCodeRows; ++i) {
    if (enemy::SpawnCodeTable[i].kind == kind) return enemy::SpawnCodeTable[i].code;
  }
  return -1;
}

void placeSpawnEntry(const SpawnPlan& plan) {
  world::SpawnList& list = world::stageRecord.spawnList;
  const int layer = world::stageRecord.values.spawnLayer;
  list.spawnCount = 1;
  list.spawnCursor = 0;
  list.code[0] = spawnCodeOfKind(plan.kind);
  list.param[0] = 255;
  list.offsetX[0] = plan.x * kPx - world::stageRecord.scrollLayers.x[layer];
  // Level with the top edge: the spawner takes it on the first frame.
  list.y[0] = -world::stageRecord.scrollLayers.y[layer];
  spawnedSlot = -1;
}

void beforeSpawnFrame(const SpawnPlan& plan) {
  if (plan.kind < 0 || world::stageRecord.spawnList.spawnCursor != 0) return;
  spawnedSlot = enemy::findFreeSlotFrom(enemy::spawnCodeLookup(world::stageRecord.spawnList.code[0]).firstSlot);
}

void afterSpawnFrame(const SpawnPlan& plan) {
  // A cursor still at 0 means the entry has not been taken yet; clearing the noted slot first
  // makes the height apply only once.
  if (spawnedSlot < 0 || world::stageRecord.spawnList.spawnCursor == 0) return;
  const int slot = spawnedSlot;
  spawnedSlot = -1;
  // The kind check keeps the height off a slot that some other enemy took.
  if (plan.hasY && slot < enemy::enemyCapacity() && enemy::TekiPool.kind[slot] == plan.kind) {
    enemy::TekiPool.y[slot] = plan.y * kPx;
  }
}

}  // namespace sim
