#include "maps_tiling.h"

namespace assets::maps {
namespace {

// Border pieces of the second ground, by which quarters of the cell are ground B
// (bit 1 upper-left, 2 upper-right, 4 lower-left, 8 lower-right). The tile
// sheets draw them at these numbers on every stage; -1: no such piece.
constexpr int kGroundEdges[16] = {
    -1,  // no quarter: a B patch thinner than two cells
    50,  // upper-left only: bottom-right corner of a B block
    48,  // upper-right only: bottom-left corner
    49,  // upper half: bottom edge
    18,  // lower-left only: top-right corner
    34,  // left half: right edge
    -1,  // upper-right and lower-left: diagonal, no piece
    19,  // all but lower-right: top-left corner of an A island
    16,  // lower-right only: top-left corner
    -1,  // upper-left and lower-right: diagonal, no piece
    32,  // right half: left edge
    20,  // all but lower-left: top-right corner of an A island
    17,  // lower half: top edge
    35,  // all but upper-right: bottom-left corner of an A island
    36,  // all but upper-left: bottom-right corner of an A island
    -2,  // every quarter: the B fill
};

// Road pieces by the directions they join (bit 1 north, 2 south, 4 east, 8 west).
constexpr int kRoadPieces[16] = {
    -1,   // isolated
    148,  // north: end, leaves to the north
    135,  // south: end, leaves to the south
    128,  // north-south
    151,  // east: end, leaves to the east
    133,  // north-east bend
    131,  // south-east bend
    144,  // T north, south, east
    167,  // west: end, leaves to the west
    134,  // north-west bend
    132,  // south-west bend
    145,  // T north, south, west
    129,  // east-west
    147,  // T east, west, north
    146,  // T east, west, south
    130,  // crossing
};
constexpr int kDamagedNorthSouth = 149;
constexpr int kDamagedEastWest = 150;

// Interchangeable tiles: a stable pick per cell. Rows count modulo 56 so that a
// ground that repeats its bottom 56 rows picks the same tiles in the repeat.
int pick(const std::vector<int>& tiles, uint32_t seed, int row, int column) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(row % 56) * 0x85EBCA77u ^
               static_cast<uint32_t>(column) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return tiles[h % tiles.size()];
}

bool inside(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kMapColumns; }

// The tile ranges each layer may use (the sheets have pictures only where the
// low hex digit is 0..7; second-layer numbers 200..207 are kept free).
bool tileFitsLayer(Grid grid, int tile) {
  if (tile < 0 || tile % 16 >= 8) return false;
  switch (grid) {
    case GroundGrid: return tile <= 127;
    case SecondGrid: return tile >= 128 && tile <= 199;
    case UpperGrid: return tile >= 208 && tile <= 247;
    default: return false;
  }
}

class GridTiler {
public:
  GridTiler(Grid grid, const Painting& painting, const Legend& legend, uint32_t seed)
      : grid_(grid), painting_(painting), legend_(legend[grid]), seed_(seed) {}

  bool run(LayerCells& cells, LayerCells& params, TilingError& error) {
    for (auto& row : cells) row.fill(kEmpty);
    for (auto& row : params) row.fill(kEmpty);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        const char ch = painting_[r][c];
        if (ch == '.' && grid_ != GroundGrid) continue;
        const auto found = legend_.find(ch);
        if (found == legend_.end()) return fail(error, r, c, std::string("no legend entry for '") + ch + "'");
        const LegendEntry& entry = found->second;
        if (grid_ == SpawnGrid) {
          if (entry.rule != Rule::Spawn) return fail(error, r, c, "not a spawn");
          cells[r][c] = static_cast<uint8_t>(entry.code);
          params[r][c] = static_cast<uint8_t>(entry.param);
          continue;
        }
        std::string why;
        const int tile = tileFor(entry, r, c, why);
        if (tile < 0) return fail(error, r, c, why);
        if (tile == kEmpty) continue;  // a slice piece left open on purpose
        if (!tileFitsLayer(grid_, tile)) return fail(error, r, c, "tile " + std::to_string(tile) + " not on this layer");
        cells[r][c] = static_cast<uint8_t>(tile);
      }
    }
    return true;
  }

