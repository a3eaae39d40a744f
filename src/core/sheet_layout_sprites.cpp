// The sprite half of the layout table: ships, options, items, enemies, bosses,
// shots, bullets and explosions.
//
// Common and effect sheets use the fixed positions the loader has always cut.
// Stage and boss sheets are packed here at compile time from their set lists
// (set numbers, frame counts and cell sizes are the game's; the positions are
// ours), so adding a set never means re-placing the others by hand.
#include <array>
#include <cstddef>

#include "core/kind_ids.h"
#include "core/sheet_layout.h"

namespace core::layout {
namespace {

using T = GraphicTable;

// A set (or a run of frames of one set) to be placed by the packer.
struct Block {
  // Which of the game's tables the set belongs to; it is copied unchanged into the cut.
  GraphicTable table;
  int set;
  // Index of the first frame of the set that this block covers. Splitting a set into runs lets its
  // frames differ in size: crawler frame 0 is 256 wide and frame 1 is 128 wide.
  int firstFrame;
  int frames;
  // Size of one frame cell. The packer lays frames in rows of these cells, so no block may be
  // wider than the sheet: a zero frames-per-row count would divide by zero and stop compilation.
  int w, h;
};

// Result of pack: cuts[i] describes blocks[i] in input order, not placement order. Height is the
// sheet height needed, rounded up to a multiple of 16.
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
  // The whole function runs in constant evaluation when its result is a constexpr, so each stage
  // and boss layout is fixed at compile time.
  Packed<N> out;
  // order lists block indices from tallest to shortest without moving the blocks, so the cuts can
  // be written back by original index.
  std::array<std::size_t, N> order{};
  for (std::size_t i = 0; i < N; ++i) order[i] = i;
  for (std::size_t i = 1; i < N; ++i) {  // stable insertion sort by block height
    for (std::size_t j = i; j > 0; --j) {
      const Block& a = blocks[order[j - 1]];
      const Block& b = blocks[order[j]];
      // Height a block will take: cell height times rows, where rows is frames divided by
      // frames-per-row, rounded up. Example: 4 frames of 128 x 224 on a 1024 sheet fit 8 per row,
      // so 1 row and height 224.
      const int ha = a.h * ((a.frames + sheetWidth / a.w - 1) / (sheetWidth / a.w));
      const int hb = b.h * ((b.frames + sheetWidth / b.w - 1) / (sheetWidth / b.w));
      // Stops as soon as the earlier block is at least as tall. Equal heights never swap, so ties
      // keep their list order and the layout does not change between builds.
      if (ha >= hb) break;
      const std::size_t t = order[j - 1];
      order[j - 1] = order[j];
      order[j] = t;
    }
  }
  // One slot per block is enough, because each block opens at most one new shelf.
  std::array<int, N> shelfY{}, shelfH{}, shelfX{};
  std::size_t shelves = 0;
  int nextY = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const Block& b = blocks[order[k]];
    int perRow = sheetWidth / b.w;
    // A block with fewer frames than fit in a row uses only as many cells as it has frames.
    // Example: 4 frames of 128 on 1024 give perRow 4 and a block 512 wide, not 1024.
    if (perRow > b.frames) perRow = b.frames;
    const int rows = (b.frames + perRow - 1) / perRow;
    const int bw = perRow * b.w, bh = rows * b.h;
    std::size_t s = 0;
    while (s < shelves && (shelfX[s] + bw > sheetWidth || shelfH[s] < bh)) ++s;
    // No shelf fits, so a new one starts below the last. It takes this block's height, the tallest
    // it will ever hold, and starts at x 0.
    if (s == shelves) {
      shelfY[s] = nextY;
      shelfH[s] = bh;
      shelfX[s] = 0;
      nextY += bh;
      ++shelves;
    }
    // Field order is table, set, first frame, frame count, cell width, cell height, x, y, frames
    // per row. The common sheets below write their cuts in this same order.
    out.cuts[order[k]] = SetCut{b.table, b.set, b.firstFrame, b.frames, b.w, b.h, shelfX[s], shelfY[s], perRow};
    // The shelf's free x moves right by the block's width; shelf height never changes after
    // creation.
    shelfX[s] += bw;
  }
  // Example: shelves ending at y 1000 give a sheet height of 1008.
  out.height = (nextY + 15) / 16 * 16;
  return out;
}

// ---- Common sheets (positions fixed by the loader) --------------------------

