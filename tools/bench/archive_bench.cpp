// Resource archive benchmark: packs the game's data, sound and up_data02 folders
// and reads every file back through the game's resource reader, from the
// archives and from the loose folders. Prints figures, asserts nothing.
//
//   velmora-bench-archive [game data folder] [read rounds]   (defaults: the build's data, 3)
//
// Figures: the packed size against the files' size (the compression ratio),
// the packer's speed, and the reader's throughput in MB/s of unpacked bytes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "archive_writer.h"
#include "platform/archive_key.h"
#include "platform/headless.h"
#include "platform/platform.h"

#ifndef VELMORA_DEFAULT_GAME_DIR
#define VELMORA_DEFAULT_GAME_DIR "."
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void collectPaths(const pack::PackNode& node, const std::string& prefix, std::vector<std::string>& paths) {
  for (const pack::PackNode& child : node.children) {
    if (child.directory) {
      collectPaths(child, prefix + child.name + "\\", paths);
    } else {
      paths.push_back(prefix + child.name);
    }
  }
}

// The process's CPU seconds: on a shared machine wall time says little.
double cpuSeconds() { return static_cast<double>(platform::processCpuMicros()) / 1e6; }

// Reads every path `rounds` times through the resource reader; MB/s of CPU
// time (and of wall time in `wallMbs`).
double readThroughput(const std::vector<std::string>& paths, int rounds, uint64_t& bytes, double& wallMbs) {
  bytes = 0;
  std::vector<uint8_t> out;
  const Clock::time_point start = Clock::now();
  const double cpuStart = cpuSeconds();
  for (int r = 0; r < rounds; ++r) {
    for (const std::string& path : paths) {
      if (!platform::readResource(path.c_str(), out)) std::fprintf(stderr, "cannot read %s\n", path.c_str());
      bytes += out.size();
    }
  }
  wallMbs = static_cast<double>(bytes) / 1e6 / secondsSince(start);
  return static_cast<double>(bytes) / 1e6 / (cpuSeconds() - cpuStart);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path gameDir = argc > 1 ? argv[1] : VELMORA_DEFAULT_GAME_DIR;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const fs::path scratch = fs::temp_directory_path() / ("velmora-bench-archive-" + std::to_string(std::random_device{}()));
  fs::create_directories(scratch);

  const platform::archive::ArchiveKey key = platform::archive::deriveKey(platform::archive::buildKeyString());
  std::vector<std::string> paths;
  uint64_t totalIn = 0, totalOut = 0;
  double totalPackSeconds = 0;
  std::printf("%-10s %7s %7s %12s %12s %7s %9s\n", "folder", "files", "packed", "bytes", "archive", "ratio",
              "MB/s cpu");
  for (const char* folder : {"data", "sound", "up_data02"}) {
    pack::PackNode tree;
    std::string error;
    std::vector<uint8_t> archive;
    pack::PackStats stats;
    if (!pack::readFolder((gameDir / folder).string(), tree, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const double cpuStart = cpuSeconds();
    pack::buildArchive(tree, key, archive, error, &stats);
    const double seconds = cpuSeconds() - cpuStart;
    platform::setGameRoot(scratch.string());
    platform::writeFileAtomic((std::string(folder) + ".dat").c_str(), archive.data(), archive.size());
    collectPaths(tree, std::string(folder) + "\\", paths);
    std::printf("%-10s %7d %7d %12llu %12llu %6.1f%% %9.1f\n", folder, stats.files, stats.packedFiles,
                static_cast<unsigned long long>(stats.inputBytes), static_cast<unsigned long long>(stats.archiveBytes),
                100.0 * static_cast<double>(stats.archiveBytes) / static_cast<double>(stats.inputBytes),
                static_cast<double>(stats.inputBytes) / 1e6 / seconds);
    totalIn += stats.inputBytes;
    totalOut += stats.archiveBytes;
    totalPackSeconds += seconds;
  }
  std::printf("%-10s %7s %7s %12llu %12llu %6.1f%% %9.1f   (packing)\n", "all", "", "",
              static_cast<unsigned long long>(totalIn), static_cast<unsigned long long>(totalOut),
              100.0 * static_cast<double>(totalOut) / static_cast<double>(totalIn),
              static_cast<double>(totalIn) / 1e6 / totalPackSeconds);

  platform::headless::Options options;
  options.virtualClock = false;
  for (const auto& [label, root, archives] : {std::tuple{"archives", scratch, true}, std::tuple{"loose", gameDir, false}}) {
    options.gameRoot = root.string();
    platform::headless::enable(options);
    platform::headless::reset();
    if (platform::init() != 0) return 1;
    if (archives) platform::enableArchives("dat", platform::archive::buildKeyString());
    uint64_t bytes = 0;
    double wallMbs = 0;
    readThroughput(paths, 1, bytes, wallMbs);  // warm the file cache
    const double mbs = readThroughput(paths, rounds, bytes, wallMbs);
    std::printf("reading from %-8s: %zu files x %d rounds, %.1f MB in all, %.1f MB/s of CPU time (%.1f MB/s wall)\n",
                label, paths.size(), rounds, static_cast<double>(bytes) / 1e6, mbs, wallMbs);
    platform::shutdown();
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
