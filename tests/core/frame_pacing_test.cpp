#include <gtest/gtest.h>

#include "core/frame_pacing.h"
#include "support/harness.h"

namespace {

using namespace core;
using namespace platform;

class FramePacingTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    framePacer = FramePacer{};
  }
  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(FramePacingTest, EveryFrameLastsAtLeast17Ms) {
  endFrame();
  int previous = nowMillis();
  for (int i = 0; i < 5; ++i) {
    headless::advanceClock(5);  // drawing takes 5 ms
    endFrame();
    EXPECT_EQ(nowMillis() - previous, 17);
    previous = nowMillis();
  }
  headless::advanceClock(30);  // a slow frame is not stretched further
  endFrame();
  EXPECT_EQ(nowMillis() - previous, 30);
}

TEST_F(FramePacingTest, PresentsThenClears) {
  drawBox(0, 0, 4, 4, 0xABCDEF, true);
  endFrame();
  EXPECT_EQ(headless::lastFramePixel(1, 1), 0xABCDEFu);
  EXPECT_EQ(backBuffer()[1 * kScreenWidth + 1], 0u);
}

TEST_F(FramePacingTest, MeasuredFpsCountsTheCallsOfTheLastWindow) {
  endFrame();  // the first call closes the empty window that began at 0
  headless::advanceClock(1000);
  endFrame();  // clock 1017: window began at 0 -> more than 1000 ms
  EXPECT_EQ(framePacer.measuredFps, 2);
  // The window opened at 1017; call k reads the clock at 1017 + 17 (k - 1), so
  // the 60th call is the first more than 1000 ms later and closes it.
  for (int i = 0; i < 59; ++i) endFrame();
  EXPECT_EQ(framePacer.measuredFps, 2);
  endFrame();
  EXPECT_EQ(framePacer.measuredFps, 60);
}

TEST_F(FramePacingTest, EscapeOrClosedWindowEndsTheProgram) {
  headless::setKey(kKeyEscape, true);
  try {
    endFrame();
    FAIL() << "Escape did not end the program";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_FALSE(isInitialised());
  testsupport::HeadlessSession again(folder.path());
  headless::closeWindow();
  EXPECT_THROW(endFrame(), headless::ProgramExit);
}

}  // namespace
