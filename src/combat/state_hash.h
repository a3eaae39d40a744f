// A hash over everything play depends on, for checking that a replay runs the
// same way every time: every object pool, the run state, the stage state, the
// random generator and frameCounter.
//
// It leaves out what only the screen or the player's own controls touch
// (drawing values, the pause, fast-forward and screenshot state), because a
// played-back run keeps running through pauses and dialogue holds that held
// the recorded one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/object_pool.h"

namespace combat {

struct StateHash {
  uint64_t value = 0xcbf29ce484222325ull;
  void add(const void* data, size_t bytes);
  void addInt(int64_t v) { add(&v, sizeof v); }
};

// The first `slots` entries of every column, the pool's extras with the flags
// of those slots.
template <class Fields>
void hashPool(StateHash& hash, const core::ObjectPool<Fields>& pool, int slots) {
  const auto* columns = reinterpret_cast<const int32_t*>(static_cast<const Fields*>(&pool));
  for (int f = 0; f < core::kPoolFields; ++f) hash.add(columns + f * core::kPoolSlots, sizeof(int32_t) * slots);
  hash.addInt(pool.capacity);
  hash.addInt(pool.spare);
  hash.addInt(pool.trailIndex);
  hash.add(pool.trailX, sizeof pool.trailX);
  hash.add(pool.trailY, sizeof pool.trailY);
  hash.add(pool.flag, sizeof(int32_t) * slots);
}

// The state hash of this moment.
uint64_t stateHash();

}  // namespace combat