private:
  static bool fail(TilingError& error, int row, int column, const std::string& message) {
    error = {row, column, message};
    return false;
  }

  const LegendEntry* entryAt(int row, int column) const {
    const auto found = legend_.find(painting_[row][column]);
    return found == legend_.end() ? nullptr : &found->second;
  }

  bool isGroundB(int row, int column) const {
    if (!inside(row, column)) return true;  // the ground goes on beyond the map as it is at its edge
    const LegendEntry* e = entryAt(row, column);
    return e != nullptr && e->rule == Rule::GroundB;
  }

  bool isRoad(int row, int column) const {
    const LegendEntry* e = entryAt(row, column);
    return e != nullptr && (e->rule == Rule::Road || e->rule == Rule::RoadDamaged);
  }

  // A road joins a neighbour that is road; at the map's edge it runs on when it
  // comes straight from the opposite side.
  bool roadJoins(int row, int column, int dr, int dc) const {
    if (inside(row + dr, column + dc)) return isRoad(row + dr, column + dc);
    return inside(row - dr, column - dc) && isRoad(row - dr, column - dc);
  }

  // Same painted character; shapes end at the map's edge.
  bool same(int row, int column, int dr, int dc) const {
    return inside(row + dr, column + dc) && painting_[row + dr][column + dc] == painting_[row][column];
  }

  int tileFor(const LegendEntry& entry, int r, int c, std::string& why) const {
    switch (entry.rule) {
      case Rule::Tile:
      case Rule::GroundA: return pick(entry.tiles, seed_, r, c);
      case Rule::GroundB: return groundB(entry, r, c, why);
      case Rule::Road:
      case Rule::RoadDamaged: return road(entry, r, c, why);
      case Rule::Slice: return slice(entry, r, c, why);
      case Rule::SpanEW: return span(entry, !same(r, c, 0, -1), !same(r, c, 0, 1), why);
      case Rule::SpanNS: return span(entry, !same(r, c, -1, 0), !same(r, c, 1, 0), why);
      case Rule::Spawn: break;
    }
    why = "a spawn on a tile layer";
    return -1;
  }

  int groundB(const LegendEntry& entry, int r, int c, std::string& why) const {
    // A quarter of the cell is B when the three cells around that corner are B too.
    const bool n = isGroundB(r - 1, c), s = isGroundB(r + 1, c), w = isGroundB(r, c - 1), e = isGroundB(r, c + 1);
    const int mask = (n && w && isGroundB(r - 1, c - 1) ? 1 : 0) | (n && e && isGroundB(r - 1, c + 1) ? 2 : 0) |
                     (s && w && isGroundB(r + 1, c - 1) ? 4 : 0) | (s && e && isGroundB(r + 1, c + 1) ? 8 : 0);
    const int tile = kGroundEdges[mask];
    if (tile == -2) return pick(entry.tiles, seed_, r, c);
    if (tile == -1) why = mask == 0 ? "ground B must be at least two cells wide" : "ground B touches itself diagonally";
    return tile;
  }

  int road(const LegendEntry& entry, int r, int c, std::string& why) const {
    const int mask = (roadJoins(r, c, -1, 0) ? 1 : 0) | (roadJoins(r, c, 1, 0) ? 2 : 0) |
                     (roadJoins(r, c, 0, 1) ? 4 : 0) | (roadJoins(r, c, 0, -1) ? 8 : 0);
    if (entry.rule == Rule::RoadDamaged && mask == 3) return kDamagedNorthSouth;
    if (entry.rule == Rule::RoadDamaged && mask == 12) return kDamagedEastWest;
    if (kRoadPieces[mask] < 0) why = "road piece joins nothing";
    return kRoadPieces[mask];
  }

  int slice(const LegendEntry& entry, int r, int c, std::string& why) const {
    const bool n = same(r, c, -1, 0), s = same(r, c, 1, 0), w = same(r, c, 0, -1), e = same(r, c, 0, 1);
    if (!n && !s && !w && !e && entry.tiles.size() > 9) return entry.tiles[9];
    if ((!n && !s) || (!w && !e)) {
      why = "shape is only one cell thick";
      return -1;
    }
    const int row = !n ? 0 : !s ? 2 : 1;
    const int column = !w ? 0 : !e ? 2 : 1;
    const int tile = entry.tiles[row * 3 + column];
    if (tile == kNoTile) why = "the tile sheet has no piece for this part of the shape";
    return tile;
  }

  static int span(const LegendEntry& entry, bool startOpen, bool endOpen, std::string& why) {
    if (startOpen && endOpen) {
      why = "a span needs at least two cells";
      return -1;
    }
    return entry.tiles[startOpen ? 0 : endOpen ? 2 : 1];
  }

  Grid grid_;
  const Painting& painting_;
  const std::map<char, LegendEntry>& legend_;
  uint32_t seed_;
};

}  // namespace

bool tileGrid(Grid grid, const Painting& painting, const Legend& legend, uint32_t seed, LayerCells& cells,
              LayerCells& params, TilingError& error) {
  return GridTiler(grid, painting, legend, seed).run(cells, params, error);
}

}  // namespace assets::maps
