/*
 * Runs a pool of threads that each loop: claim a leased job from the store, replay it through
 * runVerifier in a separate process, then record the answer with finishJob and report it to the
 * settled sink. One mutex guards the stop flag and the poke count. The condition variable wakes an
 * idle worker either on a poke or after the idle interval. stop joins every thread, so the
 * destructor returns only after each worker has finished the job it holds.
 */
#include "verify_workers.h"

namespace rankd {

VerifyWorkers::VerifyWorkers(ScoreStore& store, VerifierSettings verifier, WorkerSettings settings,
                             SettledSink settled, ErrorSink error)
    : store_(store),
      verifier_(std::move(verifier)),
      settings_(settings),
      settled_(std::move(settled)),
      error_(std::move(error)) {
  // A zero lease becomes twice the CPU limit plus a minute. With the default 60 CPU seconds that
  // is 180 seconds, so a job whose verifier is still running is not claimed again.
  if (settings_.lease.count() <= 0) settings_.lease = std::chrono::seconds(2 * verifier_.cpuSeconds + 60);
}

VerifyWorkers::~VerifyWorkers() { stop(); }

void VerifyWorkers::start() {
  for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this] { work(); });
}

void VerifyWorkers::poke() {
  {
    std::lock_guard lock(mutex_);
    ++pokes_;
  }
  wake_.notify_one();
}

void VerifyWorkers::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

bool VerifyWorkers::waitIdle() {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, settings_.idle, [&] { return stopping_ || pokes_ > 0; });
  // Each wake uses up one poke, so one poke frees one waiting worker. Leftover pokes make the next
  // waits return at once.
  if (pokes_ > 0) --pokes_;
  return !stopping_;
}

void VerifyWorkers::work() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    std::optional<VerifyJob> job = store_.claimJob(settings_.lease);
    if (!job) {
      if (!waitIdle()) return;
      continue;
    }
    std::string error;
    std::optional<VerifierAnswer> answer = runVerifier(verifier_, job->replay, error);
    if (!answer) {
      // The job stays leased and is taken again when the lease runs out; this worker pauses.
      if (error_) error_("job " + std::to_string(job->id) + ": " + error);
      if (!waitIdle()) return;
      continue;
    }
    const bool stored = store_.finishJob(*job, answer->status, answer->reason);
    if (settled_) settled_(job->id, *answer, stored);
  }
}

}  // namespace rankd
