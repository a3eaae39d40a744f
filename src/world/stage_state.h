// Everything one stage owns, in one record (world::stageRecord): the map and
// its spawn list, the per-stage values, the scroll layers, the frame driver's
// own state and the sideways parallax of the drawing.
//
// It is process-wide and statically sized; the stage set-up clears or fills
// it and the frame driver advances it.
#pragma once

#include <cstdint>

#include "core/object_pool.h"

namespace world {

using core::PoolColumn;

// ---------------------------------------------------------------------------
// Map

constexpr int kMapWidthCells = 16;    // columns stored per row
constexpr int kMapHeightCells = 64;   // rows; row 0 is the top (the end of the stage)
constexpr int kMapLayerSlots = 8;     // layer slots per cell, 0..4 filled
constexpr int kMapLayersRead = 5;
constexpr int kMapCellBytes = kMapWidthCells * kMapHeightCells * kMapLayerSlots;
constexpr uint8_t kNoTile = 255;

// Cell (column k, row r, layer L) lives at k * 512 + r * 8 + L.
constexpr int mapIndex(int column, int row, int layer) {
  return column * (kMapHeightCells * kMapLayerSlots) + row * kMapLayerSlots + layer;
}

// Map layers: 0..2 tiles, 3 spawn codes, 4 spawn parameters.
constexpr int kSpawnCodeLayer = 3;
constexpr int kSpawnParamLayer = 4;

// The enemy spawn list, bottom row first and left to right within a row.
constexpr int kSpawnListLength = 256;
struct SpawnList {
  int32_t offsetX[kSpawnListLength];  // (column - 6) * 65536: Fix10 x offset, column 6 at 0
  int32_t code[kSpawnListLength];     // the layer-3 byte
  int32_t y[kSpawnListLength];        // row * 65536 + column: Fix10 distance from the map top
  int32_t param[kSpawnListLength];    // the layer-4 byte
  int32_t spawnCount;
  int32_t spawnCursor;                // the next entry to spawn (enemy spawner)
};

// ---------------------------------------------------------------------------
// Per-stage values

struct StageValues {
  int32_t mapColumns;   // width of the stage in map columns (13)
  int32_t stageLeft;    // bounds in pixels: x from the world centre, y from the top
  int32_t stageRight;
  int32_t stageTop;
  int32_t stageBottom;
  int32_t spawnLayer;   // scroll layer whose offsets place spawned enemies
};

// ---------------------------------------------------------------------------
// Scroll layers: a pool like the object pools; layers 0..2 scroll map layers
// 0..2, the pool has room for eight.

struct ScrollFields {
  PoolColumn x;            // horizontal offset, Fix10 (0 on every stage)
  PoolColumn vx;           // horizontal velocity (0 on every stage)
  PoolColumn y;            // vertical offset: map row r is drawn at y / 1024 + 64 r
  PoolColumn vy;           // current scroll speed per frame
  PoolColumn targetSpeed;  // the speed vy approaches
  PoolColumn baseSpeed;    // the stage's normal speed
  PoolColumn phase;        // stage 2 boss fight: 0, 2 or 3
  PoolColumn unused[core::kPoolFields - 7];
};
constexpr int kScrollLayersUsed = 3;

// ---------------------------------------------------------------------------
// The frame driver's state

struct StageState {
  int32_t stageExit;        // 1 ends the stage loop
  int32_t pauseToggle;      // 1 while the player's pause is on
  int32_t pauseKeyDelay;    // passes before the pause key is read again
  int32_t fastForward;      // 1 while playback is fast-forwarded
  int32_t skipCounter;      // 0..15; a frame is drawn only at 0
  int32_t screenshotLatch;  // 1 while the screenshot button stays held after a save
  int32_t animPhase;        // 0..7, read by the drawing
  int32_t animPhaseTick;    // 0..2
  int32_t cameraX;          // the ship's x negated, Fix10
  int32_t shakeX, shakeY;   // screen shake displacement, Fix10
  int32_t shakeVX, shakeVY; // its velocity
  int32_t shakeTimer;       // frames of shake left
};

// ---------------------------------------------------------------------------
// The stage

struct StageRecord {
  uint8_t mapCells[kMapCellBytes];                // cell (k, r, L) at mapIndex(k, r, L)
  SpawnList spawnList;
  StageValues values = {13, -320, 320, 0, 480, 1};
  core::ObjectPool<ScrollFields> scrollLayers;
  StageState state;
  // Horizontal offset of every object sprite this frame: objects slide
  // sideways at 400/896 of the ship's movement (combat::computeParallax, at
  // the start of stage::drawPlayField).
  int32_t parallax = 0;
};
extern StageRecord stageRecord;

// Clears the driver state the set-up owns (stageRecord.state).
void clearStageState();

}  // namespace world
