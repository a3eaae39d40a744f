// The configuration menu's frame loop and the actions of its confirmed rows.
#include "frontend/config_menu.h"

#include <cstdio>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "frontend/extras.h"
#include "frontend/key_config_screen.h"
#include "frontend/menu_rows.h"
#include "frontend/unlock_conditions.h"

namespace frontend {

namespace {

// The menu's background, reloaded after a display switch discarded it (the
// frame strips reload themselves).
struct ConfigPictures {
  ScreenPictures pictures;
  platform::GraphHandle back = -1;
  MenuFrames frames;
  void load() {
    pictures.release();
    back = pictures.whole("conf_bg.bmp");
  }
};

void resetMenuFields() {
  MenuState& m = menuState;
  m.cursor = 0;
  m.itemCount = 10;
  m.input = 0;
  m.timer = 0;
  m.inputLocked = 1;
}

// Window or full screen: every picture goes, the display switches, and the
// common pictures, the fonts and the menu's own come back.
void switchDisplay(bool fullScreen, ConfigPictures& own) {
  platform::deleteAllGraphs();
  platform::setFullScreen(fullScreen);
  platform::setDrawArea(0, 0, platform::kScreenWidth, platform::kScreenHeight);
  core::loadCommonGraphics();
  core::loadBitmapFonts();
  own.load();
}

// The options (ints 0..31) back to their defaults; the rest stays.
void resetOptions() {
  const core::SaveData kept = core::saveData;
  core::resetSaveData();
  core::saveData.playFrames = kept.playFrames;
  core::saveData.playHours = kept.playHours;
  for (int i = 0; i < 8; ++i) core::saveData.playCounts[i] = kept.playCounts[i];
  for (int i = 0; i < core::kUnlockFlags; ++i) core::saveData.unlockFlags[i] = kept.unlockFlags[i];
  core::saveData.checkValue = kept.checkValue;
  core::applyEffectVolume();
  core::setMusicVolume(192);
}

int totalPlays() {
  int total = 0;
  for (int c = 0; c < 6; ++c) total += core::saveData.playCounts[c];
  return total;
}

// Returns true when the menu is to be left.
bool confirmRow(int id, ConfigPictures& own, int* plays) {
  switch (id) {
    case kRowConditions: runUnlockList(); break;
    case kRowCgPassword: runCgPassword(); break;
    case kRowSoundMode: runSoundMode(); break;
    case kRowKeyConfig: runKeyConfig(); break;
    case kRowWindow: switchDisplay(false, own); break;
    case kRowFullScreen: switchDisplay(true, own); break;
    case kRowResetConfig: resetOptions(); break;
    case kRowResetGameData:
      core::resetSaveData();
      *plays = totalPlays();
      break;
    case kRowLeave: return true;
    default: break;
  }
  return false;
}

void drawFooter(int plays) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %5d", core::cp932("ﾌﾟﾚｲｶｲｽｳ"), plays);
  core::drawText(1, 132, 448, line);
  const int frames = core::saveData.playFrames;
  std::snprintf(line, sizeof line, "%s %02d:%02d:%02d", core::cp932("ﾌﾟﾚｲｼﾞｶﾝ"),
                static_cast<int>(core::saveData.playHours), frames / 3600, (frames / 60) % 60);
  core::drawText(1, 132, 464, line);
}

}  // namespace

int runConfigMenu() {
  // Time played in a run left with Space counts too.
  grantPlayTimeUnlocks(core::saveData.playHours);
  int plays = totalPlays();
  ConfigPictures own;
  own.load();
  int backAlpha = 200;
  menuOpen(kConfigMenu, 10);
  MenuState& m = menuState;
  DebugSequence sequence;
  int unlockCooldown = 0;
  const ConfigRow* rows[kMenuMaxItems];

  for (bool leave = false; !leave;) {
    if (backAlpha > 128) backAlpha -= 1;
    platform::setDrawBlendMode(platform::kBlendAlpha, backAlpha);
    platform::drawRotaGraph(320, 240, 1.0, 0.0, own.back, false);
    platform::setDrawBlendMode(platform::kBlendNone, 255);

    // Rebuilt every frame: a flag switched in debug mode shows at once.
    m.itemCount = visibleConfigRows(rows, kMenuMaxItems);
    if (m.cursor >= m.itemCount) m.cursor = m.itemCount - 1;
    for (int i = 0; i < m.itemCount; ++i) {
      const int y = 64 + 16 * i;
      core::drawTextFaded(1, 132, y, core::cp932(rows[i]->caption), 255, m.currentAlpha[i]);
      drawConfigValue(*rows[i], y);
    }
    platform::setFontSize(16);
    core::drawWrappedText(132, 384, 22, core::cp932(rows[m.cursor]->help));
    menuFadeItems(m.itemCount);
    own.frames.draw();
    drawFooter(plays);
    drawDebugOverlay();
    drawMenuHeader(kConfigMenu);
    debugUnlockKeys(&unlockCooldown);

    m.input = platform::padState();
    sequence.update(m.input);
    const bool free = m.inputLocked == 0 || (m.input & kPadAnything) == 0;
    const MenuEvents e = menuStep(kConfigMenu);
    if (free) {
      // Left and right both act when both are held: a two-choice row flips twice.
      const ConfigRow& row = *rows[m.cursor];
      for (int direction : {+1, -1}) {
        if (row.value == ConfigValue::None) break;
        if ((m.input & (direction > 0 ? platform::kPadRight : platform::kPadLeft)) == 0) continue;
        playCursorSound();
        adjustConfigRow(row, direction);
        m.inputLocked = 1;
      }
    }
    if (e.confirmed) {
      leave = confirmRow(rows[m.cursor]->id, own, &plays);
      resetMenuFields();
    } else if (menuCancel()) {
      leave = true;
    }
    core::endFrame();
  }

  core::writeSaveData();
  platform::setFontSize(24);
  return 0;
}

}  // namespace frontend
