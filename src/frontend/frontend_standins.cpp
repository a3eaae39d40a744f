// Stand-ins for the screens whose own code comes later: the title, the
// selection screens and the how-to-play pages. Each keeps the real
// signature and result so the screen loop runs whole runs now; each real
// screen replaces its stand-in here.
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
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

// Title: the shot button starts a run.
int runTitle() {
  const int masks[] = {core::keyConfig.masks[core::kKeyShot]};
  waitForButton("PUSH SHOT", masks, 1, 0);
  return 1;
}

int runDifficultySelect() { return 1; }
int runCharacterSelect() { return 0; }
int runStageSelect() { return 1; }
void runExplanationPages() {}

}  // namespace frontend
