// The play-field drawing: the parallax of objects, and that drawing leaves
// every value play depends on alone (so skipped frames play the same).
#include <gtest/gtest.h>

#include "combat/sprite_draw.h"
#include "combat/state_hash.h"
#include "stage/playfield_draw.h"
#include "stage/stage_fixture.h"
#include "stage/world_hash.h"

namespace {

class PlayfieldDrawTest : public ::testing::Test {
protected:
  void SetUp() override { world.startStage(1); }
  stagetest::StageWorld world;
};

TEST_F(PlayfieldDrawTest, ObjectsSlideAt400Over896OfTheShipsMovement) {
  struct Case {
    int shipPixels, parallax;
  } cases[] = {{0, 0}, {100, -44}, {-100, 44}, {336, -150}, {-1, 0}};
  for (const Case& c : cases) {
    combat::PlayerPool.x[combat::kShipSlot] = c.shipPixels * 1024;
    combat::computeParallax();
    EXPECT_EQ(world::stageRecord.parallax, c.parallax) << c.shipPixels;
  }
  world::stageRecord.state.shakeX = 2047;
  world::stageRecord.state.shakeY = -1500;
  EXPECT_EQ(combat::objectScreenX(10 * 1024 + 1023), 10 + 1 + 0 + 320);  // parallax of the last case
  EXPECT_EQ(combat::objectScreenY(-1023), 0 - 1);
}

TEST_F(PlayfieldDrawTest, DrawingLeavesThePlayStateAlone) {
  core::runState.invulnTimer = 100;
  core::runState.optionCount = 2;
  core::runState.bombMeter = 64;    // both status gauges are cut from their bar pieces
  core::runState.grazeGauge = 200;
  combat::placePlayerForStage(combat::PlayerPool);
  combat::PlayerPool.x[combat::kShipSlot] = 250 * 1024;  // past the camera clamp
  stage::stageTick();
  core::debugMode = 1;
  core::saveData.showScoreTable = 1;
  world::stageRecord.state.pauseToggle = 1;
  platform::headless::setPad(platform::kPadButton5);  // the debug overlay
  const uint64_t before = stage::stateHash();
  const int32_t cameraX = world::stageRecord.state.cameraX;
  const int handles = platform::liveGraphCount();
  stage::drawPlayField();
  EXPECT_EQ(stage::stateHash(), before);
  EXPECT_EQ(world::stageRecord.state.cameraX, cameraX);
  EXPECT_EQ(platform::liveGraphCount(), handles);  // gauge cut-outs released
}

}  // namespace
