// The stage driver's dialogue hold: a box that has arrived stops the world
// until a fresh press of a game button, not before its guard of 6 passes;
// during playback it stops nothing; with the Story option off there is no box
// to stop anything. And the box drawn over the play field.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/graphics_resources.h"
#include "enemy/dialogue_table.h"
#include "enemy/messages.h"
#include "stage/stage_fixture.h"

namespace {

using enemy::MessagePool;

struct StopStage {};

class DialogueHoldTest : public ::testing::Test {
protected:
  void start(bool playback = false, int story = 1) {
    world.startStage(1, 0, 1, playback);
    enemy::reloadDialogueTables();
    core::saveData.storyEnabled = story;
    enemy::showDialogue(-128, 4);
  }

  // Runs the stage loop for `passes` drawn passes; `perPass` sees each one
  // after it was drawn, with its number from 1.
  void runPasses(int passes, const std::function<void(int)>& perPass) {
    const int first = platform::headless::framesPresented();
    platform::headless::setFrameHook([&](int presented) {
      const int pass = presented - first;
      perPass(pass);
      if (pass >= passes) throw StopStage{};
    });
    try {
      stage::runStage();
    } catch (const StopStage&) {
    }
    platform::headless::setFrameHook(nullptr);
  }

  stagetest::StageWorld world;
};

TEST_F(DialogueHoldTest, OnlyAFreshPressAfterTheGuardResumes) {
  constexpr int kShot = platform::kPadButton1;
  struct Case {
    const char* name;
    int button;
    bool heldBeforeArrival;
    std::function<bool(int holdPass)> pressed;
    int resumesAt;  // hold pass that resumes the world; 0: still held after 40
  } cases[] = {
      {"held since before the box arrived", kShot, true, [](int) { return true; }, 0},
      {"pressed during the guard and kept down", kShot, false, [](int k) { return k >= 3; }, 0},
      {"first pass the guard lets through needs a release", kShot, false, [](int k) { return k >= 6; }, 0},
      {"released through the guard, pressed after", kShot, false, [](int k) { return k >= 7; }, 7},
      {"tapped during the guard, pressed later", kShot, false, [](int k) { return k == 2 || k >= 10; }, 10},
      {"the fourth game button", platform::kPadButton4, false, [](int k) { return k >= 8; }, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    const int button = c.button;
    platform::headless::setPad(c.heldBeforeArrival ? button : 0);
    int holdStart = 0, resumed = 0, leftAt = 0;
    int32_t heldCounter = 0;
    runPasses(120, [&](int pass) {
      if (holdStart == 0 && core::runState.paused == 1) {
        holdStart = pass;
        heldCounter = core::frameCounter;
      }
      if (holdStart == 0) return;
      const int k = pass - holdStart;  // hold passes so far
      if (k > 0 && resumed == 0) {
        if (core::runState.paused == 0) {
          resumed = k;
        } else {
          ASSERT_EQ(core::frameCounter, heldCounter) << "the world moved during hold pass " << k;
          ASSERT_EQ(MessagePool.msgSubState[0], enemy::kMsgHolding);
        }
      }
      if (resumed != 0 && leftAt == 0 && MessagePool.msgSubState[0] == enemy::kMsgLeaving) leftAt = k;
      if (k >= 40 && resumed == 0) throw StopStage{};
      platform::headless::setPad(resumed == 0 && c.pressed(k + 1) ? button : 0);
    });
    ASSERT_GT(holdStart, 30);  // the box took its time to slide in
    EXPECT_EQ(resumed, c.resumesAt);
    if (c.resumesAt != 0) {
      EXPECT_EQ(leftAt, resumed + 3);  // it leaves three frames after the answer
    }
  }
}

TEST_F(DialogueHoldTest, PlaybackRunsThroughTheBox) {
  start(/*playback=*/true);
  const int32_t before = core::frameCounter;
  int gone = 0;
  runPasses(150, [&](int pass) {
    ASSERT_EQ(core::frameCounter, before + pass);
    if (gone == 0 && MessagePool.msgActive[0] == 0) gone = pass;
  });
  EXPECT_EQ(gone, 36 + 4 + 60);  // slide in, four holding frames, sixty leaving
}

TEST_F(DialogueHoldTest, WithTheStoryOptionOffNothingHoldsTheWorld) {
  start(/*playback=*/false, /*story=*/0);
  const int32_t before = core::frameCounter;
  runPasses(150, [&](int pass) {
    enemy::showDialogue(pass % 2 ? -128 : 608, pass % 57);
    ASSERT_EQ(core::runState.paused, 0);
    ASSERT_EQ(core::frameCounter, before + pass);
  });
  EXPECT_EQ(enemy::findFreeMessage(), 0);
}

TEST_F(DialogueHoldTest, MessageGraphicEntries) {
  core::loadCommonGraphics();
  world.startStage(1, 0, 1, false);  // stage 1's sheets hold its four banner rows
  struct Case {
    int entry;
    platform::GraphHandle handle;
  } cases[] = {
      {0, core::MessageGraphics.tapeStrip[0]},  {1, core::MessageGraphics.tapeStrip[1]},
      {2, -1},                                  {3, core::MessageGraphics.warningPlate},
      {8, core::MessageGraphics.windowBack},    {9, core::MessageGraphics.windowFrame},
      {40, core::DialogueStrips[0][0]},         {48, core::DialogueStrips[0][1]},
      {96, core::DialogueStrips[3][1]},         {41, -1},
      {128, core::PlayerFaces[0]},              {139, core::PlayerFaces[7]},
      {132, -1},                                {256, core::BossFaces[0]},
      {291, core::BossFaces[19]},               {296, -1},
      {-1, -1},                                 {100000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(enemy::messageGraphic(c.entry), c.handle) << c.entry;
  EXPECT_GE(core::DialogueStrips[3][1], 0);
  EXPECT_GE(core::BossFaces[19], 0);
}

// Boss side: the window at the top, the portrait below-left; player side: the
// window low, the portrait above-right. The text is white on the window.
TEST_F(DialogueHoldTest, TheBoxIsDrawnWithItsPortraitOnItsSide) {
  start();
  core::loadCommonGraphics();
  enemy::showDialogue(608, 1);
  for (int i = 0; i < 37; ++i) enemy::updateMessages();  // both have arrived
  ASSERT_EQ(MessagePool.msgSubState[0], enemy::kMsgHolding);
  ASSERT_EQ(MessagePool.msgSubState[1], enemy::kMsgHolding);
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const int other = 1 - s;
    MessagePool.msgActive[other] = 0;
    platform::clearDrawScreen();
    enemy::drawMessages();
    MessagePool.msgActive[other] = 1;
    const uint32_t* screen = platform::backBuffer();
    // Text is white, seen through the window's back at its opacity.
    auto inkIn = [&](int x0, int y0, int w, int h, bool white) {
      int n = 0;
      for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
          const uint32_t p = screen[y * platform::kScreenWidth + x] & 0xFFFFFF;
          const bool bright = (p >> 16) > 180 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) > 180;
          n += white ? bright : p != 0;
        }
      }
      return n;
    };
    const int top = MessagePool.msgY[s] / 1024;
    const int side = MessagePool.faceSide[s];
    EXPECT_GT(inkIn(140, top + 10, 360, 90, false), 360 * 90 / 2) << "window";
    EXPECT_GT(inkIn(136, top + 8, 360, 96, true), 100) << "text";
    const int faceX = 320 - side * 128, faceY = top + side * 120 + 56;
    EXPECT_GT(inkIn(faceX - 40, faceY - 40, 80, 80, false), 80 * 80 / 2) << "portrait";
    // Nothing on the other side of the window.
    EXPECT_EQ(inkIn(320 + side * 128 - 40, faceY - 40, 80, 80, false), 0);
  }
}

}  // namespace
