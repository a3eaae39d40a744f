// The save data file "save\config_v111.dat": options, play time, play counts and
// unlock flags, guarded by a decimal check value.
//
// On disk: ints 0..105 of SaveData below, little-endian (424 bytes), then the
// check value (int 106) as signed decimal digits with no line end.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

constexpr int kSaveDataInts = 107;
constexpr int kUnlockFlags = 64;

struct SaveData {
  int32_t storyEnabled;       // 0  story scenes and how-to-play pages
  int32_t contentMode;        // 1  0 all ages, 1 over 18
  int32_t seVolume;           // 2  0..255
  int32_t bgmVolume;          // 3  0..255
  int32_t effectsEnabled;     // 4
  int32_t showEnemyScore;     // 5
  int32_t showEnemyGauge;     // 6
  int32_t screenshotMode;     // 7  0 off, 1 whole screen, 2 play field
  int32_t showScoreTable;     // 8
  int32_t unused9;            // 9
  int32_t stageSelectEnabled; // 10
  int32_t unused11[21];       // 11..31
  int32_t playFrames;         // 32 frames within the current hour, 0..215999
  int32_t playHours;          // 33
  int32_t playCounts[8];      // 34..41 runs finished per charType
  int32_t unlockFlags[kUnlockFlags];  // 42..105, 1 = unlocked
  int32_t checkValue;         // 106
};
static_assert(sizeof(SaveData) == kSaveDataInts * sizeof(int32_t));
extern SaveData saveData;

// Unlock flag numbers (index into unlockFlags).
enum UnlockFlag : int {
  kUnlockBrix = 0,  // character 2 and score attack
  kUnlockSolet = 1,
  kUnlockTambre = 2,
  kUnlockEwa = 3,
  kUnlockHard = 4,
  kUnlockEnemyScore = 5,
  kUnlockEnemyGauge = 6,
  kUnlockScreenshot = 7,
  kUnlockScoreTable = 8,
  kUnlockConditions = 9,
  kUnlockStageSelect = 10,
  kUnlockCgPassword = 11,
  kUnlockSoundMode = 12,
};

constexpr const char* kSaveDataPath = "save\\config_v111.dat";
constexpr int kSaveDataRecordBytes = 424;  // ints 0..105; the check value follows as text

// Wrapping sum of ints 0..7 and 32..105 (ints 8..31 are not covered).
int32_t saveDataCheckValue(const SaveData& data);
// Every int to its default.
void resetSaveData();
// The file's bytes: ints 0..105 little-endian, then the check value as decimal text.
std::vector<uint8_t> encodeSaveData(const SaveData& data);
// Judges and reads a file's bytes into `out`. Damaged when too short for the
// record, without a check value or with one that does not match.
enum class SaveDataRead { Damaged, Valid };
SaveDataRead decodeSaveData(const std::vector<uint8_t>& bytes, SaveData& out);
// Reads the file at start-up, with the notices for a missing, damaged or
// loaded file; creates or repairs it as needed.
void loadSaveData();
// Computes the check value and writes the file (crash-safe).
void writeSaveData();
// Adds one frame of play time (frames roll over into hours at 216000).
void addPlayFrame();

// Sets the window title for activeContentMode (core/run_state.h; start-up and
// the configuration menu).
void applyWindowTitle();

}  // namespace core
