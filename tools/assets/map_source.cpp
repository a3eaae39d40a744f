/*
 * Parses the text map sources and compiles them into layer grids. SourceReader walks a file line
 * by line. A lone grid name ("ground", "second", "upper", "spawns") starts a block of 64 rows of
 * 13 characters, "loop-ground" marks a looping stage, and every other line is a legend entry
 * mapping a character to a tiling rule with tiles, or to a spawn code. readLegend reads the shared
 * legend file with grids refused. compileMapSource copies that legend, lets the map file add or
 * replace entries, tiles each grid with tileGrid, then checks the loop rows, the spawns and the
 * spawn count. Each failure is reported with a location and returns false.
 */
#include "map_source.h"

#include <cstdio>
#include <cstdlib>

#include "enemy/spawn_codes.h"
#include "story_text.h"

namespace assets::maps {

namespace {

// Counts non-empty spawn cells, checked only after tiling and checkSpawns succeed.
constexpr int kMaxSpawns = 256;     // entries the stage's spawn list holds
// With a looping ground, rows 0..7 must equal rows 56..63 (row 0 against row 56, up to row 7
// against row 63), so the jump back is seamless.
constexpr int kLoopRows = 56;       // rows of ground that a looping stage repeats
constexpr int kLoopVisibleRows = 8; // rows on screen at the moment the ground jumps back
// Columns 0 and 12 lie 384 pixels from the centre, beyond the stage's bounds (320).
constexpr int kFirstStageColumn = 1, kLastStageColumn = 11;
// Off until every map places its boss: the maps are being laid out.
constexpr bool kRequireBoss = false;

// Indexed by Grid value, which is how gridNamed turns a header word into a grid. The spawn grid's
// header is "spawns", but its legend lines start with "spawn".
const char* const kGridNames[GridCount] = {"ground", "second", "upper", "spawns"};

struct MapSource {
  Legend legend;
  bool loopGround = false;
  std::array<Painting, GridCount> grids;
  // Lets checkSpawns report a bad spawn at the source line of its row.
  std::array<std::vector<int>, GridCount> rowLines;  // the source line of each grid row
  std::array<int, GridCount> headerLines{};          // the line naming each grid
};

// Splits on spaces only and drops empty fields, so runs of spaces act as one separator. Tabs stay
// inside words.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  for (const std::string& w : splitFields(line, ' ')) {
    if (!w.empty()) out.push_back(w);
  }
  return out;
}

// The whole word must be a decimal number: "12x" and "" fail, and a leading sign is accepted.
bool parseNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = static_cast<int>(std::strtol(text.c_str(), &end, 10));
  return *end == '\0';
}

class SourceReader {
public:
  SourceReader(std::string path, MapSource& map) : path_(std::move(path)), map_(map) {}

  // Legend-only files (the shared legend) accept no grids.
  bool read(bool allowGrids) {
    std::vector<SourceLine> lines;
    if (!readSourceLines(path_, lines)) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& text = lines[i].text;
      const std::vector<std::string> w = words(text);
      // Only lines starting with "//" in their first column count as comments. Indented ones do
      // not.
      if (w.empty() || text.rfind("//", 0) == 0) continue;
      const int grid = gridNamed(w[0]);
      if (w.size() == 1 && grid >= 0 && allowGrids) {
        if (!readGrid(lines, i, grid)) return false;
      } else if (w.size() == 1 && w[0] == "loop-ground" && allowGrids) {
        map_.loopGround = true;
      } else if (!readLegendLine(lines[i].number, w)) {
        return false;
      }
    }
    // A legend-only read skips the check that all four grids were given. A missing grid is
    // reported at the file's last line.
    if (!allowGrids) return true;
    for (int g = 0; g < GridCount; ++g) {
      if (map_.grids[g].empty()) return fail(static_cast<int>(lines.size()), std::string("no ") + kGridNames[g] + " grid");
    }
    return true;
  }

