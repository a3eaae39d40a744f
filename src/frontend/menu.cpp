/*
 * Holds the shared menu state and the one step that every screen drives from its own frame loop.
 * menuStep works on the pad word already stored in the cursor: it unlocks on release or key
 * repeat, tries the moves in a fixed order, then tries confirm and cancel, and each of these locks
 * the input again. menuDrawItems fades and draws the list and only then reads the pad, so its word
 * is the one the same frame's step sees.
 */
#include "frontend/menu.h"

#include <cstring>

#include "core/cp932_text.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"

namespace frontend {

MenuState menuState{};

MenuCursor menuCursor(int itemCount) {
  MenuCursor c{};
  c.itemCount = itemCount;
  c.inputLocked = 1;
  return c;
}

void menuInit() {
  MenuState& m = menuState;
  m.input = 0;
  m.done = 0;
  m.timer = 0;
  m.cursor = 0;
  m.result = 0;
  m.held = 0;
  m.side = 0;
  m.inputLocked = 1;
  m.rowStep = 20;
  // Every one of the 256 opacity slots starts at 64, below the 96 floor that menuFadeItems keeps.
  // The first fade step therefore lifts any stepped entry straight to 96 (64 + 16 = 80, clamped).
  for (int i = 0; i < kMenuAlphaEntries; ++i) {
    m.targetAlpha[i] = 64;
    m.currentAlpha[i] = 64;
  }
}

void menuOpen(const MenuRules& rules, int itemCount) {
  menuInit();
  MenuState& m = menuState;
  m.itemCount = itemCount;
  m.itemX = rules.itemX;
  m.baseY = rules.baseY;
  m.rowStep = rules.rowStep;
}

void setMenuItem(int i, const char* cp932Caption) {
  if (i < 0 || i >= kMenuMaxItems) return;
  // strncpy does not terminate a caption it cuts at 31 bytes, hence the explicit terminator. A
  // null caption becomes an empty one.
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
    // Steps of 16 with a clamp to 96..255. From 96, ten frames reach 255 (96 + 160 = 256,
    // clamped).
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
    // Item i of n sits at (14 - n) * 32 + 32 * i, so the list always ends at 416. For example, two
    // items sit at 384 and 416.
    core::drawTextFaded(2, m.itemX, (14 - m.itemCount) * 32 + 32 * i, m.items[i], 255, m.currentAlpha[i]);
  }
  platform::setDrawBlendMode(platform::kBlendNone, 255);
  m.input = platform::padState();
}

void drawMenuHeader(const MenuRules& rules) {
  if (rules.header) drawHeader(rules.headerX, rules.headerY, core::cp932(rules.header));
}

bool isExactShot(int pad) { return (pad & kPadButtons) == core::keyConfig.masks[core::kKeyShot]; }
bool isExactBomb(int pad) { return (pad & kPadButtons) == core::keyConfig.masks[core::kKeyBomb]; }
bool shotHeld(int pad) { return (pad & core::keyConfig.masks[core::kKeyShot]) != 0; }
bool bombHeld(int pad) { return (pad & core::keyConfig.masks[core::kKeyBomb]) != 0; }

void playCursorSound() { core::playEffect(core::menuCursorSound); }
void playConfirmSound() { core::playEffect(core::menuConfirmSound); }

namespace {

// One direction of one axis: moves `value` when its bit is held and it can
// move (a clamped end cannot); plays the cursor sound and locks.
struct Move {
  int bit;
  int* value;
  int by;  // +1 or -1
  int count;
  bool clamp;

  bool canMove(int input) const {
    if ((input & bit) == 0 || count <= 0) return false;
    if (!clamp) return true;
    // A clamped cursor stops at the ends: moving back needs value > 0, and moving forward needs
    // value < count - 1.
    return by > 0 ? *value < count - 1 : *value > 0;
  }
  void apply(MenuCursor& m) const {
    playCursorSound();
    *value = clamp ? *value + by : (*value + count + by) % count;
    m.inputLocked = 1;
  }
};

// Moves as the rules say; true when anything moved.
bool moveCursor(const MenuRules& rules, MenuCursor& m) {
  const bool vertical = rules.axis == MenuAxis::Vertical;
  const bool clamp = rules.ends == MenuEnds::Clamp;
  // Horizontal menus get no side choice. With a count of 0 the last two moves never apply, and
  // left and right drive the cursor instead.
  const int sides = vertical ? rules.sideCount : 0;
  // In this order: down (right), up (left), then the side choice's left and right.
  const Move moves[] = {
      {vertical ? platform::kPadDown : platform::kPadRight, &m.cursor, +1, m.itemCount, clamp},
      {vertical ? platform::kPadUp : platform::kPadLeft, &m.cursor, -1, m.itemCount, clamp},
      {platform::kPadLeft, &m.side, -1, sides, false},
      {platform::kPadRight, &m.side, +1, sides, false},
  };
  bool moved = false;
  for (const Move& move : moves) {
    // Tested one after another on the moving cursor: with wrap, down and up
    // together go there and back again, with two cursor sounds.
    if (!move.canMove(m.input)) continue;
    move.apply(m);
    moved = true;
    if (rules.moves == MenuMoves::FirstOnly) break;
  }
  return moved;
}

bool confirms(MenuConfirm rule, int pad) {
  switch (rule) {
    case MenuConfirm::ExactShot: return isExactShot(pad);
    case MenuConfirm::AnyButton: return (pad & kPadButtons) != 0;
    case MenuConfirm::ShotHeld: return shotHeld(pad);
  }
  return false;
}

bool cancels(MenuCancel rule, int pad) {
  switch (rule) {
    case MenuCancel::None: return false;
    case MenuCancel::ExactBomb: return isExactBomb(pad);
    case MenuCancel::BombHeld: return bombHeld(pad);
  }
  return false;
}

}  // namespace

