// The continue screen: cursor, confirm, the credit rule and the countdown.
#include <gtest/gtest.h>

#include <functional>

#include "core/graphics_resources.h"
#include "core/sound_resources.h"
#include "frontend/continue_screen.h"
#include "frontend/flow_fixture.h"
#include "support/media_fixtures.h"

namespace {

using flowtest::kBomb;
using flowtest::kShot;
constexpr int kDown = platform::kPadDown;
constexpr int kUp = platform::kPadUp;

class ContinueScreen : public ::testing::Test {
protected:
  // Returns the screen's result; `frames` holds the frames it showed.
  int run(int32_t credits, std::function<int(int)> pad) {
    core::runState.creditsLeft = credits;
    flow.drive(std::move(pad));
    const int before = platform::headless::framesPresented();
    const int result = frontend::runContinue();
    frames = platform::headless::framesPresented() - before;
    return result;
  }
  int confirmSounds() const {
    int n = 0;
    for (int h : platform::headless::soundsPlayed()) n += h == core::SoundEffects[core::kSeGet1];
    return n;
  }
  flowtest::FlowSession flow;
  int frames = 0;
};

TEST_F(ContinueScreen, ChoicesAndTimeOut) {
  struct Case {
    const char* name;
    int32_t credits;
    std::function<int(int)> pad;
    int result, frames;
  } cases[] = {
      {"no input gives up at the end of the 601st frame", 3, [](int) { return 0; }, 2, 601},
      {"the cursor starts on Yes", 3, [](int f) { return f == 3 ? kShot : 0; }, 1, 3},
      {"down, then shot on No", 3, [](int f) { return f == 2 ? kDown : f == 4 ? kShot : 0; }, 2, 4},
      {"up wraps round to No", 3, [](int f) { return f == 2 ? kUp : f == 4 ? kShot : 0; }, 2, 4},
      {"down twice wraps back to Yes", 3, [](int f) { return f == 2 || f == 4 ? kDown : f == 6 ? kShot : 0; }, 1, 6},
      {"a held move counts once", 3, [](int f) { return f >= 2 && f <= 9 ? kDown : f == 12 ? kShot : 0; }, 2, 12},
      {"shot held from the last screen does nothing", 3, [](int) { return kShot; }, 2, 601},
      {"shot with bomb does not confirm", 3, [](int f) { return f == 3 ? kShot | kBomb : 0; }, 2, 601},
      {"input never stops the countdown", 3, [](int f) { return f % 2 == 0 ? kDown : 0; }, 2, 601},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.credits, c.pad), c.result) << c.name;
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

TEST_F(ContinueScreen, YesWithoutCreditsOnlyRepeatsTheConfirmSound) {
  // Released on frame 1, shot held from frame 2: "Yes" never locks, so the
  // confirm sound plays on each of frames 2..601.
  EXPECT_EQ(run(0, [](int f) { return f >= 2 ? kShot : 0; }), 2);
  EXPECT_EQ(frames, 601);
  EXPECT_EQ(confirmSounds(), 600);
  EXPECT_EQ(platform::liveGraphCount(), 0) << "the frame strips are released";
}

// Frame strips that are all black: drawn with transparency, as every menu
// draws them, they leave the background showing.
class BlackStrips : public platform::ResourceSource {
public:
  int read(const char* gamePath, std::vector<uint8_t>& out) override {
    if (std::string(gamePath) != "up_data02\\waku_title.bmp") return 0;
    out = testsupport::makeBmp(240, 480, [](int, int) { return 0u; });
    return 1;
  }
};

TEST_F(ContinueScreen, FrameStripsAreTransparent) {
  BlackStrips strips;
  // Asked before the fixture's own pictures.
  platform::removeResourceSource(&flow.source());
  platform::addResourceSource(&strips);
  platform::addResourceSource(&flow.source());
  core::loadCommonGraphics();
  EXPECT_EQ(run(3, [](int f) { return f == 3 ? kShot : 0; }), 1);
  for (int x : {10, 629}) EXPECT_NE(platform::headless::lastFramePixel(x, 240) & 0xFFFFFF, 0u) << x;
  platform::deleteAllGraphs();
  platform::removeResourceSource(&strips);
}

}  // namespace
