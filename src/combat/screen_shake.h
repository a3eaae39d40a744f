// Starting a screen shake: the stage driver swings the displacement about
// the rest position until the timer runs out.
#pragma once

#include <cstdint>

namespace combat {

// shakeTimer = frames, then four draws in this order: shakeX, shakeY in
// from..from + 1023, shakeVX, shakeVY in from + 1024..from + 2047 (a hit or a
// bomb starts from 1024, a walker's footfall from 0).
void startScreenShake(int32_t frames, int32_t from = 1024);

}  // namespace combat
