// The start-up sequence and the program's end on a picture that cannot be
// loaded.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/cp932_text.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core_fixtures.h"
#include "support/harness.h"

namespace {

using namespace app;
using namespace core;
namespace headless = platform::headless;

class StartUpTest : public ::testing::Test {
protected:
  // saveData is zeroed and debugMode cleared so that each test runs start-up from the same state.
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path(), false);
    source = std::make_unique<corefixtures::FixtureGameSource>();
    saveData = SaveData{};
    debugMode = 0;
  }
  // Clearing debugMode again keeps one test's debug setting from reaching the next.
  void TearDown() override {
    source.reset();
    debugMode = 0;
  }

  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
  std::unique_ptr<corefixtures::FixtureGameSource> source;
};

TEST_F(StartUpTest, RunsEveryStepInOrder) {
  ASSERT_EQ(startUp(), 0);

  // The full-screen question is the only message box a clean start shows.
  ASSERT_GE(headless::messageBoxes().size(), 1u);
  const headless::MessageBoxRecord& question = headless::messageBoxes()[0];
  EXPECT_EQ(question.text, cp932("フルスクリーンで起動しますか？"));
  EXPECT_EQ(question.caption, cp932("Velmora４"));
  EXPECT_EQ(question.kind, platform::kMessageYesNoQuestion);
  EXPECT_EQ(headless::messageBoxes().size(), 1u);

  // Fonts, splash, effects in slot order, boss music, common pictures.
  const int font = source->firstRequest("data\\font_08.bmp");
  const int splash = source->firstRequest("up_data02\\splash_back.bmp");
  const int firstEffect = source->firstRequest("sound\\wav_hit.wav");
  const int lastEffect = source->firstRequest("sound\\wav_shot_06.wav");
  const int boss = source->firstRequest("sound\\ogg_boss.ogg");
  const int common = source->firstRequest("up_data02\\waku_02.bmp");
  const int bonus = source->firstRequest("data\\bonus.bmp");
  ASSERT_GE(font, 0);
  EXPECT_LT(font, splash);
  EXPECT_LT(splash, firstEffect);
  EXPECT_LT(firstEffect, source->firstRequest("sound\\wav_get1.wav"));
  EXPECT_LT(firstEffect, lastEffect);
  EXPECT_LT(lastEffect, boss);
  EXPECT_LT(boss, common);
  EXPECT_LT(common, bonus);
  EXPECT_EQ(source->requestCount("data\\title.bmp"), 2);

  // 120 splash frames, the 240-frame notice of a newly created ranking file,
  // then the 120-frame notice of a newly created save file.
  EXPECT_EQ(headless::framesPresented(), 480);
  EXPECT_EQ(folder.read("save\\rank_list2.dat").size(), 258000u + 1);  // integrity value 0
  const std::vector<uint8_t> name = folder.read("save\\name.dat");
  EXPECT_EQ(std::string(name.begin(), name.end()), "Nanasi");
  EXPECT_EQ(folder.read(kSaveDataPath).size(), 427u);
  const std::vector<uint8_t> keys = folder.read(kKeyConfigPath);
  ASSERT_EQ(keys.size(), 32u);
  // The key file holds kKeyActions 4-byte entries, 32 bytes in all, read here little-endian from
  // the low two bytes. Action i gets mask 0x10 << i, so action 3 has 0x80 in byte 12.
  for (int i = 0; i < kKeyActions; ++i) {
    EXPECT_EQ(keys[4 * i] | keys[4 * i + 1] << 8, 0x10 << i);
    EXPECT_EQ(keyConfig.masks[i], 0x10 << i);
  }

  // The default save values become the live volumes, 32 for effects and 192 for music, and the
  // effect volume is already set on the loaded slots.
  EXPECT_EQ(liveSeVolume, 32);
  EXPECT_EQ(liveMusicVolume, 192);
  EXPECT_EQ(platform::soundVolume(SoundEffects[kSeHit]), 32);
  EXPECT_EQ(runState.fieldWidth, 400);
  // Each StageSequence row ends with kSequenceEnd: row 0 after six stages, row 4 after one.
  EXPECT_EQ(StageSequence[0][5], 6);
  EXPECT_EQ(StageSequence[0][6], kSequenceEnd);
  EXPECT_EQ(StageSequence[4][0], 4);
  EXPECT_EQ(StageSequence[4][1], kSequenceEnd);
  EXPECT_EQ(platform::fontSize(), 24);
  EXPECT_GE(ItemGraphics[0], 0);
  EXPECT_GE(FrameStrips[3], 0);
  // With content mode 0 the title carries extra mode text that the next test's title lacks.
  EXPECT_EQ(headless::windowTitle(), cp932("Velmora４ ver 1.11 全年齢モード Quorvanne"));
}

