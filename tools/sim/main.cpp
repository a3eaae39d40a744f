// velmora-sim: runs the real game code headless, with no display and no sound
// device, from an input script or a replay file, or with one enemy kind alone.
// The usage text below lists the commands and options.
//
// At the end it prints the final frame and hash, the score, the frame counts
// with the wall-clock rate of the stages, and last the one-line run report
// (run_report.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/cli.h"
#include "input_script.h"
#include "records/replay_file.h"
#include "from_title.h"
#include "sim_run.h"

namespace {

// Passed to cli::printHelpIfAsked and written to stderr when no command is given.
constexpr const char* kUsage =
    "usage: velmora-sim play   (--replay FILE | --script FILE) [options]\n"
    "       velmora-sim record (--script FILE | --bot) --out REPLAY [options]\n"
    "       velmora-sim spawn  --kind K [--at X,Y] [--script FILE] [options]\n"
    "       velmora-sim --help\n"
    "\n"
    "play    runs a replay, or a script without saving it\n"
    "record  runs a script, or lets the autoplay pilot play (--bot), and saves the run\n"
    "        as a replay file; a pilot's run on one stage stops after 36000 updated\n"
    "        frames unless --frames says otherwise\n"
    "spawn   one enemy of kind K (boss kinds too) comes in through the spawner by its\n"
    "        spawn code, on a stage whose map places nothing else; --at puts it at X\n"
    "        pixels from the centre and Y pixels from the top (default: top centre, at\n"
    "        the height its kind starts from); runs 600 frames unless --frames says;\n"
    "        with --bot the autoplay pilot fights it\n"
    "\n"
    "options:\n"
    "  --stage S          only stage S (1..6, 11) from a fresh attempt (spawn: default 1);\n"
    "                     default for play and record: a whole run through the screen loop\n"
    "  --difficulty D     script runs: 0 easy, 1 normal, 2 hard, 3..8 score attack on stage D-2\n"
    "  --character C      script runs: 0..5 (default 0)\n"
    "  --from-title       script runs: start at the title; the script drives the menus one entry\n"
    "                     per shown frame, then the stages; the report adds the difficulty,\n"
    "                     character and stage chosen\n"
    "  --effects 0|1      script runs: the effects option to play with (default: the save's);\n"
    "                     a replay plays with the option it was recorded with\n"
    "  --debug-lives      debug mode on and the lives key held on every updated frame\n"
    "  --fast             playback: hold the fast-forward key (every 16th frame drawn)\n"
    "  --no-draw          update the world only: no drawing, no pacing, no stage loading screens\n"
    "  --frames N         stop after N updated frames\n"
    "  --hash-every N     print \"frame F hash H\" whenever the frame counter is a multiple of N\n"
    "  --hash-log FILE    write the hash of every updated frame to FILE\n"
    "  --timeline         before the report, one line per kind seen: \"timeline: kind K frames FIRST-LAST\"\n"
    "  --check FILE       compare every frame's hash with a hash log; exit 1 at the first difference\n"
    "  --game DIR         the generated game folder (default: the build's)\n"
    "  --saves DIR        start with copies of the files in DIR as the save folder\n"
    "  --snapshot N FILE  after N updated frames, save the last shown frame as a BMP\n"
    "  --banner N         after the first frame, a boss's banners (plates N and N + 1)\n"
    "  --dialogue ID      after the first frame, dialogue line ID (Story on, characters 0 and 1)\n"
    "\n"
    "Every run ends with the line\n"
    "  report: frames F score S enemies-max E bullets-max B kinds-seen K1,K2,...\n"
    "and a pilot's run adds\n"
    "  result: cleared|game-over|frame-limit lives-lost L bombs-used B\n"
    "Exit codes: 0 done, 1 a --check mismatch, 2 a usage or file error, 3 the game stopped the run.\n";

// A pilot stuck on one stage (a map without a boss, say) gives up after ten minutes.
constexpr int64_t kBotStageFrames = 36000;

// All option and file errors go through here with the tool's name. Being noreturn, callers need
// nothing after it.
[[noreturn]] void fail(const std::string& message) { cli::fail("velmora-sim", message); }

// The whole file is read in binary, so replay bytes and script text arrive unchanged. It returns
// false only when the file cannot be opened.
bool readBytes(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// An existing file is replaced. Success is judged by the stream state after the write, so a file
// that failed to open also gives false.
bool writeBytes(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

int64_t number(const std::string& option, const std::string& text, int64_t low, int64_t high) {
  return cli::number("velmora-sim", option, text, low, high);
}

// "X,Y" in pixels.
void parsePoint(const std::string& text, sim::SpawnPlan& plan) {
  // The text is split at the first comma: "-40,120" gives x -40 and y 120, each bounded to
  // -1000..1000. Setting hasY makes the given height replace the kind's own starting height.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) fail("--at needs X,Y, not '" + text + "'");
  plan.x = static_cast<int32_t>(number("--at", text.substr(0, comma), -1000, 1000));
  plan.y = static_cast<int32_t>(number("--at", text.substr(comma + 1), -1000, 1000));
  plan.hasY = true;
}

// First frame whose hash differs from the log, or a length mismatch.
int checkAgainst(const std::vector<sim::FrameHash>& run, const std::vector<sim::FrameHash>& log) {
  // Pairs are compared over the shorter length, frame numbers as well as hashes, so a log with a
  // missing or extra frame is reported at the first shifted entry.
  const size_t n = std::min(run.size(), log.size());
  for (size_t i = 0; i < n; ++i) {
    if (run[i].frame != log[i].frame || run[i].hash != log[i].hash) {
      std::printf("MISMATCH at frame %d: expected %s, got %s\n", static_cast<int>(log[i].frame),
                  sim::formatHashLine(log[i]).c_str(), sim::formatHashLine(run[i]).c_str());
      return 1;
    }
  }
  // When nothing was compared the frame named is 32, the one before the first updated frame.
  if (run.size() != log.size()) {
    std::printf("MISMATCH after frame %d: the log has %zu frames, the run %zu\n",
                n ? static_cast<int>(run[n - 1].frame) : 32, log.size(), run.size());
    return 1;
  }
  // Reached only with equal lengths, so n is the frame count of both.
  std::printf("check: all %zu frames match\n", n);
  return 0;
}

// File paths are kept apart from RunOptions because main reads and writes these files itself.
struct Paths {
  std::string script, replay, out, hashLog, check;
};

void parseOptions(int argc, char** argv, sim::RunOptions& options, Paths& paths) {
  // Scanning starts at 2 because argv[1] is the command. value() steps i past the value it takes
  // and fails when the option is the last word. A repeated option keeps its last value.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--script") paths.script = value();
    else if (a == "--replay") paths.replay = value();
    else if (a == "--out") paths.out = value();
    else if (a == "--stage") options.stage = static_cast<int>(number(a, value(), 1, 11));
    else if (a == "--difficulty") options.difficultyCode = static_cast<int>(number(a, value(), 0, 8));
    else if (a == "--character") options.character = static_cast<int>(number(a, value(), 0, 5));
    else if (a == "--effects") options.effects = static_cast<int>(number(a, value(), 0, 1));
    else if (a == "--kind") options.spawn.kind = static_cast<int>(number(a, value(), 0, 487));
    else if (a == "--at") parsePoint(value(), options.spawn);
    else if (a == "--debug-lives") options.debugLives = true;
    else if (a == "--bot") options.bot = true;
    else if (a == "--reaction") options.reaction = static_cast<int>(number(a, value(), 0, 600));
    else if (a == "--fast") options.fastForward = true;
    else if (a == "--no-draw") options.draw = false;
    else if (a == "--frames") options.maxFrames = number(a, value(), 1, INT32_MAX);
    else if (a == "--hash-every") options.hashEvery = static_cast<int>(number(a, value(), 1, INT32_MAX));
    else if (a == "--hash-log") paths.hashLog = value();
    else if (a == "--timeline") options.timeline = true;
    else if (a == "--check") paths.check = value();
    else if (a == "--game") options.gameDir = value();
    else if (a == "--from-title") options.fromTitle = true;
    else if (a == "--saves") options.saveDir = value();
    else if (a == "--banner") options.bannerImage = static_cast<int>(number(a, value(), 0, 1023));
    else if (a == "--dialogue") options.dialogueLine = static_cast<int>(number(a, value(), 0, 1023));
    else if (a == "--snapshot") {
      // --snapshot takes two values, in order: the frame count, then the file.
      options.snapshotAt = number(a, value(), 1, INT32_MAX);
      options.snapshotPath = value();
    } else {
      fail("unknown option " + a);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Help is handled before the command is checked, so --help works alone.
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  if (command != "play" && command != "record" && command != "spawn") fail("unknown command " + command);

  sim::RunOptions options;
  // This comes before parseOptions so that --game can replace it.
  options.gameDir = VELMORA_DEFAULT_GAME_DIR;
  Paths paths;
  parseOptions(argc, argv, options, paths);
  // The comparison holds when both --script and --bot are given or neither is, so exactly one of
  // them is required.
  if (command == "record" && paths.script.empty() == !options.bot) fail("record needs one of --script FILE or --bot");
  if (command == "play" && options.bot) fail("--bot belongs to the record and spawn commands");
  if (command == "spawn" && options.bot && !paths.script.empty()) fail("spawn takes --bot or --script, not both");
  // Only a positive reaction needs the pilot; --reaction 0 passes without --bot.
  if (options.reaction > 0 && !options.bot) fail("--reaction belongs to the pilot: it needs --bot");
  if (options.bot && options.fromTitle) fail("--bot plays the stages, not the menus: it takes no --from-title");
  // The 36000-frame cap applies only to a pilot on one stage with no --frames; a pilot's whole run
  // has no such cap. It must follow parseOptions, which sets maxFrames.
  if (options.bot && options.stage > 0 && options.maxFrames == 0) options.maxFrames = kBotStageFrames;
  if (command == "record" && paths.out.empty()) fail("record needs --out REPLAY");
  // The same equality test as for record: exactly one of --replay or --script.
  if (command == "play" && paths.script.empty() == paths.replay.empty()) fail("play needs one of --replay or --script");
  if (command != "spawn" && options.spawn.kind >= 0) fail("--kind belongs to the spawn command");
  if (command == "spawn") {
    if (options.spawn.kind < 0) fail("spawn needs --kind K");
    if (!paths.replay.empty()) fail("spawn takes no --replay");
    // A negative spawn code means the kind cannot be brought in through the spawner. Stage 1 and
    // 600 frames below fill in only what the options left at 0.
    if (sim::spawnCodeOfKind(options.spawn.kind) < 0) {
      fail("kind " + std::to_string(options.spawn.kind) + " has no spawn code");
    }
    if (options.stage == 0) options.stage = 1;
    if (options.maxFrames == 0) options.maxFrames = 600;
  }

  // The record is kept alive until main returns because options.replay points at it for the whole
  // run.
  auto replay = std::make_unique<records::ReplayRecord>();
  if (!paths.replay.empty()) {
    std::string bytes;
    if (!readBytes(paths.replay, bytes)) fail("cannot read " + paths.replay);
    // The bytes are copied into a byte vector, and any result other than Ok rejects the file.
    if (records::decodeReplay(std::vector<uint8_t>(bytes.begin(), bytes.end()), *replay) != records::ReplayRead::Ok) {
      fail(paths.replay + " is not a replay file");
    }
    options.playback = true;
    options.replay = replay.get();
  } else if (!paths.script.empty()) {
    std::string text, error;
    if (!readBytes(paths.script, text)) fail("cannot read " + paths.script);
    if (!sim::parseInputScript(text, options.script, error)) fail(paths.script + ": " + error);
  }
  // The hash log is parsed before the run, so a malformed log fails at once.
  std::vector<sim::FrameHash> expected;
  if (!paths.check.empty()) {
    std::string text;
    if (!readBytes(paths.check, text)) fail("cannot read " + paths.check);
    if (!sim::parseHashLog(text, expected)) fail(paths.check + " is not a hash log");
  }
  std::error_code ec;
  // The game folder must hold either a data folder or data.dat. The error_code overload makes a
  // filesystem error count as absent instead of throwing.
  if (!std::filesystem::exists(std::filesystem::path(options.gameDir) / "data", ec) &&
      !std::filesystem::exists(std::filesystem::path(options.gameDir) / "data.dat", ec)) {
    fail("no game data in " + options.gameDir);
  }
  // Every frame's hash is collected only when a log is written or checked against.
  options.hashAllFrames = !paths.hashLog.empty() || !paths.check.empty();

  const sim::RunResult r = sim::runSimulation(options);
  // On failure the report line is still printed to stdout, and no hash log or replay is written.
  if (!r.ok) {
    std::fprintf(stderr, "velmora-sim: run failed: %s\n", r.error.c_str());
    std::printf("%s\n", r.report.c_str());
    return 3;
  }
  std::printf("end %s\n", sim::formatHashLine(r.last).c_str());
  std::printf("score %d\n", static_cast<int>(r.score));
  // The rate falls back to 0 when no wall-clock time was measured, avoiding a division by zero.
  std::printf("frames %lld updated, %lld drawn, %.3f s, %.0f updated frames/s\n",
              static_cast<long long>(r.updatedFrames), static_cast<long long>(r.drawnFrames), r.seconds,
              r.seconds > 0 ? static_cast<double>(r.updatedFrames) / r.seconds : 0.0);

  // A failed write sets status 2 but the other outputs are still attempted; the --check comparison
  // is then skipped.
  int status = 0;
  auto cannotWrite = [&status](const std::string& path) {
    std::fprintf(stderr, "velmora-sim: cannot write %s\n", path.c_str());
    status = 2;
  };
  if (!paths.hashLog.empty()) {
    std::string log;
    for (const sim::FrameHash& h : r.hashes) log += sim::formatHashLine(h) + "\n";
    if (!writeBytes(paths.hashLog, log.data(), log.size())) cannotWrite(paths.hashLog);
  }
  if (command == "record") {
    const std::vector<uint8_t> bytes = records::encodeReplay(*r.recorded);
    if (!writeBytes(paths.out, bytes.data(), bytes.size())) cannotWrite(paths.out);
  }
  // The comparison's result, 0 or 1, becomes the exit status.
  if (!paths.check.empty() && status == 0) status = checkAgainst(r.hashes, expected);
  // The timeline text, one newline-ended line per kind, comes just before the report line.
  std::printf("%s%s\n", r.timeline.c_str(), r.report.c_str());
  return status;
}
