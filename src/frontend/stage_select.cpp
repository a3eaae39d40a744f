// Stage select: six stages; the highlighted one is taken after 300 frames,
// moves or not.
#include "core/frame_pacing.h"
#include "frontend/menu_rows.h"

namespace frontend {

int runStageSelect() {
  const char* captions[] = {"Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5", "Stage 6"};
  menuOpen(kStageSelectMenu, 6);
  MenuState& m = menuState;
  for (int i = 0; i < m.itemCount; ++i) setMenuItem(i, captions[i]);
  MenuFrames frames;
  for (;;) {
    drawMenuBackground();
    drawMenuHeader(kStageSelectMenu);
    menuDrawItems();
    frames.draw();
    if (menuStep(kStageSelectMenu).confirmed || menuIdleTick(kStageSelectMenu)) break;
    core::endFrame();
  }
  return m.cursor + 1;
}

}  // namespace frontend
