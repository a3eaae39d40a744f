// Stage maps: content/maps/legend.txt plus content/maps/<map>.txt -> data\<map>.fmf
// (the source format and its checks: map_source.h).
//
// The map file: a 19-byte header of our own, then the body of 5120 bytes,
// for layer L = 0..4, row r = 0..63, column k = 0..15 one byte each
// (255 = empty); columns 13..15 lie outside the stage and stay empty.
// Integers are little-endian.
//
//   offset size  field
//        0    4  "VMAP"
//        4    1  version (1)
//        5    1  columns (16)
//        6    1  rows (64)
//        7    1  layers (5)
//        8    1  cell width (64)
//        9    1  cell height (64)
//       10    1  stage columns (13)
//       11    1  stage id
//       12    4  body size (5120)
//       16    2  spawn count
//       18    1  0
//       19       the body: byte (L * 64 + r) * 16 + k
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "canvas.h"
#include "generators.h"
#include "map_source.h"

namespace assets {
namespace {

using namespace maps;

constexpr int kHeaderBytes = 19;
constexpr int kBodyBytes = kLayers * kRows * kColumns;

std::vector<uint8_t> encodeMap(int stageId, const std::array<LayerCells, kLayers>& layers, int spawnCount) {
  std::vector<uint8_t> out;
  base::ByteWriter w(out);
  w.bytes("VMAP", 4);
  for (const int value : {1, kColumns, kRows, kLayers, 64, 64, kMapColumns, stageId}) w.u8(static_cast<uint8_t>(value));
  w.u32(kBodyBytes);
  w.u16(static_cast<uint16_t>(spawnCount));
  w.u8(0);
  for (const LayerCells& layer : layers) {
    for (const auto& row : layer) w.bytes(row.data(), row.size());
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
