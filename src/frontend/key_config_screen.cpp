/*
 * Runs the key configuration list on menuState: row 0 leaves, rows 1 to 6 bind actions 0 to 5, and
 * row 7 restores the defaults. The bindings are written once, after the loop ends.
 */
#include "frontend/key_config_screen.h"

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/key_config.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"

namespace frontend {

namespace {

enum KeyRow { kRowBack = 0, kFirstActionRow = 1, kLastActionRow = 6, kRowDefaults = 7, kKeyRows = 8 };

// Exactly one of buttons 1..8 and nothing above them (directions may be held).
bool singleButton(int pad) {
  // The buttons start at bit 4. Pad 0x021 gives 0x02, one button; 0x030 gives 0x03, two buttons;
  // 0x1000 gives 0x100, which is beyond button 8.
  const int buttons = pad >> 4;
  return buttons != 0 && buttons <= 0x80 && (buttons & (buttons - 1)) == 0;
}

}  // namespace

int buttonNumber(int32_t mask) {
  // Counts shifts until the bits above the directions run out: mask 0x040 leaves 0x4, which takes
  // three shifts, so it shows button 3.
  uint32_t rest = static_cast<uint32_t>(mask) >> 4;
  int n = 0;
  while (rest != 0) {
    rest >>= 1;
    ++n;
  }
  return n;
}

int runKeyConfig() {
  static const char* const kCaptions[kKeyRows] = {"ﾓﾄﾞﾙ", "ｼｮｯﾄ", "ﾎﾞﾑ", "ﾚﾝｼｬ", "ﾂｶﾜﾅｲ", "ﾎﾟｰｽﾞ", "ｽｸﾘｰﾝｼｮｯﾄ", "ｼｮｷｾｯﾃｲ"};
  menuOpen(kKeyConfigMenu, kKeyRows);
  MenuState& m = menuState;
  for (int i = 0; i < kKeyRows; ++i) setMenuItem(i, core::cp932(kCaptions[i]));
  MenuFrames frames;

  for (bool leave = false; !leave;) {
    menuDrawItems();
    frames.draw();
    drawMenuHeader(kKeyConfigMenu);
    for (int action = 0; action < 6; ++action) {
      const int row = action + kFirstActionRow;
      // With 8 items the list starts at y (14 - 8) * 32 = 192, so 192 + 32 * row puts each number
      // on its row's caption line.
      core::drawNumberFaded(buttonNumber(core::keyConfig.masks[action]), 306, 192 + 32 * row, 3,
                            row == m.cursor ? 255 : 64, 2);
    }
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    if (menuStep(kKeyConfigMenu).confirmed) {
      if (m.cursor == kRowBack) {
        leave = true;
      } else if (m.cursor <= kLastActionRow) {
        if (singleButton(m.input)) core::keyConfig.masks[m.cursor - kFirstActionRow] = m.input & kPadButtons;
      } else {
        core::setDefaultKeyConfig();
      }
    }
    core::endFrame();
  }
  core::writeKeyConfig();
  return 0;
}

}  // namespace frontend
