// Stage set-up: the loading screen, the stage's music and pictures, its map and
// spawn list, the per-stage values, the ship's start and the random seed.
#pragma once

#include <cstdint>

namespace stage {

// What the set-up knows of each stage identifier.
struct StageEntry {
  int32_t stageId;
  const char* mapFile;
  int32_t baseSpeed[3];  // scroll layers 0, 1, 2
};
// The entry of an identifier, or nullptr for one without (7..10).
const StageEntry* findStageEntry(int32_t stageId);

// The set-up without its 60-frame loading screen: everything setUpStage does
// after it. Tools and tests that drive stages headless call it directly.
void prepareStage();

// The screen the loop calls before each stage: the loading screen, pictures,
// map and per-stage values for currentStageId.
void setUpStage();

}  // namespace stage
