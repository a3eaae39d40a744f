// The menu framework: the standard step on one frame's pad word, each
// screen's row of rules, and the highlight fade of the item list.
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "frontend/menu.h"
#include "frontend/menu_rows.h"

namespace {

using namespace frontend;
using namespace fronttest;

// One call of menuStep on the shared menuState: the cursor, lock and pad word it starts from, the
// rules, then the cursor and lock it must leave and the events and sound counts it must report.
struct StepCase {
  const char* name;
  int itemCount, cursor, locked, input;
  MenuRules rules;
  int wantCursor, wantLocked;
  bool wantConfirm, wantCancel;
  int wantCursorSounds, wantConfirmSounds;
};

// The cases show these rules: any move plays the cursor sound even when the cursor stays put, a
// locked menu ignores everything until a zero word unlocks it, and a word that acts also locks.
// Shot with bomb is refused outright and leaves the menu unlocked, while shot with a direction
// both moves (2 to 3) and confirms in the same frame.
TEST(MenuStep, OneFrameOfInput) {
  // Each set of rules changes one field from the defaults, which the cases show to be a vertical
  // axis, confirm on shot and no cancel, so bomb alone does nothing under them.
  const MenuRules vertical{};
  const MenuRules horizontal{.axis = MenuAxis::Horizontal};
  const MenuRules anyButton{.confirm = MenuConfirm::AnyButton};
  const MenuRules cancels{.cancel = MenuCancel::ExactBomb};
  // clang-format off
  const StepCase cases[] = {
    {"down wraps",                  3, 2, 0, kDown,         vertical,   0, 1, false, false, 1, 0},
    {"up wraps",                    3, 0, 0, kUp,           vertical,   2, 1, false, false, 1, 0},
    {"one item stays, still sounds",1, 0, 0, kDown,         vertical,   0, 1, false, false, 1, 0},
    {"down and up: there and back", 4, 1, 0, kDown | kUp,   vertical,   1, 1, false, false, 2, 0},
    {"locked while held",           4, 1, 1, kDown,         vertical,   1, 1, false, false, 0, 0},
    {"release unlocks",             4, 1, 1, 0,             vertical,   1, 0, false, false, 0, 0},
    {"shot confirms",               4, 2, 0, kShot,         vertical,   2, 1, true,  false, 0, 1},
    {"shot with bomb does not",     4, 2, 0, kShot | kBomb, vertical,   2, 0, false, false, 0, 0},
    {"shot with a direction does",  4, 2, 0, kShot | kDown, vertical,   3, 1, true,  false, 1, 1},
    {"bomb without cancel rule",    4, 2, 0, kBomb,         vertical,   2, 0, false, false, 0, 0},
    {"bomb cancels",                4, 2, 0, kBomb,         cancels,    2, 1, false, true,  0, 1},
    {"any button confirms",         4, 2, 0, kBomb,         anyButton,  2, 1, true,  false, 0, 1},
    {"horizontal: right moves",     4, 0, 0, kRight,        horizontal, 1, 1, false, false, 1, 0},
    {"horizontal: down ignored",    4, 0, 0, kDown,         horizontal, 0, 0, false, false, 0, 0},
  };
  // clang-format on
  FrontEnd fe;
  // A single FrontEnd serves every case, so the sound totals keep growing and each case compares
  // them with the totals taken just before its own step.
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int cursorBefore = fe.cursorSounds();
    const int confirmBefore = fe.confirmSounds();
    // The fields are written after menuInit, so each case starts from exactly the values it lists
    // and not from what the previous case left.
    menuInit();
    menuState.itemCount = c.itemCount;
    menuState.cursor = c.cursor;
    menuState.inputLocked = c.locked;
    menuState.input = c.input;
    // Without a cursor argument menuStep acts on the global menuState set above.
    const MenuEvents e = menuStep(c.rules);
    EXPECT_EQ(menuState.cursor, c.wantCursor);
    EXPECT_EQ(menuState.inputLocked, c.wantLocked);
    EXPECT_EQ(e.confirmed, c.wantConfirm);
    EXPECT_EQ(e.cancelled, c.wantCancel);
    EXPECT_EQ(fe.cursorSounds() - cursorBefore, c.wantCursorSounds);
    EXPECT_EQ(fe.confirmSounds() - confirmBefore, c.wantConfirmSounds);
  }
}

