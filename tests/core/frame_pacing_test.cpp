#include <gtest/gtest.h>

#include <csignal>
#include <vector>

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
  // Runs `count` frames, each drawing for `drawMs[i]` ms (0 past the end), and
  // returns the clock at the end of each.
  std::vector<int> runFrames(int count, const std::vector<int>& drawMs = {}) {
    std::vector<int> ends;
    for (int i = 0; i < count; ++i) {
      if (i < static_cast<int>(drawMs.size())) headless::advanceClock(drawMs[i]);
      endFrame();
      ends.push_back(nowMillis());
    }
    return ends;
  }
  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(FramePacingTest, SixtyFramesASecondNoneShorterThan16Ms) {
  endFrame();
  const int start = nowMillis();
  const std::vector<int> ends = runFrames(120, std::vector<int>(120, 5));  // drawing takes 5 ms
  // The 1/60 s schedule on a millisecond clock: 17, 16, 17, 17, 16, ...
  int previous = start;
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_EQ(ends[i] - previous, i % 3 == 1 ? 16 : 17) << "frame " << i;
    previous = ends[i];
  }
  EXPECT_EQ(ends[59] - start, 1000);
  EXPECT_EQ(ends[119] - start, 2000);
}

TEST_F(FramePacingTest, ALateFrameIsMadeUpWithShortButNotTooShortFrames) {
  endFrame();
  const int start = nowMillis();
  std::vector<int> drawMs(60, 0);
  drawMs[10] = 30;  // a frame that takes 30 ms is not stretched further
  const std::vector<int> ends = runFrames(60, drawMs);
  EXPECT_EQ(ends[10] - ends[9], 30);
  EXPECT_EQ(ends[11] - ends[10], 16);
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_GE(ends[i] - ends[i - 1], 16) << i;
  EXPECT_EQ(ends[59] - start, 1000) << "back on the schedule within the second";
}

TEST_F(FramePacingTest, AStallStartsANewScheduleInsteadOfRushing) {
  endFrame();
  std::vector<int> drawMs(4, 0);
  drawMs[1] = 200;  // loading, say
  const std::vector<int> ends = runFrames(4, drawMs);
  EXPECT_EQ(ends[1] - ends[0], 200);
  EXPECT_EQ(ends[2] - ends[1], 17);
  EXPECT_EQ(ends[3] - ends[2], 17);
}

TEST_F(FramePacingTest, PresentsThenClears) {
  drawBox(0, 0, 4, 4, 0xABCDEF, true);
  endFrame();
  EXPECT_EQ(headless::lastFramePixel(1, 1), 0xABCDEFu);
  EXPECT_EQ(backBuffer()[1 * kScreenWidth + 1], 0u);
}

TEST_F(FramePacingTest, MeasuredFpsCountsTheCallsOfTheLastWindow) {
  endFrame();
  headless::advanceClock(1000);
  endFrame();  // clock 1017: the window began at 0 -> more than 1000 ms
  EXPECT_EQ(framePacer.measuredFps, 2);
  // Steady 60 Hz: a window opened at t sees its 60th call read exactly t + 1000,
  // so the 61st, the first more than 1000 ms later, closes it and is counted.
  for (int i = 0; i < 200; ++i) endFrame();
  EXPECT_EQ(framePacer.measuredFps, 61);
}

TEST_F(FramePacingTest, EscapeClosedWindowAndSignalsEndTheProgramCleanly) {
  const struct {
    const char* name;
    void (*ask)();
  } cases[] = {
      {"Escape", [] { headless::setKey(kKeyEscape, true); }},
      {"closed window", [] { headless::closeWindow(); }},
      {"SIGINT", [] { std::raise(SIGINT); }},
      {"SIGTERM", [] { std::raise(SIGTERM); }},
  };
  for (const auto& c : cases) {
    testsupport::HeadlessSession again(folder.path());
    endFrame();
    c.ask();
    try {
      endFrame();
      ADD_FAILURE() << c.name << " did not end the program";
    } catch (const headless::ProgramExit& e) {
      EXPECT_EQ(e.code, 0) << c.name;
    }
    EXPECT_FALSE(isInitialised()) << c.name;
  }
}

}  // namespace
