// The configuration menu: value changes by scripted left and right, the rows
// the unlock flags list, the resets, the debug switch, and that the save data
// reaches the file only when the menu is left.
#include <gtest/gtest.h>

#include <functional>

#include "core/cp932_text.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "frontend/config_menu.h"
#include "frontend/frontend_fixture.h"

namespace {

using namespace fronttest;

// Bomb leaves the menu.
const Segments kLeave = {{1, 0}, {1, kBomb}};

Segments downs(int n) {
  Segments s = {{1, 0}};
  for (int i = 0; i < n; ++i) s.insert(s.end(), {{1, kDown}, {1, 0}});
  return s;
}

Segments then(Segments a, const Segments& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct AdjustCase {
  const char* name;
  int row;  // visible row, no flags set
  std::function<void()> before;
  int pad;
  std::function<bool()> check;
};

TEST(ConfigMenu, LeftAndRightChangeTheRowsValue) {
  using core::saveData;
  // clang-format off
  const AdjustCase cases[] = {
    {"story toggles",             0, [] {},                             kRight,         [] { return saveData.storyEnabled == 0; }},
    {"left and right flip twice", 0, [] {},                             kLeft | kRight, [] { return saveData.storyEnabled == 1; }},
    {"content right is OVER18",   1, [] {},                             kRight,         [] { return saveData.contentMode == 1 && core::activeContentMode == 1; }},
    {"content left is ALL",       1, [] { saveData.contentMode = 1; }, kLeft,          [] { return saveData.contentMode == 0 && core::activeContentMode == 0; }},
    {"effect volume 60 wraps",    2, [] { saveData.seVolume = 60; },   kRight,         [] { return saveData.seVolume == 0; }},
    {"effect volume 0 wraps",     2, [] { saveData.seVolume = 0; },    kLeft,          [] { return saveData.seVolume == 60; }},
    {"music volume 240 wraps",    3, [] { saveData.bgmVolume = 240; }, kRight,         [] { return saveData.bgmVolume == 0 && core::liveMusicVolume == 0; }},
    {"music volume 0 wraps",      3, [] { saveData.bgmVolume = 0; },   kLeft,          [] { return saveData.bgmVolume == 240; }},
    {"effects toggle",            4, [] {},                             kLeft,          [] { return saveData.effectsEnabled == 0; }},
  };
  // clang-format on
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    c.before();
    fe.run(frontend::runConfigMenu, then(then(downs(c.row), {{1, c.pad}}), kLeave));
    EXPECT_TRUE(c.check());
  }
}

TEST(ConfigMenu, BombWithAMoveStaysAndValuelessRowsAreSilent) {
  // A move on the same frame locks the input first, so the bomb held with it
  // does not leave; the bomb alone on a later frame does.
  struct Case {
    const char* name;
    int row;
    int pad;
    int cursorSounds;
  } cases[] = {
      {"down with bomb", 0, kDown | kBomb, 1},
      {"up with bomb", 0, kUp | kBomb, 1},
      {"right with bomb on a value row", 0, kRight | kBomb, 1},
      {"left on key config plays nothing and the bomb leaves", 5, kLeft | kBomb, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    fe.run(frontend::runConfigMenu, then(downs(c.row), {{1, c.pad}, {1, 0}, {1, kBomb}}));
    const int leaveFrame = 2 * c.row + 1 + (c.cursorSounds == 0 ? 1 : 3);
    EXPECT_EQ(fe.frames(), leaveFrame);
    EXPECT_EQ(fe.cursorSounds(), c.row + c.cursorSounds);
  }
}

TEST(ConfigMenu, ContentModeRetitlesTheWindow) {
  FrontEnd fe;
  fe.run(frontend::runConfigMenu, then(then(downs(1), {{1, kRight}}), kLeave));
  EXPECT_EQ(platform::headless::windowTitle().find(" ver 1.11 Quorvanne") != std::string::npos, true);
}

TEST(ConfigMenu, ScreenshotRowCyclesThreeWays) {
  FrontEnd fe;
  core::saveData.unlockFlags[core::kUnlockScreenshot] = 1;
  // Rows: story, content, se, bgm, effects, screenshot (5).
  fe.run(frontend::runConfigMenu, then(then(downs(5), {{1, kLeft}, {1, 0}, {1, kLeft}, {1, 0}, {1, kLeft}, {1, 0}, {1, kLeft}}), kLeave));
  EXPECT_EQ(core::saveData.screenshotMode, 2);
}

TEST(ConfigMenu, RowsFollowTheUnlockFlags) {
  FrontEnd fe;
  const frontend::ConfigRow* rows[32];
  EXPECT_EQ(frontend::visibleConfigRows(rows, 32), 11);
  EXPECT_EQ(rows[5]->id, frontend::kRowKeyConfig);
  core::saveData.unlockFlags[core::kUnlockStageSelect] = 1;
  core::saveData.unlockFlags[core::kUnlockSoundMode] = 2;  // only exactly 1 counts
  EXPECT_EQ(frontend::visibleConfigRows(rows, 32), 12);
  EXPECT_EQ(rows[5]->id, frontend::kRowStageSelect);
  for (int f = 5; f <= 12; ++f) core::saveData.unlockFlags[f] = 1;
  EXPECT_EQ(frontend::visibleConfigRows(rows, 32), 19);
}

TEST(ConfigMenu, EveryHelpTextFitsItsBox) {
  // The help box under the rows holds three lines of 22 double-byte
  // characters (y 384..432), above the play count and time.
  FrontEnd fe;
  for (int f = 0; f < core::kUnlockFlags; ++f) core::saveData.unlockFlags[f] = 1;
  const frontend::ConfigRow* rows[32];
  const int count = frontend::visibleConfigRows(rows, 32);
  ASSERT_EQ(count, 19);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i]->caption);
    core::WrappedLines lines;
    EXPECT_LE(core::wrapTextLines(22, core::cp932(rows[i]->help), lines), 3);
    for (int k = 0; k < 3; ++k) {
      int at = 0;
      while (at < lines.length[k]) at += core::isCp932LeadByte(static_cast<unsigned char>(lines.text[k][at])) ? 2 : 1;
      EXPECT_EQ(at, lines.length[k]) << "line " << k << " ends inside a character";
    }
  }
}

