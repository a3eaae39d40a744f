// The menu machinery every vertical menu and list of the game shares: the
// cursor record, one standard step (cursor, key repeat, confirm, cancel, idle
// timer) driven by a row of data per screen, the item list drawing, and the
// one loader of the menu frame strips.
//
// Screens stay blocking functions with their own frame loop: draw, read the
// pad (menuDrawItems does, or the screen sets `input`), menuStep, act on what
// it reports, endFrame. The rows (menu_rows.h) say everything the step and
// the layout need; the loop holds only what is special about the screen.
//
// Adding an item to a menu: its caption where the screen fills its items
// (setMenuItem, or the screen's own caption table) and its action where the
// screen acts on `cursor` after a confirm; on the title (app/title.cpp) that
// is an entry in TitleItem, its caption in setTitleItems and its case in
// act(). itemCount comes from the screen's table; the step wraps over it and
// menuDrawItems stacks the list so it still ends at y 416.
//
// Adding a configuration option: its id in ConfigRowId (config_menu.h; an
// option's id is the index of its int in the save data) and a row in
// kConfigRows (config_rows.cpp: caption, unlock flag, value kind, help). Left
// and right and the value column follow the value kind (adjustConfigRow,
// drawConfigValue); a row without a value gets its action in confirmRow
// (config_menu.cpp). The menu lists the rows it finds; nothing else to count.
//
// Adding a menu screen: a MenuRules row in menu_rows.h (layout, confirm and
// cancel buttons, wrap or clamp, idle time-out, key repeat), then a loop of
// menuOpen(row), draw, menuStep(row) in a file of its own.
#pragma once

#include <cstdint>

#include "frontend/screen_pictures.h"
#include "platform/platform.h"

namespace frontend {

constexpr int kMenuMaxItems = 32;
constexpr int kMenuCaptionBytes = 32;  // 31 bytes and the terminator
constexpr int kMenuAlphaEntries = 256;
constexpr int kAlphaSelected = 255;
constexpr int kAlphaUnselected = 96;

// Pad word masks the menus test.
constexpr int kPadDirections = 0x00F;
constexpr int kPadButtons = 0xFF0;
constexpr int kPadAnything = 0xFFF;

// What the standard step reads and moves. The front end's screens use the
// global menuState; a screen under another menu keeps one of its own, so the
// menu it returns to is as it was.
struct MenuCursor {
  int itemCount;
  int cursor;
  int inputLocked;  // 1: ignore input until everything is released
  int input;        // pad word of this frame
  int timer;        // idle frames
  int held;         // frames the pad has been held (key repeat)
  int side;         // the left/right choice of a menu with MenuRules::sideCount
};
// itemCount items, every other field 0 but the lock (locked).
MenuCursor menuCursor(int itemCount);

struct MenuState : MenuCursor {
  int itemX;
  int baseY;  // headers sit at baseY - 64
  int done;
  int result;
  int rowStep;  // 20 after menuInit
  int targetAlpha[kMenuAlphaEntries];
  int currentAlpha[kMenuAlphaEntries];
  char items[kMenuMaxItems][kMenuCaptionBytes];  // CP932 captions
};
extern MenuState menuState;

// How a screen's menu reacts and where it sits, one row per screen.
enum class MenuAxis { Vertical, Horizontal };  // which directions move the cursor
enum class MenuConfirm {
  ExactShot,  // the buttons are exactly the shot binding
  AnyButton,
  ShotHeld,   // the shot binding among other buttons
};
enum class MenuCancel { None, ExactBomb, BombHeld };
enum class TimerReset { Never, AnyInput, OnMove };
enum class MenuEnds { Wrap, Clamp };
enum class MenuMoves {
  Every,      // every direction held moves (down and up: there and back)
  FirstOnly,  // the first of down, up, left, right that can move; no button then
};
struct MenuRules {
  MenuAxis axis = MenuAxis::Vertical;
  MenuConfirm confirm = MenuConfirm::ExactShot;
  MenuCancel cancel = MenuCancel::None;  // never in the frame of a move
  int idleFrames = 0;                    // 0: no idle limit
  TimerReset timerReset = TimerReset::Never;
  MenuEnds ends = MenuEnds::Wrap;
  MenuMoves moves = MenuMoves::Every;
  bool buttonsAfterMove = true;  // a confirm counts in the frame of a move
  bool cancelFirst = false;      // cancel wins over confirm when both are held
  int sideCount = 0;             // vertical menus: left/right wrap `side` over this many
  int repeatAfter = 0;           // held longer than this many frames: a move every frame
  int pageRows = 0;              // rows a long list shows at once

  // Layout, set by menuOpen.
  int itemX = 146;
  int baseY = 64;
  int rowStep = 20;
  // The caption above the list (UTF-8), drawn by drawMenuHeader.
  const char* header = nullptr;
  int headerX = 146;
  int headerY = 0;
};

struct MenuEvents {
  bool moved = false;
  bool confirmed = false;  // the confirm sound has played; act on cursor
  bool cancelled = false;  // the confirm sound has played
};

// input, done, timer, cursor, result, held, side 0; input locked; rowStep 20;
// every opacity entry 64.
void menuInit();
// menuInit, then the row's layout and itemCount.
void menuOpen(const MenuRules& rules, int itemCount);
// Copies a CP932 caption into item i (cut at 31 bytes).
void setMenuItem(int i, const char* cp932Caption);
// Moves the first `entries` displayed opacities 16 toward their targets after
// targeting 96 for every item and 255 for the cursor.
void menuFadeItems(int entries);
// One frame of the list in the large font, ending at y 416; then reads the pad
// word into menuState.input.
void menuDrawItems();
// The row's header caption in the large font.
void drawMenuHeader(const MenuRules& rules);

// The standard step on the cursor's input: unlock when nothing is held (or
// once held past the repeat time); when unlocked, move (cursor sound, wrap
// or clamp), confirm and cancel, each locking; the idle timer restarts as the
// rules say.
MenuEvents menuStep(const MenuRules& rules, MenuCursor& menu = menuState);
// Cancel on its own, for a screen with moves of its own before it: when the
// input is still unlocked and the pad word is the exact bomb mask, plays the
// confirm sound, locks and returns true.
bool menuCancel();
// After the screen has acted: the idle timer + 1. True once it exceeds the
// rules' idle frames.
bool menuIdleTick(const MenuRules& rules);
// The first row a list of pageRows shows: the cursor stays in the middle row
// while it can.
int menuFirstShown(const MenuRules& rules, const MenuCursor& menu);

// Whether the pad word confirms or cancels by the key configuration.
bool isExactShot(int pad);
bool isExactBomb(int pad);
bool shotHeld(int pad);  // any overlap with the shot binding
bool bombHeld(int pad);  // any overlap with the bomb binding

// The menu sounds: stop, then play from the start.
void playCursorSound();
void playConfirmSound();

// The menu frame strips of "up_data02\waku_title.bmp", loaded for the life of
// the object, drawn at (60, 240) and (580, 240) (loaded again when a display
// switch has discarded them). Every menu beside these strips uses this.
class MenuFrames {
public:
  MenuFrames();
  void draw();

private:
  ScreenPictures pictures_;
  platform::GraphHandle strips_[2] = {-1, -1};
};
// A pair of 120 x 480 side strips at (60, 240) and (580, 240), transparent.
void drawSideStrips(platform::GraphHandle left, platform::GraphHandle right);

// The common menu background "data\title_03.bmp", centred and opaque.
void drawMenuBackground();
// A caption in the large font at full opacity.
void drawHeader(int x, int y, const char* cp932Text);

}  // namespace frontend