constexpr SetCut kJiki[] = {
    {T::Ship, 0, 0, 4, 64, 64, 0, 0, 4},     {T::Ship, 1, 0, 4, 64, 64, 0, 64, 4},
    {T::Ship, 2, 0, 4, 32, 64, 0, 128, 4},   {T::Ship, 3, 0, 4, 128, 160, 0, 512, 4},
    {T::Ship, 4, 0, 4, 32, 64, 0, 192, 4},   {T::Ship, 5, 0, 4, 32, 64, 0, 256, 4},
};

// Five sets of four 32 x 32 frames, one row each. Stacked at 32-pixel steps, they fill the 128 x
// 160 picture exactly.
constexpr SetCut kOption[] = {
    {T::Ship, 8, 0, 4, 32, 32, 0, 0, 4},   {T::Ship, 9, 0, 4, 32, 32, 0, 32, 4},
    {T::Ship, 10, 0, 4, 32, 32, 0, 64, 4}, {T::Ship, 11, 0, 4, 32, 32, 0, 96, 4},
    {T::Ship, 12, 0, 4, 32, 32, 0, 128, 4},
};

// Sets 0 and 1 have 16 frames at 8 per row, so each takes 2 rows of 32 pixels. Sets 2 and 3 have 8
// frames at 4 per row, so each takes 2 rows of 64. The last one ends at 256 + 128 = 384, the sheet
// height.
constexpr SetCut kBonus[] = {
    {T::Item, 0, 0, 16, 32, 32, 0, 0, 8},    {T::Item, 1, 0, 16, 32, 32, 0, 64, 8},
    {T::Item, 2, 0, 8, 64, 64, 0, 128, 4},   {T::Item, 3, 0, 8, 64, 64, 0, 256, 4},
};

// The common enemy sheet has no fixed positions; the loader only needs the sets.
// 481..485 are the projectile enemies that have no picture of their own
// elsewhere: without them those missiles would fly invisible.
constexpr Block kTekiGeneBlocks[] = {
    {T::Enemy, kPopcorn, 0, 4, 64, 64}, {T::Enemy, kConvoyVehicle, 0, 4, 64, 64},
    {T::Enemy, kParkedVehicle, 0, 4, 64, 64}, {T::Enemy, kGroundBattery, 0, 4, 64, 64},
    {T::Enemy, kVehicleTurret, 0, 1, 64, 64}, {T::Enemy, kLastGaspTurret, 0, 5, 64, 64},
    {T::Enemy, kRingBomber, 0, 1, 64, 128}, {T::Enemy, kRingSatellite, 0, 1, 64, 128},
    {T::Enemy, kArmCarrier, 0, 1, 64, 128}, {T::Enemy, kArmSweeper, 0, 1, 64, 128},
    {T::Enemy, kRingOuterSatellite, 0, 1, 64, 64}, {T::Enemy, kCarrierArm, 0, 1, 128, 192},
    {T::Enemy, kArmElbow, 0, 1, 128, 192}, {T::Enemy, kArmHand, 0, 1, 128, 128},
    {T::Enemy, kStraightMissile, 0, 1, 64, 64}, {T::Enemy, kHeavyShell, 0, 3, 64, 64},
    {T::Enemy, kSpittingMissile, 0, 1, 64, 64}, {T::Enemy, kDroppedBomb, 0, 1, 64, 64},
    {T::Enemy, kCruiserMissile, 0, 1, 64, 64}, {T::Enemy, kPodMissile, 0, 1, 64, 64},
    {T::Enemy, kLauncherMissile, 0, 1, 64, 64},
};
// Packed 512 wide; the widest block here is 128, so every block fits at least one frame per row.
constexpr auto kTekiGene = pack(kTekiGeneBlocks, 512);

// Four single frames 194 wide stacked at 128-pixel steps, filling the 194 x 512 sheet.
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