TEST(ConfigMenu, PlayTimeUnlocksFromASaveNearTheThreshold) {
  // A save one frame short of three hours: the rows due at three hours come
  // with the next frame of play, and reach the file when the menu is left.
  FrontEnd fe;
  core::saveData.playHours = 2;
  core::saveData.playFrames = 216000 - 1;
  core::writeSaveData();
  core::resetSaveData();
  core::loadSaveData();
  ASSERT_EQ(core::saveData.playHours, 2);
  const frontend::ConfigRow* rows[32];

  fe.run(frontend::runConfigMenu, kLeave);
  EXPECT_EQ(frontend::visibleConfigRows(rows, 32), 12) << "the unlock list (one hour) only";
  EXPECT_EQ(core::saveData.unlockFlags[core::kUnlockEnemyScore], 0);

  core::addPlayFrame();
  fe.run(frontend::runConfigMenu, kLeave);
  EXPECT_EQ(frontend::visibleConfigRows(rows, 32), 14);
  core::resetSaveData();
  core::loadSaveData();
  EXPECT_EQ(core::saveData.playHours, 3);
  EXPECT_EQ(core::saveData.unlockFlags[core::kUnlockEnemyScore], 1);
  EXPECT_EQ(core::saveData.unlockFlags[core::kUnlockEnemyGauge], 1);
  EXPECT_EQ(core::saveData.unlockFlags[core::kUnlockScreenshot], 0);
}

TEST(ConfigMenu, SavedOnlyWhenLeft) {
  FrontEnd fe;
  const std::string path = core::kSaveDataPath;
  bool writtenWhileOpen = false;
  // Change the effect volume, wait a while, then leave.
  fe.run(frontend::runConfigMenu, then(then(downs(2), {{1, kRight}, {30, 0}}), kLeave),
         [&](int) { writtenWhileOpen = writtenWhileOpen || fe.folder().exists(path); });
  EXPECT_FALSE(writtenWhileOpen);
  ASSERT_TRUE(fe.folder().exists(path));
  const std::vector<uint8_t> bytes = fe.folder().read(path);
  EXPECT_EQ(bytes[8], 36);  // seVolume 32 + 4
}

