/*
 * Extrapolates every bullet and every enemy that hurts or is immune over the horizon in whole
 * pixels, keeping only tracks that can come within the ship's reach plus a watch margin. assess
 * then scores one ship path against those tracks frame by frame. build must run for a view before
 * assess, since assess indexes grazeStamp_, which build sizes to the bullets kept. Each assess
 * bumps stamp_, so each bullet is counted as a graze at most once per path without clearing the
 * array.
 */
#include "bot_danger.h"

#include <algorithm>
#include <cstdlib>

namespace sim::bot {

namespace {

constexpr int32_t kNear = 32;        // pixels: closer than this counts against a path
constexpr int32_t kBodyNear = 48;    // the same for bodies, which turn and swerve
constexpr int64_t kInsideHull = 4 * kBodyNear * kBodyNear;  // per frame spent over an immune hull
constexpr int32_t kGrazeReach = 64;  // pixels: the game's graze distance
constexpr int32_t kWatch = 48;       // pixels beyond the ship's reach that a threat is kept for

// Truncates toward zero, e.g. 5120 becomes 5 and -1500 becomes -1.
int32_t pixels(int64_t fix) { return static_cast<int32_t>(fix / 1024); }

// The margin grows with the frame: straight lines are only a guess for the
// bullets that turn or speed up.
int32_t marginAt(int t) { return 2 + t / 4; }
// Bodies more so: parts orbit their boss, escorts swerve.
int32_t bodyMarginAt(int t) { return 4 + t / 2; }

}  // namespace

void DangerMap::build(const View& view) {
  bullets_.clear();
  bodies_.clear();
  hulls_.clear();
  grazeStamp_.clear();
  const ShipView& ship = view.ship;
  // assess skips frames before firstVulnerable_, which is at least frame 1. If the ship is dying
  // or blinks past the horizon, no tracks are kept and every path scores zero risk.
  firstVulnerable_ = std::max(1, ship.invulnerable);
  if (ship.dying || firstVulnerable_ > kHorizon) return;
  const int32_t sx = pixels(ship.x), sy = pixels(ship.y);
  auto inWatch = [&](const Track& track, int32_t extraX, int32_t extraY) {
    for (int t = 1; t <= kHorizon; ++t) {
      // By frame t the ship can have moved up to speed*t. With speed 4096 (4 pixels) and t=8 the
      // range is 32+48=80 pixels.
      const int32_t range = static_cast<int32_t>(static_cast<int64_t>(ship.speed) * t / 1024) + kWatch;
      if (std::abs(track.x[t] - sx) < range + extraX && std::abs(track.y[t] - sy) < range + extraY) return true;
    }
    return false;
  };
  for (const BulletView& b : view.bullets) {
    Track track;
    for (int t = 0; t <= kHorizon; ++t) {
      // A bullet with delay d holds still for its first d frames.
      const int64_t steps = std::max(0, t - b.delay);
      track.x[t] = pixels(b.x + b.vx * steps);
      track.y[t] = pixels(b.y + b.vy * steps);
    }
    track.reachX = track.reachY = b.radius + ship.radius;
    if (inWatch(track, 0, 0)) bullets_.push_back(track);
  }
  for (const EnemyView& e : view.enemies) {
    // Skips only enemies that are harmless and shootable. Those that hurt become bodies; those
    // that neither hurt nor can be shot become hulls.
    if (!e.hurtsOnContact && e.shootable) continue;
    Track track;
    for (int t = 0; t <= kHorizon; ++t) {
      // At t=4, pull is 10: one step of acceleration per frame, summed.
      const int64_t pull = static_cast<int64_t>(t) * (t + 1) / 2;  // a steady change of speed, summed
      track.x[t] = pixels(e.x + static_cast<int64_t>(e.vx) * t + e.ax * pull);
      track.y[t] = pixels(e.y + static_cast<int64_t>(e.vy) * t + e.ay * pull);
    }
    track.reachX = e.halfW + ship.radius;
    track.reachY = e.halfH + ship.radius;
    // Bodies are boxes, so their half sizes widen the watch.
    if (!inWatch(track, track.reachX, track.reachY)) continue;
    (e.hurtsOnContact ? bodies_ : hulls_).push_back(track);
  }
  grazeStamp_.assign(bullets_.size(), 0);
}

PathRisk DangerMap::assess(const ShipPath& path) const {
  PathRisk risk;
  ++stamp_;
  // The scan stops at the first certain hit, so later frames add no closeness.
  for (int t = firstVulnerable_; t <= kHorizon && risk.certainHit == kNoHit; ++t) {
    const int32_t px = pixels(path.x[t]), py = pixels(path.y[t]);
    const int32_t margin = marginAt(t);
    const int64_t weight = kHorizon + 1 - t;
    for (size_t i = 0; i < bullets_.size(); ++i) {
      const Track& b = bullets_[i];
      const int32_t dx = b.x[t] - px, dy = b.y[t] - py;
      // The box test before squaring drops far bullets cheaply and keeps dx*dx within 32 bits.
      if (std::abs(dx) >= kGrazeReach || std::abs(dy) >= kGrazeReach) continue;
      const int32_t d2 = dx * dx + dy * dy;
      const int32_t reach = b.reachX;
      if (d2 < reach * reach) risk.certainHit = std::min(risk.certainHit, t);
      if (d2 < (reach + margin) * (reach + margin)) risk.firstHit = std::min(risk.firstHit, t);
      if (d2 < kNear * kNear) risk.closeness += (kNear * kNear - d2) * weight;
      if (d2 < kGrazeReach * kGrazeReach && grazeStamp_[i] != stamp_) {
        grazeStamp_[i] = stamp_;
        ++risk.grazes;
      }
    }
    const int32_t bodyMargin = bodyMarginAt(t);
    for (const Track& e : bodies_) {
      // A negative gap on both axes means the boxes overlap.
      const int32_t gapX = std::abs(e.x[t] - px) - e.reachX, gapY = std::abs(e.y[t] - py) - e.reachY;
      if (gapX < 0 && gapY < 0) risk.certainHit = std::min(risk.certainHit, t);
      if (gapX < bodyMargin && gapY < bodyMargin) risk.firstHit = std::min(risk.firstHit, t);
      const int32_t gap = std::max(0, std::max(gapX, gapY));
      if (gap < kBodyNear) risk.closeness += static_cast<int64_t>(kBodyNear * kBodyNear - gap * gap) * weight;
    }
    for (const Track& h : hulls_) {
      const int32_t gapX = std::abs(h.x[t] - px) - h.reachX, gapY = std::abs(h.y[t] - py) - h.reachY;
      // Hulls only add closeness, never a hit.
      if (gapX < bodyMargin && gapY < bodyMargin) risk.closeness += kInsideHull * weight;
    }
  }
  return risk;
}

}  // namespace sim::bot
