/*
 * Maps play-field objects to screen sprites. Graphic-table lookups are checked against the table
 * size, and the parallax offset derives from the ship's x.
 */
#include "combat/sprite_draw.h"

#include <cstdlib>

#include "combat/player_pool.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"

namespace combat {

namespace {

constexpr double kAngleRadians = core::kAngleToRadians;

}  // namespace

platform::GraphHandle tableEntry(const platform::GraphHandle* table, int32_t gfxSet, int32_t frame) {
  // Only the combined index is checked, so a negative frame can still land inside the table. For
  // example, gfxSet 1 with frame -1 gives entry 15 at 16 frames a set.
  const int32_t index = gfxSet * core::kFramesPerSet + frame;
  if (index < 0 || index >= core::kGraphicTableSize) return -1;
  return table[index];
}

void computeParallax() {
  const world::StageValues& b = world::stageRecord.values;
  // Example: stageLeft -200 and stageRight 200 give a span of 328 + 328 = 656.
  const int32_t span = std::abs(b.stageLeft - 128) + std::abs(b.stageRight + 128);
  // The negative sign shifts the field against the ship's sideways position, in proportion to
  // fieldWidth / span.
  world::stageRecord.parallax = -core::toPixel(PlayerPool.x[kShipSlot]) * core::runState.fieldWidth / span;
}

void drawObjectSprite(const platform::GraphHandle* table, int32_t x, int32_t y, int32_t gfxSet, int32_t animFrame, int32_t scale,
                      int32_t drawAngle, bool mirror) {
  // A -1 handle from an out-of-table entry is passed on unchanged.
  platform::drawRotaGraph(objectScreenX(x), objectScreenY(y), scale / 65536.0, drawAngle * kAngleRadians,
                          tableEntry(table, gfxSet, animFrame), true, mirror);
}

}  // namespace combat