// One frame on each screen's own row, from a given cursor: where the cursor
// and the side choice go, what is reported, and which sounds play.
struct ScreenCase {
  // The rules are a reference to one of the named per-screen rule rows; side is the second,
  // left-right choice some screens keep beside the cursor, and held counts the frames a key has
  // stayed down, which drives the auto-repeat.
  const char* name;
  const MenuRules& rules;
  int itemCount, cursor, side, locked, held, input;
  int wantCursor, wantSide, wantLocked;
  bool wantConfirm, wantCancel;
  int wantCursorSounds, wantConfirmSounds;
};

// On the ranking screen a move beats shot, yet shot among other buttons still acts. On the viewer
// a move that happens takes the whole frame, but one stopped at an end lets the shot confirm, and
// bomb beats shot. The viewer's side wraps over nine values (left from 0 gives 8), the ranking's
// over three (right from 2 gives 0).
TEST(MenuStep, EachScreensRow) {
  // clang-format off
  const ScreenCase cases[] = {
    {"title: up wraps to quit",                 kTitleMenu,         6,  0, 0, 0,  0, kUp,                  5, 0, 1, false, false, 1, 0},
    {"title: bomb does nothing",                kTitleMenu,         6,  2, 0, 0,  0, kBomb,                2, 0, 0, false, false, 0, 0},
    {"character: left wraps",                   kCharacterMenu,     4,  0, 0, 0,  0, kLeft,                3, 0, 1, false, false, 1, 0},
    {"character: up ignored",                   kCharacterMenu,     4,  1, 0, 0,  0, kUp,                  1, 0, 0, false, false, 0, 0},
    {"key config: bomb confirms",               kKeyConfigMenu,     8,  3, 0, 0,  0, kBomb,                3, 0, 1, true,  false, 0, 1},
    {"key config: a held key never repeats",    kKeyConfigMenu,     8,  3, 0, 1, 90, kDown,                3, 0, 1, false, false, 0, 0},
    {"config: bomb is the screen's to test",    kConfigMenu,       10,  3, 0, 0,  0, kBomb,                3, 0, 0, false, false, 0, 0},
    {"continue: shot on no",                    kContinueMenu,      2,  1, 0, 0,  0, kShot,                1, 0, 1, true,  false, 0, 1},
    {"replay list: down and shot together",     kReplayLoadMenu,    9,  8, 0, 0,  0, kDown | kShot,        0, 0, 1, true,  false, 1, 1},
    {"ranking: right wraps the choice",         kRankingMenu,       5,  0, 2, 0,  0, kRight,               0, 0, 1, false, false, 1, 0},
    {"ranking: left wraps the choice",          kRankingMenu,       5,  0, 0, 0,  0, kLeft,                0, 2, 1, false, false, 1, 0},
    {"ranking: down and right both move",       kRankingMenu,       5,  4, 1, 0,  0, kDown | kRight,       0, 2, 1, false, false, 2, 0},
    {"ranking: shot in a move does nothing",    kRankingMenu,       5,  1, 0, 0,  0, kShot | kDown,        2, 0, 1, false, false, 1, 0},
    {"ranking: shot among buttons acts",        kRankingMenu,       5,  1, 0, 0,  0, kShot | 0x400,        1, 0, 1, true,  false, 0, 1},
    {"ranking: shot wins over bomb",            kRankingMenu,       5,  1, 0, 0,  0, kShot | kBomb,        1, 0, 1, true,  false, 0, 1},
    {"ranking: bomb leaves",                    kRankingMenu,       5,  1, 0, 0,  0, kBomb,                1, 0, 1, false, true,  0, 1},
    {"viewer: up stops at the top",             kRankingViewerMenu, 100, 0, 0, 0,  0, kUp,                 0, 0, 0, false, false, 0, 0},
    {"viewer: down stops at the bottom",        kRankingViewerMenu, 100, 99, 0, 0, 0, kDown,               99, 0, 0, false, false, 0, 0},
    {"viewer: down before up",                  kRankingViewerMenu, 100, 5, 0, 0,  0, kDown | kUp,         6, 0, 1, false, false, 1, 0},
    {"viewer: up at the top, then left",        kRankingViewerMenu, 100, 0, 0, 0,  0, kUp | kLeft,         0, 8, 1, false, false, 1, 0},
    {"viewer: right wraps the table",           kRankingViewerMenu, 100, 0, 8, 0,  0, kRight,              0, 0, 1, false, false, 1, 0},
    {"viewer: a move takes the frame",          kRankingViewerMenu, 100, 0, 0, 0,  0, kDown | kBomb,       1, 0, 1, false, false, 1, 0},
    {"viewer: a stopped move does not",         kRankingViewerMenu, 100, 99, 0, 0, 0, kDown | kShot,       99, 0, 1, true,  false, 0, 1},
    {"viewer: bomb wins over shot",             kRankingViewerMenu, 100, 3, 0, 0,  0, kShot | kBomb,       3, 0, 1, false, true,  0, 1},
    {"viewer: held 30 frames stays locked",     kRankingViewerMenu, 100, 3, 0, 1, 29, kDown,               3, 0, 1, false, false, 0, 0},
    {"viewer: the 31st held frame repeats",     kRankingViewerMenu, 100, 3, 0, 1, 30, kDown,               4, 0, 1, false, false, 1, 0},
    {"fixed viewer: left does nothing",         kFixedRankingViewerMenu, 100, 3, 0, 0, 0, kLeft,           3, 0, 0, false, false, 0, 0},
  };
  // clang-format on
  FrontEnd fe;
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int cursorBefore = fe.cursorSounds();
    const int confirmBefore = fe.confirmSounds();
    // menuCursor builds a cursor of its own for the item count, so this test works on a local
    // cursor passed to the two-argument menuStep and not on menuState.
    MenuCursor menu = menuCursor(c.itemCount);
    menu.cursor = c.cursor;
    menu.side = c.side;
    menu.inputLocked = c.locked;
    menu.held = c.held;
    menu.input = c.input;
    const MenuEvents e = menuStep(c.rules, menu);
    EXPECT_EQ(menu.cursor, c.wantCursor);
    EXPECT_EQ(menu.side, c.wantSide);
    EXPECT_EQ(menu.inputLocked, c.wantLocked);
    EXPECT_EQ(e.confirmed, c.wantConfirm);
    EXPECT_EQ(e.cancelled, c.wantCancel);
    EXPECT_EQ(fe.cursorSounds() - cursorBefore, c.wantCursorSounds);
    EXPECT_EQ(fe.confirmSounds() - confirmBefore, c.wantConfirmSounds);
  }
}