// Sixteen bullet sets of eight 32 x 32 frames, one row each at 32-pixel steps. They fill the 256 x
// 512 sheet.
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
    {T::Enemy, kSideTurret, 0, 4, 64, 64}, {T::Enemy, kCreepingFort, 0, 4, 128, 224},
    {T::Enemy, kQuadFort, 0, 2, 128, 192}, {T::Enemy, kQuadFortTurret, 0, 2, 96, 96},
    {T::Enemy, kSpinner, 0, 1, 128, 192}, {T::Enemy, kSpinnerCore, 0, 1, 128, 128},
    {T::Enemy, kSpinnerArm, 0, 1, 128, 320}, {T::Enemy, kSpinnerForearm, 0, 1, 64, 128},
    {T::Enemy, kSpinnerHand, 0, 1, 64, 128}, {T::Enemy, kSpinnerArmGun, 0, 1, 64, 64},
    {T::Enemy, kBossWreck, 0, 4, 64, 64},
};
// Each stage and boss layout comes from list order and cell sizes alone. Inserting, reordering or
// resizing a block can move every other block's cut, and the picture must match.
constexpr auto kStage01 = pack(kStage01Blocks, 1024);

constexpr Block kStage02Blocks[] = {
    {T::Enemy, kRoadTank, 0, 2, 64, 64}, {T::Enemy, kBunker, 0, 2, 128, 128},
    {T::Enemy, kBunkerTurret, 0, 1, 128, 64}, {T::Enemy, kCannonMount, 0, 1, 128, 64},
    {T::Enemy, kCannonBarrel, 0, 1, 128, 64}, {T::Enemy, kTankTurret, 0, 1, 128, 64},
    {T::Enemy, kTankBarrel, 0, 1, 128, 64}, {T::Enemy, kCannonSite, 0, 2, 192, 128},
    {T::Enemy, kTank, 0, 2, 192, 128}, {T::Enemy, kCrawler, 0, 1, 256, 192}, {T::Enemy, kCrawler, 1, 1, 128, 192},
    {T::Enemy, kCrawlerSideUnit, 0, 2, 128, 256}, {T::Enemy, kCrawlerTurret, 0, 1, 128, 128},
    {T::Enemy, kCrawlerBarrel, 0, 1, 192, 32}, {T::Enemy, kCrawlerSideGun, 0, 1, 64, 64},
    {T::Enemy, kCrawlerSideBarrel, 0, 1, 64, 64}, {T::Enemy, kCrawlerWreck, 0, 4, 64, 64},
    {T::Enemy, kTankBlock, 0, 1, 256, 256},
};
// The crawler appears twice: frame 0 is 256 x 192 and frame 1 is 128 x 192, so each is placed as
// its own block.
constexpr auto kStage02 = pack(kStage02Blocks, 1024);

// Set 1 is the snake link (frame 0) and an empty 1 x 1 frame; 119 is the tail
// whose five links shrink toward its end.
constexpr Block kStage03Blocks[] = {
    {T::Enemy, kSnakeLeader, 0, 1, 64, 64}, {T::Enemy, kSnakeLeader, 1, 1, 1, 1},
    {T::Enemy, kBombDropper, 0, 1, 128, 128}, {T::Enemy, kMissileCruiser, 0, 1, 128, 128},
    {T::Enemy, kCruiserTail, 0, 1, 64, 128}, {T::Enemy, kCruiserRadar, 0, 1, 96, 96}, {T::Enemy, 106, 0, 1, 64, 64},
    {T::Enemy, 107, 0, 1, 64, 64}, {T::Enemy, 108, 0, 1, 64, 64}, {T::Enemy, 109, 0, 1, 64, 64},
    {T::Enemy, kRisingHull, 0, 1, 256, 256}, {T::Enemy, kRisingSideHull, 0, 1, 128, 192},
    {T::Enemy, kRisingCentreHull, 0, 1, 128, 128}, {T::Enemy, kRisingTurretMount, 0, 1, 96, 96},
    {T::Enemy, kHullTurret, 0, 1, 64, 64}, {T::Enemy, kPodMother, 0, 1, 192, 192},
    {T::Enemy, kPodMotherPod, 0, 1, 128, 128}, {T::Enemy, kPodMotherLid, 0, 1, 96, 96},
    {T::Enemy, kPodSpinner, 0, 1, 64, 64}, {T::Enemy, kPodMotherTail, 0, 3, 128, 64},
    {T::Enemy, kPodMotherTail, 3, 1, 128, 32}, {T::Enemy, kPodMotherTail, 4, 1, 64, 96},
    {T::Enemy, kPodMotherWreck, 0, 4, 64, 64},
};
// The 1 x 1 block still takes a cell; the packer places it like any other block.
constexpr auto kStage03 = pack(kStage03Blocks, 1024);

