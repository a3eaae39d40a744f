/*
 * Converts a replay's standing to and from the lowercase names the store keeps in its status
 * column, and makes the random tokens that tie a verifier's answer to the lease it was given.
 */
#include "replay_status.h"

#include <cstdio>
#include <random>

namespace rankd {

// ReplayStatus::None falls through to "none", so every value gets a name.
std::string_view statusName(ReplayStatus status) {
  switch (status) {
    case ReplayStatus::Pending: return "pending";
    case ReplayStatus::Verified: return "verified";
    case ReplayStatus::Rejected: return "rejected";
    case ReplayStatus::None: break;
  }
  return "none";
}

// Only the three stored states are searched, so "none" and any unknown text both come back as
// None.
ReplayStatus statusFromName(std::string_view name) {
  for (ReplayStatus s : {ReplayStatus::Pending, ReplayStatus::Verified, ReplayStatus::Rejected}) {
    if (statusName(s) == name) return s;
  }
  return ReplayStatus::None;
}

// Four 32-bit draws, each printed as eight hex digits, give 32 characters; the buffer holds 33 for
// the terminating zero.
std::string newLeaseToken() {
  std::random_device rd;
  char text[33];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
  return text;
}

}  // namespace rankd
