// Start-up benchmark: the game's own start-up, from the call of runGame to its
// first title frame, on the real clock. The 120-frame splash is printed apart
// and left out of the start-up figure (the splash is by design).
//
// Headless (the default), frame pacing runs on the virtual clock, so the splash
// costs only its drawing. With --window the game opens its real window (the
// start-up question answered "no", as a player choosing a window would) and
// paces the splash at 60 frames per second. Prints the figures; asserts nothing.
//
//   velmora-bench-startup [--window] [game folder]
#include <chrono>
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "common/cli.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/window_probe.h"

#ifndef VELMORA_DEFAULT_GAME_DIR
#define VELMORA_DEFAULT_GAME_DIR "."
#endif

namespace {

constexpr int kSplashFrames = 120;

struct Moment {
  double wallMs = 0, cpuMs = 0;
};

using Clock = std::chrono::steady_clock;

struct Stop {};

}  // namespace

constexpr const char* kTool = "velmora-bench-startup";
constexpr const char* kUsage =
    "usage: velmora-bench-startup [--window] [GAME_DIR]     (default: the build's game folder)\n"
    "Time from start-up to the first title frame, headless or (--window) in the game's window;\n"
    "prints the figures.\n";

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  const bool window = argc > 1 && std::string(argv[1]) == "--window";
  if (window) {
    --argc;
    ++argv;
  }
  if (argc > 2) cli::fail(kTool, std::string("unexpected argument ") + argv[2]);
  const std::string gameDir = argc > 1 ? argv[1] : VELMORA_DEFAULT_GAME_DIR;
  cli::requireExisting(kTool, gameDir + "/data");
  if (window) {
    platform::setGameRoot(gameDir);
    platform::internal::answerQuestionsWith(platform::kAnswerNo);
  } else {
    platform::headless::Options options;
    options.gameRoot = gameDir;
    platform::headless::enable(options);
  }

  const Clock::time_point start = Clock::now();
  const int64_t cpuStart = platform::processCpuMicros();
  auto now = [&] {
    return Moment{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                  static_cast<double>(platform::processCpuMicros() - cpuStart) / 1000.0};
  };
  Moment firstSplash, lastSplash, firstTitle;
  const auto onFrame = [&](int frame) {
    if (frame == 1) firstSplash = now();
    if (frame == kSplashFrames) lastSplash = now();
    if (frame == kSplashFrames + 1) {
      firstTitle = now();
      throw Stop{};
    }
  };
  if (window) {
    platform::internal::setPresentHook(onFrame);
  } else {
    platform::headless::setFrameHook(onFrame);
  }
  try {
    app::runGame();
  } catch (const Stop&) {
  } catch (const platform::headless::ProgramExit& e) {
    std::fprintf(stderr, "the game ended with code %d before its title\n", e.code);
    return 1;
  }
  const double splashWall = lastSplash.wallMs - firstSplash.wallMs, splashCpu = lastSplash.cpuMs - firstSplash.cpuMs;
  std::printf("%s\n", window ? "in the game's window" : "headless");
  std::printf("%-34s %8s %8s\n", "", "wall ms", "cpu ms");
  std::printf("%-34s %8.1f %8.1f\n", "to the first splash frame", firstSplash.wallMs, firstSplash.cpuMs);
  std::printf("%-34s %8.1f %8.1f\n", "splash frames 2..120 (by design)", splashWall, splashCpu);
  std::printf("%-34s %8.1f %8.1f\n", "last splash to first title frame", firstTitle.wallMs - lastSplash.wallMs,
              firstTitle.cpuMs - lastSplash.cpuMs);
  std::printf("%-34s %8.1f %8.1f\n", "start-up without the splash", firstTitle.wallMs - splashWall,
              firstTitle.cpuMs - splashCpu);
  if (window) platform::internal::setPresentHook(nullptr);
  platform::shutdown();
  return 0;
}