private:
  bool fail(int line, const std::string& message) {
    reportSourceError(path_, line, message);
    return false;
  }

  static int gridNamed(const std::string& word) {
    for (int g = 0; g < GridCount; ++g) {
      if (word == kGridNames[g]) return g;
    }
    return -1;
  }

  // i is advanced past every line consumed, so read() carries on after the grid. Comment lines
  // inside a grid are skipped and not counted, while a blank line fails as a short row.
  bool readGrid(const std::vector<SourceLine>& lines, size_t& i, int grid) {
    const int headerLine = lines[i].number;
    if (!map_.grids[grid].empty()) return fail(headerLine, std::string("second ") + kGridNames[grid] + " grid");
    Painting& rows = map_.grids[grid];
    map_.headerLines[grid] = headerLine;
    while (static_cast<int>(rows.size()) < kRows) {
      if (++i >= lines.size()) return fail(headerLine, "grid has fewer than 64 rows");
      const std::string& text = lines[i].text;
      if (text.rfind("//", 0) == 0) continue;
      const std::string row = text.substr(0, kMapColumns);
      // A row is exactly 13 non-blank characters, then the end of the line or a space or tab. A
      // 14-character run such as "aaaaaaaaaaaaaa" fails.
      const bool rowOk = row.size() == static_cast<size_t>(kMapColumns) &&
                         row.find_first_of(" \t") == std::string::npos &&
                         (text.size() == row.size() || text[kMapColumns] == ' ' || text[kMapColumns] == '\t');
      if (!rowOk) return fail(lines[i].number, "a grid row is 13 characters (then blanks and a note)");
      rows.push_back(row);
      map_.rowLines[grid].push_back(lines[i].number);
    }
    return true;
  }

  bool readLegendLine(int line, const std::vector<std::string>& w) {
    const int grid = w[0] == "spawn" ? SpawnGrid : gridNamed(w[0]);
    // A legend line starts with "spawn" or a tile grid's name. "spawns" maps to the spawn grid but
    // is refused here.
    if (grid < 0 || (grid == SpawnGrid && w[0] != "spawn")) return fail(line, "unknown line '" + w[0] + "'");
    // The character must be one byte. "." can be given a meaning only on the ground grid.
    if (w.size() < 3 || w[1].size() != 1 || (w[1] == "." && grid != GroundGrid)) {
      return fail(line, "legend line is LAYER CHAR RULE TILES... or spawn CHAR CODE [PARAM]");
    }
    LegendEntry entry;
    if (grid == SpawnGrid) {
      entry.rule = Rule::Spawn;
      // At most one parameter. The code must be 0..254 and the parameter 0..255.
      if (w.size() > 4 || !parseNumber(w[2], entry.code) || entry.code < 0 || entry.code > 254 ||
          (w.size() == 4 && (!parseNumber(w[3], entry.param) || entry.param < 0 || entry.param > 255))) {
        return fail(line, "spawn CHAR CODE [PARAM]: code 0..254, parameter 0..255");
      }
    } else if (!parseRule(line, grid, w, entry)) {
      return false;
    }
    // A later entry for the same character replaces an earlier one. Since a map's legend starts as
    // a copy of the shared one, a map file can override shared entries.
    map_.legend[grid][w[1][0]] = entry;
    return true;
  }

  bool parseRule(int line, int grid, const std::vector<std::string>& w, LegendEntry& entry) {
    struct Named {
      const char* name;
      Rule rule;
      int minTiles, maxTiles;
    };
    // Each rule's allowed tile count: a, b and tile take 1..64, road and road-damaged take none,
    // slice takes 9 or 10, and the spans take exactly 3.
    static const Named rules[] = {
        {"a", Rule::GroundA, 1, 64},       {"b", Rule::GroundB, 1, 64},         {"tile", Rule::Tile, 1, 64},
        {"road", Rule::Road, 0, 0},        {"road-damaged", Rule::RoadDamaged, 0, 0},
        {"slice", Rule::Slice, 9, 10},     {"span-ew", Rule::SpanEW, 3, 3},     {"span-ns", Rule::SpanNS, 3, 3},
    };
    const Named* named = nullptr;
    for (const Named& r : rules) {
      if (w[2] == r.name) named = &r;
    }
    if (named == nullptr) return fail(line, "unknown rule " + w[2]);
    // The test is an equivalence: ground entries must use a or b, and a or b may be used only on
    // the ground.
    if ((named->rule == Rule::GroundA || named->rule == Rule::GroundB) != (grid == GroundGrid)) {
      return fail(line, "rules a and b are for the ground, and the ground takes only them");
    }
    entry.rule = named->rule;
    for (size_t i = 3; i < w.size(); ++i) {
      // In a slice "-" marks a piece the sheet lacks and "." a piece left empty.
      int tile = kNoTile;
      if (named->rule == Rule::Slice && w[i] == ".") {
        tile = kEmpty;
      } else if (!(named->rule == Rule::Slice && w[i] == "-") &&
                 (!parseNumber(w[i], tile) || tile < 0 || tile > 254)) {
        return fail(line, "tile numbers are 0..254");
      }
      entry.tiles.push_back(tile);
    }
    const int count = static_cast<int>(entry.tiles.size());
    // "-" and "." pieces count toward a slice's 9 or 10.
    if (count < named->minTiles || count > named->maxTiles) return fail(line, "wrong number of tiles for " + w[2]);
    return true;
  }

  std::string path_;
  MapSource& map_;
};

