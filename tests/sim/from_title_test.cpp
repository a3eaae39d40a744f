// A scripted run from the title: the example script picks hard, SOLET and
// stage 2 through the real menus, and the run starts there.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/save_data.h"
#include "from_title.h"
#include "sim_run.h"
#include "support/harness.h"

namespace {

// A save folder with the stage select on and SOLET selectable.
void writeUnlockedSave(const testsupport::TempGameFolder& folder) {
  core::resetSaveData();
  core::SaveData data = core::saveData;
  data.stageSelectEnabled = 1;
  for (int f = core::kUnlockBrix; f <= core::kUnlockSolet; ++f) data.unlockFlags[f] = 1;
  const int32_t* ints = reinterpret_cast<const int32_t*>(&data);
  std::string bytes;
  for (int i = 0; i < core::kSaveDataInts - 1; ++i) {
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>(static_cast<uint32_t>(ints[i]) >> (8 * k));
  }
  bytes += std::to_string(core::saveDataCheckValue(data));
  folder.write(core::kSaveDataPath, bytes);
}

TEST(SimFromTitle, ExampleScriptStartsHardSoletOnStageTwo) {
  testsupport::TempGameFolder saves;
  writeUnlockedSave(saves);
  std::ifstream in(testsupport::sourceDir() + "/tools/sim/examples/title_to_stage2.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  sim::RunOptions options;
  std::string error;
  ASSERT_TRUE(sim::parseInputScript(text, options.script, error)) << error;
  options.gameDir = testsupport::generatedGameDir();
  options.saveDir = saves.path() + "/save";
  options.fromTitle = true;
  options.maxFrames = 30;
  const sim::RunResult r = sim::runSimulation(options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(sim::titlePath.difficulty, 2);
  EXPECT_EQ(sim::titlePath.character, 3);
  EXPECT_EQ(sim::titlePath.stage, 2);
  EXPECT_EQ(r.updatedFrames, 30);
}

}  // namespace
