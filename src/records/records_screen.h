// What the records screens share: timed messages, the fade of highlighted
// rows, the vertical slot list with its cursor and input lock, and the menu
// frame strips. Kept apart from the screens so it can move onto the front
// end's menu framework as a whole.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace records {

// Up to three lines at (16, 16), (16, 32), (16, 48) in `font` on an otherwise
// empty screen, for `frames` whole frames.
void showMessage(int font, int frames, const char* line1, const char* line2 = nullptr,
                 const char* line3 = nullptr);

// `value` moved `step` toward `target` (no move when equal), then clamped to
// lo..hi.
int32_t stepToward(int32_t value, int32_t target, int32_t step, int32_t lo, int32_t hi);

// The pad word menus read: directions and the eight buttons.
int menuPad();
bool confirmPressed(int pad);  // exactly the shot mask among the buttons
bool shotHeld(int pad);        // any overlap with the shot mask
bool bombHeld(int pad);        // any overlap with the bomb mask

// A vertical list of rows with one cursor, as the replay screens use it: a
// press moves once (the list locks until everything is released), down and
// up wrap, and the highlighted row fades toward full opacity.
constexpr int kListMaxRows = 16;
struct ListMenu {
  int rows = 0;
  int cursor = 0;
  bool locked = true;
  int32_t alpha[kListMaxRows] = {};
};
enum class ListAction { None, Confirm };
// Cursor 0, locked, every row's opacity at `startAlpha`.
void listMenuStart(ListMenu& menu, int rows, int32_t startAlpha);
// Rows toward 255 (cursor) or 96 (others), 16 per frame, within 96..255.
void listMenuFade(ListMenu& menu);
// One frame of input: unlock on release, then down, up, and the exact confirm
// (each plays its sound and locks).
ListAction listMenuStep(ListMenu& menu, int pad);

// The two 120 x 480 strips of "up_data02\waku_title.bmp" beside a menu.
struct MenuFrame {
  platform::GraphHandle source = -1;
  platform::GraphHandle strips[2] = {-1, -1};
};
void loadMenuFrame(MenuFrame& frame);
void drawMenuFrame(const MenuFrame& frame);
void releaseMenuFrame(MenuFrame& frame);

}  // namespace records
