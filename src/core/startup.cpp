/*
 * Starts the program: it asks in a yes/no box whether to run full screen, sets the window title,
 * then starts the platform. Full screen and title are set before platform::init. When init fails,
 * runGame returns -1 before drawing anything. Otherwise it fixes the draw area, builds the trig
 * tables and hands control to an endless animated screen of a gradient sky with drifting stars and
 * a title.
 */
#include "core/startup.h"

#include <string>

#include "core/fixed_math.h"
#include "core/frame_pacing.h"
#include "platform/platform.h"

namespace core {

namespace {

// Window title and caption texts, kept as UTF-8 here and handed over as CP932.
std::string text(const char* utf8) { return platform::utf8ToCp932(utf8); }

// A stand-in screen until the title screen exists: a starfield drifting down
// behind the game's name.
void placeholderScreen() {
  int frame = 0;
  for (;;) {
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    for (int y = 0; y < platform::kScreenHeight; y += 4) {
      // The band colour brightens from shade 16 at the top toward 56 at the bottom; blue is the
      // shade and red and green are half of it.
      const int shade = 16 + y * 40 / platform::kScreenHeight;
      platform::drawBox(0, y, platform::kScreenWidth, y + 4, platform::getColor(shade / 2, shade / 2, shade), true);
    }
    for (int i = 0; i < 96; ++i) {
      // A fixed scatter: each star's column comes from its index alone.
      const int x = (i * 157 + 31) % platform::kScreenWidth;
      // Stars fall 1, 2 or 3 pixels per frame, chosen by i % 3, and wrap to the top.
      const int y = (i * 89 + frame * (1 + i % 3)) % platform::kScreenHeight;
      // Brightness runs from 120 to 255 across the stars; odd-numbered stars are drawn 2 pixels
      // square, the rest 1.
      const int b = 120 + (i * 37) % 136;
      platform::drawBox(x, y, x + 1 + i % 2, y + 1 + i % 2, platform::getColor(b, b, 255), true);
    }
    platform::setFontSize(32);
    platform::drawString(236, 200, text("Velmora４").c_str(), platform::getColor(255, 255, 255), platform::getColor(32, 48, 120));
    platform::setFontSize(16);
    platform::drawString(232, 260, "Esc: quit", platform::getColor(200, 210, 255));
    // The loop has no break, so leaving it depends on endFrame.
    endFrame();
    ++frame;
  }
}

}  // namespace

int runGame() {
  if (platform::messageBox(text("フルスクリーンで起動しますか？").c_str(), text("Velmora４").c_str(),
                           platform::kMessageYesNoQuestion) == platform::kAnswerYes) {
    platform::setFullScreen(true);
  } else {
    platform::setFullScreen(false);
  }
  platform::setWindowTitle(text("Velmora４ Quorvanne").c_str());
  // Returns -1 here when the platform fails to start.
  if (platform::init() != 0) return -1;
  platform::setDrawArea(0, 0, platform::kScreenWidth, platform::kScreenHeight);
  // The tables are built before the screen loop starts drawing.
  buildTrigTables();
  placeholderScreen();
  // Reached only if placeholderScreen returns, which its loop never does by itself.
  return 0;
}

}  // namespace core
