// The menu framework: the standard step on one frame's pad word, and the
// highlight fade of the item list.
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "frontend/menu.h"

namespace {

using namespace frontend;
using namespace fronttest;

struct StepCase {
  const char* name;
  int itemCount, cursor, locked, input;
  MenuRules rules;
  int wantCursor, wantLocked;
  bool wantConfirm, wantCancel;
  int wantCursorSounds, wantConfirmSounds;
};

TEST(MenuStep, OneFrameOfInput) {
  const MenuRules vertical{};
  const MenuRules horizontal{.axis = MenuAxis::Horizontal};
  const MenuRules anyButton{.confirm = MenuConfirm::AnyButton};
  const MenuRules cancels{.cancelWithBomb = true};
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
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int cursorBefore = fe.cursorSounds();
    const int confirmBefore = fe.confirmSounds();
    menuInit();
    menuState.itemCount = c.itemCount;
    menuState.cursor = c.cursor;
    menuState.inputLocked = c.locked;
    menuState.input = c.input;
    const MenuEvents e = menuStep(c.rules);
    EXPECT_EQ(menuState.cursor, c.wantCursor);
    EXPECT_EQ(menuState.inputLocked, c.wantLocked);
    EXPECT_EQ(e.confirmed, c.wantConfirm);
    EXPECT_EQ(e.cancelled, c.wantCancel);
    EXPECT_EQ(fe.cursorSounds() - cursorBefore, c.wantCursorSounds);
    EXPECT_EQ(fe.confirmSounds() - confirmBefore, c.wantConfirmSounds);
  }
}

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
  for (int i = 0; i < 9; ++i) menuDrawItems();
  EXPECT_EQ(menuState.currentAlpha[1], 240);
  menuDrawItems();
  EXPECT_EQ(menuState.currentAlpha[1], 255);
  EXPECT_EQ(menuState.currentAlpha[0], 96);
}

}  // namespace
