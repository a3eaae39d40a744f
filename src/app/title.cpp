/*
 * Runs the title screen. Each frame draws the picture, the six menu items, their frames and the
 * sliding logo, then steps the shared menu state. A confirmed item goes through act: a nonzero
 * result (1 start, 2 replay loaded) ends the loop, while 0 means a sub-screen returned and the
 * menu is rebuilt. Enough idle time loads the replay in the cursor's slot as a demonstration and
 * also returns 2. The quit item shuts the platform down and exits the process.
 */
#include "app/title.h"

#include <cstring>

#include "combat/player.h"
#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "frontend/config_menu.h"
#include "frontend/extras.h"
#include "frontend/menu_rows.h"
#include "records/ranking_screens.h"
#include "records/replay_file.h"
#include "records/replay_menus.h"
#include "records/replay_slots.h"

namespace app {

namespace {

enum TitleItem { kItemStart, kItemReplay, kItemConfig, kItemRanking, kItemManual, kItemQuit, kTitleItems };

// The logo's fading copy shrinks from 3x to natural size while it slides in.
struct Logo {
  int scale = 768;  // 1/256 units
  int alpha = 0;
  int timer = 256;

  // While timer is above zero each call lowers scale by 8 and raises alpha by 4, so 64 frames take
  // scale from 768 to 256 (3x to natural size) and alpha to 256, which is drawn as 255.
  void draw() {
    if (timer > 0) {
      scale -= 8;
      timer -= 4;
      alpha += 4;
    }
    // The slide slows as timer falls: timer 256 gives 512 - 65536 / 180 = 148, and timer 0 gives
    // 512.
    const int x = 512 - (timer * timer) / 180;
    platform::setDrawBlendMode(platform::kBlendAlpha, alpha > 255 ? 255 : alpha);
    platform::drawRotaGraph(x, 416, scale / 256.0, 0.0, core::LogoPicture, true);
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    // The natural-size copy is drawn opaque on top every frame, so only the enlarged copy fades
    // in.
    platform::drawRotaGraph(x, 416, 1.0, 0.0, core::LogoPicture, true);
  }
};

// The demonstration: the replay of the cursor's slot, handed to the run.
void loadDemonstration(int slot) {
  static records::ReplayRecord record;
  records::readReplay(record, slot);
  records::startReplayPlayback(record);
}

// Performs the item's action; returns the title's result (0: stay).
int act(int item) {
  switch (item) {
    case kItemStart: return 1;
    case kItemReplay: return records::runReplayLoad() == 2 ? 2 : 0;
    case kItemConfig: frontend::runConfigMenu(); return 0;
    case kItemRanking: records::runRankingMenu(); return 0;
    case kItemManual: frontend::runManual(); return 0;
    default:
      platform::shutdown();
      platform::exitProgram(0);
  }
}

}  // namespace

void setTitleItems() {
  frontend::MenuState& m = frontend::menuState;
  m.itemCount = kTitleItems;
  m.itemX = frontend::kTitleMenu.itemX;
  m.baseY = frontend::kTitleMenu.baseY;
  m.cursor = 0;
  m.input = 0;
  m.timer = 0;
  m.inputLocked = 1;
  const char* captions[kTitleItems] = {"ｽﾀｰﾄ", "ﾘﾌﾟﾚｲ", "ｺﾝﾌｨｸﾞ", "ﾗﾝｷﾝｸﾞ", "ﾏﾆｭｱﾙ", "ｵｼﾏｲ"};
  for (int i = 0; i < kTitleItems; ++i) frontend::setMenuItem(i, core::cp932(captions[i]));
}

int runTitle() {
  frontend::menuInit();
  setTitleItems();
  frontend::MenuFrames frames;
  Logo logo;
  frontend::MenuState& m = frontend::menuState;
  while (m.done == 0) {
    platform::drawRotaGraph(320, 240, 1.0, 0.0, core::TitleMenuPicture, false);
    frontend::menuDrawItems();
    frames.draw();
    logo.draw();
    if (frontend::menuStep(frontend::kTitleMenu).confirmed) {
      m.result = act(m.cursor);
      if (m.result != 0) {
        m.done = 1;
      } else {
        // Back from a sub-screen: the menu is ours again, with a fresh pad word.
        setTitleItems();
        frontend::menuDrawItems();
      }
    }
    // Testing done first keeps the demonstration from overwriting a result confirmed on this same
    // frame.
    if (m.done == 0 && frontend::menuIdleTick(frontend::kTitleMenu)) {
      loadDemonstration(m.cursor);
      m.result = 2;
      m.done = 1;
    }
    core::endFrame();
  }
  return m.result;
}

}  // namespace app
