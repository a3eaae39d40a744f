/*
 * Shows the continue prompt in its own frame loop on the shared menuState and draws the seconds
 * and credits left each frame. The frame in which a choice is made or time runs out is still ended
 * before the result returns.
 */
#include "frontend/continue_screen.h"

#include "core/frame_pacing.h"
#include "core/run_state.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"

namespace frontend {

namespace {

constexpr int kCountdownFrames = 600;
constexpr int kYes = 0;
constexpr int kNo = 1;

}  // namespace

int runContinue() {
  menuOpen(kContinueMenu, 2);
  MenuState& m = menuState;
  setMenuItem(kYes, "Yes");
  setMenuItem(kNo, "No");
  MenuFrames frames;
  for (;;) {
    drawMenuBackground();
    menuDrawItems();
    frames.draw();
    drawMenuHeader(kContinueMenu);
    // Whole seconds left. Timer 0 shows 10, timer 540 shows 1, and timers 541 to 600 show 0.
    core::drawNumber((kCountdownFrames - m.timer) / 60, 354, 176, 2, 2);
    drawHeader(146, 448, "Credit");
    core::drawNumber(core::runState.creditsLeft, 302, 448, 3, 2);

    int result = 0;
    if (menuStep(kContinueMenu).confirmed) {
      if (m.cursor == kNo) {
        result = 2;
      } else if (core::runState.creditsLeft > 0) {
        result = 1;
      } else {
        m.inputLocked = 0;  // "Yes" without a credit does nothing, not even lock
      }
    }
    m.timer += 1;
    core::endFrame();
    if (result != 0) return result;
    if (m.timer > kCountdownFrames) return 2;
  }
}

}  // namespace frontend
