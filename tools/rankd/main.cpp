// velmora-rankd: the online ranking server the game's "save\url.txt" can point at.
// Usage: velmora-rankd [--db FILE|postgresql://...] [--bind ADDR] [--port N] [--prefix /PATH/]
//                      [--threads N] [--uploads-per-minute N] [--upload-burst N] [--list-max-age S]
//                      [limits, see kUsage] [--trusted-proxy ADDR]...
//                      [--lists all|verified] [--verify-workers N --game DIR [--verifier PATH]]
// Logs one line per request on standard output. SIGTERM or SIGINT: stops accepting, answers the
// requests already read (for at most 4 s), closes the database, exits 0. A listening socket that
// cannot be opened or fails while serving: one line on standard error, exit 1.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "client_address.h"
#include "rank_server.h"
#include "verify_workers.h"

namespace {

// Printed for --help, and appended to every message about a bad option or a missing value.
constexpr const char* kUsage =
    "usage: velmora-rankd [options]\n"
    "  --db FILE|URI             SQLite file (default velmora-rankd.sqlite) or postgresql://user@host/db\n"
    "  --bind ADDR               address to listen on (default 127.0.0.1)\n"
    "  --port N                  port (default 8080; 0 picks a free one)\n"
    "  --prefix /PATH/           path before the file names (default /)\n"
    "  --threads N               request threads (default 8)\n"
    "  --uploads-per-minute N    per-address upload rate, 0 for no limit (default 12)\n"
    "  --upload-burst N          uploads an address may send at once (default 12)\n"
    "  --list-max-age SECONDS    rebuild a cached list older than this (default 5; 0 only on upload)\n"
    "  --keep N                  entries kept per table, the rest deleted (default 1000)\n"
    "limits (each client's cost):\n"
    "  --max-header-bytes N      request line and headers together (default 8192; past it 414 / 431)\n"
    "  --max-headers N           header lines (default 100; past it 431)\n"
    "  --max-connections N       open connections in all (default 256; more wait to be accepted)\n"
    "  --max-connections-per-address N\n"
    "                            open connections from one address (default 16; 0 for no limit)\n"
    "  --request-timeout SECONDS a request must be in whole this long after the connection opened or\n"
    "                            the previous answer went out (default 10)\n"
    "  --idle-timeout SECONDS    close a connection quiet this long (default 10)\n"
    "  --send-timeout SECONDS    drop an answer the client has not taken this long after (default 10)\n"
    "  --trusted-proxy ADDR      a reverse proxy whose X-Forwarded-For (last entry) names the client,\n"
    "                            for the upload limit and the log; repeat for several (default none)\n"
    "replays (POST <prefix>replay_velmora4_v110.cgi?<upload query>, checked by velmora-verify):\n"
    "  --lists all|verified      what the three list files hold: every entry (default) or only\n"
    "                            entries whose replay was verified\n"
    "  --verify-workers N        verifier processes run by this server (default 0; with PostgreSQL,\n"
    "                            velmora-verify --db can work the queue from other machines instead)\n"
    "  --game DIR                the game folder the verifiers play with (needed with --verify-workers)\n"
    "  --verifier PATH           the velmora-verify program (default: the one beside velmora-rankd)\n"
    "pages: GET <prefix> the ranking page, <prefix>ranking.json, <prefix>replays/<id>.dat\n";

// Request threads, verifier callbacks and main all log, so each line is written whole under this
// lock.
std::mutex logMutex;

void logLine(const std::string& line) {
  std::lock_guard lock(logMutex);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Each line is flushed so a reader sees it at once, even when stdout is a pipe and would
  // otherwise be fully buffered.
  std::fflush(stdout);
}

// Accepts only a whole decimal string within [min, max]. Empty text, trailing characters such as
// "8x", or an out-of-range value such as "70000" for --port (max 65535) return false and leave
// `out` untouched.
bool parseCount(const char* text, int min, int max, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  rankd::ServerConfig config;
  std::string db = "velmora-rankd.sqlite";
  int verifyWorkers = 0;
  rankd::VerifierSettings verifier;
  // The default verifier path is set before parsing, so a later --verifier replaces it.
  verifier.program = rankd::siblingProgram("velmora-verify");
  for (int i = 1; i < argc; ++i) {
    std::string opt = argv[i];
    if (opt == "--help" || opt == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Every option except --help takes a value, so an option given last on its own exits with code
    // 2.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "velmora-rankd: %s needs a value\n%s", opt.c_str(), kUsage);
      return 2;
    }
    // `i` is advanced past the value, so the loop resumes at the next option.
    const char* value = argv[++i];
    int seconds = 0, count = 0;
    bool ok = true;
    if (opt == "--db") {
      db = value;
    } else if (opt == "--bind") {
      config.bind = value;
    } else if (opt == "--prefix") {
      config.prefix = value;
    } else if (opt == "--port") {
      ok = parseCount(value, 0, 65535, config.port);
    } else if (opt == "--threads") {
      ok = parseCount(value, 1, 256, config.threads);
    } else if (opt == "--uploads-per-minute") {
      ok = parseCount(value, 0, 1000000, config.uploadsPerMinute);
    } else if (opt == "--upload-burst") {
      ok = parseCount(value, 1, 1000000, config.uploadBurst);
    } else if (opt == "--list-max-age") {
      // 0 is allowed here: ListCache then changes lists only through rebuild, that is, on upload.
      ok = parseCount(value, 0, 86400, seconds);
      config.listMaxAge = std::chrono::seconds(seconds);
    } else if (opt == "--keep") {
      ok = parseCount(value, 1, 10000000, config.keep);
    } else if (opt == "--max-header-bytes") {
      // The header limit ranges from 256 bytes to 1 << 20 (1048576) bytes.
      ok = parseCount(value, 256, 1 << 20, count);
      config.limits.headerBytes = static_cast<size_t>(count);
    } else if (opt == "--max-headers") {
      ok = parseCount(value, 1, 10000, count);
      config.limits.headerCount = static_cast<size_t>(count);
    } else if (opt == "--max-connections") {
      ok = parseCount(value, 1, 100000, count);
      config.limits.connections = static_cast<unsigned>(count);
    } else if (opt == "--max-connections-per-address") {
      ok = parseCount(value, 0, 100000, count);
      config.limits.perAddress = static_cast<unsigned>(count);
    } else if (opt == "--request-timeout" || opt == "--idle-timeout" || opt == "--send-timeout") {
      // The three timeouts share one range, 1 to 3600 seconds, and the conditional picks which
      // limit receives the value.
      ok = parseCount(value, 1, 3600, seconds);
      (opt == "--request-timeout" ? config.limits.request
       : opt == "--idle-timeout"  ? config.limits.idle
                                  : config.limits.send) = std::chrono::seconds(seconds);
    } else if (opt == "--lists") {
      // Only the exact words "all" or "verified" are accepted; verifiedLists is true only for
      // "verified".
      ok = std::strcmp(value, "all") == 0 || std::strcmp(value, "verified") == 0;
      config.verifiedLists = std::strcmp(value, "verified") == 0;
    } else if (opt == "--verify-workers") {
      ok = parseCount(value, 0, 256, verifyWorkers);
    } else if (opt == "--game") {
      verifier.gameDir = value;
    } else if (opt == "--verifier") {
      verifier.program = value;
    } else if (opt == "--trusted-proxy") {
      std::string proxy = rankd::canonicalAddress(value);
      // An empty result from canonicalAddress is treated as an address that could not be read, and
      // the option is refused.
      ok = !proxy.empty();
      config.limits.trustedProxies.push_back(proxy);
    } else {
      // An unknown option ends up here and is reported together with the value that followed it.
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "velmora-rankd: bad option %s %s\n%s", opt.c_str(), value, kUsage);
      return 2;
    }
  }