// A zero word clears the lock and drops the held count, even from 40, so the repeat delay starts
// over with the next press.
TEST(MenuStep, ReleaseRestartsTheRepeatCount) {
  FrontEnd fe;
  MenuCursor menu = menuCursor(100);
  menu.held = 40;
  menu.input = 0;
  menuStep(kRankingViewerMenu, menu);
  EXPECT_EQ(menu.held, 0);
  EXPECT_EQ(menu.inputLocked, 0);
  // Pressed again: one move, then locked for 30 more frames.
  int moves = 0;
  // Of the 31 pressed frames, the first moves the cursor from 0 to 1 and a later one repeats it to
  // 2.
  for (int frame = 0; frame < 31; ++frame) {
    menu.input = kDown;
    moves += menuStep(kRankingViewerMenu, menu).moved;
  }
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(menu.cursor, 2);
}

// The cases give the rule for this 100-item paged list: the first shown row is the cursor minus
// 12, clamped to 0..75. So cursor 12 still starts at 0, 13 starts at 1, 50 at 38, and from 87 on
// the start stays at 75 so the list never scrolls past its end.
TEST(MenuFirstShown, ALongListKeepsTheCursorInTheMiddleRow) {
  MenuCursor menu = menuCursor(100);
  const int cursors[] = {0, 12, 13, 50, 86, 87, 99};
  const int firsts[] = {0, 0, 1, 38, 74, 75, 75};
  for (int i = 0; i < 7; ++i) {
    menu.cursor = cursors[i];
    EXPECT_EQ(menuFirstShown(kRankingViewerMenu, menu), firsts[i]) << cursors[i];
  }
  // A list that fits, or a menu without pages, starts at its first row.
  menu.itemCount = 20;
  menu.cursor = 19;
  EXPECT_EQ(menuFirstShown(kRankingViewerMenu, menu), 0);
  EXPECT_EQ(menuFirstShown(kTitleMenu, menu), 0);
}

