// Cutting pictures by the layout table, the content-mode folders, and the
// release of everything a stage loaded.
#include <gtest/gtest.h>

#include <memory>

#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core_fixtures.h"
#include "support/harness.h"

namespace {

using namespace core;
using corefixtures::FixtureGameSource;

// Each test gets a headless session and a FixtureGameSource without sounds, so every picture is
// synthesised in memory, and starts in content mode 0.
class GraphicsResourcesTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    source = std::make_unique<FixtureGameSource>(false);
    activeContentMode = 0;
  }
  // Stage graphics are released while the session still exists. The content mode is global, so it
  // is reset here for later tests.
  void TearDown() override {
    releaseStageGraphics();
    source.reset();
    activeContentMode = 0;
  }

  // Where on its sheet a handle was cut from, and its size.
  struct Cut {
    int x, y, w, h;
    bool operator==(const Cut&) const = default;
  };
  // cutOf reads a handle's size and its top-left pixel. Because the fixture's colour encodes the
  // sheet position, the pixel gives the origin of the cut. A handle with no size yields {-1, -1,
  // 0, 0}.
  static Cut cutOf(GraphHandle handle) {
    Cut c{-1, -1, 0, 0};
    if (!platform::graphSize(handle, &c.w, &c.h)) return c;
    FixtureGameSource::originOf(platform::graphPixel(handle, 0, 0), &c.x, &c.y);
    return c;
  }

  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
  std::unique_ptr<FixtureGameSource> source;
};

TEST_F(GraphicsResourcesTest, CommonPicturesAreCutWhereTheTablesSay) {
  loadCommonGraphics();
  // Graphic arrays are indexed set * 16 + frame.
  EXPECT_EQ(cutOf(ShipGraphics[3 * 16 + 2]), (Cut{256, 512, 128, 160}));  // set 3: 128x160 from y 512
  EXPECT_EQ(cutOf(ShipGraphics[9 * 16 + 1]), (Cut{32, 32, 32, 32}));     // option set 9, row y 32
  EXPECT_EQ(cutOf(ItemGraphics[1 * 16 + 9]), (Cut{32, 96, 32, 32}));     // set 1: 16 cells, 8 to a row
  EXPECT_EQ(cutOf(ShotGraphics[16 * 16 + 5]), (Cut{0, 448, 64, 64}));    // all frames the one blast cell
  EXPECT_EQ(cutOf(EffectGraphics[26 * 16]), (Cut{0, 256, 194, 128}));
  EXPECT_EQ(ShipGraphics[6 * 16], -1);  // sets no sheet fills stay empty
  EXPECT_EQ(cutOf(FrameStrips[2]), (Cut{240, 0, 120, 480}));
  EXPECT_EQ(cutOf(HudGraphics.icons[9]), (Cut{16, 48, 16, 16}));
  EXPECT_EQ(cutOf(HudGraphics.enemyGaugeFrame), (Cut{0, 196, 68, 8}));
  EXPECT_EQ(cutOf(BossFaces[19]), (Cut{384, 512, 128, 128}));
  EXPECT_EQ(cutOf(MessageGraphics.windowFrame), (Cut{0, 256, 400, 112}));
  EXPECT_NE(TitlePicture, TitleMenuPicture);

  // Loading again (after a display-mode switch) replaces, never piles up.
  const int live = platform::liveGraphCount();
  loadCommonGraphics();
  EXPECT_EQ(platform::liveGraphCount(), live);
}

TEST_F(GraphicsResourcesTest, StageTilesAndBannersFollowTheirRules) {
  loadStageSheets(1);
  loadTileGraphics(1);
  // Tile t is cut at x = 64 * (t mod 16) and y = 64 * (t / 16). For example, 55 gives (448, 192)
  // and 247 gives (448, 960).
  EXPECT_EQ(cutOf(TileGraphics[0]), (Cut{0, 0, 64, 64}));
  EXPECT_EQ(cutOf(TileGraphics[16 * 3 + 7]), (Cut{448, 192, 64, 64}));
  EXPECT_EQ(cutOf(TileGraphics[255 - 8]), (Cut{448, 960, 64, 64}));
  EXPECT_EQ(TileGraphics[8], -1);    // tile numbers with t mod 16 >= 8 have no picture
  EXPECT_EQ(TileGraphics[255], -1);
  // Banner row 3 holds two strips: 320x64 from y 576 and 320x128 from y 640.
  EXPECT_EQ(cutOf(DialogueStrips[3][0]), (Cut{0, 576, 320, 64}));
  EXPECT_EQ(cutOf(DialogueStrips[3][1]), (Cut{0, 640, 320, 128}));
  EXPECT_GE(EnemyGraphics[212 * 16 + 3], 0);
  EXPECT_GE(EnemyGraphics[206 * 16 + 1], 0);
  releaseStageGraphics();

  // After the release, stage 2 reloads banners only as far as its own rows and leaves stage 1's
  // enemy sets empty.
  loadStageSheets(2);  // two banner rows only
  EXPECT_GE(DialogueStrips[1][1], 0);
  EXPECT_EQ(DialogueStrips[2][0], -1);
  EXPECT_EQ(EnemyGraphics[212 * 16 + 3], -1);  // stage 1's sets are gone
}

