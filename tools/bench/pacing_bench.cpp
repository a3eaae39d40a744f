// Frame pacing benchmark: runs an empty screen loop on the real clock and prints
// the frame intervals and the CPU time it costs.
//
//   velmora-bench-pacing [seconds]      (default 3)
//
// Goals: every interval at least 17 ms, median within 0.5 ms of 17, CPU under
// 15% of one core.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/cli.h"
#include "core/frame_pacing.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr const char* kTool = "velmora-bench-pacing";
constexpr const char* kUsage =
    "usage: velmora-bench-pacing [SECONDS]     (default 3)\n"
    "Runs an empty screen loop on the real clock; prints the frame intervals and the CPU they cost.\n";

}  // namespace

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  if (argc > 2) cli::fail(kTool, std::string("unexpected argument ") + argv[2]);
  const double seconds = argc > 1 ? static_cast<double>(cli::number(kTool, "SECONDS", argv[1], 1, 3600)) : 3.0;
  platform::headless::Options options;
  options.virtualClock = false;
  platform::headless::enable(options);
  if (platform::init() != 0) {
    std::fprintf(stderr, "platform failed to start\n");
    return 1;
  }
  const int frames = static_cast<int>(seconds * 1000.0 / core::kFrameMillis);
  std::vector<double> intervals;
  intervals.reserve(static_cast<size_t>(frames));
  core::endFrame();
  const int64_t cpuStart = platform::processCpuMicros();
  int64_t previous = core::framePacer.frameStartMicros;
  for (int i = 0; i < frames; ++i) {
    platform::drawBox(0, 0, 64, 64, platform::getColor(255, 255, 255), true);
    core::endFrame();
    const int64_t now = core::framePacer.frameStartMicros;  // the moment endFrame let go
    intervals.push_back(static_cast<double>(now - previous) / 1000.0);
    previous = now;
  }
  const double cpuMs = static_cast<double>(platform::processCpuMicros() - cpuStart) / 1000.0;
  platform::shutdown();

  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const double total = [&] {
    double sum = 0;
    for (double v : intervals) sum += v;
    return sum;
  }();
  std::printf("frames: %zu over %.2f s\n", intervals.size(), total / 1000.0);
  std::printf("frame interval ms: min %.3f  median %.3f  p99 %.3f  max %.3f\n", sorted.front(),
              sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back());
  std::printf("cpu per frame: %.3f ms (%.1f%% of one core)\n", cpuMs / static_cast<double>(intervals.size()),
              100.0 * cpuMs / total);
  return 0;
}