// FrontEnd has just set the default keys, so button 1 was the shot; once shot is rebound to button
// 3 the old button no longer confirms and button 3 does, so confirming goes by the shot mask in
// keyConfig, not a fixed bit.
TEST(MenuStep, ConfirmFollowsTheShotBinding) {
  FrontEnd fe;
  core::keyConfig.masks[core::kKeyShot] = platform::kPadButton3;
  menuInit();
  menuState.itemCount = 2;
  menuState.inputLocked = 0;
  menuState.input = kShot;
  EXPECT_FALSE(menuStep({}).confirmed);
  menuState.input = platform::kPadButton3;
  EXPECT_TRUE(menuStep({}).confirmed);
}

// OnMove clears the idle timer only when the cursor moves, AnyInput on any nonzero pad word.
TEST(MenuStep, IdleTimerRestartsAsTheRulesSay) {
  FrontEnd fe;
  const MenuRules onMove{.idleFrames = 3, .timerReset = TimerReset::OnMove};
  const MenuRules anyInput{.idleFrames = 3, .timerReset = TimerReset::AnyInput};
  menuInit();
  menuState.itemCount = 3;
  menuState.timer = 2;
  menuState.input = kLeft;  // held, but not a move of a vertical menu
  menuStep(onMove);
  EXPECT_EQ(menuState.timer, 2);
  menuStep(anyInput);
  EXPECT_EQ(menuState.timer, 0);
  EXPECT_FALSE(menuIdleTick(anyInput));
  EXPECT_FALSE(menuIdleTick(anyInput));
  EXPECT_FALSE(menuIdleTick(anyInput));
  EXPECT_TRUE(menuIdleTick(anyInput));  // the fourth idle frame exceeds 3
}

TEST(MenuDrawItems, HighlightFadesInSixteenAStep) {
  FrontEnd fe;
  menuInit();
  menuState.itemCount = 3;
  menuState.cursor = 1;
  menuDrawItems();
  // From 64: the step gives 80, clamped up to the unselected 96.
  EXPECT_EQ(menuState.currentAlpha[0], 96);
  EXPECT_EQ(menuState.currentAlpha[1], 96);
  // Nine more steps of 16 take row 1 from 96 to 240; the next would reach 256 and is capped at
  // 255, while row 0, not under the cursor, stays at 96.
  for (int i = 0; i < 9; ++i) menuDrawItems();
  EXPECT_EQ(menuState.currentAlpha[1], 240);
  menuDrawItems();
  EXPECT_EQ(menuState.currentAlpha[1], 255);
  EXPECT_EQ(menuState.currentAlpha[0], 96);
}

}  // namespace
