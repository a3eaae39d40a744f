/*
 * Shared helpers of the records screens: a message held on screen for a number of frames, a
 * clamped step toward a target, and the masked pad word.
 */
#include "records/records_screen.h"

#include "core/frame_pacing.h"
#include "core/text_draw.h"

namespace records {

void showMessage(int font, int frames, const char* line1, const char* line2, const char* line3) {
  const char* lines[] = {line1, line2, line3};
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < 3; ++i) {
      if (lines[i]) core::drawText(font, 16, 16 + 16 * i, lines[i]);
    }
    core::endFrame();
  }
}

int32_t stepToward(int32_t value, int32_t target, int32_t step, int32_t lo, int32_t hi) {
  // Example: 250 toward 255 by 16 gives 266, which is clamped to 255.
  if (value < target) value += step;
  if (value > target) value -= step;
  return value < lo ? lo : (value > hi ? hi : value);
}

int menuPad() { return platform::padState() & frontend::kPadAnything; }

}  // namespace records
