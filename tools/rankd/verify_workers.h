#pragma once
// Threads that take pending replays from the store and settle them, each running one verifier
// process at a time. Used by velmora-rankd (--verify-workers N, same machine) and by velmora-verify
// --db (any machine sharing a PostgreSQL database): the store's leases keep two workers anywhere
// from taking the same job, and a job whose worker died is taken again once its lease runs out.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "score_store.h"
#include "verifier_process.h"

namespace rankd {

struct WorkerSettings {
  int workers = 1;
  std::chrono::seconds lease{0};            // 0: twice the verifier's CPU limit and a minute
  std::chrono::milliseconds idle{500};      // how often an idle worker looks for new jobs
};

// Called from a worker thread after each job it settled (or failed to): the job id, the answer,
// and whether the store took it.
using SettledSink = std::function<void(int64_t id, const VerifierAnswer& answer, bool stored)>;
using ErrorSink = std::function<void(const std::string&)>;

class VerifyWorkers {
 public:
  VerifyWorkers(ScoreStore& store, VerifierSettings verifier, WorkerSettings settings, SettledSink settled,
                ErrorSink error);
  ~VerifyWorkers();  // stops and joins

  void start();
  // Wakes an idle worker at once (a replay was just stored).
  void poke();
  // Workers finish the job in hand and return.
  void stop();

 private:
  void work();
  bool waitIdle();  // false once stopping

  ScoreStore& store_;
  VerifierSettings verifier_;
  WorkerSettings settings_;
  SettledSink settled_;
  ErrorSink error_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int pokes_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace rankd
