// velmora-bench-verify: what replay verification costs on this machine. Prints figures, asserts
// nothing; never run by the test suites.
//   1. verifications per minute per core, each in its own velmora-verify process as the server
//      runs them: the autoplay pilot's whole run on easy, and its run of score attack stage 1;
//   2. the time from upload to verified for a burst of 100 replays stored at once and worked by
//      velmora-rankd's verifier workers (SQLite, one worker per core), each the one-stage run.
// Usage: velmora-bench-verify [--game DIR] [--runs N]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "common/cli.h"
#include "records/replay_file.h"
#include "score_store.h"
#include "sim_run.h"
#include "verifier_process.h"
#include "verify_workers.h"

namespace {

using Clock = std::chrono::steady_clock;

// Plays the autoplay pilot once, without drawing, and returns its recording as encoded replay
// bytes; a failed run ends the tool, so the later figures always have a replay to work on.
std::string recordPilot(const std::string& gameDir, int difficultyCode) {
  sim::RunOptions o;
  o.gameDir = gameDir;
  o.bot = true;
  o.draw = false;
  o.difficultyCode = difficultyCode;
  const sim::RunResult r = sim::runSimulation(o);
  if (!r.ok) cli::fail("velmora-bench-verify", "the pilot's run failed: " + r.error);
  const std::vector<uint8_t> bytes = records::encodeReplay(*r.recorded);
  return std::string(bytes.begin(), bytes.end());
}

// User plus system CPU of child processes that have ended and been waited for, so the difference
// of two readings covers the verifier processes that finished in between.
double childCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void perCore(const char* what, const std::string& replay, const rankd::VerifierSettings& settings, int runs) {
  const double cpuBefore = childCpuSeconds();
  const Clock::time_point start = Clock::now();
  int verified = 0;
  for (int i = 0; i < runs; ++i) {
    std::string error;
    auto answer = rankd::runVerifier(settings, replay, error);
    if (!answer) cli::fail("velmora-bench-verify", error);
    verified += answer->status == rankd::ReplayStatus::Verified;
  }
  // Per run: CPU from the children, wall time from the steady clock; for example 12.5 s of child
  // CPU over 5 runs is 2.5 s each, printed as 24.0 verifications per minute per core.
  const double cpu = (childCpuSeconds() - cpuBefore) / runs;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count() / runs;
  std::printf("%-28s %5.2f s CPU, %5.2f s wall each (%d/%d verified): %6.1f verifications per minute per core\n",
              what, cpu, wall, verified, runs, 60.0 / cpu);
}

void burst(const std::string& replay, const rankd::VerifierSettings& settings, int workers) {
  // mkdtemp replaces the XXXXXX in place, so folder afterwards names the created directory.
  char folder[] = "/tmp/velmora-bench-verify-XXXXXX";
  if (!mkdtemp(folder)) cli::fail("velmora-bench-verify", "mkdtemp");
  std::string error;
  auto store = rankd::openSqliteStore(std::string(folder) + "/scores.sqlite", error);
  if (!store) cli::fail("velmora-bench-verify", error);
  std::mutex mutex;
  std::map<int64_t, Clock::time_point> settledAt;
  rankd::WorkerSettings ws;
  ws.workers = workers;
  // Workers call back from their own threads, hence the mutex around settledAt.
  rankd::VerifyWorkers pool(*store, settings, ws, [&](int64_t id, const rankd::VerifierAnswer&, bool) {
    std::lock_guard lock(mutex);
    settledAt[id] = Clock::now();
  }, nullptr);
  pool.start();
  std::map<int64_t, Clock::time_point> uploadedAt;
  const int32_t score = [&] {
    int32_t s;
    std::memcpy(&s, replay.data() + 32, 4);
    return s;
  }();
  // Each of the 100 copies gets its own name, B0 to B99, zero-padded into the 16 bytes at offset
  // 16 and given to the store as well; poke wakes the workers for every new upload.
  for (int i = 0; i < 100; ++i) {
    std::string named = replay;
    const std::string name = "B" + std::to_string(i);
    std::memset(named.data() + 16, 0, 16);
    std::memcpy(named.data() + 16, name.data(), name.size());
    auto id = store->attachReplay({0, score, name, 0, 60, "2026/12/14"}, named);
    if (!id) cli::fail("velmora-bench-verify", "cannot store a replay");
    uploadedAt[*id] = Clock::now();
    pool.poke();
  }
  // Polls every 50 ms until every uploaded id has settled; the sizes compare because a map holds
  // each id once.
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (settledAt.size() >= uploadedAt.size()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pool.stop();
  std::vector<double> waits;
  for (auto [id, t] : uploadedAt) waits.push_back(std::chrono::duration<double>(settledAt[id] - t).count());
  // With exactly 100 sorted waits, index 50 is taken as the median, 90 as the 90th percentile and
  // the last as the slowest.
  std::sort(waits.begin(), waits.end());
  std::printf("burst of 100 uploads, %d workers: upload to verified median %.1f s, p90 %.1f s, last %.1f s\n", workers,
              waits[50], waits[90], waits.back());
  // The store is closed before its folder is removed.
  store.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  rankd::VerifierSettings settings;
  settings.program = rankd::siblingProgram("velmora-verify");
  settings.gameDir = VELMORA_DEFAULT_GAME_DIR;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--game" && i + 1 < argc) settings.gameDir = argv[++i];
    else if (a == "--runs" && i + 1 < argc) runs = static_cast<int>(cli::number("velmora-bench-verify", a, argv[++i], 1, 1000));
    else cli::fail("velmora-bench-verify", "usage: velmora-bench-verify [--game DIR] [--runs N]");
  }
  // hardware_concurrency may return 0, so there is always at least one worker.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::printf("recording the pilot's runs...\n");
  std::fflush(stdout);
  // Difficulty code 0 is a whole run on easy; 3 is score attack on stage 1 (the code minus 2).
  const std::string whole = recordPilot(settings.gameDir, 0);
  const std::string stage = recordPilot(settings.gameDir, 3);
  perCore("whole run (easy)", whole, settings, runs);
  perCore("one stage (score attack 1)", stage, settings, runs);
  // The burst uses the one-stage replay, with one worker per core.
  burst(stage, settings, cores);
  return 0;
}