TEST_F(GraphicsResourcesTest, ContentModeChoosesTheFolderOfStageFourAndTheBossSheets) {
  struct Case {
    int mode;
    const char* enemy;
    const char* boss;
  };
  // Mode 0 takes stage 4's enemy and boss sheets from up_data02 and mode 1 takes them from data.
  // The message sheet comes from data in both modes.
  for (const Case& c : {Case{0, "up_data02\\teki_stage_04.bmp", "up_data02\\boss_04.bmp"},
                        Case{1, "data\\teki_stage_04.bmp", "data\\boss_04.bmp"}}) {
    SCOPED_TRACE(c.mode);
    source->requests.clear();
    activeContentMode = c.mode;
    loadStageSheets(4);
    EXPECT_GE(source->firstRequest(c.enemy), 0);
    EXPECT_GE(source->firstRequest(c.boss), 0);
    EXPECT_GE(source->firstRequest("data\\mes_bos_04.bmp"), 0);
    releaseStageGraphics();
  }
  source->requests.clear();
  loadStageSheets(5);  // stage 5 has no second folder
  EXPECT_GE(source->firstRequest("data\\boss_05.bmp"), 0);
  source->requests.clear();
  loadStageSheets(8);  // an identifier without sheets loads nothing
  EXPECT_TRUE(source->requests.empty());
}

TEST_F(GraphicsResourcesTest, TwentyStagesLeaveTheLiveHandleCountUnchanged) {
  loadCommonGraphics();
  const int live = platform::liveGraphCount();
  // Seven stage ids are cycled over 20 rounds, alternating content modes. Each round loads, checks
  // that more handles are live, releases, and requires the live count to return exactly to the
  // common baseline.
  const int ids[] = {1, 2, 3, 4, 5, 6, 11};
  for (int i = 0; i < 20; ++i) {
    const int id = ids[i % 7];
    activeContentMode = i % 2;
    loadStageSheets(id);
    // Effect set 0 is loaded for stages up to 4 and set 1 beyond them.
    loadEffectGraphics(id <= 4 ? 0 : 1);
    loadTileGraphics(id);
    ASSERT_GT(platform::liveGraphCount(), live);
    ASSERT_GE(EffectGraphics[13 * 16 + 15], 0);
    ASSERT_GE(BulletGraphics[128 * 16 + 7], 0);
    releaseStageGraphics();
    ASSERT_EQ(platform::liveGraphCount(), live) << "stage " << id;
    ASSERT_EQ(stageHandleCount(), 0);
    // After the release, the stage slots read -1 again.
    ASSERT_EQ(TileGraphics[0], -1);
    ASSERT_EQ(EffectGraphics[0], -1);
    ASSERT_EQ(DialogueStrips[0][0], -1);
  }
  EXPECT_GE(BulletGraphics[0], 0);   // the common sets stay
  EXPECT_GE(EffectGraphics[24 * 16], 0);
}

TEST_F(GraphicsResourcesTest, SplashRunsTwoSecondsAndReleasesItsPictures) {
  const int live = platform::liveGraphCount();
  showSplash();
  // 120 frames is two seconds at 60 frames a second. The live count shows the splash pictures were
  // released afterwards.
  EXPECT_EQ(platform::headless::framesPresented(), 120);
  EXPECT_EQ(platform::liveGraphCount(), live);
  EXPECT_GE(source->firstRequest("up_data02\\splash_aho.bmp"), 0);
}

TEST_F(GraphicsResourcesTest, MissingStageSheetEndsTheProgram) {
  // loadStageSheets(3) still returns, but loadTileGraphics(3) needs the missing sheet. It ends the
  // program through ProgramExit and shuts the platform down.
  source->missing.insert("data\\hai_03.bmp");
  loadStageSheets(3);
  EXPECT_THROW(loadTileGraphics(3), platform::headless::ProgramExit);
  EXPECT_FALSE(platform::isInitialised());
}

}  // namespace