  // This is checked after all options are read, because --game may come after --verify-workers.
  if (verifyWorkers > 0 && verifier.gameDir.empty()) {
    std::fprintf(stderr, "velmora-rankd: --verify-workers needs --game DIR\n%s", kUsage);
    return 2;
  }

  // Signals go to one waiting thread, never to a request thread in the middle of a write.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // The mask is set before any thread is created, and every later thread inherits it, so SIGTERM
  // and SIGINT are taken only by sigtimedwait in the waiter.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // With SIGPIPE ignored, writing to a connection the client has closed returns an error instead
  // of ending the process.
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  std::unique_ptr<rankd::ScoreStore> store = rankd::openScoreStore(db, config.threads, error);
  if (!store) {
    std::fprintf(stderr, "velmora-rankd: %s\n", error.c_str());
    return 1;
  }
  // The verifiers are woken by each stored replay and refresh the lists after each verdict.
  std::unique_ptr<rankd::VerifyWorkers> workers;
  // The workers are built before the server that their callback notifies, so the callback reaches
  // it through this pointer. The pointer stays null until the server exists, and the workers start
  // only after that.
  rankd::RankServer* serving = nullptr;
  if (verifyWorkers > 0) {
    rankd::WorkerSettings settings;
    settings.workers = verifyWorkers;
    workers = std::make_unique<rankd::VerifyWorkers>(
        *store, verifier, settings,
        [&serving](int64_t id, const rankd::VerifierAnswer& answer, bool stored) {
          logLine("verify job " + std::to_string(id) + " " + rankd::formatVerifierLine(answer) +
                  (stored ? "" : " (lease lost: not stored)"));
          if (serving) serving->replaySettled();
        },
        [](const std::string& message) { logLine("verify: " + message); });
  }
  // The last argument is called for each stored replay to wake the verifiers; with no workers it
  // does nothing.
  rankd::RankServer server(config, *store, logLine, [&workers] {
    if (workers) workers->poke();
  });
  serving = &server;
  if (!server.bind(error)) {
    std::fprintf(stderr, "velmora-rankd: %s\n", error.c_str());
    return 1;
  }
  logLine("velmora-rankd listening on " + config.bind + ":" + std::to_string(server.port()) + config.prefix + " with " +
          store->describe());
  // The workers start only after bind succeeds, so a failed bind exits without any verifier having
  // been launched.
  if (workers) {
    workers->start();
    logLine("velmora-rankd verifying replays with " + std::to_string(verifyWorkers) + " x " + verifier.program);
  }

