// Load benchmark for velmora-rankd (prints figures, asserts nothing): a server in this process on a
// loopback port, `--connections` keep-alive clients sending `--requests` requests between them, one
// in four an upload of a new entry and the rest list downloads, against each store in turn.
//   velmora-bench-rankd [--requests N] [--connections N] [--backend sqlite|postgres|both]
// PostgreSQL runs on a throw-away cluster with fsync on, like SQLite's synchronous=FULL.
#include <httplib.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "rank_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds this process (server and clients together) has used: on a busy shared machine the
// wall-clock figures mostly measure the wait for a core, this one does not.
double cpuSeconds() {
  // RUSAGE_SELF covers every thread of the process, so the server's polling threads and the client
  // threads are summed together.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return secs(u.ru_utime) + secs(u.ru_stime);
}

struct Sample {
  bool upload;
  bool ok;
  double micros;
};

// `v` is taken by value so the caller's order is not disturbed. The index is p·n capped at n−1:
// with 100 samples, p=0.99 picks index 99 (the largest) and p=0.50 picks index 50. An empty list,
// such as lists when `--requests 1` sends only the upload, prints "-".
std::string percentile(std::vector<double> v, double p) {
  if (v.empty()) return "-";
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f ms", v[i] / 1000.0);
  return buf;
}

void runLoad(const char* label, rankd::ScoreStore& store, int requests, int connections) {
  rankd::ServerConfig config;
  // Port 0 lets the system pick a free port. The clients read the chosen one through server.port()
  // once bind has succeeded.
  config.port = 0;
  config.uploadsPerMinute = 0;  // one address sends everything here
  rankd::RankServer server(config, store, [](const std::string&) {});
  std::string error;
  if (!server.bind(error)) {
    std::fprintf(stderr, "%s: %s\n", label, error.c_str());
    return;
  }
  // The server runs on its own thread until stop() below, then that thread is joined.
  std::thread serving([&] { server.run(); });

  // Each client thread writes only its own vector, so no lock is needed. The vectors are merged
  // only after every client has joined.
  std::vector<std::vector<Sample>> samples(static_cast<size_t>(connections));
  Clock::time_point start = Clock::now();
  double cpuStart = cpuSeconds();
  std::vector<std::thread> clients;
  for (int c = 0; c < connections; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_tcp_nodelay(true);
      // A fixed seed per connection makes repeated runs send the same upload values.
      std::mt19937 random(static_cast<unsigned>(c + 1));
      std::vector<Sample>& mine = samples[static_cast<size_t>(c)];
      // Requests are dealt out round-robin. With 10 requests over 4 connections, connection 0
      // sends 0, 4 and 8, and connection 1 sends 1, 5 and 9, so exactly `requests` go out in
      // total.
      for (int i = c; i < requests; i += connections) {
        // i % 4 == 0 makes one request in four an upload. i % 3 picks one of three list files, and
        // the same remainder is written into the upload's query.
        bool upload = i % 4 == 0;
        std::string path;
        if (upload) {
          path = "/save_velmora4_v110_t.cgi?" + std::to_string(random() % 100000000) + "&B" + std::to_string(i) + "&" +
                 std::to_string(i % 6) + "&60&2026%2F12%2F13&" + std::to_string(i % 3) + "&0";
        } else {
          path = "/velmora4_v110_t_0" + std::to_string(i % 3) + ".log";
        }
        Clock::time_point t0 = Clock::now();
        auto res = client.Get(path.c_str());
        double micros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        // A request counts as failed when there was no response at all or the status was not 200.
        mine.push_back({upload, res && res->status == 200, micros});
      }
    });
  }
  for (std::thread& t : clients) t.join();
  // Both clocks are read after every client has joined but before stop(), so the server's shutdown
  // and drain are not timed.
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  double cpu = cpuSeconds() - cpuStart;
  server.stop();
  serving.join();

  std::vector<double> all, uploads, lists;
  int failed = 0;
  for (const auto& per : samples) {
    for (const Sample& s : per) {
      all.push_back(s.micros);
      (s.upload ? uploads : lists).push_back(s.micros);
      failed += s.ok ? 0 : 1;
    }
  }
  std::printf("%-10s %6zu requests over %d connections in %.2f s: %.0f requests/s, %d failed\n", label, all.size(),
              connections, seconds, static_cast<double>(all.size()) / seconds, failed);
  std::printf("           all     p50 %-10s p99 %s\n", percentile(all, 0.50).c_str(), percentile(all, 0.99).c_str());
  std::printf("           uploads p50 %-10s p99 %s (%zu)\n", percentile(uploads, 0.50).c_str(),
              percentile(uploads, 0.99).c_str(), uploads.size());
  std::printf("           lists   p50 %-10s p99 %s (%zu)\n", percentile(lists, 0.50).c_str(),
              percentile(lists, 0.99).c_str(), lists.size());
  std::printf("           CPU     %.2f s for clients and server, %.0f us per request\n", cpu,
              cpu * 1e6 / static_cast<double>(all.size()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Options are read in pairs, and a flag with no value after it is ignored. `--requests` is at
  // least 1 and `--connections` is clamped to 1..64.
  int requests = 20000, connections = 4;
  std::string backend = "both";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--requests")
      requests = std::max(1, std::atoi(argv[i + 1]));
    else if (opt == "--connections")
      connections = std::clamp(std::atoi(argv[i + 1]), 1, 64);
    else if (opt == "--backend")
      backend = argv[i + 1];
  }
  std::string error;
  if (backend == "sqlite" || backend == "both") {
    // mkdtemp fills in the XXXXXX in place. The inner block destroys the store before its folder
    // is removed.
    char folder[] = "/tmp/velmora-rankd-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    {
      auto store = rankd::openSqliteStore(std::string(folder) + "/scores.sqlite", error);
      if (store)
        runLoad("sqlite", *store, requests, connections);
      else
        std::fprintf(stderr, "sqlite: %s\n", error.c_str());
    }
    std::filesystem::remove_all(folder);
  }
  if (backend == "postgres" || backend == "both") {
    bool missing = false;
    // When start() sets `missing`, the run prints the error and exits 0. Any other start failure
    // exits 1.
    auto pg = rankd::ThrowawayPostgres::start(true, error, missing);
    if (!pg) {
      std::fprintf(stderr, "postgres: %s\n", error.c_str());
      return missing ? 0 : 1;
    }
    auto store = rankd::openPostgresStore(pg->uri(), 8, error);
    if (store)
      runLoad("postgres", *store, requests, connections);
    else
      std::fprintf(stderr, "postgres: %s\n", error.c_str());
  }
  return 0;
}
