// Stage map sources: content/maps/legend.txt plus content/maps/<map>.txt, read,
// tiled and checked (maps.cpp writes them as data\<map>.fmf, map_preview.cpp
// draws them).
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
// Checks beyond the grammar, each reported as "file:line: message" on the
// grid row or line concerned: every spawn code makes an enemy (it is in the
// spawn code table and its kind has a behaviour), every spawn lies within the
// stage's width (columns 0 and 12 lie beyond its left and right bounds, where
// no player sees or reaches them), and the map places a stage boss, whose
// death is the only way its stage ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "maps_tiling.h"

namespace assets::maps {

constexpr int kLayers = 5;  // ground, second, upper, spawn codes, spawn parameters

struct MapFile {
  const char* name;
  int stageId;
};
// The seven maps: map number N (1..7) is entry N - 1.
constexpr MapFile kMapFiles[] = {{"map_01", 1}, {"map_02", 2}, {"map_03", 3},   {"map_04", 4},
                                 {"map_05", 5}, {"map_06", 6}, {"map_ex01", 11}};
constexpr int kMapCount = sizeof kMapFiles / sizeof kMapFiles[0];

struct CompiledMap {
  std::array<LayerCells, kLayers> layers;
  int spawns = 0;
};

// The shared legend, which holds no grids.
bool readLegend(const std::string& path, Legend& legend);

// Reads one map source over the shared legend, tiles its grids and checks it.
// False after printing "file:line: message" at the first fault.
bool compileMapSource(const std::string& path, int stageId, const Legend& shared, CompiledMap& out);

}  // namespace assets::maps
