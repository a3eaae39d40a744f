#include "combat/screen_shake.h"

#include "core/fixed_math.h"
#include "stage/stage_state.h"

namespace combat {

void startScreenShake(int32_t frames) {
  stage::StageState& s = stage::stageState;
  s.shakeTimer = frames;
  s.shakeX = 1024 + core::gameRandom() % 1024;
  s.shakeY = 1024 + core::gameRandom() % 1024;
  s.shakeVX = 2048 + core::gameRandom() % 1024;
  s.shakeVY = 2048 + core::gameRandom() % 1024;
}

}  // namespace combat
