#include "core/frame_pacing.h"

#include <cstdlib>

#include "platform/platform.h"

namespace core {

FramePacer framePacer;

void endFrame() {
  FramePacer& p = framePacer;
  p.framesInWindow += 1;
  const int32_t now = platform::nowMillis();
  if (std::abs(now - p.fpsWindowStart) > 1000) {
    p.fpsWindowStart = now;
    p.measuredFps = p.framesInWindow;
    p.framesInWindow = 0;
  }
  if (platform::keyDown(platform::kKeyEscape) || platform::processMessages() < 0) {
    platform::shutdown();
    platform::exitProgram(0);
  }
  platform::screenFlip();
  platform::clearDrawScreen();
  // The floor is kept by sleeping for most of the wait and spinning only for
  // the last moment, so an idle screen does not keep a core busy.
  platform::waitUntilMicros(p.frameStartMicros + kFrameMillis * 1000);
  p.frameStartMicros = platform::preciseMicros();
  p.frameStartMillis = platform::nowMillis();
}

}  // namespace core
