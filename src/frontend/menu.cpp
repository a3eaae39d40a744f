#include "frontend/menu.h"

#include <cstring>

#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"

namespace frontend {

MenuState menuState{};

void menuInit() {
  MenuState& m = menuState;
  m.input = 0;
  m.done = 0;
  m.timer = 0;
  m.cursor = 0;
  m.result = 0;
  m.inputLocked = 1;
  m.rowStep = 20;
  for (int i = 0; i < kMenuAlphaEntries; ++i) {
    m.targetAlpha[i] = 64;
    m.currentAlpha[i] = 64;
  }
}

void setMenuItem(int i, const char* cp932Caption) {
  if (i < 0 || i >= kMenuMaxItems) return;
  std::strncpy(menuState.items[i], cp932Caption ? cp932Caption : "", kMenuCaptionBytes - 1);
  menuState.items[i][kMenuCaptionBytes - 1] = '\0';
}

void menuFadeItems(int entries) {
  MenuState& m = menuState;
  const int count = m.itemCount < kMenuMaxItems ? m.itemCount : kMenuMaxItems;
  for (int i = 0; i < count; ++i) m.targetAlpha[i] = kAlphaUnselected;
  if (m.cursor >= 0 && m.cursor < kMenuAlphaEntries) m.targetAlpha[m.cursor] = kAlphaSelected;
  for (int i = 0; i < entries && i < kMenuAlphaEntries; ++i) {
    const int diff = m.targetAlpha[i] - m.currentAlpha[i];
    int a = m.currentAlpha[i] + (diff > 0 ? 16 : diff < 0 ? -16 : 0);
    if (a < kAlphaUnselected) a = kAlphaUnselected;
    if (a > kAlphaSelected) a = kAlphaSelected;
    m.currentAlpha[i] = a;
  }
}

void menuDrawItems() {
  MenuState& m = menuState;
  menuFadeItems(16);
  const int count = m.itemCount < kMenuMaxItems ? m.itemCount : kMenuMaxItems;
  for (int i = 0; i < count; ++i) {
    core::drawTextFaded(2, m.itemX, (14 - m.itemCount) * 32 + 32 * i, m.items[i], 255, m.currentAlpha[i]);
  }
  platform::setDrawBlendMode(platform::kBlendNone, 255);
  m.input = platform::padState();
}

bool isExactShot(int pad) { return (pad & kPadButtons) == core::keyConfig.masks[core::kKeyShot]; }
bool isExactBomb(int pad) { return (pad & kPadButtons) == core::keyConfig.masks[core::kKeyBomb]; }

void playCursorSound() { core::playEffect(core::menuCursorSound); }
void playConfirmSound() { core::playEffect(core::menuConfirmSound); }

MenuEvents menuStep(const MenuRules& rules) {
  MenuState& m = menuState;
  MenuEvents e;
  if ((m.input & kPadAnything) == 0) m.inputLocked = 0;
  if (rules.timerReset == TimerReset::AnyInput && m.input != 0) m.timer = 0;
  if (m.inputLocked == 0 && m.itemCount > 0) {
    const bool vertical = rules.axis == MenuAxis::Vertical;
    const int forward = vertical ? platform::kPadDown : platform::kPadRight;
    const int back = vertical ? platform::kPadUp : platform::kPadLeft;
    // Both directions are tested in the same frame: pressing both moves there
    // and back again, with two cursor sounds.
    if (m.input & forward) {
      playCursorSound();
      m.cursor = (m.cursor + m.itemCount + 1) % m.itemCount;
      m.inputLocked = 1;
      e.moved = true;
    }
    if (m.input & back) {
      playCursorSound();
      m.cursor = (m.cursor + m.itemCount - 1) % m.itemCount;
      m.inputLocked = 1;
      e.moved = true;
    }
    const bool confirm = rules.confirm == MenuConfirm::ExactShot ? isExactShot(m.input)
                                                                  : (m.input & kPadButtons) != 0;
    if (confirm) {
      playConfirmSound();
      m.inputLocked = 1;
      e.confirmed = true;
    } else if (rules.cancelWithBomb) {
      e.cancelled = menuCancel();
    }
  }
  if (rules.timerReset == TimerReset::OnMove && e.moved) m.timer = 0;
  return e;
}

bool menuCancel() {
  MenuState& m = menuState;
  // A move in the same frame has locked the input already: no cancel then.
  if (m.inputLocked != 0 || !isExactBomb(m.input)) return false;
  playConfirmSound();
  m.inputLocked = 1;
  return true;
}

bool menuIdleTick(const MenuRules& rules) {
  if (rules.idleFrames <= 0) return false;
  menuState.timer += 1;
  return menuState.timer > rules.idleFrames;
}

MenuFrames::MenuFrames() { pictures_.pieces("waku_title.bmp", "strip", strips_, 2); }

void MenuFrames::draw() {
  // A display switch in a sub-screen discards every picture: load them again.
  int w = 0, h = 0;
  if (!platform::graphSize(strips_[0], &w, &h)) {
    pictures_.release();
    pictures_.pieces("waku_title.bmp", "strip", strips_, 2);
  }
  platform::drawRotaGraph(60, 240, 1.0, 0.0, strips_[0], true);
  platform::drawRotaGraph(580, 240, 1.0, 0.0, strips_[1], true);
}

void drawMenuBackground() { platform::drawRotaGraph(320, 240, 1.0, 0.0, core::MenuBackground, false); }

void drawHeader(int x, int y, const char* cp932Text) { core::drawText(2, x, y, cp932Text); }

}  // namespace frontend
