// velmora-verify: proves or refuses the score of a replay by playing it with the game's own code,
// headless, without drawing and without debug mode. One file, or the server's queue of pending
// replays. The usage text below lists the options.
//
// Limits: with one file the program sets its own CPU-time and memory limits (setrlimit) before it
// reads a byte of the file, so every way of running it — velmora-rankd's workers, the queue workers
// below, a person at a shell — is held to them without the caller having to know how. Past the CPU
// limit the kernel stops it (SIGXCPU, then SIGKILL); an allocation past the memory limit fails and
// the replay is rejected. The queue workers run each job in a fresh process of this program, so the
// limits count per replay, and they add a wall-clock deadline of their own.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <string>

#include "common/cli.h"
#include "records/replay_file.h"
#include "replay_check.h"
#include "score_store.h"
#include "verifier_process.h"
#include "verify_workers.h"

namespace {

constexpr const char* kTool = "velmora-verify";

constexpr const char* kUsage =
    "usage: velmora-verify [--game DIR] [limits] FILE|-\n"
    "       velmora-verify --db postgresql://... [--game DIR] [--workers N] [--lease-seconds S] [limits]\n"
    "\n"
    "With a FILE (- reads standard input), plays the replay from its start with the game's own code,\n"
    "headless, without drawing and without debug mode, and prints one line:\n"
    "  verified: the replay scores 1,203,400      (the run ends with the score in its header)\n"
    "  rejected: REASON                           (another score, \"the replay does not finish\",\n"
    "                                              \"not a replay file\", ...)\n"
    "Exit codes: 0 verified, 1 rejected, 2 a usage error or no game data.\n"
    "\n"
    "With --db, works the ranking server's queue of pending replays until SIGTERM or SIGINT: each job\n"
    "is leased from the database (SELECT ... FOR UPDATE SKIP LOCKED), played by a fresh velmora-verify\n"
    "process and settled as verified or rejected. Start any number of these on any machines that reach\n"
    "the database; a job whose worker died is taken again once its lease runs out. One line per job:\n"
    "  job ID verified: REASON | job ID rejected: REASON\n"
    "\n"
    "options:\n"
    "  --game DIR          the game's data folder (default: the installed game's data when this program\n"
    "                      is installed, else the build's game folder)\n"
    "  --workers N         --db: jobs played side by side (default 1; one per core is the most useful)\n"
    "  --lease-seconds S   --db: how long a job stays with its worker (default: 2 x CPU limit + 60)\n"
    "  --poll-ms N         --db: how often an idle worker looks for jobs (default 500)\n"
    "limits (each replay):\n"
    "  --cpu-seconds N     CPU time (default 60; a whole hour of play needs a few seconds)\n"
    "  --memory-mb N       address space (default 1024)\n";

[[noreturn]] void fail(const std::string& message) { cli::fail(kTool, message); }

// AddressSanitizer reserves terabytes of address space for its shadow: under it (the sanitizer
// build's tests) only the CPU limit is set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimit = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimit = false;
#else
constexpr bool kAddressSpaceLimit = true;
#endif
#else
constexpr bool kAddressSpaceLimit = true;
#endif

void applyLimits(int cpuSeconds, int memoryMb) {
  const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
  const rlimit memory{static_cast<rlim_t>(memoryMb) << 20, static_cast<rlim_t>(memoryMb) << 20};
  if (setrlimit(RLIMIT_CPU, &cpu) != 0) fail("cannot set the CPU limit");
  if (kAddressSpaceLimit && setrlimit(RLIMIT_AS, &memory) != 0) fail("cannot set the memory limit");
  // No core file: a stopped run is an answer, not a crash to look into.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
}

// At most one byte more than a replay file: enough to tell an oversize file.
bool readBounded(const std::string& path, std::string& out) {
  const size_t cap = static_cast<size_t>(records::kReplayFileBytes) + 1;
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) return false;
    in = &file;
  }
  out.resize(cap);
  in->read(out.data(), static_cast<std::streamsize>(cap));
  out.resize(static_cast<size_t>(in->gcount()));
  return true;
}

