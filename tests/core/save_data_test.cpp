// The save data file: creation, damage detection, the uncovered ints, repair.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "support/harness.h"

namespace {

using namespace core;

// Builds a file image laid out as the save file is on disk: the first kSaveDataRecordBytes bytes
// of the struct, copied raw, followed by the check value as text. The tests treat that record as
// 424 bytes, so the default file is 424 bytes plus "226", 427 in all.
std::vector<uint8_t> fileOf(const SaveData& data, const std::string& checkText) {
  std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&data),
                             reinterpret_cast<const uint8_t*>(&data) + kSaveDataRecordBytes);
  bytes.insert(bytes.end(), checkText.begin(), checkText.end());
  return bytes;
}

// resetSaveData fills the global saveData with defaults; the returned copy is what a repaired file
// must hold.
SaveData defaults() {
  resetSaveData();
  return saveData;
}

class SaveDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    // Zeroing the global keeps values from an earlier test from passing for loaded ones.
    saveData = SaveData{};
  }
  std::vector<uint8_t> written() const { return folder.read(kSaveDataPath); }

  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(SaveDataTest, FreshStartCreatesTheDefaultFile) {
  loadSaveData();
  EXPECT_EQ(platform::headless::framesPresented(), 120);  // the creation notice only
  const std::vector<uint8_t> file = written();
  ASSERT_EQ(file.size(), 427u);
  EXPECT_EQ(std::string(file.begin() + 424, file.end()), "226");
  EXPECT_EQ(file[0], 1);    // story on
  EXPECT_EQ(file[8], 32);   // effect volume
  EXPECT_EQ(file[12], 192); // music volume
  EXPECT_EQ(saveData.checkValue, 226);
}

struct FileCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> change;
  bool damaged;
};

TEST_F(SaveDataTest, DamageIsJudgedByTheCheckValueOverTheCoveredInts) {
  SaveData custom = defaults();
  custom.bgmVolume = 100;
  custom.playCounts[3] = 7;
  custom.unlockFlags[0] = 1;
  custom.stageSelectEnabled = 1;
  const std::string check = std::to_string(saveDataCheckValue(custom));

  // Offsets 8 and 168 lie in ints the check covers, and offsets 32 and 40 in ints it does not, so
  // changing the latter leaves the file intact. White space before the check text is skipped when
  // the text is read.
  const FileCase cases[] = {
      {"intact", [](std::vector<uint8_t>&) {}, false},
      {"effect volume byte changed", [](std::vector<uint8_t>& f) { f[8] ^= 1; }, true},
      {"unlock flag changed", [](std::vector<uint8_t>& f) { f[168] = 0; }, true},
      {"check text changed", [](std::vector<uint8_t>& f) { f.back() ^= 1; }, true},
      {"stage select int not covered", [](std::vector<uint8_t>& f) { f[40] = 0; }, false},
      {"uncovered score table int", [](std::vector<uint8_t>& f) { f[32] = 5; }, false},
      {"leading white space before the check", [check](std::vector<uint8_t>& f) {
         f.resize(424);
         const std::string text = " \r\n" + check;
         f.insert(f.end(), text.begin(), text.end());
       }, false},
      {"no check text", [](std::vector<uint8_t>& f) { f.resize(424); }, true},
      {"short file", [](std::vector<uint8_t>& f) { f.resize(200); }, true},
      {"empty file", [](std::vector<uint8_t>& f) { f.clear(); }, true},
  };
  // Each case writes a fresh image of the same custom data, clears the global and loads. Only
  // frames shown during this load are counted, so 130 means the damage notice plus the loaded
  // notice, and 10 means the loaded notice alone.
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = fileOf(custom, check);
    c.change(file);
    folder.write(kSaveDataPath, file);
    const int framesBefore = platform::headless::framesPresented();
    saveData = SaveData{};
    loadSaveData();
    const int frames = platform::headless::framesPresented() - framesBefore;
    if (c.damaged) {
      EXPECT_EQ(frames, 130);  // damage notice, then the loaded notice
      EXPECT_EQ(saveData.bgmVolume, 192);
      EXPECT_EQ(saveData.playCounts[3], 0);
      EXPECT_EQ(saveData.unlockFlags[0], 0);
      EXPECT_EQ(written(), fileOf(defaults(), "226"));  // repaired on disk
    } else {
      EXPECT_EQ(frames, 10);
      EXPECT_EQ(saveData.bgmVolume, 100);
      EXPECT_EQ(saveData.playCounts[3], 7);
    }
  }
}

TEST_F(SaveDataTest, NegativeCheckValuesRoundTrip) {
  resetSaveData();
  saveData.playHours = -1000;
  writeSaveData();
  const std::vector<uint8_t> file = written();
  // The check text is signed decimal: -774 here, against 226 for the untouched defaults.
  EXPECT_EQ(std::string(file.begin() + 424, file.end()), "-774");
  saveData = SaveData{};
  loadSaveData();
  EXPECT_EQ(saveData.playHours, -1000);
  EXPECT_EQ(platform::headless::framesPresented(), 10);
}

TEST_F(SaveDataTest, PlayTimeRollsOverIntoHours) {
  resetSaveData();
  // 215998 is two frames short of the roll-over: one frame brings it to 215999, and the next
  // resets playFrames to 0 and adds one to playHours.
  saveData.playFrames = 215998;
  addPlayFrame();
  EXPECT_EQ(saveData.playFrames, 215999);
  addPlayFrame();
  EXPECT_EQ(saveData.playFrames, 0);
  EXPECT_EQ(saveData.playHours, 1);
}

}  // namespace
