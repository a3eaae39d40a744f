#include "combat/covering_layer.h"

#include "world/stage_state.h"

namespace combat {

bool coveringCellOpen(int32_t x, int32_t y) {
  const int layer = world::stageRecord.values.spawnLayer + 1;
  const int32_t lx = world::stageRecord.scrollLayers.x[layer];
  const int32_t ly = world::stageRecord.scrollLayers.y[layer];
  // Cells are 64 pixels (65536) square; column (W - 1) / 2 is the centre one,
  // and the half cell rounds to the cell whose centre is nearest.
  const int32_t column = (((world::stageRecord.values.mapColumns - 1) / 2) * 65536 - lx + 32768 + x) / 65536;
  const int32_t row = (y - ly + 32768) / 65536;
  if (column < 0 || column >= world::kMapWidthCells || row < 0 || row >= world::kMapHeightCells) return true;
  return world::stageRecord.mapCells[world::mapIndex(column, row, layer)] == world::kNoTile;
}

}  // namespace combat
