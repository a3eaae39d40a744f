// The millisecond and microsecond clocks (real or virtual), waits and the
// calendar.
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/platform_internal.h"

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;
// Fixed on the first call, so real time counts from the first clock query.
const SteadyClock::time_point& processStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

bool virtualClockOn() {
  const internal::HeadlessState& h = internal::headlessState();
  return h.enabled && h.options.virtualClock;
}
}  // namespace

int nowMillis() {
  // Masked to 31 bits like the real clock, so the result stays non-negative and wraps to 0 past
  // the int maximum.
  if (virtualClockOn()) return static_cast<int>(internal::headlessState().elapsedMs & 0x7FFFFFFF);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - processStart());
  return static_cast<int>(static_cast<uint64_t>(elapsed.count()) & 0x7FFFFFFFu);
}

void sleepMillis(int ms) {
  // Zero or negative waits do nothing, on either clock.
  if (ms <= 0) return;
  internal::HeadlessState& h = internal::headlessState();
  if (h.enabled && h.options.virtualClock) {
    // A virtual sleep only advances the shared virtual time and returns at once.
    h.elapsedMs += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void waitUntilMicros(int64_t target) {
  if (virtualClockOn()) {
    const int64_t left = target - preciseMicros();
    // Rounded up to whole milliseconds so the virtual clock reaches target: 1500 µs left advances
    // it by 2 ms.
    if (left > 0) sleepMillis(static_cast<int>((left + 999) / 1000));
    return;
  }
  // Sleep until half a millisecond is left (a sleep may overshoot a little),
  // then spin on the clock for the rest.
  for (;;) {
    const int64_t left = target - preciseMicros();
    if (left <= 0) return;
    if (left > 700) {
      std::this_thread::sleep_for(std::chrono::microseconds(left - 500));
    } else {
      std::this_thread::yield();
    }
  }
}

int64_t preciseMicros() {
  // Virtual time moves in millisecond steps only.
  if (virtualClockOn()) return internal::headlessState().elapsedMs * 1000;
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - processStart()).count();
}

int64_t processCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // This is CPU time used by all threads of the process, not wall time.
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

DateTime localDateTime() {
  std::tm local{};
  if (virtualClockOn()) {
    const internal::HeadlessState& h = internal::headlessState();
    const DateTime& d = h.options.startDate;
    std::tm start{};
    start.tm_year = d.year - 1900;
    start.tm_mon = d.month - 1;
    start.tm_mday = d.day;
    start.tm_hour = d.hour;
    start.tm_min = d.minute;
    start.tm_sec = d.second;
    // The start date is converted and read back as UTC, so the virtual calendar ignores the local
    // time zone and advances by whole elapsed seconds.
    const std::time_t at = timegm(&start) + static_cast<std::time_t>(h.elapsedMs / 1000);
    gmtime_r(&at, &local);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
  }
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace platform
