// A headless session for the screens that close a stage or a run and for the
// story scenes: a fresh game folder, every picture served from memory at its
// layout size, default keys and save data, and the game's own screens in the
// loop table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "core/core_fixtures.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "platform/headless.h"
#include "support/harness.h"

namespace flowtest {

constexpr int kShot = 0x10;  // default shot mask (button 1)
constexpr int kBomb = 0x20;  // default bomb mask (button 2)

class FlowSession {
public:
  FlowSession() : session_(folder_.path()) {
    core::setDefaultKeyConfig();
    core::resetSaveData();
    core::copyStageSequence();
    app::useGameScreens();
    core::runState.replayPlayback = 0;
    core::runState.scoreAttackStage = 0;
    core::activeContentMode = 0;
    core::menuCursorSound = core::kSeHit;
    core::menuConfirmSound = core::kSeGet1;
    core::loadSoundEffects();
  }
  ~FlowSession() { app::useGameScreens(); }

  // Pad bits for each frame from the screen's start: `pad(frame)` is in force
  // during frame `frame` (1 for the first), so a screen that reads the pad
  // after ending frame n sees pad(n + 1).
  void drive(std::function<int(int frame)> pad) {
    const int base = platform::headless::framesPresented();
    platform::headless::setPad(pad(1));
    platform::headless::setFrameHook(
        [pad, base](int presented) { platform::headless::setPad(pad(presented - base + 1)); });
  }

  const testsupport::TempGameFolder& folder() const { return folder_; }
  corefixtures::FixtureGameSource& source() { return source_; }

private:
  testsupport::TempGameFolder folder_;
  testsupport::HeadlessSession session_;
  // Declared after the session: it registers with the started platform.
  corefixtures::FixtureGameSource source_;
};

}  // namespace flowtest
