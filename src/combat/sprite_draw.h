// Sprites of play-field objects: where an object's sprite lands on the screen
// (shake and the sideways parallax included) and how one is drawn.
#pragma once

#include <cstdint>

#include "core/fixed_math.h"
#include "core/object_pool.h"
#include "platform/platform.h"
#include "world/stage_state.h"

namespace combat {

// Sets the stage's parallax from the ship's position.
void computeParallax();

// Screen position of a play-field object (shake and parallax included).
inline int objectScreenX(int32_t x) {
  return core::toPixel(x) + core::toPixel(world::stageRecord.state.shakeX) + world::stageRecord.parallax + 320;
}
inline int objectScreenY(int32_t y) { return core::toPixel(y) + core::toPixel(world::stageRecord.state.shakeY); }

// Entry gfxSet * 16 + frame of a graphic table, or -1 outside it.
platform::GraphHandle tableEntry(const platform::GraphHandle* table, int32_t gfxSet, int32_t frame);

// One sprite by the object rule: centred on the object, scaled, rotated, with
// transparency, entry gfxSet * 16 + animFrame of `table`.
void drawObjectSprite(const platform::GraphHandle* table, int32_t x, int32_t y, int32_t gfxSet, int32_t animFrame,
                      int32_t scale, int32_t drawAngle, bool mirror = false);

// Items, player shots and enemy bullets: every slot below the capacity that is
// neither free (0) nor in state 4, alpha-blended at its opacity, or additive at
// full strength when the pool has an `additive` field and it is set.
template <class Fields>
void drawPool(const core::ObjectPool<Fields>& pool, const platform::GraphHandle* table) {
  for (int s = 0; s < pool.capacity; ++s) {
    if (pool.state[s] == 0 || pool.state[s] == 4) continue;
    bool additive = false;
    if constexpr (requires { pool.additive[s]; }) additive = pool.additive[s] != 0;
    if (additive) {
      platform::setDrawBlendMode(platform::kBlendAdd, 255);
    } else {
      platform::setDrawBlendMode(platform::kBlendAlpha, pool.alpha[s]);
    }
    drawObjectSprite(table, pool.x[s], pool.y[s], pool.gfxSet[s], pool.animFrame[s], pool.scale[s],
                     pool.drawAngle[s]);
  }
}

}  // namespace combat
