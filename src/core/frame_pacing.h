// The end of every frame of every screen: present, measure, stay responsive,
// and hold the loop to 60 frames a second.
#pragma once

#include <cstdint>

namespace core {

// How the frames are paced, chosen at the first frame after start-up.
enum PaceMode : int32_t {
  kPaceUndecided = 0,
  kPaceDeadline = 1,  // our own 1/60 s schedule
  kPaceDisplay = 2,   // the display's vertical sync at 60 Hz
};

struct FramePacer {
  int32_t frameStartMillis = 0;  // clock at the end of the previous endFrame
  int32_t fpsWindowStart = 0;    // clock when the current one-second window began
  int32_t framesInWindow = 0;    // endFrame calls in the current window
  int32_t measuredFps = 0;       // framesInWindow of the last completed window
  // The same moment as frameStartMillis on the microsecond clock; the floor
  // and the schedule are measured on it.
  int64_t frameStartMicros = 0;
  int32_t paceMode = kPaceUndecided;
  // Deadline pacing: frame n of the schedule is due at anchor + n / 60 s.
  int64_t anchorMicros = 0;
  int64_t framesSinceAnchor = 0;
  int32_t offPaceFrames = 0;  // display pacing: frames in a row the display did not hold to 60 Hz
};
extern FramePacer framePacer;

constexpr int32_t kFramesPerSecond = 60;
// No frame returns sooner than this after the previous one, whatever the
// schedule or the display does.
constexpr int64_t kMinFrameMicros = 16000;

// Presents the back buffer and clears it for the next frame. Ends the program
// (exit code 0) when Escape is held, the window was closed or SIGINT / SIGTERM
// arrived. Returns on the next 1/60 s step of the schedule (or after the
// display's refresh), and never sooner than 16 ms after the previous call.
void endFrame();

}  // namespace core
