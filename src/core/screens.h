// Every screen and run step the start-up and the screen loop call, by area.
//
// Each screen is a blocking function with its own frame loop that ends every
// frame with core::endFrame() and returns its result.
#pragma once

#include <cstdint>

// The records screens and files: ranking, name, replays, online ranking.
#include "records/online_ranking.h"
#include "records/ranking_file.h"
#include "records/ranking_offer.h"
#include "records/ranking_screens.h"
#include "records/replay_menus.h"

namespace stage {

// Loading screen, pictures, map and per-stage values for currentStageId.
void setUpStage();
// The stage's frame loop; sets bossState and may set runOver and replayPlayback.
void runStage();

}  // namespace stage

