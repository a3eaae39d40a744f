// Stage maps: content/maps/legend.txt plus content/maps/<map>.txt -> data\<map>.fmf
// (the source format and its checks: map_source.h).
//
// The map file: a 19-byte header of our own, then 5120 bytes, for layer
// L = 0..4, row r = 0..63, column k = 0..15 one byte each (255 = empty);
// columns 13..15 lie outside the stage and stay empty.
//   header: "VMAP", version 1, columns 16, rows 64, layers 5, cell width 64,
//   cell height 64, stage columns 13, stage id, body size (uint32 LE),
//   spawn count (uint16 LE), 0.
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "generators.h"
#include "map_source.h"

namespace assets {
namespace {

using namespace maps;

constexpr int kHeaderBytes = 19;
constexpr int kBodyBytes = kLayers * kRows * kColumns;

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

}  // namespace

bool generateMaps(const GeneratorContext& ctx) {
  Legend shared;
  if (!readLegend(ctx.contentDir + "/maps/legend.txt", shared)) return false;
  for (const MapFile& file : kMapFiles) {
    CompiledMap map;
    if (!compileMapSource(ctx.contentDir + "/maps/" + file.name + ".txt", file.stageId, shared, map)) return false;
    const std::vector<uint8_t> bytes = encodeMap(file.stageId, map.layers, map.spawns);
    if (static_cast<int>(bytes.size()) != kHeaderBytes + kBodyBytes) {
      std::fprintf(stderr, "velmora-assets: map %s has %zu bytes\n", file.name, bytes.size());
      return false;
    }
    if (ctx.verbose) std::printf("  data\\%s.fmf: %d spawns\n", file.name, map.spawns);
    if (!writeIfChanged(ctx.gameDir + "/data/" + file.name + ".fmf", bytes)) return false;
  }
  return true;
}

}  // namespace assets
