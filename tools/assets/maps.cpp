// Stage maps: content/maps/legend.txt plus content/maps/<map>.txt -> data\<map>.fmf.
//
// A map source paints four grids of 64 rows x 13 columns, row 0 (the top of the
// map, where the stage ends) first:
//   ground   layer 0, every cell filled
//   second   layer 1 ("." = nothing)
//   upper    layer 2 ("." = nothing)
//   spawns   layers 3 and 4: spawn code and parameter ("." = none)
// Each grid starts with its name on a line of its own; a row may be followed by
// blanks and a note. Other lines: "// comment", "loop-ground" (the stage repeats
// the ground's bottom 56 rows, so rows 0..7 must equal rows 56..63), and legend
// lines that add to or override the shared legend:
//   ground|second|upper CHAR RULE TILES...
//       RULE a (main ground), b (second ground, bordered automatically),
//       tile, road, road-damaged, slice (9 pieces, "-" for a piece the sheet
//       lacks, "." for one left empty, then an optional single),
//       span-ew / span-ns (start, middle, end)
//   spawn CHAR CODE [PARAM]
//
// The map file: a 19-byte header of our own, then 5120 bytes, for layer
// L = 0..4, row r = 0..63, column k = 0..15 one byte each (255 = empty);
// columns 13..15 lie outside the stage and stay empty.
//   header: "VMAP", version 1, columns 16, rows 64, layers 5, cell width 64,
//   cell height 64, stage columns 13, stage id, body size (uint32 LE),
//   spawn count (uint16 LE), 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "generators.h"
#include "maps_tiling.h"
#include "story_text.h"

namespace assets {
namespace {

using namespace maps;

struct MapFile {
  const char* name;
  int stageId;
};
constexpr MapFile kMaps[] = {{"map_01", 1}, {"map_02", 2}, {"map_03", 3},   {"map_04", 4},
                             {"map_05", 5}, {"map_06", 6}, {"map_ex01", 11}};

constexpr int kLayers = 5;
constexpr int kHeaderBytes = 19;
constexpr int kBodyBytes = kLayers * kRows * kColumns;
constexpr int kMaxSpawns = 256;     // entries the stage's spawn list holds
constexpr int kLoopRows = 56;       // rows of ground that a looping stage repeats
constexpr int kLoopVisibleRows = 8; // rows on screen at the moment the ground jumps back

const char* const kGridNames[GridCount] = {"ground", "second", "upper", "spawns"};

struct MapSource {
  Legend legend;
  bool loopGround = false;
  std::array<Painting, GridCount> grids;
};

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  for (const std::string& w : splitFields(line, ' ')) {
    if (!w.empty()) out.push_back(w);
  }
  return out;
}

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

  bool readGrid(const std::vector<SourceLine>& lines, size_t& i, int grid) {
    const int headerLine = lines[i].number;
    if (!map_.grids[grid].empty()) return fail(headerLine, std::string("second ") + kGridNames[grid] + " grid");
    Painting& rows = map_.grids[grid];
    while (static_cast<int>(rows.size()) < kRows) {
      if (++i >= lines.size()) return fail(headerLine, "grid has fewer than 64 rows");
      const std::string& text = lines[i].text;
      if (text.rfind("//", 0) == 0) continue;
      const std::string row = text.substr(0, kMapColumns);
      const bool rowOk = row.size() == static_cast<size_t>(kMapColumns) &&
                         row.find_first_of(" \t") == std::string::npos &&
                         (text.size() == row.size() || text[kMapColumns] == ' ' || text[kMapColumns] == '\t');
      if (!rowOk) return fail(lines[i].number, "a grid row is 13 characters (then blanks and a note)");
      rows.push_back(row);
    }
    return true;
  }

