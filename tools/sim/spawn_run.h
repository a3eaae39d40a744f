// `velmora-sim spawn`: one enemy kind alone on a stage. The stage is set up as
// usual (its map, scroll and pictures), then its spawn list is replaced by one
// entry carrying the kind's spawn code, due on the first frame, so the enemy
// comes in through the real spawner and the kind's own initialisation.
#pragma once

#include <cstdint>

namespace sim {

struct SpawnPlan {
  int kind = -1;        // -1: no spawn run
  int32_t x = 0;        // pixels from the world centre, through the spawn entry
  bool hasY = false;    // true: y replaces the start height the kind gives itself
  int32_t y = 0;        // pixels from the top
};

// The spawn code whose table row makes `kind` (boss kinds included), or -1.
int spawnCodeOfKind(int kind);

// After the stage set-up: the spawn list becomes the plan's single entry.
void placeSpawnEntry(const SpawnPlan& plan);
// Around each updated frame: the enemy's slot is noted before the spawner
// takes it, and the plan's height is applied once its initialisation has run.
void beforeSpawnFrame(const SpawnPlan& plan);
void afterSpawnFrame(const SpawnPlan& plan);

}  // namespace sim
