#include "stage/map_file.h"

#include <cstring>

#include "platform/platform.h"
#include "stage/stage_state.h"

namespace stage {

void readMapFile(const char* gamePath) {
  const int file = platform::fileOpen(gamePath);
  // A missing file behaves like an empty one: every read yields 255.
  auto next = [file]() -> uint8_t {
    if (file < 0) return kNoTile;
    const int b = platform::fileReadByte(file);
    return b < 0 ? kNoTile : static_cast<uint8_t>(b);
  };
  for (int i = 0; i < kMapHeaderBytes; ++i) next();
  for (int layer = 0; layer < kMapLayersRead; ++layer) {
    for (int row = 0; row < kMapHeightCells; ++row) {
      for (int column = 0; column < kMapWidthCells; ++column) MapCells[mapIndex(column, row, layer)] = next();
    }
  }
  if (file >= 0) platform::fileClose(file);
}

void buildSpawnList() {
  std::memset(&spawnList, 0, sizeof spawnList);
  for (int row = kMapHeightCells - 1; row >= 0; --row) {
    for (int column = 0; column < kMapWidthCells; ++column) {
      const uint8_t code = MapCells[mapIndex(column, row, kSpawnCodeLayer)];
      if (code == kNoTile) continue;
      if (spawnList.spawnCount >= kSpawnListLength) return;
      const int n = spawnList.spawnCount++;
      // Column 6 sits at 0 on a 13-column stage.
      spawnList.offsetX[n] = ((1 - stageValues.mapColumns) * 65536) / 2 + column * 65536;
      spawnList.code[n] = code;
      spawnList.y[n] = row * 65536 + column;
      spawnList.param[n] = MapCells[mapIndex(column, row, kSpawnParamLayer)];
    }
  }
}

}  // namespace stage
