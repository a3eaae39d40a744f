// Key configuration: rebinding by the button pressed, the defaults row, the
// file written when left, and the number a mask shows.
#include <gtest/gtest.h>

#include "core/key_config.h"
#include "frontend/frontend_fixture.h"
#include "frontend/key_config_screen.h"

namespace {

using namespace fronttest;

struct RebindCase {
  const char* name;
  int row;
  int pad;
  int action;
  int32_t mask;
};

TEST(KeyConfig, TheButtonPressedOnARowIsItsBinding) {
  constexpr int kB5 = platform::kPadButton5;
  // clang-format off
  const RebindCase cases[] = {
    {"bomb row takes button 5",           2, kB5,                               1, kB5},
    {"a direction may be held",           3, platform::kPadButton8 | kLeft,     2, platform::kPadButton8},
    {"two buttons change nothing",        1, kB5 | platform::kPadButton6,       0, kShot},
    {"two actions may share a button",    1, kBomb,                             0, kBomb},
    {"Space is not a button",             1, kShot | platform::kPadSpace,       0, kShot},
  };
  // clang-format on
  for (const RebindCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    Segments pad = {{1, 0}};
    for (int i = 0; i < c.row; ++i) pad.insert(pad.end(), {{1, kDown}, {1, 0}});
    // The binding, then back to row 0 with up and leave with any button.
    pad.insert(pad.end(), {{1, c.pad}, {1, 0}});
    for (int i = 0; i < c.row; ++i) pad.insert(pad.end(), {{1, kUp}, {1, 0}});
    pad.insert(pad.end(), {{1, platform::kPadButton7}});
    const int before = fe.confirmSounds();
    fe.run(frontend::runKeyConfig, pad);
    EXPECT_EQ(core::keyConfig.masks[c.action], c.mask);
    EXPECT_EQ(fe.confirmSounds() - before, 2);
  }
}

TEST(KeyConfig, DefaultsRowAndTheFileWrittenOnLeaving) {
  FrontEnd fe;
  core::keyConfig.masks[0] = 0x800;
  core::keyConfig.masks[7] = 0x10;
  // Up wraps to the defaults row; then down wraps back to row 0 and leaves.
  fe.run(frontend::runKeyConfig, {{1, 0}, {1, kUp}, {1, 0}, {1, kBomb}, {1, 0}, {1, kDown}, {1, 0}, {1, kBomb}});
  for (int i = 0; i < core::kKeyActions; ++i) EXPECT_EQ(core::keyConfig.masks[i], 0x10 << i);
  const std::vector<uint8_t> bytes = fe.folder().read(core::kKeyConfigPath);
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(bytes[28], 0x00);
  EXPECT_EQ(bytes[29], 0x08);
}

TEST(KeyConfig, ButtonNumberOfAMask) {
  const std::pair<int32_t, int> cases[] = {{0x10, 1}, {0x800, 8}, {0, 0}, {0x30, 2}, {0x410, 7}, {0x5, 0}};
  for (const auto& [mask, number] : cases) EXPECT_EQ(frontend::buttonNumber(mask), number) << mask;
}

}  // namespace
