#include "rate_limiter.h"

#include <algorithm>

namespace rankd {
namespace {
// Past this many addresses, full buckets (addresses quiet long enough) are forgotten, so a flood of
// addresses cannot grow the table without bound.
constexpr size_t kPruneAbove = 10000;
}  // namespace

double RateLimiter::refilled(const Bucket& b, Clock::time_point now) const {
  double minutes = std::chrono::duration<double, std::ratio<60>>(now - b.updated).count();
  return std::min<double>(burst_, b.tokens + std::max(0.0, minutes) * perMinute_);
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kPruneAbove) {
    std::erase_if(buckets_, [&](const auto& kv) { return refilled(kv.second, now) >= burst_; });
  }
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{static_cast<double>(burst_), now});
  Bucket& b = it->second;
  b.tokens = refilled(b, now);
  b.updated = now;
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

}  // namespace rankd