MenuEvents menuStep(const MenuRules& rules, MenuCursor& m) {
  MenuEvents e;
  if ((m.input & kPadAnything) == 0) {
    m.inputLocked = 0;
    m.held = 0;
  } else if (rules.repeatAfter > 0 && ++m.held > rules.repeatAfter) {
    m.inputLocked = 0;
  }
  // Under AnyInput, any nonzero pad word restarts the idle timer, even bits outside the 0xFFF mask
  // that governs unlocking.
  if (rules.timerReset == TimerReset::AnyInput && m.input != 0) m.timer = 0;
  if (m.inputLocked == 0 && m.itemCount > 0) {
    e.moved = moveCursor(rules, m);
    // A frame that moved only goes on to the buttons when buttonsAfterMove is set and the rules
    // allow every move, so FirstOnly never confirms in a move frame.
    if (!e.moved || (rules.buttonsAfterMove && rules.moves == MenuMoves::Every)) {
      const bool confirm = confirms(rules.confirm, m.input);
      // A move in the same frame has locked the input already: no cancel then.
      const bool cancel = m.inputLocked == 0 && cancels(rules.cancel, m.input);
      if (cancel && (rules.cancelFirst || !confirm)) {
        playConfirmSound();
        m.inputLocked = 1;
        e.cancelled = true;
      } else if (confirm) {
        playConfirmSound();
        m.inputLocked = 1;
        e.confirmed = true;
      }
    }
  }
  if (rules.timerReset == TimerReset::OnMove && e.moved) m.timer = 0;
  return e;
}

bool menuCancel() {
  MenuState& m = menuState;
  if (m.inputLocked != 0 || !isExactBomb(m.input)) return false;
  playConfirmSound();
  m.inputLocked = 1;
  return true;
}

bool menuIdleTick(const MenuRules& rules) {
  if (rules.idleFrames <= 0) return false;
  // The timer is counted only here, so a screen that never calls this has no time-out. With
  // idleFrames 600, this returns true on the call that makes the timer 601.
  menuState.timer += 1;
  return menuState.timer > rules.idleFrames;
}

int menuFirstShown(const MenuRules& rules, const MenuCursor& menu) {
  if (rules.pageRows <= 0 || menu.itemCount <= rules.pageRows) return 0;
  // Centres the cursor and clamps to the ends. With pageRows 10 over 30 items, the list shows from
  // row 0 for cursor 3, from 10 for cursor 15, and from 20 for cursor 28 (23 clamped to 30 - 10).
  const int first = menu.cursor - rules.pageRows / 2;
  const int last = menu.itemCount - rules.pageRows;
  return first < 0 ? 0 : (first > last ? last : first);
}

MenuFrames::MenuFrames() { pictures_.pieces("waku_title.bmp", "strip", strips_, 2); }

void MenuFrames::draw() {
  // A display switch in a sub-screen discards every picture: load them again.
  int w = 0, h = 0;
  if (!platform::graphSize(strips_[0], &w, &h)) {
    pictures_.release();
    pictures_.pieces("waku_title.bmp", "strip", strips_, 2);
  }
  drawSideStrips(strips_[0], strips_[1]);
}

void drawSideStrips(platform::GraphHandle left, platform::GraphHandle right) {
  platform::drawRotaGraph(60, 240, 1.0, 0.0, left, true);
  platform::drawRotaGraph(580, 240, 1.0, 0.0, right, true);
}

void drawMenuBackground() { platform::drawRotaGraph(320, 240, 1.0, 0.0, core::MenuBackground, false); }

void drawHeader(int x, int y, const char* cp932Text) { core::drawText(2, x, y, cp932Text); }

}  // namespace frontend
