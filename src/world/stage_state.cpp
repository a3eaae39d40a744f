/*
 * Defines the one stageRecord and zeroes its driver state with memset.
 */
#include "world/stage_state.h"

#include <cstring>

namespace world {

StageRecord stageRecord;

void clearStageState() { std::memset(&stageRecord.state, 0, sizeof stageRecord.state); }

}  // namespace world