bool holdsGameData(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::exists(folder / "data", ec) || std::filesystem::exists(folder / "data.dat", ec);
}

// Installed, the game's data sits at a fixed place relative to this program (bin/ and
// share/games/velmora4 under one prefix); run from the build, the build's own game folder.
std::string defaultGameDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = (self.parent_path() / VELMORA_INSTALLED_DATA_FROM_VERIFIER).lexically_normal();
    if (holdsGameData(installed)) return installed.string();
  }
  return VELMORA_DEFAULT_GAME_DIR;
}

int checkOne(const std::string& path, const std::string& gameDir) {
  std::string bytes;
  if (!readBounded(path, bytes)) fail("cannot read " + path);
  rankd::VerifierAnswer answer;
  try {
    const verify::ReplayCheck check = verify::checkReplay(bytes, gameDir);
    answer = {check.verdict == verify::Verdict::Verified ? rankd::ReplayStatus::Verified : rankd::ReplayStatus::Rejected,
              check.reason};
  } catch (const std::bad_alloc&) {
    answer = {rankd::ReplayStatus::Rejected, "the replay needs more memory than allowed"};
  }
  std::printf("%s\n", rankd::formatVerifierLine(answer).c_str());
  return answer.status == rankd::ReplayStatus::Verified ? 0 : 1;
}

std::atomic<bool> stopAsked{false};

int workQueue(const std::string& db, rankd::VerifierSettings verifier, rankd::WorkerSettings settings) {
  std::string error;
  std::unique_ptr<rankd::ScoreStore> store = rankd::openScoreStore(db, settings.workers, error);
  if (!store) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  signal(SIGPIPE, SIG_IGN);
  struct sigaction stop {};
  stop.sa_handler = [](int) { stopAsked = true; };
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);
  std::printf("velmora-verify working the queue of %s with %d worker(s)\n", store->describe().c_str(), settings.workers);
  std::fflush(stdout);
  rankd::VerifyWorkers workers(
      *store, std::move(verifier), settings,
      [](int64_t id, const rankd::VerifierAnswer& answer, bool stored) {
        std::printf("job %lld %s%s\n", static_cast<long long>(id), rankd::formatVerifierLine(answer).c_str(),
                    stored ? "" : " (lease lost: not stored)");
        std::fflush(stdout);
      },
      [](const std::string& message) { std::fprintf(stderr, "%s: %s\n", kTool, message.c_str()); });
  workers.start();
  while (!stopAsked) pause();
  workers.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  rankd::VerifierSettings verifier;
  verifier.gameDir = defaultGameDir();
  verifier.program = rankd::siblingProgram(kTool);
  rankd::WorkerSettings settings;
  std::string db, file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) fail(a + " needs a value");
      return argv[++i];
    };
    auto number = [&](int64_t low, int64_t high) { return static_cast<int>(cli::number(kTool, a, value(), low, high)); };
    if (a == "--game") verifier.gameDir = value();
    else if (a == "--db") db = value();
    else if (a == "--workers") settings.workers = number(1, 256);
    else if (a == "--lease-seconds") settings.lease = std::chrono::seconds(number(1, 86400));
    else if (a == "--poll-ms") settings.idle = std::chrono::milliseconds(number(10, 60000));
    else if (a == "--cpu-seconds") verifier.cpuSeconds = number(1, 3600);
    else if (a == "--memory-mb") verifier.memoryMb = number(64, 65536);
    else if ((a == "-" || !a.starts_with("-")) && file.empty()) file = a;
    else fail("unknown option " + a);
  }
  if (!holdsGameData(verifier.gameDir)) fail("no game data in " + verifier.gameDir);
  if (!db.empty()) {
    if (!file.empty()) fail("--db works the queue: it takes no FILE");
    return workQueue(db, std::move(verifier), settings);
  }
  if (file.empty()) fail("give a replay FILE (or - for standard input), or --db");
  applyLimits(verifier.cpuSeconds, verifier.memoryMb);
  return checkOne(file, verifier.gameDir);
}