// Kind 3 spins through two animation frames and kind 124 through four, so
// their sets carry as many (a single frame would leave the other animation
// steps blank).
constexpr Block kStage04Blocks[] = {
    {T::Enemy, kCrossShooter, 0, 2, 64, 64}, {T::Enemy, 17, 0, 1, 64, 64}, {T::Enemy, kWingCarrier, 0, 1, 128, 128},
    {T::Enemy, kCarrierWing, 0, 1, 64, 128}, {T::Enemy, kRingHoverGunner, 0, 4, 128, 128},
    {T::Enemy, 125, 0, 1, 64, 64}, {T::Enemy, 126, 0, 1, 64, 64}, {T::Enemy, 127, 0, 1, 64, 64},
    {T::Enemy, 128, 0, 1, 64, 64}, {T::Enemy, kHeavyWingCarrier, 0, 1, 160, 160},
    {T::Enemy, kHeavyCarrierWing, 0, 1, 128, 128}, {T::Enemy, kHost, 0, 1, 1, 1}, {T::Enemy, kHostOrb, 0, 3, 64, 64},
    {T::Enemy, kHostSecondForm, 0, 1, 192, 256}, {T::Enemy, kHostSecondGun, 0, 1, 128, 128},
};
// kHost is a 1 x 1 block, placed like any other.
constexpr auto kStage04 = pack(kStage04Blocks, 1024);

constexpr Block kStage05Blocks[] = {
    {T::Enemy, kWalker, 0, 2, 256, 192}, {T::Enemy, kWalkerRear, 0, 2, 192, 256}, {T::Enemy, kWalkerHip, 0, 1, 1, 1},
    {T::Enemy, kWalkerLeg, 0, 1, 64, 128}, {T::Enemy, kWalkerFoot, 0, 1, 64, 128},
    {T::Enemy, kWalkerGunRing, 0, 1, 128, 320}, {T::Enemy, kWalkerGun, 0, 5, 64, 64},
    {T::Enemy, kWalkerDebris, 0, 4, 64, 64}, {T::Enemy, kSwoopGunship, 0, 1, 256, 128},
    {T::Enemy, kSpiralCarrier, 0, 1, 128, 256}, {T::Enemy, kSpiralSatellite, 0, 1, 128, 192},
    {T::Enemy, kHoverGunner, 0, 4, 128, 128},
};
// Example: the gun ring is 128 x 320 and is the tallest block, so it opens the first shelf at y 0.
// Shorter blocks then fill that shelf's remaining width where their height allows.
constexpr auto kStage05 = pack(kStage05Blocks, 1024);

// The great warship of stage 6: hull 55 and its sections 56..65.
constexpr Block kStage06Blocks[] = {
    {T::Enemy, kHoverGunner, 0, 4, 128, 128}, {T::Enemy, kWarship, 0, 1, 640, 1152},
    {T::Enemy, kWarshipBridge, 0, 1, 384, 512}, {T::Enemy, kWarshipBow, 0, 1, 256, 1024},
    {T::Enemy, kWarshipMidDeck, 0, 1, 256, 640}, {T::Enemy, kWarshipMidTurret, 0, 1, 256, 256},
    {T::Enemy, kWarshipMidGun, 0, 1, 128, 256}, {T::Enemy, kWarshipAftDeck, 0, 1, 384, 448},
    {T::Enemy, kWarshipAftTower, 0, 1, 256, 448}, {T::Enemy, kWarshipAftSpray, 0, 1, 256, 160},
    {T::Enemy, kWarshipAftGun, 0, 1, 256, 256}, {T::Enemy, kWarshipTowerGun, 0, 1, 256, 448},
    {T::Enemy, kFlankGunship, 0, 1, 256, 128},
};
// The only sheet packed 2048 wide. The warship hull alone is 640 x 1152, more than half the height
// of a 2048-pixel sheet.
constexpr auto kStage06 = pack(kStage06Blocks, 2048);

constexpr Block kStageEx01Blocks[] = {
    {T::Enemy, kNoBehaviour14, 0, 5, 64, 64}, {T::Enemy, kNoBehaviour15, 0, 2, 128, 128},
    {T::Enemy, kNoBehaviour16, 0, 2, 128, 128}, {T::Enemy, 488, 0, 1, 128, 128}, {T::Enemy, 489, 0, 1, 128, 128},
    {T::Enemy, 490, 0, 1, 64, 64}, {T::Enemy, 491, 0, 1, 64, 64}, {T::Enemy, 492, 0, 1, 96, 96},
    {T::Enemy, 493, 0, 1, 64, 128},
};
// Several blocks here use plain set numbers rather than named kinds; the packer treats them the
// same.
constexpr auto kStageEx01 = pack(kStageEx01Blocks, 1024);

