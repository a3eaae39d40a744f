// The configuration menu's hidden debug mode: the key sequence that switches
// it, the unlock-flag keys it enables and its overlay of raw values.
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "frontend/config_menu.h"

namespace frontend {

namespace {

// D, B, G, M, each held with down (none of them is a debug unlock key).
constexpr int kSequenceKeys[4] = {platform::kKeyD, platform::kKeyB, platform::kKeyG, platform::kKeyM};
constexpr int kSequenceWindow = 60;

// Keys 1..9, 0, Q..U invert flags 1..9, 0, 10..16.
constexpr int kUnlockKeys[17] = {platform::kKey1, platform::kKey2, platform::kKey3, platform::kKey4, platform::kKey5,
                                 platform::kKey6, platform::kKey7, platform::kKey8, platform::kKey9, platform::kKey0,
                                 platform::kKeyQ, platform::kKeyW, platform::kKeyE, platform::kKeyR, platform::kKeyT,
                                 platform::kKeyY, platform::kKeyU};
constexpr int kUnlockKeyFlags[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16};

// A nine-character label drawn glyph by glyph centred on x 535, 541, ...
void drawLabel(const char* label, int centreY) {
  const core::FontMetrics& f = core::FontTable[3];
  char glyph[2] = {0, 0};
  for (int i = 0; label[i] != '\0'; ++i) {
    glyph[0] = label[i];
    core::drawText(3, 535 + 6 * i - f.advance / 2, centreY - f.lineHeight / 2, glyph);
  }
}

}  // namespace

void DebugSequence::update(int pad) {
  if (window > 0) {
    window -= 1;
    if (window == 0) step = 0;
  }
  if ((pad & platform::kPadDown) == 0) return;
  if (step == 0 && platform::keyDown(kSequenceKeys[0])) {
    step = 1;
    window = kSequenceWindow;
  }
  for (int k = 1; k < 4; ++k) {
    if (step == k && window > 0 && platform::keyDown(kSequenceKeys[k])) {
      step = k + 1;
      // Once per completed sequence: the finished step stays until the window closes.
      if (step == 4) core::debugMode = core::debugMode == 1 ? 0 : 1;
    }
  }
}

void debugUnlockKeys(int* cooldown) {
  if (*cooldown > 0) *cooldown -= 1;
  if (core::debugMode != 1 || *cooldown != 0) return;
  for (int i = 0; i < 17; ++i) {
    if (!platform::keyDown(kUnlockKeys[i])) continue;
    int32_t& flag = core::saveData.unlockFlags[kUnlockKeyFlags[i]];
    flag = flag == 1 ? 0 : 1;
    *cooldown = 10;
    return;
  }
}

void drawDebugOverlay() {
  if (core::debugMode != 1) return;
  static const char* const kOptions[] = {"STORY    ", "LIMIT    ", "EFX VOL  ", "BGM VOL  ", "EFX      ",
                                         "ENEMY SC ", "ENEMY HP ", "SS       ", "ST SELECT"};
  static const char* const kFlags[] = {"BRIX     ", "SOLET    ", "TAMBRE   ", "EWA      ", "HARD     ",
                                       "ENEMY SC ", "ENEMY HP ", "SS       ", "SC LIST  ", "JOUKEN   ",
                                       "ST SELECT", "PASS     ", "SOUND    "};
  const int32_t* options = reinterpret_cast<const int32_t*>(&core::saveData);
  for (int i = 0; i < 9; ++i) {
    const int y = 20 + 8 * i;
    drawLabel(kOptions[i], y);
    if (i < 8) core::drawNumber(options[i], 592, y - 4, 1, 3);
  }
  for (int i = 0; i < 16; ++i) {
    const int y = 148 + 8 * i;
    if (i < 13) drawLabel(kFlags[i], y);
    core::drawNumber(core::saveData.unlockFlags[i], 592, y - 4, 1, 3);
  }
}

}  // namespace frontend
