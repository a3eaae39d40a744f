#include "stage/map_file.h"

#include <cstring>

#include "platform/platform.h"
#include "world/stage_state.h"

namespace stage {

void readMapFile(const char* gamePath) {
  const int file = platform::fileOpen(gamePath);
  // A missing file behaves like an empty one: every read yields 255.
  auto next = [file]() -> uint8_t {
    if (file < 0) return world::kNoTile;
    const int b = platform::fileReadByte(file);
    return b < 0 ? world::kNoTile : static_cast<uint8_t>(b);
  };
  for (int i = 0; i < kMapHeaderBytes; ++i) next();
  for (int layer = 0; layer < world::kMapLayersRead; ++layer) {
    for (int row = 0; row < world::kMapHeightCells; ++row) {
      for (int column = 0; column < world::kMapWidthCells; ++column) world::stageRecord.mapCells[world::mapIndex(column, row, layer)] = next();
    }
  }
  if (file >= 0) platform::fileClose(file);
}

void buildSpawnList() {
  std::memset(&world::stageRecord.spawnList, 0, sizeof world::stageRecord.spawnList);
  for (int row = world::kMapHeightCells - 1; row >= 0; --row) {
    for (int column = 0; column < world::kMapWidthCells; ++column) {
      const uint8_t code = world::stageRecord.mapCells[world::mapIndex(column, row, world::kSpawnCodeLayer)];
      if (code == world::kNoTile) continue;
      if (world::stageRecord.spawnList.spawnCount >= world::kSpawnListLength) return;
      const int n = world::stageRecord.spawnList.spawnCount++;
      // Column 6 sits at 0 on a 13-column stage.
      world::stageRecord.spawnList.offsetX[n] = ((1 - world::stageRecord.values.mapColumns) * 65536) / 2 + column * 65536;
      world::stageRecord.spawnList.code[n] = code;
      world::stageRecord.spawnList.y[n] = row * 65536 + column;
      world::stageRecord.spawnList.param[n] = world::stageRecord.mapCells[world::mapIndex(column, row, world::kSpawnParamLayer)];
    }
  }
}

}  // namespace stage
