// The ship and its options: input priority, the movement band, speeds, tilt,
// the trail, options joining, following and falling away, being hit, dying,
// and recording the input.
#include <gtest/gtest.h>

#include "combat/player.h"
#include "stage/stage_fixture.h"

namespace {

using combat::PlayerPool;
using combat::kShipSlot;

class PlayerTest : public ::testing::Test {
protected:
  void SetUp() override { world.startStage(1, 0, 1, /*playback=*/true); }

  // One player step with the given InputBits (fed through the replay buffer).
  void step(uint8_t bits) {
    ++core::frameCounter;
    combat::replayInput[core::frameCounter] = bits;
    combat::updatePlayer(PlayerPool);
  }
  void steps(int n, uint8_t bits) {
    for (int i = 0; i < n; ++i) step(bits);
  }
  int32_t& shipX() { return PlayerPool.x[kShipSlot]; }
  int32_t& shipY() { return PlayerPool.y[kShipSlot]; }

  stagetest::StageWorld world;
};

TEST_F(PlayerTest, OpposedDirectionsGoRightAndUpAndDiagonalsAreNotNormalised) {
  struct Case {
    uint8_t bits;
    int dx, dy;  // in units of speed
  } cases[] = {
      {combat::kInputLeft | combat::kInputRight, 1, 0},
      {combat::kInputUp | combat::kInputDown, 0, -1},
      {combat::kInputLeft | combat::kInputDown, -1, 1},
      {combat::kInputRight | combat::kInputUp, 1, -1},
      {combat::kInputDirections, 1, -1},
  };
  for (const Case& c : cases) {
    world.startStage(1, 0, 1, true);
    const int32_t x = shipX(), y = shipY();
    step(c.bits);
    EXPECT_EQ(shipX() - x, c.dx * 4000) << int(c.bits);
    EXPECT_EQ(shipY() - y, c.dy * 4000) << int(c.bits);
  }
  // Left + right tilts right.
  world.startStage(1, 0, 1, true);
  step(combat::kInputLeft | combat::kInputRight);
  EXPECT_EQ(PlayerPool.drawAngle[kShipSlot], 8);
}

TEST_F(PlayerTest, MovesThatLeaveTheBandAreDroppedPerAxis) {
  // The band reaches 16 pixels past the side bounds but stays 16 inside the top.
  shipX() = (-320 - 16) * 1024 + 3000;  // one step left would cross the edge
  shipY() = 200 * 1024;
  step(combat::kInputLeft | combat::kInputUp);
  EXPECT_EQ(shipX(), (-320 - 16) * 1024 + 3000);
  EXPECT_EQ(shipY(), 200 * 1024 - 4000);  // still slides along the edge

  shipX() = (320 + 16) * 1024 - 4001;  // lands one unit inside: allowed
  step(combat::kInputRight);
  EXPECT_EQ(shipX(), (320 + 16) * 1024 - 1);

  shipY() = 16 * 1024 + 4000;  // would land exactly on the top edge: dropped
  step(combat::kInputUp);
  EXPECT_EQ(shipY(), 16 * 1024 + 4000);
  shipY() = (480 - 16) * 1024 - 4001;
  step(combat::kInputDown);
  EXPECT_EQ(shipY(), (480 - 16) * 1024 - 1);
}

TEST_F(PlayerTest, ChargingTheShotMovesAtSlowSpeed) {
  // A held shot button counts from 33; the speed of a frame follows the
  // count the frame starts with.
  steps(28, combat::kInputShot);
  EXPECT_EQ(PlayerPool.holdTimer[kShipSlot], 60);
  int32_t x = shipX();
  step(combat::kInputShot | combat::kInputRight);
  EXPECT_EQ(shipX() - x, 4000);
  x = shipX();
  step(combat::kInputShot | combat::kInputRight);
  EXPECT_EQ(shipX() - x, 2000);  // started at 61
  // Releasing the charge resets the counter.
  step(0);
  EXPECT_EQ(PlayerPool.holdTimer[kShipSlot], 0);
  x = shipX();
  step(combat::kInputRight);
  EXPECT_EQ(shipX() - x, 4000);
  // Rapid fire alone cycles 32 -> 0 without ever charging.
  steps(100, combat::kInputRapid);
  EXPECT_LE(PlayerPool.holdTimer[kShipSlot], 32);
}

TEST_F(PlayerTest, TiltStopsAtTheLimitOfTheCharacterAndLevelsOut) {
  for (int character : {0, 1}) {
    world.startStage(1, character, 1, true);
    steps(20, combat::kInputRight);
    EXPECT_EQ(PlayerPool.drawAngle[kShipSlot], character == 1 ? 88 : 56);
    steps(30, combat::kInputLeft);
    EXPECT_EQ(PlayerPool.drawAngle[kShipSlot], character == 1 ? 1024 - 88 : 1024 - 56);
    steps(3, 0);
    EXPECT_EQ(PlayerPool.drawAngle[kShipSlot], character == 1 ? 1024 - 76 : 1024 - 44);
    steps(30, 0);
    EXPECT_EQ(PlayerPool.drawAngle[kShipSlot], 0);
  }
}

TEST_F(PlayerTest, TheFirstAnimationStepWrapsFromNineToZero) {
  steps(4, 0);
  EXPECT_EQ(PlayerPool.animFrame[kShipSlot], 9);
  step(0);
  EXPECT_EQ(PlayerPool.animFrame[kShipSlot], 0);
  steps(15, 0);
  EXPECT_EQ(PlayerPool.animFrame[kShipSlot], 3);
  steps(5, 0);
  EXPECT_EQ(PlayerPool.animFrame[kShipSlot], 0);
}

TEST_F(PlayerTest, TheTrailGrowsOnlyOnFramesWithADirection) {
  steps(10, 0);
  EXPECT_EQ(PlayerPool.trailIndex, 0);
  const int32_t x = shipX();
  step(combat::kInputRight);
  EXPECT_EQ(PlayerPool.trailIndex, 1);
  EXPECT_EQ(PlayerPool.trailX[1], x);  // the position before this frame's move
  steps(127, combat::kInputLeft);
  EXPECT_EQ(PlayerPool.trailIndex, 0);  // wrapped after 128 entries
}

TEST_F(PlayerTest, OptionsJoinFollowTheTrailAndGatherWhileCharging) {
  core::runState.optionCount = 2;
  combat::placePlayerForStage(PlayerPool);
  EXPECT_EQ(PlayerPool.state[1], 1);
  EXPECT_EQ(PlayerPool.state[2], 1);
  EXPECT_EQ(PlayerPool.state[3], 0);
  step(combat::kInputRight);
  EXPECT_EQ(PlayerPool.state[1], 2);  // joined and following in the same frame
  EXPECT_EQ(PlayerPool.gfxSet[1], 8);
  steps(200, combat::kInputLeft);
  steps(200, 0);  // a motionless ship: options circle their trail points
  const int at1 = (PlayerPool.trailIndex - 20 + 128) % 128;
  EXPECT_EQ(PlayerPool.targetX[1], PlayerPool.trailX[at1]);
  EXPECT_LT(std::abs(PlayerPool.x[1] - PlayerPool.targetX[1]), 40 * 1024);
  EXPECT_LT(std::abs(PlayerPool.x[2] - PlayerPool.targetX[2]), 40 * 1024);
  steps(40, combat::kInputShot);  // charging: the target is the ship
  EXPECT_EQ(PlayerPool.targetX[2], shipX());
  EXPECT_EQ(PlayerPool.targetY[2], shipY());
}

TEST_F(PlayerTest, AHitOnNormalCostsALifeAndTheOptionsFallAway) {
  core::runState.optionCount = 2;
  combat::placePlayerForStage(PlayerPool);
  steps(5, 0);
  core::runState.bombs = 1;
  core::runState.medalChain = 5;
  combat::playerHit(PlayerPool);
  EXPECT_EQ(PlayerPool.lives[kShipSlot], 2);
  EXPECT_EQ(core::runState.missCount, 1);
  EXPECT_EQ(core::runState.invulnTimer, 480);
  EXPECT_EQ(core::runState.optionCount, 0);
  EXPECT_EQ(core::runState.medalChain, 0);
  EXPECT_EQ(core::runState.bombs, 3);  // refilled to min(3, maxBombs)
  EXPECT_EQ(world::stageRecord.state.shakeTimer, 60);
  EXPECT_EQ(world::stageRecord.state.shakeX, 1065);  // the stage's first draw at seed 1: 1024 + 41
  EXPECT_EQ(PlayerPool.state[1], 3);
  EXPECT_EQ(PlayerPool.state[2], 3);
  for (int i = 0; i < 200 && PlayerPool.state[1] == 3; ++i) step(0);
  EXPECT_EQ(PlayerPool.state[1], 0);  // gone below the screen
  EXPECT_GT(PlayerPool.y[1], 0);
}

TEST_F(PlayerTest, EasyHitsSpendBombsBeforeLives) {
  // With bombs in stock: no life lost, an emergency bomb instead.
  world.startStage(1, 0, 0, true);
  core::runState.optionCount = 1;
  combat::placePlayerForStage(PlayerPool);
  step(0);
  core::runState.bombs = 2;
  combat::playerHit(PlayerPool);
  EXPECT_EQ(PlayerPool.lives[kShipSlot], 3);
  EXPECT_EQ(core::runState.bombs, 1);
  EXPECT_EQ(core::runState.invulnTimer, 240);
  EXPECT_EQ(PlayerPool.bombTimer[kShipSlot], 120);
  EXPECT_EQ(PlayerPool.state[1], 2);  // the option stays
  // Without: a life, then the refilled stock pays for one at once.
  core::runState.bombs = 0;
  combat::playerHit(PlayerPool);
  EXPECT_EQ(PlayerPool.lives[kShipSlot], 2);
  EXPECT_EQ(core::runState.bombs, 2);
  EXPECT_EQ(core::runState.invulnTimer, 240);
}

TEST_F(PlayerTest, TheLastLifeStartsTheDeathSequence) {
  PlayerPool.lives[kShipSlot] = 1;
  core::runState.bombs = 0;
  combat::playerHit(PlayerPool);
  EXPECT_EQ(core::runState.dyingTimer, 1);
  EXPECT_EQ(core::runState.bombs, 0);  // not refilled
  const int32_t x = shipX();
  steps(119, combat::kInputLeft | combat::kInputBomb);
  EXPECT_EQ(shipX(), x);  // input no longer moves it, nor bombs
  EXPECT_EQ(PlayerPool.bombActive[kShipSlot], 0);
  EXPECT_EQ(world::stageRecord.state.stageExit, 0);
  step(0);
  EXPECT_EQ(world::stageRecord.state.stageExit, 1);
}

TEST_F(PlayerTest, TheBombButtonStartsABombOnlyWithStock) {
  core::runState.bombs = 1;
  step(combat::kInputBomb);
  EXPECT_EQ(PlayerPool.bombActive[kShipSlot], 1);
  EXPECT_EQ(core::runState.bombs, 0);
  EXPECT_EQ(core::runState.invulnTimer, 420);
  EXPECT_EQ(core::runState.bombsUsedStage, 1);
  steps(400, combat::kInputBomb);
  EXPECT_EQ(PlayerPool.bombActive[kShipSlot], 0);
  EXPECT_EQ(core::runState.bombsUsedTotal, 1);
}

TEST_F(PlayerTest, APowerItemBringsAnOptionUpFromBelow) {
  for (int i = 0; i < 5; ++i) combat::joinOption(PlayerPool);
  EXPECT_EQ(core::runState.optionCount, 4);
  for (int o = 1; o <= 4; ++o) {
    EXPECT_EQ(PlayerPool.state[o], 1);
    EXPECT_EQ(PlayerPool.y[o], (480 + 64) * 1024);
  }
}

TEST_F(PlayerTest, InputIsRecordedAtTheFrameCounterAndNotPastTheBuffer) {
  world.startStage(1, 0, 1, /*playback=*/false);
  core::keyConfig.masks[core::kKeyShot] = platform::kPadButton7;  // shot moved to Q
  platform::headless::setPad(platform::kPadLeft | platform::kPadButton7 | platform::kPadButton2);
  ++core::frameCounter;
  combat::updatePlayer(PlayerPool);
  EXPECT_EQ(combat::replayInput[33], combat::kInputLeft | combat::kInputShot | combat::kInputBomb);
  EXPECT_EQ(combat::InputBits, combat::replayInput[33]);

  combat::replayInput[combat::kReplayFrames - 1] = 0;
  combat::recordInput(combat::kReplayFrames - 1, 0x11);
  combat::recordInput(combat::kReplayFrames, 0x22);  // dropped
  EXPECT_EQ(combat::recordedInput(combat::kReplayFrames - 1), 0x11);
  EXPECT_EQ(combat::recordedInput(combat::kReplayFrames), 0);
}

}  // namespace
