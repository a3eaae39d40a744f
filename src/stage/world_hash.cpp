/*
 * Folds the whole deterministic play state into one 64-bit value: the ship and option slots, the
 * scroll layers, the object pools, the messages, copies of the run and stage state, the per-stage
 * values, the spawn list, the map, and finally the stage id, boss state, random state,
 * frameCounter and input bits. Fields that pausing, fast-forward or screenshots touch are zeroed
 * in the copies, so they never change the hash. Because the order of the add calls fixes the
 * result, reordering them changes every hash.
 */
#include "stage/world_hash.h"

#include <cstddef>

#include "combat/combat_pools.h"
#include "combat/player.h"
#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "enemy/messages.h"
#include "world/stage_state.h"

namespace stage {

uint64_t stateHash() {
  combat::StateHash h;
  combat::hashPool(h, combat::PlayerPool, combat::kLastOptionSlot + 1);
  combat::hashPool(h, world::stageRecord.scrollLayers, world::kScrollLayersUsed);
  combat::hashObjectPools(h);
  enemy::hashMessages(h);

  // A copy, so that the zeroing below leaves the live run state untouched.
  core::RunState run = core::runState;
  run.paused = run.pauseNeedsRelease = run.pauseDelay = 0;
  // Covers every byte of RunState before currentStageId, so moving a field across currentStageId
  // changes what is hashed.
  h.add(&run, offsetof(core::RunState, currentStageId));  // the ship's and the run's counters
  h.add(run.stageScores, sizeof run.stageScores);
  h.add(run.scoreLog, sizeof run.scoreLog);
  h.addInt(run.scoreLogIndex);
  h.addInt(run.characterMult);
  h.addInt(run.difficultyMult);

  world::StageState st = world::stageRecord.state;
  // The driver fields that only pausing, fast-forward or screenshots change.
  st.pauseToggle = st.pauseKeyDelay = st.fastForward = st.skipCounter = st.screenshotLatch = 0;
  h.add(&st, sizeof st);
  h.add(&world::stageRecord.values, sizeof world::stageRecord.values);
  h.add(&world::stageRecord.spawnList, sizeof world::stageRecord.spawnList);
  h.add(world::stageRecord.mapCells, sizeof world::stageRecord.mapCells);

  h.addInt(run.currentStageId);
  h.addInt(run.bossState);
  h.addInt(core::gameRandomState.state);
  h.addInt(core::frameCounter);
  h.addInt(combat::InputBits);
  return h.value;
}

}  // namespace stage
