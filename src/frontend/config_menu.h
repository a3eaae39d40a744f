// The configuration menu: the options of the save data, play count and time,
// the way to key configuration and the extras, the display switch and the two
// resets. The save data file is written when the menu is left.
#pragma once

#include <cstdint>

namespace frontend {

// Always returns 0.
int runConfigMenu();

// Row ids (13..15 do not exist). Rows 0..10 edit the option of the same index.
enum ConfigRowId : int {
  kRowStory = 0,
  kRowContent = 1,
  kRowSeVolume = 2,
  kRowBgmVolume = 3,
  kRowEffects = 4,
  kRowEnemyScore = 5,
  kRowEnemyGauge = 6,
  kRowScreenshot = 7,
  kRowScoreTable = 8,
  kRowConditions = 9,
  kRowStageSelect = 10,
  kRowCgPassword = 11,
  kRowSoundMode = 12,
  kRowKeyConfig = 16,
  kRowWindow = 17,
  kRowFullScreen = 18,
  kRowResetConfig = 19,
  kRowResetGameData = 20,
  kRowLeave = 21,
};

// How a row shows and changes its value.
enum class ConfigValue { None, OffOn, Content, Effects, SeVolume, BgmVolume, Screenshot };

struct ConfigRow {
  int id;
  const char* caption;  // UTF-8; drawn as CP932
  int unlockFlag;       // -1: always listed
  ConfigValue value;
  const char* help;     // UTF-8; "#r" breaks a line
};

// The rows listed now, in id order; returns the count (at most 32).
int visibleConfigRows(const ConfigRow** out, int max);
// Right (+1) or left (-1) on a row: changes the value and applies what takes
// effect at once (volumes, content mode with the window title).
void adjustConfigRow(const ConfigRow& row, int direction);
// Draws the row's value column at y.
void drawConfigValue(const ConfigRow& row, int y);

// The hidden sequence that switches debugMode: four letter keys, each held
// together with down, within 60 frames.
struct DebugSequence {
  int step = 0;
  int window = 0;
  void update(int pad);
};
// Debug mode only: number and letter keys invert unlock flags (10-frame cooldown).
void debugUnlockKeys(int* cooldown);
// Debug mode only: the option and unlock flag values at the right edge.
void drawDebugOverlay();

}  // namespace frontend