TEST_F(StartUpTest, SavedSettingsAndKeysAreTakenOver) {
  // Writing the save before start-up makes start-up load it rather than create one. This shows as
  // the 10-frame loaded notice in place of the 120-frame creation notice.
  resetSaveData();
  saveData.seVolume = 0;
  saveData.bgmVolume = 77;
  saveData.contentMode = 1;
  writeSaveData();
  // Little-endian 4-byte entries: action 0 gets 0x20 and action 1 gets 0x10, swapped from the
  // defaults, so taking them over is visible.
  folder.write(kKeyConfigPath, std::vector<uint8_t>{0x20, 0, 0, 0, 0x10, 0, 0, 0, 0x40, 0, 0, 0, 0x80, 0, 0, 0,
                                                    0, 1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0});
  saveData = SaveData{};
  ASSERT_EQ(startUp(), 0);
  // Splash, the new ranking file's notice, then the save data's loaded notice.
  EXPECT_EQ(headless::framesPresented(), 120 + 240 + 10);
  EXPECT_EQ(activeContentMode, 1);
  EXPECT_EQ(headless::windowTitle(), cp932("Velmora４ ver 1.11 Quorvanne"));
  EXPECT_EQ(liveSeVolume, 0);
  EXPECT_EQ(liveMusicVolume, 77);
  EXPECT_EQ(platform::soundVolume(SoundEffects[kSeHit]), 0);
  EXPECT_EQ(keyConfig.masks[0], 0x20);
  EXPECT_EQ(keyConfig.masks[1], 0x10);
}

TEST_F(StartUpTest, ClosingTheQuestionOrASignalWhileItIsOpenEndsTheProgram) {
  // Each case sets up its way of ending before start-up asks its question. Start-up must then
  // throw ProgramExit with code 0 before it initialises the platform, presents a frame or asks for
  // a font.
  const struct {
    const char* name;
    void (*ask)();
  } cases[] = {
      {"box closed", [] { headless::setMessageBoxAnswer(platform::kAnswerClosed); }},
      // An earlier box has put the handlers in place; the signal comes before the answer.
      {"SIGTERM", [] { platform::messageBox("", "", platform::kMessageOkError); std::raise(SIGTERM); }},
      {"SIGINT", [] { platform::messageBox("", "", platform::kMessageOkError); std::raise(SIGINT); }},
  };
  for (const auto& c : cases) {
    testsupport::HeadlessSession again(folder.path(), false);
    c.ask();
    try {
      startUp();
      ADD_FAILURE() << c.name << ": start-up went on";
    } catch (const headless::ProgramExit& e) {
      EXPECT_EQ(e.code, 0) << c.name;
    }
    EXPECT_FALSE(platform::isInitialised()) << c.name;
    EXPECT_EQ(headless::framesPresented(), 0) << c.name << ": no window, no splash";
    EXPECT_EQ(source->firstRequest("data\\font_08.bmp"), -1) << c.name;
  }
}

TEST_F(StartUpTest, MissingPictureShowsTheErrorBoxAndEndsWithCodeZero) {
  source->missing.insert("data\\bonus.bmp");
  try {
    startUp();
    FAIL() << "start-up went on without data\\bonus.bmp";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  // Two boxes: the full-screen question first, then the read error.
  ASSERT_EQ(headless::messageBoxes().size(), 2u);
  const headless::MessageBoxRecord& error = headless::messageBoxes()[1];
  EXPECT_EQ(error.text, cp932("ファイル読み込みエラー"));
  EXPECT_EQ(error.caption, " ");
  EXPECT_EQ(error.kind, platform::kMessageOkError);
  EXPECT_FALSE(platform::isInitialised());
  // option.bmp is requested before bonus.bmp and teki_gene.bmp after it, so these two mark where
  // loading stopped.
  EXPECT_GE(source->firstRequest("data\\option.bmp"), 0);
  EXPECT_EQ(source->firstRequest("data\\teki_gene.bmp"), -1);  // nothing after the failure
}

TEST_F(StartUpTest, DebugModeNamesTheMissingFile) {
  // The platform is initialised directly so that loadOrFail can be called on its own. With
  // debugMode 1 the error box's caption is the missing path rather than the blank one.
  ASSERT_EQ(platform::init(), 0);
  debugMode = 1;
  EXPECT_THROW(loadOrFail("data\\nothing.bmp"), headless::ProgramExit);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  EXPECT_EQ(headless::messageBoxes()[0].caption, "data\\nothing.bmp");
}

TEST_F(StartUpTest, MissingFontsAndSoundsAreNotFatal) {
  source.reset();
  source = std::make_unique<corefixtures::FixtureGameSource>(false);
  // With every font picture missing, start-up still returns 0; the effect and boss music handles
  // stay -1, and playing them sounds nothing.
  for (const FontMetrics& font : FontTable) source->missing.insert(font.picture);
  ASSERT_EQ(startUp(), 0);
  EXPECT_EQ(SoundEffects[kSeHit], -1);
  EXPECT_EQ(bossMusic, -1);
  playEffect(kSeHit);
  playMusic(kMusicTitle);
  playBossMusic();
  EXPECT_TRUE(headless::soundsPlayed().empty());
}

}  // namespace
