// A game controller plugged into the running game, through SDL's virtual
// joystick: d-pad, left stick and buttons 1 to 8 in the merged pad bits,
// unplugging, and a second controller taking over.
#include <gtest/gtest.h>

#include "core/frame_pacing.h"
#include "support/harness.h"

namespace {

using namespace platform;
namespace headless = platform::headless;

class ControllerTest : public ::testing::Test {
protected:
  void SetUp() override { session = std::make_unique<testsupport::HeadlessSession>(folder.path()); }
  // One frame of the game, and the pad bits it would read next.
  int frame() {
    core::endFrame();
    return padState();
  }
  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
};

TEST_F(ControllerTest, PluggedInWhileRunningItsInputJoinsThePadBits) {
  EXPECT_EQ(frame(), 0);
  const int pad = headless::plugController();
  ASSERT_GE(pad, 0) << "SDL could not attach a virtual controller";
  EXPECT_EQ(frame(), 0);

  const struct {
    headless::ControllerButton button;
    int bits;
  } buttons[] = {
      {headless::kButtonDpadDown, kPadDown},       {headless::kButtonDpadLeft, kPadLeft},
      {headless::kButtonDpadRight, kPadRight},     {headless::kButtonDpadUp, kPadUp},
      {headless::kButtonA, kPadButton1},           {headless::kButtonB, kPadButton2},
      {headless::kButtonX, kPadButton3},           {headless::kButtonY, kPadButton4},
      {headless::kButtonLeftShoulder, kPadButton5}, {headless::kButtonRightShoulder, kPadButton6},
      {headless::kButtonBack, kPadButton7},        {headless::kButtonStart, kPadButton8},
      {headless::kButtonGuide, 0},                 {headless::kButtonLeftStick, 0},
  };
  for (const auto& b : buttons) {
    headless::setControllerButton(pad, b.button, true);
    EXPECT_EQ(frame(), b.bits) << "button " << b.button;
    headless::setControllerButton(pad, b.button, false);
    EXPECT_EQ(frame(), 0) << "button " << b.button << " released";
  }

  const struct {
    headless::ControllerAxis axis;
    int value;
    int bits;
  } stick[] = {
      {headless::kAxisLeftX, -32768, kPadLeft}, {headless::kAxisLeftX, 32767, kPadRight},
      {headless::kAxisLeftY, -32768, kPadUp},   {headless::kAxisLeftY, 32767, kPadDown},
      {headless::kAxisLeftX, 8000, 0},          {headless::kAxisLeftY, -8000, 0},  // inside the dead zone
  };
  for (const auto& s : stick) {
    headless::setControllerAxis(pad, s.axis, s.value);
    EXPECT_EQ(frame(), s.bits) << "axis " << s.axis << " at " << s.value;
    headless::setControllerAxis(pad, s.axis, 0);
  }
  EXPECT_EQ(frame(), 0);

  // Merged with the keyboard: shot on the controller, right on the keys.
  headless::setControllerButton(pad, headless::kButtonA, true);
  headless::setControllerButton(pad, headless::kButtonDpadUp, true);
  headless::setPad(kPadRight | kPadButton2);
  EXPECT_EQ(frame(), kPadUp | kPadRight | kPadButton1 | kPadButton2);

  // Pulled out with buttons held: nothing of it stays down.
  headless::unplugController(pad);
  EXPECT_EQ(frame(), kPadRight | kPadButton2);
  headless::setPad(0);
}

TEST_F(ControllerTest, AnotherControllerTakesOverWhenTheFirstIsPulledOut) {
  const int first = headless::plugController();
  ASSERT_GE(first, 0);
  frame();
  const int second = headless::plugController();
  ASSERT_GE(second, 0);
  headless::setControllerButton(second, headless::kButtonB, true);
  EXPECT_EQ(frame(), 0) << "the first controller plugged in is the one read";
  headless::setControllerButton(first, headless::kButtonY, true);
  EXPECT_EQ(frame(), kPadButton4);

  headless::unplugController(first);
  EXPECT_EQ(frame(), kPadButton2) << "the second one takes over";
  headless::unplugController(second);
  EXPECT_EQ(frame(), 0);

  const int third = headless::plugController();
  ASSERT_GE(third, 0);
  headless::setControllerButton(third, headless::kButtonDpadLeft, true);
  EXPECT_EQ(frame(), kPadLeft) << "plugged in again after none was left";
}

}  // namespace
