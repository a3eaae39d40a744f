// Loading "save\key.dat": defaults for a missing file, masks taken as they are.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/key_config.h"
#include "support/harness.h"

namespace {

using namespace core;

class KeyConfigTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    for (int32_t& mask : keyConfig.masks) mask = 0;
  }
  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(KeyConfigTest, MissingFileGetsTheDefaultsWrittenAtOnce) {
  loadKeyConfig();
  const std::vector<uint8_t> file = folder.read(kKeyConfigPath);
  ASSERT_EQ(file.size(), 32u);
  for (int i = 0; i < kKeyActions; ++i) {
    EXPECT_EQ(keyConfig.masks[i], 0x10 << i);
    EXPECT_EQ(file[4 * i] | file[4 * i + 1] << 8 | file[4 * i + 2] << 16 | file[4 * i + 3] << 24, 0x10 << i);
  }
}

TEST_F(KeyConfigTest, FileMasksAreTakenAsTheyAre) {
  // Shot and bomb share button 2; the pause mask has several bits.
  std::vector<uint8_t> file = {0x20, 0, 0, 0, 0x20, 0, 0, 0, 0x40, 0, 0, 0, 0x80, 0, 0, 0,
                               0x30, 0x01, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0};
  folder.write(kKeyConfigPath, file);
  loadKeyConfig();
  EXPECT_EQ(keyConfig.masks[kKeyShot], 0x20);
  EXPECT_EQ(keyConfig.masks[kKeyBomb], 0x20);
  EXPECT_EQ(keyConfig.masks[kKeyPause], 0x130);
  EXPECT_EQ(folder.read(kKeyConfigPath), file);  // a readable file is not rewritten

  // A short file fills the masks it holds whole; the rest get their defaults,
  // not what the last file left (the pause mask tells the two apart).
  folder.write(kKeyConfigPath, std::vector<uint8_t>{0x00, 0x08, 0, 0, 0x40, 0});
  loadKeyConfig();
  EXPECT_EQ(keyConfig.masks[kKeyShot], 0x800);
  for (int i = 1; i < kKeyActions; ++i) EXPECT_EQ(keyConfig.masks[i], 0x10 << i) << "mask " << i;
}

}  // namespace