  std::atomic<bool> over{false};
  // The waiter waits in 200 ms slices instead of blocking for good, so it notices `over` and ends
  // when run() returns on its own after the listener fails.
  std::thread waiter([&] {
    timespec tick{0, 200 * 1000 * 1000};
    while (!over) {
      // On timeout sigtimedwait returns -1 and the loop checks `over` again.
      int sig = sigtimedwait(&stopSignals, nullptr, &tick);
      if (sig == SIGTERM || sig == SIGINT) {
        logLine(std::string("velmora-rankd stopping on ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT"));
        // stop() may be called from this thread while run() is serving on the main thread.
        server.stop();
        return;
      }
    }
  });
  // Returns true after stop() and the drain, or false when the listening socket fails while
  // serving.
  bool served = server.run(error);
  // `over` is set before the join, so a waiter that got no signal leaves within one 200 ms tick.
  over = true;
  waiter.join();
  // Verifications in hand are finished (a few seconds each) before the database closes.
  if (workers) workers->stop();
  // The store is closed only after the server has returned and the workers have stopped, so no
  // request or verdict is still using it.
  store.reset();
  if (!served) {
    std::fprintf(stderr, "velmora-rankd: %s\n", error.c_str());
    return 1;
  }
  logLine("velmora-rankd stopped");
  return 0;
}
