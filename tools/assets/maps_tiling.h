// Turning the painted character grids of a map source into tile numbers.
//
// A map source paints each layer as 64 rows of 13 characters; the legend says
// what a character means. Most characters stand for one tile (or a few
// interchangeable ones); the others stand for a shape whose pieces depend on the
// neighbouring cells: the border between the two ground kinds, roads, and
// rectangular pieces (enclosures, tree crowns, bridges).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assets::maps {

constexpr int kRows = 64;
constexpr int kColumns = 16;     // columns stored in the map file
constexpr int kMapColumns = 13;  // columns that form the stage's width
constexpr uint8_t kEmpty = 255;

enum class Rule {
  Tile,         // one of `tiles`, picked by the cell's position
  GroundA,      // main ground: one of `tiles`
  GroundB,      // second ground: `tiles` inside, border pieces where it meets ground A
  Road,         // joins its road neighbours north, south, east and west
  RoadDamaged,  // a road whose straight pieces are the damaged ones
  Slice,        // rectangle: `tiles` = 9 pieces (corners, edges, middle; kEmpty leaves
                //   the cell empty) and an optional single
  SpanEW,       // east-west run: west end, middle, east end
  SpanNS,       // north-south run: north end, middle, south end
  Spawn,        // enemy spawn: `code` and `param`
};

constexpr int kNoTile = -1;  // a slice piece the tile sheet does not have

struct LegendEntry {
  Rule rule = Rule::Tile;
  std::vector<int> tiles;
  int code = 0;
  int param = kEmpty;
};

// Characters per grid: ground, second layer, upper layer, spawns.
enum Grid { GroundGrid, SecondGrid, UpperGrid, SpawnGrid, GridCount };
using Legend = std::array<std::map<char, LegendEntry>, GridCount>;

// 64 rows of 13 characters, row 0 at the top of the map.
using Painting = std::vector<std::string>;

// One layer of tile numbers (or spawn codes), row-major, kEmpty where nothing is.
using LayerCells = std::array<std::array<uint8_t, kColumns>, kRows>;

struct TilingError {
  int row = 0, column = 0;
  std::string message;
};

// Tiles one grid. `seed` varies the interchangeable tiles between stages.
// `params` receives the spawn parameters (spawn grid only). Returns false and
// fills `error` at the first cell that cannot be tiled.
bool tileGrid(Grid grid, const Painting& painting, const Legend& legend, uint32_t seed, LayerCells& cells,
              LayerCells& params, TilingError& error);

}  // namespace assets::maps
