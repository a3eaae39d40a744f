// Stage select: six stages; the highlighted one is taken after 300 frames,
// moves or not.
#include "core/frame_pacing.h"
#include "frontend/menu.h"
#include "frontend/selection_screens.h"

namespace frontend {

namespace {

constexpr MenuRules kStageSelectRules = {.idleFrames = kStageSelectIdleFrames, .timerReset = TimerReset::Never};

}  // namespace

int runStageSelect() {
  MenuState& m = menuState;
  menuInit();
  m.itemX = 146;
  m.baseY = 128;
  m.itemCount = 6;
  const char* captions[] = {"Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5", "Stage 6"};
  for (int i = 0; i < m.itemCount; ++i) setMenuItem(i, captions[i]);
  MenuFrames frames;
  for (;;) {
    drawMenuBackground();
    drawHeader(146, m.baseY - 64, "StageSelect");
    menuDrawItems();
    frames.draw();
    if (menuStep(kStageSelectRules).confirmed || menuIdleTick(kStageSelectRules)) break;
    core::endFrame();
  }
  return m.cursor + 1;
}

}  // namespace frontend
