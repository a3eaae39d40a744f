// Whole-screen picture pages: the manual and the explanation pages.
#include "core/frame_pacing.h"
#include "core/key_config.h"
#include "frontend/extras.h"
#include "frontend/menu.h"

namespace frontend {

void runManual() {
  ScreenPictures pictures;
  const platform::GraphHandle page = pictures.whole("manual.bmp");
  bool locked = true;
  for (;;) {
    const int pad = platform::padState();
    if ((pad & kPadAnything) == 0) locked = false;
    if (pad != 0 && !locked) {
      playConfirmSound();
      return;
    }
    platform::drawRotaGraph(320, 240, 1.0, 0.0, page, false);
    core::endFrame();
  }
}

void runExplanationPages() {
  ScreenPictures pictures;
  const platform::GraphHandle pages[2] = {pictures.whole("setsumei_00.bmp"), pictures.whole("setsumei_01.bmp")};
  int page = 0;
  bool locked = true;
  for (;;) {
    const int pad = platform::padState();
    if (!locked) {
      if (pad & core::keyConfig.masks[core::kKeyBomb]) {
        playConfirmSound();
        return;
      }
      if (pad & core::keyConfig.masks[core::kKeyShot]) {
        playConfirmSound();
        locked = true;
        if (++page >= 2) return;
      }
    }
    if ((pad & 0xFFFF) == 0) locked = false;
    platform::drawRotaGraph(320, 240, 1.0, 0.0, pages[page], false);
    core::endFrame();
  }
}

}  // namespace frontend
