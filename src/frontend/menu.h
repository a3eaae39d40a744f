// The menu machinery every vertical menu of the front end shares: one global
// menu record, its initialiser, the item list drawing, and one standard step
// (cursor, confirm, cancel, idle timer) driven by a row of data per screen.
//
// Screens stay blocking functions with their own frame loop: draw, read the
// pad (menuDrawItems does), menuStep, act on what it reports, endFrame.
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

struct MenuState {
  int itemCount;
  int itemX;
  int baseY;        // headers sit at baseY - 64
  int inputLocked;  // 1: ignore input until everything is released
  int input;        // pad word of this frame
  int done;
  int timer;
  int cursor;
  int result;
  int rowStep;      // 20 after menuInit
  int targetAlpha[kMenuAlphaEntries];
  int currentAlpha[kMenuAlphaEntries];
  char items[kMenuMaxItems][kMenuCaptionBytes];  // CP932 captions
};
extern MenuState menuState;

// input, done, timer, cursor, result 0; input locked; rowStep 20; every
// opacity entry 64.
void menuInit();
// Copies a CP932 caption into item i (cut at 31 bytes).
void setMenuItem(int i, const char* cp932Caption);
// Moves the first `entries` displayed opacities 16 toward their targets after
// targeting 96 for every item and 255 for the cursor.
void menuFadeItems(int entries);
// One frame of the list in the large font, ending at y 416; then reads the pad
// word into menuState.input.
void menuDrawItems();

// How a screen's menu reacts, one row per screen.
enum class MenuAxis { Vertical, Horizontal };  // which directions move the cursor
enum class MenuConfirm { ExactShot, AnyButton };
enum class TimerReset { Never, AnyInput, OnMove };
struct MenuRules {
  MenuAxis axis = MenuAxis::Vertical;
  MenuConfirm confirm = MenuConfirm::ExactShot;
  bool cancelWithBomb = false;  // exact bomb mask leaves
  int idleFrames = 0;           // 0: no idle limit
  TimerReset timerReset = TimerReset::Never;
};

struct MenuEvents {
  bool moved = false;
  bool confirmed = false;  // the confirm sound has played; act on cursor
  bool cancelled = false;  // the confirm sound has played
};

// The standard step on menuState.input: unlock when nothing is held; when
// unlocked, move (cursor sound, wrap-around), confirm and cancel, each
// locking; the idle timer restarts as the rules say.
MenuEvents menuStep(const MenuRules& rules);
// Cancel on its own, for a screen with moves of its own before it: when the
// input is still unlocked and the pad word is the exact bomb mask, plays the
// confirm sound, locks and returns true.
bool menuCancel();
// After the screen has acted: the idle timer + 1. True once it exceeds the
// rules' idle frames.
bool menuIdleTick(const MenuRules& rules);

// Whether the pad word confirms or cancels by the key configuration.
bool isExactShot(int pad);
bool isExactBomb(int pad);

// The menu sounds: stop, then play from the start.
void playCursorSound();
void playConfirmSound();

// The menu frame strips of "up_data02\waku_title.bmp", loaded for the life of
// the object, drawn at (60, 240) and (580, 240) (loaded again when a display
// switch has discarded them).
class MenuFrames {
public:
  MenuFrames();
  void draw();

private:
  ScreenPictures pictures_;
  platform::GraphHandle strips_[2] = {-1, -1};
};

// The common menu background "data\title_03.bmp", centred and opaque.
void drawMenuBackground();
// A caption in the large font at full opacity.
void drawHeader(int x, int y, const char* cp932Text);

}  // namespace frontend
