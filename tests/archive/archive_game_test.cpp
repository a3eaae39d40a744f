// The game started from a folder holding nothing but the three archives: every
// frame from the start-up splash into stage 1 matches, pixel for pixel, the
// same start from the loose folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "archive_writer.h"
#include "combat/player_pool.h"
#include "combat/run_attempt.h"
#include "core/graphics_resources.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "platform/archive_key.h"
#include "platform/headless.h"
#include "stage/stage_driver.h"
#include "stage/stage_setup.h"
#include "stage/world_reset.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

const char* const kFolders[] = {"data", "sound", "up_data02"};
constexpr int kStageFrames = 150;

struct StopGame {};

uint64_t frameHash(const std::vector<uint32_t>& pixels) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

// Every presented frame's hash: start-up, then stage 1's loading screen and
// its first frames with the shot held.
std::vector<uint64_t> playFirstFrames(const std::string& root, std::vector<uint32_t>& lastFrame) {
  std::vector<uint64_t> hashes;
  testsupport::HeadlessSession session(root, false);
  // The platform font's size outlives a platform session: start both runs from
  // the platform's default, as a fresh process does.
  platform::setFontSize(16);
  int stopAt = 1 << 30;
  headless::setFrameHook([&](int frame) {
    hashes.push_back(frameHash(headless::lastFrame()));
    if (frame >= stopAt) throw StopGame{};
  });
  EXPECT_EQ(app::startUp(), 0);
  stage::resetWorld(stage::WorldReset::Run);
  core::runState.difficulty = 1;
  core::runState.character = 0;
  combat::applyCharacter(0);
  core::runState.scoreAttackStage = 0;
  core::runState.currentStageId = 1;
  core::runState.replayPlayback = 0;
  combat::resetForAttempt();
  stage::setUpStage();
  stopAt = headless::framesPresented() + kStageFrames;
  headless::setPad(platform::kPadButton1);
  try {
    stage::runStage();
  } catch (const StopGame&) {
  }
  lastFrame = headless::lastFrame();
  core::releaseStageGraphics();
  headless::setFrameHook(nullptr);
  return hashes;
}

TEST(ArchiveGame, StartsFromArchivesAloneWithTheSameFrames) {
  const fs::path generated = testsupport::generatedGameDir();
  testsupport::TempGameFolder loose;
  testsupport::TempGameFolder packed;
  for (const char* folder : kFolders) {
    fs::remove(fs::path(loose.path()) / folder);
    fs::create_directory_symlink(generated / folder, fs::path(loose.path()) / folder);
    fs::remove(fs::path(packed.path()) / folder);
    pack::PackNode tree;
    std::string error;
    std::vector<uint8_t> archive;
    ASSERT_TRUE(pack::readFolder((generated / folder).string(), tree, error)) << error;
    // A short match search keeps the test quick; the files are packed all the same.
    ASSERT_TRUE(pack::buildArchive(tree, platform::archive::deriveKey(platform::archive::buildKeyString()), archive,
                                   error, nullptr, pack::CompressOptions{4}))
        << error;
    packed.write(std::string(folder) + ".dat", archive);
  }
  for (const char* folder : kFolders) ASSERT_FALSE(fs::exists(fs::path(packed.path()) / folder));

  std::vector<uint32_t> looseLast, packedLast;
  const std::vector<uint64_t> fromLoose = playFirstFrames(loose.path(), looseLast);
  const std::vector<uint64_t> fromArchives = playFirstFrames(packed.path(), packedLast);
  ASSERT_GT(fromLoose.size(), static_cast<size_t>(kStageFrames));
  ASSERT_EQ(fromArchives.size(), fromLoose.size());
  for (size_t i = 0; i < fromLoose.size(); ++i) ASSERT_EQ(fromArchives[i], fromLoose[i]) << "frame " << i + 1;
  EXPECT_EQ(packedLast, looseLast);
  // The stage really was drawn: a frame of play is far from blank.
  int lit = 0;
  for (uint32_t p : packedLast) lit += p != 0;
  EXPECT_GT(lit, 100000);
}

}  // namespace
