// The end of every frame of every screen: present, measure, stay responsive,
// and hold the loop to at least 17 ms a frame.
#pragma once

#include <cstdint>

namespace core {

struct FramePacer {
  int32_t frameStartMillis = 0;  // clock at the end of the previous endFrame
  int32_t fpsWindowStart = 0;    // clock when the current one-second window began
  int32_t framesInWindow = 0;    // endFrame calls in the current window
  int32_t measuredFps = 0;       // framesInWindow of the last completed window
  // The same moment as frameStartMillis on the microsecond clock. The 17 ms
  // floor is measured on it: on the millisecond clock alone a frame could end
  // up to a millisecond short.
  int64_t frameStartMicros = 0;
};
extern FramePacer framePacer;

constexpr int32_t kFrameMillis = 17;

// Presents the back buffer and clears it for the next frame. Ends the program
// (exit code 0) when Escape is held or the window was closed. Returns no sooner
// than 17 ms after the previous call returned.
void endFrame();

}  // namespace core
