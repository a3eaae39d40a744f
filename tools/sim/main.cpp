// velmora-sim: runs the real game code headless, with no display and no sound
// device, from an input script or a replay file.
//
//   velmora-sim play   --replay FILE | --script FILE  [options]
//   velmora-sim record --script FILE --out REPLAY     [options]
//
// Options:
//   --stage S        only stage identifier S (1..6, 11) from a fresh attempt;
//                    default: a whole run through the screen loop
//   --difficulty D   script runs: 0 easy, 1 normal, 2 hard, 3..8 score attack
//                    on stage D - 2 (default 1)
//   --character C    script runs: 0..5 (default 0)
//   --from-title     script runs: start at the title; the script drives the
//                    menus one entry per shown frame, then the stages; the
//                    report adds the difficulty, character and stage chosen
//   --fast           playback: hold the fast-forward key (every 16th frame drawn)
//   --no-draw        update the world only: no drawing, no pacing, no pause
//   --frames N       stop after N updated frames (a run always stops where the
//                    replay input ends, at frame counter 215999)
//   --hash-every N   print "frame F hash H" whenever the frame counter is a multiple of N
//   --hash-log FILE  write the hash of every updated frame to FILE
//   --check FILE     compare every frame's hash with a hash log; exit 1 naming
//                    the first frame that differs
//   --game DIR       the generated game folder (default: the build's)
//   --saves DIR      start with copies of the files in DIR as the save folder
//   --snapshot N FILE  after N updated frames, save the last shown frame as a BMP
//
// At the end it prints the final frame and hash, the score, and the frame
// counts with the wall-clock rate of the stages.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "input_script.h"
#include "records/replay_file.h"
#include "from_title.h"
#include "sim_run.h"

namespace {

bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool writeBytes(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

int usage() {
  std::fprintf(stderr,
               "usage: velmora-sim play (--replay FILE | --script FILE) [options]\n"
               "       velmora-sim record --script FILE --out REPLAY [options]\n"
               "options: --stage S --difficulty D --character C --from-title --fast --no-draw --frames N\n"
               "         --hash-every N --hash-log FILE --check FILE --game DIR --saves DIR --snapshot N FILE\n");
  return 2;
}

// First frame whose hash differs from the log, or a length mismatch.
int checkAgainst(const std::vector<sim::FrameHash>& run, const std::vector<sim::FrameHash>& log) {
  const size_t n = std::min(run.size(), log.size());
  for (size_t i = 0; i < n; ++i) {
    if (run[i].frame != log[i].frame || run[i].hash != log[i].hash) {
      std::printf("MISMATCH at frame %d: expected %s, got %s\n", static_cast<int>(log[i].frame),
                  sim::formatHashLine(log[i]).c_str(), sim::formatHashLine(run[i]).c_str());
      return 1;
    }
  }
  if (run.size() != log.size()) {
    std::printf("MISMATCH after frame %d: the log has %zu frames, the run %zu\n",
                n ? static_cast<int>(run[n - 1].frame) : 32, log.size(), run.size());
    return 1;
  }
  std::printf("check: all %zu frames match\n", n);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command != "play" && command != "record") return usage();

  sim::RunOptions options;
  options.gameDir = VELMORA_DEFAULT_GAME_DIR;
  std::string scriptPath, replayPath, outPath, hashLogPath, checkPath;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--script") scriptPath = value();
    else if (a == "--replay") replayPath = value();
    else if (a == "--out") outPath = value();
    else if (a == "--stage") options.stage = std::atoi(value().c_str());
    else if (a == "--difficulty") options.difficultyCode = std::atoi(value().c_str());
    else if (a == "--character") options.character = std::atoi(value().c_str());
    else if (a == "--fast") options.fastForward = true;
    else if (a == "--from-title") options.fromTitle = true;
    else if (a == "--no-draw") options.draw = false;
    else if (a == "--frames") options.maxFrames = std::atoll(value().c_str());
    else if (a == "--hash-every") options.hashEvery = std::atoi(value().c_str());
    else if (a == "--hash-log") hashLogPath = value();
    else if (a == "--check") checkPath = value();
    else if (a == "--game") options.gameDir = value();
    else if (a == "--saves") options.saveDir = value();
    else if (a == "--snapshot") {
      options.snapshotAt = std::atoll(value().c_str());
      options.snapshotPath = value();
    }
    else return usage();
  }
  if (options.difficultyCode < 0 || options.difficultyCode > 8 || options.character < 0 || options.character > 5) {
    std::fprintf(stderr, "difficulty must be 0..8 and character 0..5\n");
    return 2;
  }
  if (command == "record" && (scriptPath.empty() || outPath.empty())) return usage();
  if (command == "play" && scriptPath.empty() == replayPath.empty()) return usage();

  auto replay = std::make_unique<records::ReplayRecord>();
  if (!replayPath.empty()) {
    std::string bytes;
    if (!readText(replayPath, bytes)) {
      std::fprintf(stderr, "cannot read %s\n", replayPath.c_str());
      return 2;
    }
    if (records::decodeReplay(std::vector<uint8_t>(bytes.begin(), bytes.end()), *replay) != records::ReplayRead::Ok) {
      std::fprintf(stderr, "%s is not a replay file\n", replayPath.c_str());
      return 2;
    }
    options.playback = true;
    options.replay = replay.get();
  } else {
    std::string text, error;
    if (!readText(scriptPath, text) || !sim::parseInputScript(text, options.script, error)) {
      std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), error.empty() ? "cannot read" : error.c_str());
      return 2;
    }
  }
  std::vector<sim::FrameHash> expected;
  if (!checkPath.empty()) {
    std::string text;
    if (!readText(checkPath, text) || !sim::parseHashLog(text, expected)) {
      std::fprintf(stderr, "%s is not a hash log\n", checkPath.c_str());
      return 2;
    }
  }

  const sim::RunResult r = sim::runSimulation(options);
  if (!r.ok) {
    std::fprintf(stderr, "run failed: %s\n", r.error.c_str());
    return 3;
  }
  const sim::FrameHash last = r.hashes.empty() ? sim::FrameHash{32, 0} : r.hashes.back();
  std::printf("end %s\n", sim::formatHashLine(last).c_str());
  std::printf("score %d\n", static_cast<int>(r.score));
  if (options.fromTitle) sim::printTitlePath();
  std::printf("frames %lld updated, %lld drawn, %.3f s, %.0f updated frames/s\n",
              static_cast<long long>(r.updatedFrames), static_cast<long long>(r.drawnFrames), r.seconds,
              r.seconds > 0 ? static_cast<double>(r.updatedFrames) / r.seconds : 0.0);

  if (!hashLogPath.empty()) {
    std::string log;
    for (const sim::FrameHash& h : r.hashes) log += sim::formatHashLine(h) + "\n";
    if (!writeBytes(hashLogPath, log.data(), log.size())) {
      std::fprintf(stderr, "cannot write %s\n", hashLogPath.c_str());
      return 2;
    }
  }
  if (command == "record") {
    const std::vector<uint8_t> bytes = records::encodeReplay(*r.recorded);
    if (!writeBytes(outPath, bytes.data(), bytes.size())) {
      std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
      return 2;
    }
  }
  return checkPath.empty() ? 0 : checkAgainst(r.hashes, expected);
}
