/*
 * Keeps one token bucket per address under a mutex and refills it lazily on each call from the
 * time since its last use.
 */
#include "rate_limiter.h"

#include <algorithm>

namespace rankd {

double RateLimiter::refilled(const Bucket& b, Clock::time_point now) const {
  double minutes = std::chrono::duration<double, std::ratio<60>>(now - b.updated).count();
  // E.g. perMinute 12, 0 tokens and 30 s elapsed give 6, capped at burst; negative elapsed time
  // counts as zero.
  return std::min<double>(burst_, b.tokens + std::max(0.0, minutes) * perMinute_);
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > pruneAt_) {
    // A bucket that would be full again equals a new one, so erasing it loses nothing.
    std::erase_if(buckets_, [&](const auto& kv) { return refilled(kv.second, now) >= burst_; });
    // While many addresses stay busy, scan again only once the table has doubled.
    pruneAt_ = std::max(kPruneAbove, 2 * buckets_.size());
  }
  Bucket& b = buckets_.try_emplace(address, Bucket{static_cast<double>(burst_), now}).first->second;
  b.tokens = refilled(b, now);
  b.updated = now;
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

}  // namespace rankd
