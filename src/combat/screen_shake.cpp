/*
 * Seeds a screen shake's timer, starting displacement and swing speeds from the game's random
 * generator.
 */
#include "combat/screen_shake.h"

#include "core/fixed_math.h"
#include "world/stage_state.h"

namespace combat {

void startScreenShake(int32_t frames, int32_t from) {
  world::StageState& s = world::stageRecord.state;
  s.shakeTimer = frames;
  // Every shake makes four draws, which moves all later random values in the run.
  s.shakeX = from + core::gameRandom() % 1024;
  s.shakeY = from + core::gameRandom() % 1024;
  s.shakeVX = from + 1024 + core::gameRandom() % 1024;
  s.shakeVY = from + 1024 + core::gameRandom() % 1024;
}

}  // namespace combat
