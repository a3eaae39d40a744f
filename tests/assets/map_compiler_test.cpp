// The map compiler's checks: every spawn makes an enemy, lies within the
// stage's width, and the map has its stage boss; each fault is reported with
// the file and the line of the grid row (or of the spawns grid) it sits on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "map_source.h"

namespace {

namespace fs = std::filesystem;
using assets::maps::CompiledMap;
using assets::maps::Legend;

// A small map: every grid empty but the spawns, with the boss (Z) in row 0
// and `spawnRow` painted as row 20. Returns the source; `rowLine` gets the
// line row 20 is on and `headerLine` the line of "spawns".
std::string mapSource(const std::string& legendLines, const std::string& spawnRow, bool boss, int& rowLine,
                      int& headerLine) {
  std::string text = "ground . a 0\nspawn Z 112\n" + legendLines;
  int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (const char* grid : {"ground", "second", "upper", "spawns"}) {
    text += std::string(grid) + "\n";
    ++line;
    if (std::string(grid) == "spawns") headerLine = line;
    for (int r = 0; r < 64; ++r) {
      std::string row = std::string(grid) == "spawns" && r == 20 ? spawnRow : ".............";
      if (std::string(grid) == "spawns" && r == 0 && boss) row = "......Z......";
      text += row + "   " + std::to_string(r) + "\n";
      ++line;
      if (std::string(grid) == "spawns" && r == 20) rowLine = line;
    }
  }
  return text;
}

struct Compiled {
  bool ok;
  std::string messages;
};

Compiled compile(const std::string& source, const std::string& path) {
  { std::ofstream(path) << source; }
  CompiledMap out;
  testing::internal::CaptureStderr();
  const bool ok = assets::maps::compileMapSource(path, 1, Legend{}, out);
  return {ok, testing::internal::GetCapturedStderr()};
}

TEST(MapCompiler, RejectsSpawnsThatMakeNoEnemyOrLieOutsideTheStage) {
  const fs::path path = fs::temp_directory_path() / "velmora_map_compiler_test.txt";
  const struct {
    const char* name;
    const char* legend;
    const char* row;
    bool boss;
    bool onHeader;        // reported on the "spawns" line rather than row 20
    const char* message;  // empty: the map compiles
  } cases[] = {
      {"every spawn fine", "spawn a 0\n", ".a.........a.", true, false, ""},
      {"a code missing from the table", "spawn q 40\n", ".....q.......", true, false,
       "spawn 'q' (code 40) in column 5 makes no enemy: no kind with a behaviour has that code"},
      {"a code whose kind has no behaviour", "spawn y 133\n", "..y..........", true, false,
       "spawn 'y' (code 133) in column 2 makes no enemy"},
      {"left of the stage", "spawn a 0\n", "a............", true, false,
       "spawn 'a' (code 0) in column 0 lies outside the stage: only columns 1..11 are within its bounds"},
      {"right of the stage", "spawn a 0\n", "............a", true, false, "in column 12 lies outside the stage"},
  };
  for (const auto& c : cases) {
    int rowLine = 0, headerLine = 0;
    const Compiled r = compile(mapSource(c.legend, c.row, c.boss, rowLine, headerLine), path.string());
    if (*c.message == 0) {
      EXPECT_TRUE(r.ok) << c.name << ": " << r.messages;
      continue;
    }
    EXPECT_FALSE(r.ok) << c.name;
    const std::string where = path.string() + ":" + std::to_string(c.onHeader ? headerLine : rowLine) + ": ";
    EXPECT_NE(r.messages.find(where), std::string::npos) << c.name << ": " << r.messages;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.name << ": " << r.messages;
  }
  fs::remove(path);
}

}  // namespace
