#include "core/frame_pacing.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

namespace core {

FramePacer framePacer;

namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kPeriodMicros = kMicrosPerSecond / kFramesPerSecond;  // 16666, for comparisons only
// A display that holds frames this far off 1/60 s is not a 60 Hz display.
constexpr int64_t kDisplayTolerance = 1500;
constexpr int32_t kOffPaceLimit = 5;
// Further behind the schedule than this (loading, a stall) the schedule starts
// afresh; less is made up with 16 ms frames, so short hiccups of a busy
// machine do not cost the average.
constexpr int64_t kResyncMicros = 100000;

int64_t dueMicros(const FramePacer& p) {
  return p.anchorMicros + p.framesSinceAnchor * kMicrosPerSecond / kFramesPerSecond;
}

void startSchedule(FramePacer& p, int64_t at) {
  p.anchorMicros = at;
  p.framesSinceAnchor = 0;
}

// Vertical sync where the display refreshes at 60 Hz and the renderer can
// wait for it; our own schedule everywhere else (other rates, no display,
// headless).
void choosePace(FramePacer& p) {
  const int hz = platform::displayRefreshHz();
  if (hz >= 59 && hz <= 61 && platform::setVsync(true)) {
    p.paceMode = kPaceDisplay;
  } else {
    platform::setVsync(false);
    p.paceMode = kPaceDeadline;
  }
  p.offPaceFrames = 0;
  startSchedule(p, p.frameStartMicros);
}

// The schedule: sleep, then spin, up to the next 1/60 s step. A frame that
// ran late is followed by 16 ms frames until the schedule is met again; a
// stall of more than kResyncMicros starts a new schedule instead.
void waitForSchedule(FramePacer& p) {
  p.framesSinceAnchor += 1;
  const int64_t due = dueMicros(p);
  platform::waitUntilMicros(std::max(due, p.frameStartMicros + kMinFrameMicros));
  const int64_t now = platform::preciseMicros();
  if (now - due > kResyncMicros) startSchedule(p, now);
}

// The display waited in screenFlip. Keep the floor, and watch that it really
// holds to 60 Hz: vsync that does not wait (a hidden window, a driver that
// ignores it) or waits for a slower refresh hands the pacing back to the
// schedule.
void waitForDisplay(FramePacer& p) {
  const int64_t interval = platform::preciseMicros() - p.frameStartMicros;
  const bool fast = interval < kPeriodMicros - kDisplayTolerance;
  const bool slowFlip = interval > kPeriodMicros + kDisplayTolerance;
  p.offPaceFrames = fast || slowFlip ? p.offPaceFrames + 1 : 0;
  platform::waitUntilMicros(p.frameStartMicros + kMinFrameMicros);
  if (p.offPaceFrames >= kOffPaceLimit) {
    platform::setVsync(false);
    p.paceMode = kPaceDeadline;
    startSchedule(p, platform::preciseMicros());
  }
}

}  // namespace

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
  if (p.paceMode == kPaceUndecided) choosePace(p);
  platform::screenFlip();
  platform::clearDrawScreen();
  if (p.paceMode == kPaceDisplay) {
    waitForDisplay(p);
  } else {
    waitForSchedule(p);
  }
  p.frameStartMicros = platform::preciseMicros();
  p.frameStartMillis = platform::nowMillis();
}

}  // namespace core
