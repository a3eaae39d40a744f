#include "combat/covering_layer.h"

#include "stage/stage_state.h"

namespace combat {

bool coveringCellOpen(int32_t x, int32_t y) {
  const int layer = stage::stageValues.spawnLayer + 1;
  const int32_t lx = stage::ScrollLayers.x[layer];
  const int32_t ly = stage::ScrollLayers.y[layer];
  // Cells are 64 pixels (65536) square; column (W - 1) / 2 is the centre one,
  // and the half cell rounds to the cell whose centre is nearest.
  const int32_t column = (((stage::stageValues.mapColumns - 1) / 2) * 65536 - lx + 32768 + x) / 65536;
  const int32_t row = (y - ly + 32768) / 65536;
  if (column < 0 || column >= stage::kMapWidthCells || row < 0 || row >= stage::kMapHeightCells) return true;
  return stage::MapCells[stage::mapIndex(column, row, layer)] == stage::kNoTile;
}

}  // namespace combat
