// A headless world for stage and player tests: a fresh game folder (its own
// saves) whose pictures and maps come from the generated game, the tables and
// key masks start-up would set, and a fresh attempt on a chosen stage.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "combat/player.h"
#include "combat/run_attempt.h"
#include "core/fixed_math.h"
#include "core/key_config.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "platform/headless.h"
#include "stage/stage_driver.h"
#include "stage/stage_setup.h"
#include "stage/world_reset.h"
#include "support/generated_source.h"
#include "support/harness.h"
#include "world/stage_state.h"

namespace stagetest {

// Serves pictures and maps from the generated game folder.
using GeneratedGameSource = testsupport::GeneratedGameSource;

class StageWorld {
public:
  StageWorld() : session_(folder_.path()) {
    core::buildTrigTables();
    core::setDefaultKeyConfig();
    core::resetSaveData();
    core::debugMode = 0;
    core::runState.fieldWidth = 400;
    stage::beforeWorldUpdate = nullptr;
    stage::afterWorldUpdate = nullptr;
  }
  ~StageWorld() {
    stage::beforeWorldUpdate = nullptr;
    stage::afterWorldUpdate = nullptr;
  }

  // A new run and attempt with the given character and difficulty, then the
  // stage set-up without its loading screen.
  void startStage(int stageId, int character = 0, int difficulty = 1, bool playback = false) {
    stage::resetWorld(stage::WorldReset::All);
    core::runState.difficulty = difficulty;
    core::runState.character = character;
    combat::applyCharacter(character);
    core::runState.scoreAttackStage = 0;
    core::runState.currentStageId = stageId;
    core::runState.replayPlayback = playback ? 1 : 0;
    combat::resetForAttempt();
    stage::prepareStage();
  }

  const testsupport::TempGameFolder& folder() const { return folder_; }

private:
  testsupport::TempGameFolder folder_;
  testsupport::HeadlessSession session_;
  GeneratedGameSource source_;
};

}  // namespace stagetest
