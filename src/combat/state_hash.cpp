#include "combat/state_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "combat/player.h"
#include "core/fixed_math.h"
#include "core/main_loop.h"
#include "core/run_state.h"
#include "stage/object_steps.h"
#include "stage/stage_state.h"

namespace combat {

void StateHash::add(const void* data, size_t bytes) { value = XXH3_64bits_withSeed(data, bytes, value); }

uint64_t stateHash() {
  StateHash h;
  hashPool(h, PlayerPool, kLastOptionSlot + 1);
  hashPool(h, stage::ScrollLayers, stage::kScrollLayersUsed);
  hashObjectPools(h);
  enemy::hashMessages(h);

  core::RunState run = core::runState;
  run.paused = run.pauseNeedsRelease = run.pauseDelay = 0;
  h.add(&run, sizeof run);
  h.add(core::stageScores, sizeof core::stageScores);
  h.add(core::scoreLog, sizeof core::scoreLog);
  h.addInt(core::scoreLogIndex);
  h.addInt(core::characterMult);
  h.addInt(core::difficultyMult);

  stage::StageState st = stage::stageState;
  st.pauseToggle = st.pauseKeyDelay = st.fastForward = st.skipCounter = st.screenshotLatch = 0;
  h.add(&st, sizeof st);
  h.add(&stage::stageValues, sizeof stage::stageValues);
  h.add(&stage::spawnList, sizeof stage::spawnList);
  h.add(stage::MapCells, sizeof stage::MapCells);

  h.addInt(core::currentStageId);
  h.addInt(core::bossState);
  h.addInt(core::gameRandomState.state);
  h.addInt(core::frameCounter);
  h.addInt(InputBits);
  return h.value;
}

}  // namespace combat
