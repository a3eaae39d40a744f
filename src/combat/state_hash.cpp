#include "combat/state_hash.h"

#include <cstring>

#include "combat/player.h"
#include "core/fixed_math.h"
#include "core/main_loop.h"
#include "core/run_state.h"
#include "stage/object_steps.h"
#include "stage/stage_state.h"

namespace combat {

void StateHash::add(const void* data, size_t bytes) {
  // Eight bytes at a time, each word mixed in with a multiply (FNV-style, by
  // words rather than bytes, to keep a whole-pool hash cheap every frame).
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = value;
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  value = h ^ bytes;
}

uint64_t stateHash() {
  StateHash h;
  hashPool(h, PlayerPool, kLastOptionSlot + 1);
  hashPool(h, stage::ScrollLayers, core::kScrollLayerCapacity);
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
