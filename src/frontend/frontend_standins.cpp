// Stand-ins for the screens whose own code comes later: the continue screen,
// the story scenes and the stage-clear and results screens. Each keeps the real
// signature and result so the screen loop runs whole runs now; each real
// screen replaces its stand-in here.
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/main_loop.h"
#include "core/run_state.h"
#include "core/screens.h"
#include "core/text_draw.h"
#include "platform/platform.h"

namespace frontend {

namespace {

// Waits for a press of one of `masks` (after everything was released once)
// while drawing `caption`; returns the index of the mask pressed, or -1 after
// `timeout` frames (0: no time-out).
int waitForButton(const char* caption, const int* masks, int count, int timeout) {
  bool released = false;
  for (int frame = 0; timeout == 0 || frame < timeout; ++frame) {
    platform::drawRotaGraph(320, 240, 1.0, 0.0, core::MenuBackground, false);
    core::drawText(2, 146, 224, caption);
    core::endFrame();
    const int pad = platform::padState() & 0xFFF;
    if (pad == 0) released = true;
    if (!released) continue;
    for (int i = 0; i < count; ++i) {
      if ((pad & masks[i]) != 0) return i;
    }
  }
  return -1;
}

}  // namespace

// Continue: shot continues while credits are left, bomb or ten seconds give up.
int runContinue() {
  const int masks[] = {core::keyConfig.masks[core::kKeyShot], core::keyConfig.masks[core::kKeyBomb]};
  const int choice = waitForButton("CONTINUE?", masks, 2, 600);
  return choice == 0 && core::runState.creditsLeft > 0 ? 1 : 2;
}

}  // namespace frontend

namespace stage {

void runStoryScene(int) {}

}  // namespace stage

namespace combat {

// Stage clear: the next stage of the route, or the end of the run.
void stageClearScreen() {
  core::RunState& r = core::runState;
  r.stageNumber += 1;
  const int column = r.stageNumber - 1;
  core::currentStageId = column < core::kSequenceColumns ? core::StageSequence[core::scoreAttackStage][column]
                                                         : core::kSequenceEnd;
  if (core::currentStageId == core::kSequenceEnd) core::runOver = 1;
}

void resultsScreen() {
  core::averageFps = 60;
  if (core::runStageMillis > 0) {
    core::averageFps = static_cast<int32_t>(static_cast<int64_t>(core::runFrameCount) * 1000 / core::runStageMillis);
  }
}

}  // namespace combat
