// The pilot's danger map: where every bullet and every body that hurts on
// contact will be over the next kHorizon frames, extrapolated from what is on
// the screen (bullets in straight lines, bodies with their change of speed,
// since homing parts speed up toward the ship), and what a path of the ship
// through them risks.
//
// Frame t = 1 is the frame being decided: the ship moves first in a frame and
// the bullets after it, so the ship's position after its t-th move meets the
// bullets after their t-th step.
#pragma once

#include <cstdint>
#include <vector>

#include "bot_view.h"

namespace sim::bot {

constexpr int kHorizon = 16;
constexpr int kNoHit = kHorizon + 1;

// A ship path: its position after each of the frames 1..kHorizon (Fix10).
struct ShipPath {
  int32_t x[kHorizon + 1];
  int32_t y[kHorizon + 1];
};

struct PathRisk {
  int firstHit = kNoHit;      // first frame a threat is within reach plus a safety margin
  int certainHit = kNoHit;    // first frame one is within exact reach
  int64_t closeness = 0;      // how near the threats pass, weighted toward the early frames
  int grazes = 0;             // bullets that pass within graze distance without touching
};

class DangerMap {
public:
  // Keeps the threats that can come near the ship in the horizon. While the
  // ship blinks nothing can hit it, so the frames before that ends are safe.
  void build(const View& view);
  PathRisk assess(const ShipPath& path) const;

private:
  struct Track {
    int32_t x[kHorizon + 1], y[kHorizon + 1];  // pixels, truncated like the game's hit test
    int32_t reachX, reachY;                    // bodies: summed half sizes; bullets: summed radii
  };
  // Hulls: immune bodies that do not hurt yet, but a boss's hull starts to
  // hurt when its shield falls, so the ship does not linger inside one.
  std::vector<Track> bullets_, bodies_, hulls_;
  int firstVulnerable_ = 1;  // the first frame the ship can be hit
  // Bullets already counted as grazed by the path being assessed.
  mutable std::vector<uint32_t> grazeStamp_;
  mutable uint32_t stamp_ = 0;
};

}  // namespace sim::bot
