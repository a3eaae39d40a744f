// The map reader's byte positions and the spawn list built from layer 3.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "stage/map_file.h"
#include "support/harness.h"
#include "world/stage_state.h"

namespace {

using world::mapIndex;

// Bytes skipped before the first cell, as the byte-position test below shows.
constexpr int kHeader = 19;
// A layer is 16 columns by 64 rows, stored row by row: 1024 bytes.
constexpr int kLayerBytes = 16 * 64;

// A map file of header + 5 layers whose layer-3 bytes are all 255 unless set.
std::vector<uint8_t> emptyMap() {
  std::vector<uint8_t> bytes(kHeader + 5 * kLayerBytes, 0);
  // In layer 3, 255 marks a cell with no spawn, so only cells set by putSpawn enter the list.
  for (int i = 0; i < kLayerBytes; ++i) bytes[kHeader + 3 * kLayerBytes + i] = 255;
  return bytes;
}

// Code goes to layer 3 and param to layer 4 of the same cell, e.g. column 9, row 20 is byte 19 +
// 3072 + 329 = 3420.
void putSpawn(std::vector<uint8_t>& map, int column, int row, int code, int param) {
  map[kHeader + 3 * kLayerBytes + row * 16 + column] = static_cast<uint8_t>(code);
  map[kHeader + 4 * kLayerBytes + row * 16 + column] = static_cast<uint8_t>(param);
}

class MapFileTest : public ::testing::Test {
protected:
  void load(const std::vector<uint8_t>& bytes) {
    folder.write("data\\map_test.fmf", bytes);
    stage::readMapFile("data\\map_test.fmf");
    stage::buildSpawnList();
  }
  testsupport::TempGameFolder folder;
  // folder is declared first, so it is constructed before session and its path is ready for
  // session's initialiser.
  testsupport::HeadlessSession session{folder.path()};
};

TEST_F(MapFileTest, BytesLandInLayerRowColumnOrderAfterTheNineteenByteHeader) {
  std::vector<uint8_t> bytes(kHeader + 5 * kLayerBytes);
  // Truncated to a byte, neighbouring values differ, so any wrong offset shows.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  load(bytes);
  // mapIndex takes column, row and layer, as the (5,0,0) and (0,1,0) checks against offsets 5 and
  // 16 show.
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(0, 0, 0)], bytes[19]);
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(0, 0, 3)], bytes[19 + 1024 * 3]);
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(5, 0, 0)], bytes[19 + 5]);
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(0, 1, 0)], bytes[19 + 16]);
  // Offset 19 + 4096 + 1008 + 15 = 5138, the file's last byte.
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(15, 63, 4)], bytes[19 + 1024 * 4 + 63 * 16 + 15]);
}

TEST_F(MapFileTest, ShortAndMissingFilesReadAsEmptyCells) {
  std::vector<uint8_t> bytes(kHeader + 10, 7);
  load(bytes);
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(9, 0, 0)], 7);
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(10, 0, 0)], 255);
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(3, 40, 3)], 255);
  EXPECT_EQ(world::stageRecord.spawnList.spawnCount, 0);

  // The previous load left 7 in cell (0,0,0), so the 255 proves a missing file resets the cells.
  stage::readMapFile("data\\no_such_map.fmf");
  stage::buildSpawnList();
  EXPECT_EQ(world::stageRecord.mapCells[mapIndex(0, 0, 0)], 255);
  EXPECT_EQ(world::stageRecord.spawnList.spawnCount, 0);
}

TEST_F(MapFileTest, SpawnListRunsBottomRowFirstAndLeftToRight) {
  std::vector<uint8_t> map = emptyMap();
  putSpawn(map, 9, 20, 33, 4);
  putSpawn(map, 3, 20, 32, 5);
  putSpawn(map, 0, 0, 112, 6);   // the top row: last
  putSpawn(map, 12, 63, 1, 255); // the bottom row: first
  load(map);
  ASSERT_EQ(world::stageRecord.spawnList.spawnCount, 4);
  EXPECT_EQ(world::stageRecord.spawnList.code[0], 1);
  EXPECT_EQ(world::stageRecord.spawnList.y[0], 63 * 65536 + 12);
  // Two codes of one row: consecutive, column 3 first, offsets of -3 and +3 columns.
  EXPECT_EQ(world::stageRecord.spawnList.code[1], 32);
  // offsetX is (column - 6) * 65536: column 3 gives -196608, column 9 gives +196608 and column 0
  // gives -6 * 65536.
  EXPECT_EQ(world::stageRecord.spawnList.offsetX[1], -196608);
  EXPECT_EQ(world::stageRecord.spawnList.y[1], 20 * 65536 + 3);
  EXPECT_EQ(world::stageRecord.spawnList.param[1], 5);
  EXPECT_EQ(world::stageRecord.spawnList.code[2], 33);
  EXPECT_EQ(world::stageRecord.spawnList.offsetX[2], 196608);
  EXPECT_EQ(world::stageRecord.spawnList.y[2], 20 * 65536 + 9);
  EXPECT_EQ(world::stageRecord.spawnList.code[3], 112);
  EXPECT_EQ(world::stageRecord.spawnList.offsetX[3], -6 * 65536);
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 0);
}

TEST_F(MapFileTest, SpawnListKeepsTheFirst256Cells) {
  std::vector<uint8_t> map = emptyMap();
  for (int row = 0; row < 64; ++row) {
    // Code is the row and param the column, so every entry shows which cell it came from; all 1024
    // cells are spawns.
    for (int column = 0; column < 16; ++column) putSpawn(map, column, row, row, column);
  }
  load(map);
  EXPECT_EQ(world::stageRecord.spawnList.spawnCount, 256);
  // Sixteen full rows from the bottom: 63 down to 48.
  EXPECT_EQ(world::stageRecord.spawnList.code[255], 48);
  // Sixteen rows of sixteen make 256, so the last kept cell is column 15 of row 48.
  EXPECT_EQ(world::stageRecord.spawnList.param[255], 15);
}

}  // namespace
