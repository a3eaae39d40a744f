#pragma once
// Per-address upload limit: a token bucket of `burst` uploads refilled at `perMinute`. The game sends
// three uploads per press, so the defaults let a player press a few times in a row.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rankd {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // perMinute zero: no limit.
  RateLimiter(int perMinute, int burst) : perMinute_(perMinute), burst_(burst) {}

  // Takes one upload from the address's bucket; false when it is empty.
  bool allow(const std::string& address, Clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  double refilled(const Bucket& b, Clock::time_point now) const;

  int perMinute_;
  int burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  // Past this many addresses, full buckets (addresses quiet long enough) are forgotten, so a flood of
  // addresses cannot grow the table without bound.
  static constexpr size_t kPruneAbove = 10000;
  size_t pruneAt_ = kPruneAbove;
};

}  // namespace rankd
