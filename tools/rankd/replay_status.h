#pragma once
// A stored replay's standing, and what the verifiers and the ranking page read of it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "score_entry.h"

namespace rankd {

// none: no replay was sent for the entry; pending: waiting for (or in) a verifier.
enum class ReplayStatus { None, Pending, Verified, Rejected };

std::string_view statusName(ReplayStatus status);
ReplayStatus statusFromName(std::string_view name);  // unknown names give None

// An entry as the ranking page and ranking.json show it.
struct RankedEntry {
  int64_t id = 0;  // the entry's id, also the name of its replay "replays/<id>.dat"
  ScoreEntry entry;
  ReplayStatus status = ReplayStatus::None;
  std::string reason;
};

// One pending replay leased to one verifier. Only the holder of the current lease can settle it: a
// verifier whose lease ran out (it was too slow, or died) finds its answer ignored.
struct VerifyJob {
  int64_t id = 0;
  std::string replay;  // the file's bytes
  std::string lease;   // the lease's token
};

// A token no other lease has (random, 128 bits as hex).
std::string newLeaseToken();

}  // namespace rankd
