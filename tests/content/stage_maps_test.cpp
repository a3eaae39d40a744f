// The seven stage maps, read by the game's own map reader: the spawn list it
// builds matches the spawns painted in the map's source, every tile it draws
// exists on the stage's tile sheet, and looping grounds join up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "stage/map_file.h"
#include "support/harness.h"
#include "world/stage_state.h"

namespace {

struct StageMap {
  const char* name;
  int stageId;
};
constexpr StageMap kMaps[] = {{"map_01", 1}, {"map_02", 2}, {"map_03", 3},   {"map_04", 4},
                              {"map_05", 5}, {"map_06", 6}, {"map_ex01", 11}};
constexpr StageMap kLoopingMaps[] = {{"map_01", 1}, {"map_02", 2}, {"map_ex01", 11}};

// Codes of the spawn code table; any other code would spawn kind 0.
const std::set<int> kSpawnCodes = {0,   1,   2,   16,  17,  19,  20,  21,  22,  23,  32,  33,  34,  35,
                                   36,  37,  38,  39,  112, 113, 114, 115, 116, 117, 128, 129, 130, 131,
                                   132, 133, 134, 144, 161, 162, 163, 164, 165, 176, 177, 178, 179, 180};

struct Spawn {
  int offsetX, code, y, param;
  bool operator==(const Spawn& o) const {
    return offsetX == o.offsetX && code == o.code && y == o.y && param == o.param;
  }
};

std::ostream& operator<<(std::ostream& out, const Spawn& s) {
  return out << "{x " << s.offsetX << ", code " << s.code << ", y " << s.y << ", param " << s.param << "}";
}

// Spawn characters of the legend and the map ("spawn CHAR CODE [PARAM]").
void readSpawnLegend(const std::vector<std::string>& lines, std::map<char, std::pair<int, int>>& legend) {
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word, ch;
    int code = 0, param = 255;
    if (!(in >> word >> ch >> code) || word != "spawn" || ch.size() != 1) continue;
    in >> param;
    legend[ch[0]] = {code, param};
  }
}

// The spawn list as the reader must build it from the painted source: rows 63
// up to 0, columns left to right, x (column - 6) * 65536, y row * 65536 + column.
std::vector<Spawn> expectedSpawns(const char* map) {
  const std::vector<std::string> source = contenttest::sourceLines(std::string("maps/") + map + ".txt");
  std::map<char, std::pair<int, int>> legend;
  readSpawnLegend(contenttest::sourceLines("maps/legend.txt"), legend);
  readSpawnLegend(source, legend);
  std::vector<std::string> grid;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != "spawns") continue;
    for (size_t j = i + 1; j < source.size() && grid.size() < 64; ++j) {
      if (source[j].compare(0, 2, "//") != 0) grid.push_back(source[j].substr(0, 13));
    }
  }
  std::vector<Spawn> spawns;
  if (grid.size() != 64) return spawns;
  for (int row = 63; row >= 0; --row) {
    for (int column = 0; column < 13; ++column) {
      const char ch = grid[row][column];
      if (ch == '.') continue;
      const auto& [code, param] = legend.at(ch);
      spawns.push_back({(column - 6) * 65536, code, row * 65536 + column, param});
    }
  }
  return spawns;
}

uint8_t cell(int column, int row, int layer) {
  return world::stageRecord.mapCells[world::mapIndex(column, row, layer)];
}

class StageMapFile : public ::testing::TestWithParam<StageMap> {
protected:
  void SetUp() override {
    gamePath = std::string("data\\") + GetParam().name + ".fmf";
    bytes = contenttest::generatedFile(gamePath);
    ASSERT_EQ(bytes.size(), 19u + 5120u) << "a 19-byte header and 16 x 64 x 5 cells";
    folder.copyFromGenerated(gamePath);
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    stage::readMapFile(gamePath.c_str());
    world::stageRecord.values.mapColumns = 13;
    stage::buildSpawnList();
  }
  std::string gamePath, bytes;
  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_P(StageMapFile, HeaderNamesTheLayout) {
  EXPECT_EQ(bytes.substr(0, 4), "VMAP");
  EXPECT_EQ(bytes[5], 16) << "columns";
  EXPECT_EQ(bytes[6], 64) << "rows";
  EXPECT_EQ(bytes[7], 5) << "layers";
  EXPECT_EQ(static_cast<unsigned char>(bytes[11]), GetParam().stageId);
}

TEST_P(StageMapFile, SpawnListMatchesThePaintedSpawns) {
  const std::vector<Spawn> expected = expectedSpawns(GetParam().name);
  ASSERT_FALSE(expected.empty()) << "every stage places some enemies";
  const world::SpawnList& list = world::stageRecord.spawnList;
  ASSERT_EQ(list.spawnCount, static_cast<int>(expected.size()));
  for (size_t n = 0; n < expected.size(); ++n) {
    const Spawn got{list.offsetX[n], list.code[n], list.y[n], list.param[n]};
    EXPECT_EQ(got, expected[n]) << "entry " << n;
    EXPECT_TRUE(kSpawnCodes.count(got.code)) << "code " << got.code << " is not in the spawn code table";
    if (n > 0) {
      // y is row * 65536 + column: rows fall, and within a row columns rise.
      const int row = got.y / 65536, previousRow = list.y[n - 1] / 65536;
      EXPECT_TRUE(row < previousRow || (row == previousRow && got.y > list.y[n - 1]))
          << "bottom row first, left to right";
    }
  }
}

TEST_P(StageMapFile, TilesExistOnTheirLayers) {
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 16; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      const int ground = cell(column, row, 0), second = cell(column, row, 1), upper = cell(column, row, 2);
      if (column >= 13) {
        // Outside the stage's 13 columns nothing is drawn or spawned.
        for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(cell(column, row, layer), 255);
        continue;
      }
      EXPECT_LT(ground, 128) << "the ground is filled with opaque ground tiles";
      EXPECT_LT(ground % 16, 8) << "no picture for this tile";
      if (GetParam().stageId == 1) {
        EXPECT_TRUE(ground < 97 || ground > 99) << "97..99 are the animation frames of the water";
      }
      if (second != 255) {
        EXPECT_TRUE(second >= 128 && second < 200 && second % 16 < 8) << "second-layer tile " << second;
      }
      if (upper != 255) {
        EXPECT_TRUE(upper >= 208 && upper % 16 < 8) << "upper-layer tile " << upper;
      }
      if (cell(column, row, 3) == 255) {
        EXPECT_EQ(cell(column, row, 4), 255) << "a parameter without a spawn";
      }
    }
  }
}

// Stages 1, 2 and 11 repeat the ground's bottom 56 rows: when the ground jumps
// back, rows 56..63 take the place of rows 0..7.
class LoopingStageMap : public StageMapFile {};

TEST_P(LoopingStageMap, GroundJoinsUp) {
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 13; ++column) {
      EXPECT_EQ(cell(column, row, 0), cell(column, row + 56, 0)) << "row " << row << ", column " << column;
    }
  }
}

std::string mapName(const ::testing::TestParamInfo<StageMap>& param) { return param.param.name; }
INSTANTIATE_TEST_SUITE_P(Stages, StageMapFile, ::testing::ValuesIn(kMaps), mapName);
INSTANTIATE_TEST_SUITE_P(Stages, LoopingStageMap, ::testing::ValuesIn(kLoopingMaps), mapName);

}  // namespace
