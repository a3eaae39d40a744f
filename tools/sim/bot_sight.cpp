/*
 * Holds a ring of the last reaction+1 views and hands the pilot the oldest, moved forward to the
 * present by carryForward, with the current ship put back in.
 */
#include "bot_sight.h"

#include <algorithm>

namespace sim::bot {

void carryForward(View& seen, int frames) {
  const int64_t t = frames;
  for (BulletView& b : seen.bullets) {
    // With delay 3 and frames 5, the bullet moves 2 steps and is left with delay 0.
    const int64_t flying = std::max<int64_t>(0, t - b.delay);
    b.x += static_cast<int32_t>(b.vx * flying);
    b.y += static_cast<int32_t>(b.vy * flying);
    b.delay = static_cast<int32_t>(std::max<int64_t>(0, b.delay - t));
  }
  // The same steady change of speed the danger map reckons with.
  const int64_t pull = t * (t + 1) / 2;
  for (EnemyView& e : seen.enemies) {
    e.x += static_cast<int32_t>(e.vx * t + e.ax * pull);
    e.y += static_cast<int32_t>(e.vy * t + e.ay * pull);
    e.vx += static_cast<int32_t>(e.ax * t);
    e.vy += static_cast<int32_t>(e.ay * t);
  }
  for (ItemView& i : seen.items) {
    i.x += static_cast<int32_t>(i.vx * t);
    i.y += static_cast<int32_t>(i.vy * t);
  }
}

const View& DelayedSight::perceive(const View& now) {
  if (reaction_ <= 0) return now;
  const size_t ring = static_cast<size_t>(reaction_) + 1;
  if (past_.size() < ring) past_.resize(ring);
  past_[static_cast<size_t>(seen_ % static_cast<int64_t>(ring))] = now;
  ++seen_;
  // The oldest view in the ring, or the first one while it fills.
  const int64_t oldest = std::max<int64_t>(0, seen_ - static_cast<int64_t>(ring));
  // With reaction 2 the ring holds 3. After 5 views, seen_ is 5 and oldest is 2, carried forward 2
  // frames. After the first view, oldest is 0 and it is carried 0 frames.
  perceived_ = past_[static_cast<size_t>(oldest % static_cast<int64_t>(ring))];
  carryForward(perceived_, static_cast<int>(seen_ - 1 - oldest));
  perceived_.ship = now.ship;
  return perceived_;
}

}  // namespace sim::bot
