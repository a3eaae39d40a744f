// Children a maker builds itself instead of through createChild's table: the
// maker resets a free slot and writes the child's parameters directly (the
// satellites of kind 88, the corner turrets of kind 25), and small attached
// parts placed with createPart. Both leave the "no child" entry in the
// maker's table when the pool is full, so the maker reads the child as gone.
#pragma once

#include <cstdint>

namespace enemy {

// The values a directly made child takes; everything else is the reset's.
struct DirectChild {
  int32_t kind;
  int32_t state = 2;  // most start running at once
  int32_t hp;
  int32_t halfW = 32, halfH = 32;  // pixels
  int32_t layer;
  int32_t hitClass;
  int32_t score;
  int32_t dropCount;
  int32_t deathSound;
  int32_t mirror = 0;
  int32_t drawAngle = 0;
};

// Takes the first free slot at or after the maker, resets it and writes
// `child`: at the maker's position and angle, linked as the maker's child
// `childIndex` in the maker's group, gfxSet = its kind. Returns the slot, or
// -1 when the pool is full.
int makeDirectChild(int maker, int32_t childIndex, const DirectChild& child);

// createPart in the first free slot at or after the maker, anchor in pixels.
// Returns the slot, or -1 when the pool is full.
int mountPart(int maker, int32_t childIndex, int32_t anchorXPixels, int32_t anchorYPixels, int32_t kind,
              int32_t hp);

}  // namespace enemy
