// A pilot's sight with a reaction time: what a person at the controls has
// taken in when deciding. It feels its own ship where it is now (the hands
// know what they pressed), but sees the play field as it was `reaction`
// frames ago, with every bullet, enemy and item carried forward along the
// path it was on then. So a threat that flies straight is seen where it is,
// while one fired or come in since, or one that turned or sped up, is seen
// late or in the wrong place: only new and changing threats come late.
//
// A reaction of 0 frames is the pilot's own sight: the view as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "bot_view.h"

namespace sim::bot {

class DelayedSight {
public:
  explicit DelayedSight(int reaction = 0) : reaction_(reaction) {}
  int reaction() const { return reaction_; }
  // Takes in this frame's view and returns what the pilot decides on: `now`
  // itself with no reaction time, else the view of `reaction` frames ago
  // carried forward, with the ship of `now`. Before that many frames have
  // been seen, the oldest view seen stands in.
  const View& perceive(const View& now);

private:
  int reaction_;
  std::vector<View> past_;  // a ring of the last reaction + 1 views
  int64_t seen_ = 0;        // views taken in so far
  View perceived_;
};

// `seen` carried forward by `frames` frames along each thing's path: bullets
// in straight lines (a pending bullet waits out its delay first), enemies
// with their change of speed, items in straight lines. The ship is left as
// it is.
void carryForward(View& seen, int frames);

}  // namespace sim::bot