// ---- Boss sheets ----------------------------------------------------------------

constexpr Block kBoss01Blocks[] = {
    {T::Enemy, kFirstBoss, 0, 1, 384, 256}, {T::Enemy, kFirstBossLeftWing, 0, 1, 128, 128},
    {T::Enemy, kFirstBossTail, 0, 1, 256, 128}, {T::Enemy, kFirstBossTailTip, 0, 1, 192, 128},
    {T::Enemy, kFirstBossTailGun, 0, 1, 128, 128}, {T::Enemy, kFirstBossTailPoint, 0, 1, 64, 128},
    {T::Enemy, kFirstBossPod, 0, 2, 128, 192}, {T::Enemy, kFirstBossPodArm, 0, 1, 128, 128},
    {T::Enemy, kFirstBossPodHand, 0, 1, 64, 128}, {T::Enemy, kFirstBossPodWing, 0, 1, 64, 128},
    {T::Enemy, kFirstBossPodTip, 0, 1, 64, 128}, {T::Enemy, kFirstBossWingTip, 0, 1, 128, 128},
};
// The main body is 384 x 256; everything else on this sheet is 128 or 256 wide or less.
constexpr auto kBoss01 = pack(kBoss01Blocks, 1024);

// Set 241 is the walker's invisible hip: one transparent pixel.
constexpr Block kBoss02Blocks[] = {
    {T::Enemy, kSecondBoss, 0, 1, 256, 256}, {T::Enemy, kSecondBossTower, 0, 1, 128, 192},
    {T::Enemy, kSecondBossDeck, 0, 1, 192, 192}, {T::Enemy, kSecondBossTowerGun, 0, 1, 64, 64},
    {T::Enemy, kSecondBossLeg, 0, 1, 128, 256}, {T::Enemy, kSecondBossFoot, 0, 1, 128, 128},
    {T::Enemy, kSecondBossDeckArm, 0, 1, 128, 128}, {T::Enemy, kSecondBossDeckGun, 0, 1, 64, 128},
    {T::Enemy, kSecondBossOrbGun, 0, 1, 64, 64}, {T::Enemy, kSecondBossHip, 0, 1, 1, 1},
    {T::Enemy, kSecondBossRisen, 0, 1, 256, 256}, {T::Enemy, kSecondBossRisenArm, 0, 1, 192, 128},
    {T::Enemy, kSecondBossRisenGun, 0, 1, 128, 128},
};
// Packed into a 1024-wide sheet; the hip block takes a 1 x 1 cell.
constexpr auto kBoss02 = pack(kBoss02Blocks, 1024);

constexpr Block kBoss03Blocks[] = {
    {T::Enemy, kThirdBoss, 0, 1, 256, 256}, {T::Enemy, kThirdBossShoulder, 0, 1, 192, 192},
    {T::Enemy, kThirdBossArm, 0, 1, 192, 192}, {T::Enemy, kThirdBossChain, 0, 1, 64, 64},
    {T::Enemy, kThirdBossChainGun, 0, 1, 64, 64}, {T::Enemy, kThirdBossArmGun, 0, 1, 64, 64},
    {T::Enemy, kThirdBossPillar, 0, 1, 96, 128}, {T::Enemy, kThirdBossPillarChain, 0, 1, 64, 64},
    {T::Enemy, 258, 0, 1, 64, 64}, {T::Enemy, kThirdBossPylon, 0, 1, 96, 96},
    {T::Enemy, kThirdBossPylonGun, 0, 1, 64, 64}, {T::Enemy, kThirdBossCore, 0, 1, 256, 256},
    {T::Enemy, kThirdBossCoreArm, 0, 1, 192, 128}, {T::Enemy, kThirdBossCoreGun, 0, 1, 128, 128},
};
// Set 258 uses a plain number among named kinds; placement is the same.
constexpr auto kBoss03 = pack(kBoss03Blocks, 1024);