  bool readLegendLine(int line, const std::vector<std::string>& w) {
    const int grid = w[0] == "spawn" ? SpawnGrid : gridNamed(w[0]);
    if (grid < 0 || (grid == SpawnGrid && w[0] != "spawn")) return fail(line, "unknown line '" + w[0] + "'");
    if (w.size() < 3 || w[1].size() != 1 || (w[1] == "." && grid != GroundGrid)) {
      return fail(line, "legend line is LAYER CHAR RULE TILES... or spawn CHAR CODE [PARAM]");
    }
    LegendEntry entry;
    if (grid == SpawnGrid) {
      entry.rule = Rule::Spawn;
      if (w.size() > 4 || !parseNumber(w[2], entry.code) || entry.code < 0 || entry.code > 254 ||
          (w.size() == 4 && (!parseNumber(w[3], entry.param) || entry.param < 0 || entry.param > 255))) {
        return fail(line, "spawn CHAR CODE [PARAM]: code 0..254, parameter 0..255");
      }
    } else if (!parseRule(line, grid, w, entry)) {
      return false;
    }
    map_.legend[grid][w[1][0]] = entry;
    return true;
  }

  bool parseRule(int line, int grid, const std::vector<std::string>& w, LegendEntry& entry) {
    struct Named {
      const char* name;
      Rule rule;
      int minTiles, maxTiles;
    };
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
    if (count < named->minTiles || count > named->maxTiles) return fail(line, "wrong number of tiles for " + w[2]);
    return true;
  }

  std::string path_;
  MapSource& map_;
};

void putU16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

std::vector<uint8_t> encodeMap(int stageId, const std::array<LayerCells, kLayers>& layers, int spawnCount) {
  std::vector<uint8_t> out = {'V', 'M', 'A', 'P', 1, kColumns, kRows, kLayers, 64, 64, kMapColumns,
                              static_cast<uint8_t>(stageId)};
  putU16(out, kBodyBytes);
  putU16(out, 0);
  putU16(out, spawnCount);
  out.push_back(0);
  for (const LayerCells& layer : layers) {
    for (const auto& row : layer) out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

bool compileMap(const GeneratorContext& ctx, const MapFile& file, const Legend& shared, std::vector<uint8_t>& bytes) {
  const std::string path = ctx.contentDir + "/maps/" + file.name + ".txt";
  MapSource map;
  map.legend = shared;
  if (!SourceReader(path, map).read(true)) return false;

  std::array<LayerCells, kLayers> layers;
  LayerCells unusedParams;
  for (int g = 0; g < GridCount; ++g) {
    TilingError error;
    LayerCells& params = g == SpawnGrid ? layers[4] : unusedParams;
    if (!tileGrid(static_cast<Grid>(g), map.grids[g], map.legend, static_cast<uint32_t>(file.stageId), layers[g],
                  params, error)) {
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
  int spawns = 0;
  for (const auto& row : layers[SpawnGrid]) {
    for (uint8_t code : row) spawns += code != kEmpty ? 1 : 0;
  }
  if (spawns > kMaxSpawns) {
    std::fprintf(stderr, "%s: %d spawns, the stage holds %d\n", path.c_str(), spawns, kMaxSpawns);
    return false;
  }
  bytes = encodeMap(file.stageId, layers, spawns);
  if (ctx.verbose) std::printf("  data\\%s.fmf: %d spawns\n", file.name, spawns);
  return true;
}

}  // namespace

bool generateMaps(const GeneratorContext& ctx) {
  MapSource shared;
  if (!SourceReader(ctx.contentDir + "/maps/legend.txt", shared).read(false)) return false;
  for (const MapFile& file : kMaps) {
    std::vector<uint8_t> bytes;
    if (!compileMap(ctx, file, shared.legend, bytes)) return false;
    if (static_cast<int>(bytes.size()) != kHeaderBytes + kBodyBytes) {
      std::fprintf(stderr, "velmora-assets: map %s has %zu bytes\n", file.name, bytes.size());
      return false;
    }
    if (!writeIfChanged(ctx.gameDir + "/data/" + file.name + ".fmf", bytes)) return false;
  }
  return true;
}

}  // namespace assets
