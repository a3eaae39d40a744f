// The pieces of the state hash (stage/world_hash.h puts them together): a hash
// over everything play depends on, for checking that a replay runs the same
// way every time: the object pools, the run state, the stage state, the
// random generator and frameCounter.
//
// It leaves out what only the screen or the player's own controls touch
// (drawing values, the pause, fast-forward and screenshot state), because a
// played-back run keeps running through pauses and dialogue holds that held
// the recorded one.
//
// Of each pool it takes the named columns (not the spare ones past them) over
// the slots up to the highest one in use, so a quiet frame costs little. Free
// slots below that are included: a creator that leaves a field as it was reads
// what the last occupant left there. The hash is XXH3, chained chunk by chunk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/object_pool.h"

namespace combat {

struct StateHash {
  uint64_t value = 0;
  void add(const void* data, size_t bytes);
  void addInt(int64_t v) { add(&v, sizeof v); }
};

// Columns of a pool's field struct that hold game values: those before its
// `unused` (or `spareHigh`) columns, or all of them.
template <class Fields>
constexpr int namedColumns() {
  if constexpr (requires { &Fields::unused; }) {
    return static_cast<int>(VELMORA_FIELD_NUMBER(Fields, unused));
  } else if constexpr (requires { &Fields::spareHigh; }) {
    return static_cast<int>(VELMORA_FIELD_NUMBER(Fields, spareHigh));
  } else {
    return core::kPoolFields;
  }
}

// One past the highest slot below `slots` whose state is not 0 (pools without
// a state column: `slots`).
template <class Fields>
int slotsInUse(const core::ObjectPool<Fields>& pool, int slots) {
  if constexpr (requires { pool.state[0]; }) {
    while (slots > 0 && pool.state[slots - 1] == 0) --slots;
  }
  return slots;
}

// The named columns over the slots in use, the pool's extras with the flags
// of those slots.
template <class Fields>
void hashPool(StateHash& hash, const core::ObjectPool<Fields>& pool, int slots) {
  const int used = slotsInUse(pool, slots);
  hash.addInt(used);
  const auto* columns = reinterpret_cast<const int32_t*>(static_cast<const Fields*>(&pool));
  if (used > 0) {
    for (int f = 0; f < namedColumns<Fields>(); ++f) hash.add(columns + f * core::kPoolSlots, sizeof(int32_t) * used);
    hash.add(pool.flag, sizeof(int32_t) * used);
  }
  hash.addInt(pool.capacity);
  hash.addInt(pool.spare);
  hash.addInt(pool.trailIndex);
  hash.add(pool.trailX, sizeof pool.trailX);
  hash.add(pool.trailY, sizeof pool.trailY);
}

}  // namespace combat