constexpr Block kBoss04Blocks[] = {
    {T::Enemy, kFourthBoss, 0, 1, 256, 256}, {T::Enemy, kFourthBossNose, 0, 1, 192, 192},
    {T::Enemy, kFourthBossOrbiter, 0, 1, 96, 96}, {T::Enemy, kFourthBossWing, 0, 1, 96, 96},
    {T::Enemy, kFourthBossLauncher, 0, 1, 64, 64}, {T::Enemy, kFourthBossSatellite, 0, 1, 64, 64},
    {T::Enemy, kFourthBossCore, 0, 1, 256, 256}, {T::Enemy, kFourthBossCoreArm, 0, 1, 192, 128},
    {T::Enemy, kFourthBossCoreGun, 0, 1, 128, 128}, {T::Enemy, kFourthBossDrone, 0, 2, 128, 128},
    {T::Enemy, kFourthBossDroneGun, 0, 1, 64, 64}, {T::Enemy, kFourthBossCarrier, 0, 1, 192, 96},
    {T::Enemy, kFourthBossCarrierArm, 0, 1, 96, 96}, {T::Enemy, kFourthBossCarrierGun, 0, 1, 64, 64},
    {T::Enemy, kFourthBossAnchor, 0, 1, 128, 128}, {T::Enemy, kFourthBossAnchorArm, 0, 1, 96, 96},
    {T::Enemy, kFourthBossAnchorTip, 0, 1, 64, 64},
};
// The drone has two frames of 128 x 128, so the packer places them side by side in one row 256
// wide.
constexpr auto kBoss04 = pack(kBoss04Blocks, 1024);

constexpr Block kBoss05Blocks[] = {
    {T::Enemy, kFifthBoss, 0, 1, 128, 256}, {T::Enemy, kFifthBossRing, 0, 1, 128, 192},
    {T::Enemy, kFifthBossRingLink, 0, 1, 32, 64},
};
// Packed 512 wide, to match the 512 width given for boss_05 in the sheet table.
constexpr auto kBoss05 = pack(kBoss05Blocks, 512);

constexpr Block kBoss06Blocks[] = {
    {T::Enemy, kFinalBoss, 0, 1, 384, 256}, {T::Enemy, kFinalBossTorso, 0, 1, 320, 320},
    {T::Enemy, kFinalBossCore, 0, 1, 256, 256}, {T::Enemy, kFinalBossArm, 0, 1, 128, 256},
    {T::Enemy, kFinalBossHand, 0, 1, 128, 128},
};
// Five single-frame blocks; the torso at 320 x 320 is the tallest and opens the first shelf.
constexpr auto kBoss06 = pack(kBoss06Blocks, 1024);

constexpr Block kBossEx01Blocks[] = {
    {T::Enemy, 494, 0, 1, 384, 256}, {T::Enemy, 495, 0, 1, 192, 192}, {T::Enemy, 496, 0, 1, 128, 128},
    {T::Enemy, 497, 0, 1, 128, 128}, {T::Enemy, 498, 0, 1, 64, 128},
};
// All five blocks use plain set numbers; the first at 384 x 256 is the tallest.
constexpr auto kBossEx01 = pack(kBossEx01Blocks, 1024);

// The stage 6 sheet is declared 2048 high in the table rather than taking its packed height, so
// this check keeps the packed cuts inside that declared size.
static_assert(kStage06.height <= 2048, "the stage 6 sheet holds at most 2048 x 2048 pixels");
// Checked at compile time: a set list that grows a sheet past 2048 fails the build instead of
// producing cuts below the picture.
static_assert(kStage01.height <= 2048 && kStage02.height <= 2048 && kStage03.height <= 2048 &&
                  kStage04.height <= 2048 && kStage05.height <= 2048 && kStageEx01.height <= 2048 &&
                  kBoss01.height <= 2048 && kBoss02.height <= 2048 && kBoss03.height <= 2048 &&
                  kBoss04.height <= 2048 && kBoss05.height <= 2048 && kBoss06.height <= 2048 &&
                  kBossEx01.height <= 2048 && kTekiGene.height <= 2048,
              "sheets stay within 2048 pixels");

// Empty span, passed as the pieces for every sprite sheet in this table.
constexpr std::span<const PieceCut> kNoPieces{};

// Each entry gives the file, folder, width, height, a number, the cuts and the pieces. The number
// is 0 for the common and effect sheets, the stage number 1 to 6 for stage and boss sheets, and 11
// for both ex01 sheets. Packed sheets take their height from the packer; the others use the fixed
// sizes matching their cuts.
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

// Returns a view of the whole table, which has static storage, so the span stays valid for the
// program's life.
std::span<const SheetLayout> spriteSheets() { return kSpriteSheets; }

}  // namespace core::layout
