/*
 * Loads a stage map file, byte by byte, into the shared cell array. It then turns the spawn-code
 * layer into the list of enemies to create, bottom row first. readMapFile must run before
 * buildSpawnList, which reads only the cells.
 */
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
  // The header bytes are read and thrown away, so the first cell comes from byte 19.
  for (int i = 0; i < kMapHeaderBytes; ++i) next();
  uint8_t* cells = world::stageRecord.mapCells;
  for (int layer = 0; layer < world::kMapLayersRead; ++layer) {
    for (int row = 0; row < world::kMapHeightCells; ++row) {
      for (int column = 0; column < world::kMapWidthCells; ++column) {
        cells[world::mapIndex(column, row, layer)] = next();
      }
    }
  }
  if (file >= 0) platform::fileClose(file);
}

void buildSpawnList() {
  world::StageRecord& stage = world::stageRecord;
  world::SpawnList& list = stage.spawnList;
  // Zeroing resets spawnCount along with every entry, so a rebuild never keeps entries from an
  // earlier map.
  std::memset(&list, 0, sizeof list);
  for (int row = world::kMapHeightCells - 1; row >= 0; --row) {
    for (int column = 0; column < world::kMapWidthCells; ++column) {
      const uint8_t code = stage.mapCells[world::mapIndex(column, row, world::kSpawnCodeLayer)];
      if (code == world::kNoTile) continue;
      // A full list ends the scan. Spawns in higher rows are dropped and lower ones are kept,
      // because rows are visited from the bottom up.
      if (list.spawnCount >= world::kSpawnListLength) return;
      const int n = list.spawnCount++;
      // Column 6 sits at 0 on a 13-column stage.
      list.offsetX[n] = ((1 - stage.values.mapColumns) * 65536) / 2 + column * 65536;
      list.code[n] = code;
      // The column in the low bits keeps entries of one row distinct: row 10, column 3 gives
      // 655363.
      list.y[n] = row * 65536 + column;
      list.param[n] = stage.mapCells[world::mapIndex(column, row, world::kSpawnParamLayer)];
    }
  }
}

}  // namespace stage
