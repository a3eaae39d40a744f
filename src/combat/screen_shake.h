// Starting a screen shake: the stage driver swings the displacement about
// the rest position until the timer runs out.
#pragma once

#include <cstdint>

namespace combat {

// shakeTimer = frames, then four draws in this order: shakeX, shakeY in
// 1024..2047, shakeVX, shakeVY in 2048..3071.
void startScreenShake(int32_t frames);

}  // namespace combat
