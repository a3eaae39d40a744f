// Small helpers the combat steps share: direction-table lookups for any angle
// and whole-pixel distances.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/fixed_math.h"
#include "core/object_pool.h"

namespace combat {

// Fans and rings add offsets that leave the angle range in both directions,
// so every angle is reduced into one turn here.
using core::wrapAngle;
inline int32_t cosAt(int32_t a) { return core::CosTable[wrapAngle(a)]; }
inline int32_t sinAt(int32_t a) { return core::SinTable[wrapAngle(a)]; }

// Squared distance in whole pixels: each coordinate is truncated toward zero
// before the difference is taken.
inline int32_t pixelDistanceSquared(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  const int32_t dx = core::toPixel(ax) - core::toPixel(bx);
  const int32_t dy = core::toPixel(ay) - core::toPixel(by);
  return dx * dx + dy * dy;
}

// Clears the named columns of one slot (those before the pool's `unused`
// block, which nothing writes), so a new object never inherits a value from
// the slot's previous occupant.
template <class Fields>
void clearPoolSlot(core::ObjectPool<Fields>& pool, int slot) {
  constexpr int named = static_cast<int>(VELMORA_FIELD_NUMBER(Fields, unused));
  for (int f = 0; f < named; ++f) pool.column(f)[slot] = 0;
}

}  // namespace combat
