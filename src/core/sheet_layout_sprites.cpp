// The sprite half of the layout table: ships, options, items, enemies, bosses,
// shots, bullets and explosions.
//
// Common and effect sheets use the fixed positions the loader has always cut.
// Stage and boss sheets are packed here at compile time from their set lists
// (set numbers, frame counts and cell sizes are the game's; the positions are
// ours), so adding a set never means re-placing the others by hand.
#include <array>
#include <cstddef>

#include "core/sheet_layout.h"

namespace layout {
namespace {

using T = GraphicTable;

// A set (or a run of frames of one set) to be placed by the packer.
struct Block {
  GraphicTable table;
  int set;
  int firstFrame;
  int frames;
  int w, h;
};

template <std::size_t N>
struct Packed {
  std::array<SetCut, N> cuts{};
  int height = 0;
};

// Shelf packing: blocks go in order of decreasing height, each into the first
// shelf with room, else onto a new shelf. A block's frames are laid out in rows
// no wider than the sheet.
template <std::size_t N>
constexpr Packed<N> pack(const Block (&blocks)[N], int sheetWidth) {
  Packed<N> out;
  std::array<std::size_t, N> order{};
  for (std::size_t i = 0; i < N; ++i) order[i] = i;
  for (std::size_t i = 1; i < N; ++i) {  // stable insertion sort by block height
    for (std::size_t j = i; j > 0; --j) {
      const Block& a = blocks[order[j - 1]];
      const Block& b = blocks[order[j]];
      const int ha = a.h * ((a.frames + sheetWidth / a.w - 1) / (sheetWidth / a.w));
      const int hb = b.h * ((b.frames + sheetWidth / b.w - 1) / (sheetWidth / b.w));
      if (ha >= hb) break;
      const std::size_t t = order[j - 1];
      order[j - 1] = order[j];
      order[j] = t;
    }
  }
  std::array<int, N> shelfY{}, shelfH{}, shelfX{};
  std::size_t shelves = 0;
  int nextY = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const Block& b = blocks[order[k]];
    int perRow = sheetWidth / b.w;
    if (perRow > b.frames) perRow = b.frames;
    const int rows = (b.frames + perRow - 1) / perRow;
    const int bw = perRow * b.w, bh = rows * b.h;
    std::size_t s = 0;
    while (s < shelves && (shelfX[s] + bw > sheetWidth || shelfH[s] < bh)) ++s;
    if (s == shelves) {
      shelfY[s] = nextY;
      shelfH[s] = bh;
      shelfX[s] = 0;
      nextY += bh;
      ++shelves;
    }
    out.cuts[order[k]] = SetCut{b.table, b.set, b.firstFrame, b.frames, b.w, b.h, shelfX[s], shelfY[s], perRow};
    shelfX[s] += bw;
  }
  out.height = (nextY + 15) / 16 * 16;
  return out;
}

// ---- Common sheets (positions fixed by the loader) --------------------------

constexpr SetCut kJiki[] = {
    {T::Ship, 0, 0, 4, 64, 64, 0, 0, 4},     {T::Ship, 1, 0, 4, 64, 64, 0, 64, 4},
    {T::Ship, 2, 0, 4, 32, 64, 0, 128, 4},   {T::Ship, 3, 0, 4, 128, 160, 0, 512, 4},
    {T::Ship, 4, 0, 4, 32, 64, 0, 192, 4},   {T::Ship, 5, 0, 4, 32, 64, 0, 256, 4},
};

constexpr SetCut kOption[] = {
    {T::Ship, 8, 0, 4, 32, 32, 0, 0, 4},   {T::Ship, 9, 0, 4, 32, 32, 0, 32, 4},
    {T::Ship, 10, 0, 4, 32, 32, 0, 64, 4}, {T::Ship, 11, 0, 4, 32, 32, 0, 96, 4},
    {T::Ship, 12, 0, 4, 32, 32, 0, 128, 4},
};

constexpr SetCut kBonus[] = {
    {T::Item, 0, 0, 16, 32, 32, 0, 0, 8},    {T::Item, 1, 0, 16, 32, 32, 0, 64, 8},
    {T::Item, 2, 0, 8, 64, 64, 0, 128, 4},   {T::Item, 3, 0, 8, 64, 64, 0, 256, 4},
};

// The common enemy sheet has no fixed positions; the loader only needs the sets.
// 481..485 are the projectile enemies that have no picture of their own
// elsewhere: without them those missiles would fly invisible.
constexpr Block kTekiGeneBlocks[] = {
    {T::Enemy, 0, 0, 4, 64, 64},    {T::Enemy, 8, 0, 4, 64, 64},    {T::Enemy, 10, 0, 4, 64, 64},
    {T::Enemy, 11, 0, 4, 64, 64},   {T::Enemy, 9, 0, 1, 64, 64},    {T::Enemy, 18, 0, 5, 64, 64},
    {T::Enemy, 88, 0, 1, 64, 128},  {T::Enemy, 89, 0, 1, 64, 128},  {T::Enemy, 97, 0, 1, 64, 128},
    {T::Enemy, 99, 0, 1, 64, 128},  {T::Enemy, 90, 0, 1, 64, 64},   {T::Enemy, 98, 0, 1, 128, 192},
    {T::Enemy, 100, 0, 1, 128, 192}, {T::Enemy, 101, 0, 1, 128, 128}, {T::Enemy, 480, 0, 1, 64, 64},
    {T::Enemy, 486, 0, 3, 64, 64},  {T::Enemy, 481, 0, 1, 64, 64},  {T::Enemy, 482, 0, 1, 64, 64},
    {T::Enemy, 483, 0, 1, 64, 64},  {T::Enemy, 484, 0, 1, 64, 64},  {T::Enemy, 485, 0, 1, 64, 64},
};
constexpr auto kTekiGene = pack(kTekiGeneBlocks, 512);

constexpr SetCut kMessage[] = {
    {T::Effect, 24, 0, 1, 194, 128, 0, 0, 1},   {T::Effect, 25, 0, 1, 194, 128, 0, 128, 1},
    {T::Effect, 26, 0, 1, 194, 128, 0, 256, 1}, {T::Effect, 27, 0, 1, 194, 128, 0, 384, 1},
};

// Set 16 repeats the one 64 x 64 blast cell for all eight frames.
constexpr SetCut kTama01[] = {
    {T::Shot, 0, 0, 8, 32, 32, 0, 0, 8},    {T::Shot, 1, 0, 8, 32, 32, 0, 32, 8},
    {T::Shot, 2, 0, 8, 32, 32, 0, 64, 8},   {T::Shot, 3, 0, 8, 32, 32, 0, 96, 8},
    {T::Shot, 4, 0, 8, 32, 32, 0, 128, 8},  {T::Shot, 5, 0, 8, 32, 32, 0, 160, 8},
    {T::Shot, 6, 0, 8, 32, 32, 0, 192, 8},  {T::Shot, 7, 0, 8, 32, 32, 0, 224, 8},
    {T::Shot, 8, 0, 8, 32, 32, 0, 256, 8},  {T::Shot, 9, 0, 8, 32, 32, 0, 288, 8},
    {T::Shot, 10, 0, 8, 32, 32, 0, 320, 8}, {T::Shot, 11, 0, 8, 32, 32, 0, 352, 8},
    {T::Shot, 16, 0, 1, 64, 64, 0, 448, 1}, {T::Shot, 16, 1, 1, 64, 64, 0, 448, 1},
    {T::Shot, 16, 2, 1, 64, 64, 0, 448, 1}, {T::Shot, 16, 3, 1, 64, 64, 0, 448, 1},
    {T::Shot, 16, 4, 1, 64, 64, 0, 448, 1}, {T::Shot, 16, 5, 1, 64, 64, 0, 448, 1},
    {T::Shot, 16, 6, 1, 64, 64, 0, 448, 1}, {T::Shot, 16, 7, 1, 64, 64, 0, 448, 1},
};

constexpr SetCut kTama02[] = {
    {T::Bullet, 0, 0, 8, 32, 32, 0, 0, 8},    {T::Bullet, 1, 0, 8, 32, 32, 0, 32, 8},
    {T::Bullet, 2, 0, 8, 32, 32, 0, 64, 8},   {T::Bullet, 3, 0, 8, 32, 32, 0, 96, 8},
    {T::Bullet, 4, 0, 8, 32, 32, 0, 128, 8},  {T::Bullet, 5, 0, 8, 32, 32, 0, 160, 8},
    {T::Bullet, 6, 0, 8, 32, 32, 0, 192, 8},  {T::Bullet, 7, 0, 8, 32, 32, 0, 224, 8},
    {T::Bullet, 8, 0, 8, 32, 32, 0, 256, 8},  {T::Bullet, 9, 0, 8, 32, 32, 0, 288, 8},
    {T::Bullet, 10, 0, 8, 32, 32, 0, 320, 8}, {T::Bullet, 11, 0, 8, 32, 32, 0, 352, 8},
    {T::Bullet, 12, 0, 8, 32, 32, 0, 384, 8}, {T::Bullet, 13, 0, 8, 32, 32, 0, 416, 8},
    {T::Bullet, 14, 0, 8, 32, 32, 0, 448, 8}, {T::Bullet, 15, 0, 8, 32, 32, 0, 480, 8},
};

// Both explosion sheets share this layout. The ship's invulnerability aura draws
// frames 8..11 of effect set 2, so those four frames sit in a free corner.
constexpr SetCut kBakuhatu[] = {
    {T::Effect, 0, 0, 16, 64, 64, 0, 0, 8},     {T::Effect, 1, 0, 16, 64, 64, 0, 128, 8},
    {T::Effect, 2, 0, 6, 32, 32, 0, 256, 6},    {T::Effect, 3, 0, 6, 16, 16, 192, 256, 6},
    {T::Effect, 4, 0, 6, 16, 16, 192, 272, 6},  {T::Effect, 5, 0, 8, 32, 32, 0, 288, 8},
    {T::Effect, 6, 0, 8, 32, 32, 256, 288, 8},  {T::Effect, 7, 0, 4, 16, 16, 0, 320, 4},
    {T::Effect, 8, 0, 4, 16, 16, 0, 336, 4},    {T::Effect, 9, 0, 6, 16, 16, 288, 256, 6},
    {T::Effect, 10, 0, 4, 64, 64, 0, 352, 4},   {T::Effect, 11, 0, 6, 16, 16, 288, 272, 6},
    {T::Effect, 12, 0, 8, 64, 64, 0, 512, 8},   {T::Effect, 13, 0, 16, 64, 64, 0, 576, 8},
    {T::Bullet, 128, 0, 8, 64, 64, 0, 416, 8},  {T::Effect, 2, 8, 4, 32, 32, 256, 320, 4},
};

// ---- Stage enemy sheets -------------------------------------------------------

constexpr Block kStage01Blocks[] = {
    {T::Enemy, 12, 0, 4, 64, 64},    {T::Enemy, 24, 0, 4, 128, 224}, {T::Enemy, 25, 0, 2, 128, 192},
    {T::Enemy, 26, 0, 2, 96, 96},    {T::Enemy, 91, 0, 1, 128, 192}, {T::Enemy, 92, 0, 1, 128, 128},
    {T::Enemy, 93, 0, 1, 128, 320},  {T::Enemy, 94, 0, 1, 64, 128},  {T::Enemy, 95, 0, 1, 64, 128},
    {T::Enemy, 96, 0, 1, 64, 64},    {T::Enemy, 212, 0, 4, 64, 64},
};
constexpr auto kStage01 = pack(kStage01Blocks, 1024);

constexpr Block kStage02Blocks[] = {
    {T::Enemy, 13, 0, 2, 64, 64},    {T::Enemy, 27, 0, 2, 128, 128}, {T::Enemy, 28, 0, 1, 128, 64},
    {T::Enemy, 30, 0, 1, 128, 64},   {T::Enemy, 31, 0, 1, 128, 64},  {T::Enemy, 33, 0, 1, 128, 64},
    {T::Enemy, 34, 0, 1, 128, 64},   {T::Enemy, 29, 0, 2, 192, 128}, {T::Enemy, 32, 0, 2, 192, 128},
    {T::Enemy, 35, 0, 1, 256, 192},  {T::Enemy, 35, 1, 1, 128, 192}, {T::Enemy, 36, 0, 2, 128, 256},
    {T::Enemy, 37, 0, 1, 128, 128},  {T::Enemy, 38, 0, 1, 192, 32},  {T::Enemy, 39, 0, 1, 64, 64},
    {T::Enemy, 40, 0, 1, 64, 64},    {T::Enemy, 41, 0, 4, 64, 64},   {T::Enemy, 42, 0, 1, 256, 256},
};
constexpr auto kStage02 = pack(kStage02Blocks, 1024);

// Set 1 is the snake link (frame 0) and an empty 1 x 1 frame; 119 is the tail
// whose five links shrink toward its end.
constexpr Block kStage03Blocks[] = {
    {T::Enemy, 1, 0, 1, 64, 64},     {T::Enemy, 1, 1, 1, 1, 1},       {T::Enemy, 102, 0, 1, 128, 128},
    {T::Enemy, 103, 0, 1, 128, 128}, {T::Enemy, 104, 0, 1, 64, 128},  {T::Enemy, 105, 0, 1, 96, 96},
    {T::Enemy, 106, 0, 1, 64, 64},   {T::Enemy, 107, 0, 1, 64, 64},   {T::Enemy, 108, 0, 1, 64, 64},
    {T::Enemy, 109, 0, 1, 64, 64},   {T::Enemy, 110, 0, 1, 256, 256}, {T::Enemy, 111, 0, 1, 128, 192},
    {T::Enemy, 112, 0, 1, 128, 128}, {T::Enemy, 113, 0, 1, 96, 96},   {T::Enemy, 114, 0, 1, 64, 64},
    {T::Enemy, 115, 0, 1, 192, 192}, {T::Enemy, 116, 0, 1, 128, 128}, {T::Enemy, 117, 0, 1, 96, 96},
    {T::Enemy, 118, 0, 1, 64, 64},   {T::Enemy, 119, 0, 3, 128, 64},  {T::Enemy, 119, 3, 1, 128, 32},
    {T::Enemy, 119, 4, 1, 64, 96},   {T::Enemy, 120, 0, 4, 64, 64},
};
constexpr auto kStage03 = pack(kStage03Blocks, 1024);

// Kind 3 spins through two animation frames and kind 124 through four, so
// their sets carry as many (a single frame would leave the other animation
// steps blank).
constexpr Block kStage04Blocks[] = {
    {T::Enemy, 3, 0, 2, 64, 64},     {T::Enemy, 17, 0, 1, 64, 64},    {T::Enemy, 122, 0, 1, 128, 128},
    {T::Enemy, 123, 0, 1, 64, 128},  {T::Enemy, 124, 0, 4, 128, 128}, {T::Enemy, 125, 0, 1, 64, 64},
    {T::Enemy, 126, 0, 1, 64, 64},   {T::Enemy, 127, 0, 1, 64, 64},   {T::Enemy, 128, 0, 1, 64, 64},
    {T::Enemy, 129, 0, 1, 160, 160}, {T::Enemy, 130, 0, 1, 128, 128}, {T::Enemy, 131, 0, 1, 1, 1},
    {T::Enemy, 132, 0, 3, 64, 64},   {T::Enemy, 133, 0, 1, 192, 256}, {T::Enemy, 134, 0, 1, 128, 128},
};
constexpr auto kStage04 = pack(kStage04Blocks, 1024);

constexpr Block kStage05Blocks[] = {
    {T::Enemy, 43, 0, 2, 256, 192},  {T::Enemy, 44, 0, 2, 192, 256}, {T::Enemy, 45, 0, 1, 1, 1},
    {T::Enemy, 46, 0, 1, 64, 128},   {T::Enemy, 47, 0, 1, 64, 128},  {T::Enemy, 48, 0, 1, 128, 320},
    {T::Enemy, 49, 0, 5, 64, 64},    {T::Enemy, 50, 0, 4, 64, 64},   {T::Enemy, 51, 0, 1, 256, 128},
    {T::Enemy, 52, 0, 1, 128, 256},  {T::Enemy, 53, 0, 1, 128, 192}, {T::Enemy, 54, 0, 4, 128, 128},
};
constexpr auto kStage05 = pack(kStage05Blocks, 1024);

// The great warship of stage 6: hull 55 and its sections 56..65.
constexpr Block kStage06Blocks[] = {
    {T::Enemy, 54, 0, 4, 128, 128},  {T::Enemy, 55, 0, 1, 640, 1152}, {T::Enemy, 56, 0, 1, 384, 512},
    {T::Enemy, 57, 0, 1, 256, 1024}, {T::Enemy, 58, 0, 1, 256, 640},  {T::Enemy, 59, 0, 1, 256, 256},
    {T::Enemy, 60, 0, 1, 128, 256},  {T::Enemy, 61, 0, 1, 384, 448},  {T::Enemy, 62, 0, 1, 256, 448},
    {T::Enemy, 63, 0, 1, 256, 160},  {T::Enemy, 64, 0, 1, 256, 256},  {T::Enemy, 65, 0, 1, 256, 448},
    {T::Enemy, 66, 0, 1, 256, 128},
};
constexpr auto kStage06 = pack(kStage06Blocks, 2048);

constexpr Block kStageEx01Blocks[] = {
    {T::Enemy, 14, 0, 5, 64, 64},    {T::Enemy, 15, 0, 2, 128, 128}, {T::Enemy, 16, 0, 2, 128, 128},
    {T::Enemy, 488, 0, 1, 128, 128}, {T::Enemy, 489, 0, 1, 128, 128}, {T::Enemy, 490, 0, 1, 64, 64},
    {T::Enemy, 491, 0, 1, 64, 64},   {T::Enemy, 492, 0, 1, 96, 96},   {T::Enemy, 493, 0, 1, 64, 128},
};
constexpr auto kStageEx01 = pack(kStageEx01Blocks, 1024);

// ---- Boss sheets ----------------------------------------------------------------

constexpr Block kBoss01Blocks[] = {
    {T::Enemy, 200, 0, 1, 384, 256}, {T::Enemy, 201, 0, 1, 128, 128}, {T::Enemy, 202, 0, 1, 256, 128},
    {T::Enemy, 203, 0, 1, 192, 128}, {T::Enemy, 204, 0, 1, 128, 128}, {T::Enemy, 205, 0, 1, 64, 128},
    {T::Enemy, 206, 0, 2, 128, 192}, {T::Enemy, 207, 0, 1, 128, 128}, {T::Enemy, 208, 0, 1, 64, 128},
    {T::Enemy, 209, 0, 1, 64, 128},  {T::Enemy, 210, 0, 1, 64, 128},  {T::Enemy, 211, 0, 1, 128, 128},
};
constexpr auto kBoss01 = pack(kBoss01Blocks, 1024);

// Set 241 is the walker's invisible hip: one transparent pixel.
constexpr Block kBoss02Blocks[] = {
    {T::Enemy, 232, 0, 1, 256, 256}, {T::Enemy, 233, 0, 1, 128, 192}, {T::Enemy, 234, 0, 1, 192, 192},
    {T::Enemy, 235, 0, 1, 64, 64},   {T::Enemy, 236, 0, 1, 128, 256}, {T::Enemy, 237, 0, 1, 128, 128},
    {T::Enemy, 238, 0, 1, 128, 128}, {T::Enemy, 239, 0, 1, 64, 128},  {T::Enemy, 240, 0, 1, 64, 64},
    {T::Enemy, 241, 0, 1, 1, 1},     {T::Enemy, 242, 0, 1, 256, 256}, {T::Enemy, 243, 0, 1, 192, 128},
    {T::Enemy, 244, 0, 1, 128, 128},
};
constexpr auto kBoss02 = pack(kBoss02Blocks, 1024);

constexpr Block kBoss03Blocks[] = {
    {T::Enemy, 250, 0, 1, 256, 256}, {T::Enemy, 251, 0, 1, 192, 192}, {T::Enemy, 252, 0, 1, 192, 192},
    {T::Enemy, 253, 0, 1, 64, 64},   {T::Enemy, 254, 0, 1, 64, 64},   {T::Enemy, 255, 0, 1, 64, 64},
    {T::Enemy, 256, 0, 1, 96, 128},  {T::Enemy, 257, 0, 1, 64, 64},   {T::Enemy, 258, 0, 1, 64, 64},
    {T::Enemy, 259, 0, 1, 96, 96},   {T::Enemy, 260, 0, 1, 64, 64},   {T::Enemy, 261, 0, 1, 256, 256},
    {T::Enemy, 262, 0, 1, 192, 128}, {T::Enemy, 263, 0, 1, 128, 128},
};
constexpr auto kBoss03 = pack(kBoss03Blocks, 1024);

constexpr Block kBoss04Blocks[] = {
    {T::Enemy, 270, 0, 1, 256, 256}, {T::Enemy, 271, 0, 1, 192, 192}, {T::Enemy, 272, 0, 1, 96, 96},
    {T::Enemy, 273, 0, 1, 96, 96},   {T::Enemy, 274, 0, 1, 64, 64},   {T::Enemy, 275, 0, 1, 64, 64},
    {T::Enemy, 276, 0, 1, 256, 256}, {T::Enemy, 277, 0, 1, 192, 128}, {T::Enemy, 278, 0, 1, 128, 128},
    {T::Enemy, 279, 0, 2, 128, 128}, {T::Enemy, 280, 0, 1, 64, 64},   {T::Enemy, 281, 0, 1, 192, 96},
    {T::Enemy, 282, 0, 1, 96, 96},   {T::Enemy, 283, 0, 1, 64, 64},   {T::Enemy, 284, 0, 1, 128, 128},
    {T::Enemy, 285, 0, 1, 96, 96},   {T::Enemy, 286, 0, 1, 64, 64},
};
constexpr auto kBoss04 = pack(kBoss04Blocks, 1024);

constexpr Block kBoss05Blocks[] = {
    {T::Enemy, 290, 0, 1, 128, 256}, {T::Enemy, 291, 0, 1, 128, 192}, {T::Enemy, 292, 0, 1, 32, 64},
};
constexpr auto kBoss05 = pack(kBoss05Blocks, 512);

constexpr Block kBoss06Blocks[] = {
    {T::Enemy, 300, 0, 1, 384, 256}, {T::Enemy, 301, 0, 1, 320, 320}, {T::Enemy, 302, 0, 1, 256, 256},
    {T::Enemy, 303, 0, 1, 128, 256}, {T::Enemy, 304, 0, 1, 128, 128},
};
constexpr auto kBoss06 = pack(kBoss06Blocks, 1024);

constexpr Block kBossEx01Blocks[] = {
    {T::Enemy, 494, 0, 1, 384, 256}, {T::Enemy, 495, 0, 1, 192, 192}, {T::Enemy, 496, 0, 1, 128, 128},
    {T::Enemy, 497, 0, 1, 128, 128}, {T::Enemy, 498, 0, 1, 64, 128},
};
constexpr auto kBossEx01 = pack(kBossEx01Blocks, 1024);

static_assert(kStage06.height <= 2048, "the stage 6 sheet holds at most 2048 x 2048 pixels");
static_assert(kStage01.height <= 2048 && kStage02.height <= 2048 && kStage03.height <= 2048 &&
                  kStage04.height <= 2048 && kStage05.height <= 2048 && kStageEx01.height <= 2048 &&
                  kBoss01.height <= 2048 && kBoss02.height <= 2048 && kBoss03.height <= 2048 &&
                  kBoss04.height <= 2048 && kBoss05.height <= 2048 && kBoss06.height <= 2048 &&
                  kBossEx01.height <= 2048 && kTekiGene.height <= 2048,
              "sheets stay within 2048 pixels");

constexpr std::span<const PieceCut> kNoPieces{};

const SheetLayout kSpriteSheets[] = {
    {"jiki.bmp", Folder::Data, 512, 672, 0, kJiki, kNoPieces},
    {"option.bmp", Folder::Data, 128, 160, 0, kOption, kNoPieces},
    {"bonus.bmp", Folder::Data, 256, 384, 0, kBonus, kNoPieces},
    {"teki_gene.bmp", Folder::Data, 512, kTekiGene.height, 0, kTekiGene.cuts, kNoPieces},
    {"message.bmp", Folder::Data, 194, 512, 0, kMessage, kNoPieces},
    {"tama_01.bmp", Folder::UpData02, 256, 512, 0, kTama01, kNoPieces},
    {"tama_02.bmp", Folder::Data, 256, 512, 0, kTama02, kNoPieces},
    {"bakuhatu1.bmp", Folder::Data, 512, 704, 0, kBakuhatu, kNoPieces},
    {"bakuhatu2.bmp", Folder::Data, 512, 704, 0, kBakuhatu, kNoPieces},
    {"teki_stage_01.bmp", Folder::Data, 1024, kStage01.height, 1, kStage01.cuts, kNoPieces},
    {"teki_stage_02.bmp", Folder::Data, 1024, kStage02.height, 2, kStage02.cuts, kNoPieces},
    {"teki_stage_03.bmp", Folder::Data, 1024, kStage03.height, 3, kStage03.cuts, kNoPieces},
    {"teki_stage_04.bmp", Folder::ByContentMode, 1024, kStage04.height, 4, kStage04.cuts, kNoPieces},
    {"teki_stage_05.bmp", Folder::Data, 1024, kStage05.height, 5, kStage05.cuts, kNoPieces},
    {"teki_stage_06.bmp", Folder::Data, 2048, 2048, 6, kStage06.cuts, kNoPieces},
    {"teki_stage_ex01.bmp", Folder::Data, 1024, kStageEx01.height, 11, kStageEx01.cuts, kNoPieces},
    {"boss_01.bmp", Folder::ByContentMode, 1024, kBoss01.height, 1, kBoss01.cuts, kNoPieces},
    {"boss_02.bmp", Folder::ByContentMode, 1024, kBoss02.height, 2, kBoss02.cuts, kNoPieces},
    {"boss_03.bmp", Folder::ByContentMode, 1024, kBoss03.height, 3, kBoss03.cuts, kNoPieces},
    {"boss_04.bmp", Folder::ByContentMode, 1024, kBoss04.height, 4, kBoss04.cuts, kNoPieces},
    {"boss_05.bmp", Folder::Data, 512, kBoss05.height, 5, kBoss05.cuts, kNoPieces},
    {"boss_06.bmp", Folder::Data, 1024, kBoss06.height, 6, kBoss06.cuts, kNoPieces},
    {"boss_ex01.bmp", Folder::Data, 1024, kBossEx01.height, 11, kBossEx01.cuts, kNoPieces},
};

}  // namespace

std::span<const SheetLayout> spriteSheets() { return kSpriteSheets; }

}  // namespace layout