// The spawn checks: codes that make an enemy, inside the stage's width, and a
// stage boss somewhere.
bool checkSpawns(const std::string& path, const MapSource& map, const LayerCells& codes) {
  const Painting& painting = map.grids[SpawnGrid];
  const std::vector<int>& lines = map.rowLines[SpawnGrid];
  bool boss = false;
  // Stops at the first bad spawn. painting[r][k] is the legend character written in the source,
  // quoted in the message.
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < kMapColumns; ++k) {
      const int code = codes[r][k];
      if (code == kEmpty) continue;
      const std::string what = std::string("spawn '") + painting[r][k] + "' (code " + std::to_string(code) +
                               ") in column " + std::to_string(k);
      if (!enemy::spawnCodeMakesEnemy(code)) {
        reportSourceError(path, lines[r], what + " makes no enemy: no kind with a behaviour has that code");
        return false;
      }
      if (k < kFirstStageColumn || k > kLastStageColumn) {
        reportSourceError(path, lines[r], what + " lies outside the stage: only columns 1..11 are within its bounds");
        return false;
      }
      // Any spawn whose kind is a stage-boss kind satisfies the boss requirement.
      boss = boss || enemy::isStageBossKind(enemy::findSpawnCode(code)->kind);
    }
  }
  // While kRequireBoss is false, a map with no boss passes.
  if (!boss && kRequireBoss) {
    reportSourceError(path, map.headerLines[SpawnGrid], "the map places no stage boss (spawn codes 112..117)");
    return false;
  }
  return true;
}

}  // namespace

bool readLegend(const std::string& path, Legend& legend) {
  MapSource shared;
  // A throwaway MapSource is filled, and only its legend is kept.
  if (!SourceReader(path, shared).read(false)) return false;
  legend = shared.legend;
  return true;
}

bool compileMapSource(const std::string& path, int stageId, const Legend& shared, CompiledMap& out) {
  MapSource map;
  map.legend = shared;
  // Starting from the shared legend means the map file's own legend lines override it character by
  // character.
  if (!SourceReader(path, map).read(true)) return false;

  std::array<LayerCells, kLayers>& layers = out.layers;
  // tileGrid always takes a parameter output. Only the spawn grid's parameters are kept, in layer
  // 4; the other grids' go into unusedParams and are dropped.
  LayerCells unusedParams;
  for (int g = 0; g < GridCount; ++g) {
    TilingError error;
    LayerCells& params = g == SpawnGrid ? layers[4] : unusedParams;
    if (!tileGrid(static_cast<Grid>(g), map.grids[g], map.legend, static_cast<uint32_t>(stageId), layers[g],
                  params, error)) {
      // Tiling errors give the grid's row and column, not the source line.
      std::fprintf(stderr, "%s: %s grid, row %d, column %d: %s\n", path.c_str(), kGridNames[g], error.row,
                   error.column, error.message.c_str());
      return false;
    }
  }
  if (map.loopGround) {
    for (int r = 0; r < kLoopVisibleRows; ++r) {
      if (layers[GroundGrid][r] != layers[GroundGrid][r + kLoopRows]) {
        std::fprintf(stderr, "%s: looping ground: row %d must match row %d\n", path.c_str(), r, r + kLoopRows);
        return false;
      }
    }
  }
  if (!checkSpawns(path, map, layers[SpawnGrid])) return false;
  int spawns = 0;
  // Counts the non-empty spawn cells. The total is stored in out.spawns, which the preview shows
  // in its title.
  for (const auto& row : layers[SpawnGrid]) {
    for (uint8_t code : row) spawns += code != kEmpty ? 1 : 0;
  }
  if (spawns > kMaxSpawns) {
    std::fprintf(stderr, "%s: %d spawns, the stage holds %d\n", path.c_str(), spawns, kMaxSpawns);
    return false;
  }
  out.spawns = spawns;
  return true;
}

}  // namespace assets::maps
