// Frame pacing benchmark: runs a nearly empty screen loop on the real clock and
// prints the frame rate, the frame intervals and the CPU time it costs.
//
//   velmora-bench-pacing [seconds] [--window]      (default 5 s, headless)
//
// --window opens the game window (needs a display) so vertical sync is used
// where the display offers it at 60 Hz; headless runs our own 1/60 s schedule.
// Goals: 60.0 +- 0.1 frames per second, no interval under 16 ms, CPU under 15%
// of one core.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/cli.h"
#include "core/frame_pacing.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr const char* kTool = "velmora-bench-pacing";
constexpr const char* kUsage =
    "usage: velmora-bench-pacing [--window] [SECONDS]     (default 3)\n"
    "Runs an empty screen loop on the real clock; prints the frame intervals and the CPU they cost.\n";

}  // namespace

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  double seconds = 3.0;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else {
      seconds = static_cast<double>(cli::number(kTool, "SECONDS", argv[i], 1, 3600));
    }
  }
  if (!window) {
    platform::headless::Options options;
    options.virtualClock = false;
    platform::headless::enable(options);
  } else {
    platform::setFullScreen(false);
  }
  if (platform::init() != 0) {
    std::fprintf(stderr, "platform failed to start\n");
    return 1;
  }
  const int frames = static_cast<int>(seconds * core::kFramesPerSecond);
  std::vector<double> intervals;
  intervals.reserve(static_cast<size_t>(frames));
  // A second to settle: start-up work and the choice of pacing are not measured.
  for (int i = 0; i < core::kFramesPerSecond; ++i) core::endFrame();
  const int64_t cpuStart = platform::processCpuMicros();
  const int64_t first = core::framePacer.frameStartMicros;
  int64_t previous = first;
  for (int i = 0; i < frames; ++i) {
    platform::drawBox(0, 0, 64, 64, platform::getColor(255, 255, 255), true);
    core::endFrame();
    const int64_t now = core::framePacer.frameStartMicros;  // the moment endFrame let go
    intervals.push_back(static_cast<double>(now - previous) / 1000.0);
    previous = now;
  }
  const double cpuMs = static_cast<double>(platform::processCpuMicros() - cpuStart) / 1000.0;
  const double totalMs = static_cast<double>(previous - first) / 1000.0;
  const int mode = core::framePacer.paceMode;
  const int refresh = platform::displayRefreshHz();
  platform::shutdown();

  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const auto under16 = std::count_if(sorted.begin(), sorted.end(), [](double v) { return v < 16.0; });
  std::printf("pacing: %s (display %d Hz)\n", mode == core::kPaceDisplay ? "vertical sync" : "1/60 s schedule",
              refresh);
  std::printf("frames: %zu over %.3f s: %.3f frames per second\n", intervals.size(), totalMs / 1000.0,
              1000.0 * static_cast<double>(intervals.size()) / totalMs);
  std::printf("frame interval ms: min %.3f  median %.3f  p99 %.3f  max %.3f  (%td under 16 ms)\n", sorted.front(),
              sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(), under16);
  std::printf("cpu per frame: %.3f ms (%.1f%% of one core)\n", cpuMs / static_cast<double>(intervals.size()),
              100.0 * cpuMs / totalMs);
  return 0;
}
