#include "world/stage_state.h"

#include <cstring>

namespace world {

uint8_t MapCells[kMapCellBytes];
SpawnList spawnList;
StageValues stageValues = {13, -320, 320, 0, 480, 1};
core::ObjectPool<ScrollFields> ScrollLayers;
StageState stageState;

void clearStageState() { std::memset(&stageState, 0, sizeof stageState); }

}  // namespace world
