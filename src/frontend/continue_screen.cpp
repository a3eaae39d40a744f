#include "frontend/continue_screen.h"

#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kItemCount = 2;
constexpr int kItemX = 146;
constexpr int kCountdownFrames = 600;
constexpr int kAlphaSelected = 255;
constexpr int kAlphaUnselected = 96;
constexpr int kAlphaStart = 64;
constexpr int kAlphaStep = 16;

constexpr const char* kItems[kItemCount] = {"Yes", "No"};

// A two-item vertical menu with the common menu rules: input locked until
// everything is released, one move per press with wrap-around, the exact shot
// mask confirms, captions fade toward their highlight. Kept to this screen
// until the shared menu machinery takes it over.
struct ContinueMenu {
  int cursor = 0;
  bool locked = true;
  int alpha[kItemCount] = {kAlphaStart, kAlphaStart};

  // Draws the items so the list ends at y 416, then returns the pad word.
  int drawItems() {
    for (int i = 0; i < kItemCount; ++i) {
      const int target = i == cursor ? kAlphaSelected : kAlphaUnselected;
      if (alpha[i] != target) alpha[i] += alpha[i] < target ? kAlphaStep : -kAlphaStep;
      if (alpha[i] < kAlphaUnselected) alpha[i] = kAlphaUnselected;
      if (alpha[i] > kAlphaSelected) alpha[i] = kAlphaSelected;
      core::drawTextFaded(2, kItemX, (14 - kItemCount) * 32 + 32 * i, kItems[i], 255, alpha[i]);
    }
    return platform::padState();
  }

  // Moves on down and up; true when the exact shot mask confirms this frame
  // (the confirm sound has played; the caller decides whether to lock).
  bool step(int pad) {
    if ((pad & 0xFFF) == 0) locked = false;
    if (locked) return false;
    if (pad & platform::kPadDown) {
      core::playEffect(core::menuCursorSound);
      cursor = (cursor + kItemCount + 1) % kItemCount;
      locked = true;
    }
    if (pad & platform::kPadUp) {
      core::playEffect(core::menuCursorSound);
      cursor = (cursor + kItemCount - 1) % kItemCount;
      locked = true;
    }
    if ((pad & 0xFF0) != core::keyConfig.masks[core::kKeyShot]) return false;
    core::playEffect(core::menuConfirmSound);
    return true;
  }
};

// The two menu frame strips of "up_data02\waku_title.bmp".
struct FrameStrips {
  platform::GraphHandle left, right;
  FrameStrips() {
    const platform::GraphHandle sheet = core::loadOrFail("up_data02\\waku_title.bmp");
    left = platform::derivationGraph(0, 0, 120, 480, sheet);
    right = platform::derivationGraph(120, 0, 120, 480, sheet);
    platform::deleteGraph(sheet);  // the strips keep the pixels
  }
  ~FrameStrips() {
    platform::deleteGraph(left);
    platform::deleteGraph(right);
  }
  FrameStrips(const FrameStrips&) = delete;
  FrameStrips& operator=(const FrameStrips&) = delete;
};

}  // namespace

int runContinue() {
  const FrameStrips strips;
  ContinueMenu menu;
  for (int timer = 0;;) {
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    platform::drawRotaGraph(320, 240, 1.0, 0.0, core::MenuBackground, false);
    const int pad = menu.drawItems();
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    platform::drawRotaGraph(60, 240, 1.0, 0.0, strips.left, false);
    platform::drawRotaGraph(580, 240, 1.0, 0.0, strips.right, false);
    core::drawText(2, 146, 176, "Continue");
    core::drawNumber((kCountdownFrames - timer) / 60, 354, 176, 2, 2);
    core::drawText(2, 146, 448, "Credit");
    core::drawNumber(core::runState.creditsLeft, 302, 448, 3, 2);

    int result = 0;
    if (menu.step(pad)) {
      // "Yes" without a credit left does nothing and stays unlocked.
      if (menu.cursor == 1) {
        result = 2;
      } else if (core::runState.creditsLeft > 0) {
        result = 1;
      }
      if (result != 0) menu.locked = true;
    }
    timer += 1;  // input never resets the countdown
    core::endFrame();
    if (result != 0) return result;
    if (timer > kCountdownFrames) return 2;
  }
}

}  // namespace frontend