TEST(ConfigMenu, ResetsActOnOnePressAndTheCursorReturnsHome) {
  FrontEnd fe;
  core::saveData.seVolume = 8;
  core::saveData.playFrames = 7000;  // under an hour: no row comes with play time
  core::saveData.playCounts[2] = 4;
  core::saveData.unlockFlags[0] = 1;
  // Rows without flags: ... 5 key config, 6 window, 7 full screen, 8 config reset, 9 data reset, 10 back.
  // Config reset, then (cursor back on row 0) down 8 again and shot again would repeat it:
  // instead leave with bomb straight away.
  fe.run(frontend::runConfigMenu, then(then(downs(8), {{1, kShot}}), kLeave));
  EXPECT_EQ(core::saveData.seVolume, 32);
  EXPECT_EQ(core::saveData.playFrames, 7000);
  EXPECT_EQ(core::saveData.unlockFlags[0], 1);
  EXPECT_EQ(frontend::menuState.cursor, 0);

  fe.run(frontend::runConfigMenu, then(then(downs(9), {{1, kShot}}), kLeave));
  EXPECT_EQ(core::saveData.playFrames, 0);
  EXPECT_EQ(core::saveData.playCounts[2], 0);
  EXPECT_EQ(core::saveData.unlockFlags[0], 0);
  EXPECT_EQ(core::saveData.storyEnabled, 1);
}

TEST(ConfigMenu, DisplaySwitchReloadsThePictures) {
  FrontEnd fe;
  fe.run(frontend::runConfigMenu, then(then(downs(7), {{1, kShot}, {3, 0}}), kLeave));
  EXPECT_TRUE(platform::isFullScreen());
  fe.run(frontend::runConfigMenu, then(then(downs(6), {{1, kShot}, {3, 0}}), kLeave));
  EXPECT_FALSE(platform::isFullScreen());
  int w = 0, h = 0;
  EXPECT_TRUE(platform::graphSize(core::MenuBackground, &w, &h));
  EXPECT_EQ(w, 640);
}

// Keys D, B, G, M pressed one a frame (each with down held) from frame
// `first`; the last one `lastDelay` frames after the third.
int debugModeAfterSequence(int first, int lastDelay, int downFrames) {
  FrontEnd fe;
  core::debugMode = 0;
  const int keys[] = {platform::kKeyD, platform::kKeyB, platform::kKeyG, platform::kKeyM};
  platform::headless::setPadScript(padScript({{downFrames, kDown}, {1, 0}, {1, kBomb}}));
  platform::headless::setFrameHook([&](int frame) {
    for (int k = 0; k < 4; ++k) {
      const int at = first + k + (k == 3 ? lastDelay - 1 : 0);
      platform::headless::setKey(keys[k], frame + 1 == at);
    }
  });
  frontend::runConfigMenu();
  const int mode = core::debugMode;
  core::debugMode = 0;
  return mode;
}

TEST(ConfigMenu, HiddenSequenceSwitchesDebugModeOnce) {
  // Down stays held for 40 frames after the sequence, inside its window.
  EXPECT_EQ(debugModeAfterSequence(3, 1, 50), 1);
  EXPECT_EQ(debugModeAfterSequence(3, 57, 90), 1);
  // The window of 60 frames has closed before the last key.
  EXPECT_EQ(debugModeAfterSequence(3, 70, 90), 0);
  // Without down held nothing counts.
  EXPECT_EQ(debugModeAfterSequence(3, 1, 1), 0);
}

TEST(ConfigMenu, DebugKeysInvertUnlockFlags) {
  FrontEnd fe;
  core::debugMode = 1;
  platform::headless::setPadScript(padScript({{20, 0}, {1, kBomb}}));
  platform::headless::setFrameHook([&](int frame) {
    platform::headless::setKey(platform::kKey1, frame >= 2 && frame < 8);  // held 6 frames: cooldown 10
    platform::headless::setKey(platform::kKeyQ, frame == 14);
  });
  frontend::runConfigMenu();
  EXPECT_EQ(core::saveData.unlockFlags[1], 1);
  EXPECT_EQ(core::saveData.unlockFlags[10], 1);
  core::debugMode = 0;
}

}  // namespace
