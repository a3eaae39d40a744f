// What the third stage boss (kind 250) and its parts agree on: the body's
// child indices and the sub-state its pillars and pylons report when they
// stand at their stations.
#pragma once

#include <cstdint>

namespace enemy {

constexpr int kThirdLeftShoulder = 0;   // 251, mirror 0
constexpr int kThirdRightShoulder = 1;  // 251, mirror 1
constexpr int kThirdChain = 2;          // the first 253 link
constexpr int kThirdFirstPillar = 3;    // 256 at 3 and 4
constexpr int kThirdFirstPylon = 5;     // 259 at 5 and 6

// A pillar's or pylon's `active` once it stands beside the body.
constexpr int32_t kThirdAtStation = 3;

}  // namespace enemy
