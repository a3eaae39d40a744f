#include "bot_pilot.h"

#include <cstdlib>
#include <vector>

#include "combat/player.h"
#include "core/fixed_math.h"

namespace sim::bot {

namespace {

using core::kPx;
// The ship's allowed band (strictly inside), Fix10.
constexpr int32_t kBandLeft = -336 * kPx, kBandRight = 336 * kPx;
constexpr int32_t kBandTop = 16 * kPx, kBandBottom = 464 * kPx;

// Held directions, standing still first so that it wins a tie.
constexpr uint8_t kDirections[] = {
    0,
    combat::kInputLeft,
    combat::kInputRight,
    combat::kInputUp,
    combat::kInputDown,
    combat::kInputLeft | combat::kInputUp,
    combat::kInputRight | combat::kInputUp,
    combat::kInputLeft | combat::kInputDown,
    combat::kInputRight | combat::kInputDown,
};
constexpr int kSwitchFrames[] = {1, 2, 4, 8};

// Costs: any risk of a hit outweighs everything else, an earlier hit more.
constexpr int64_t kHitCost = int64_t{1} << 40;
constexpr int64_t kCertainCost = int64_t{1} << 50;
constexpr int64_t kPerPixelX = 96;   // distance from the aim, per pixel
constexpr int64_t kPerPixelY = 24;
constexpr int64_t kGrazeBonus = 400;
constexpr int64_t kEdge = 48;        // pixels from the band's sides that cost extra
constexpr int64_t kCeiling = 200;    // pixels from the top: above this costs extra too
constexpr int64_t kPerPixelEdge = 200;

int32_t stepAxis(int32_t at, int32_t move, int32_t low, int32_t high) {
  const int32_t next = at + move;
  return next > low && next < high ? next : at;
}

int64_t edgeCost(int32_t x, int32_t y) {
  const int64_t px = x / kPx, py = y / kPx;
  // High up the ship has no room to dodge and nothing left to shoot (shots
  // only climb), and big enemies below can shut it in.
  int64_t over = std::max<int64_t>(0, kCeiling - py) / 2;
  over += std::max<int64_t>(0, kEdge - (px + 336)) + std::max<int64_t>(0, kEdge - (336 - px));
  over += std::max<int64_t>(0, kEdge - (py - 16)) + std::max<int64_t>(0, kEdge - (464 - py));
  return over * kPerPixelEdge;
}

// Above bodies that hurt the ship is shut in: bullets come from below and
// the way down runs past the bodies (bosses that follow the ship keep it
// there, and their parts hang below them). Each sample of a plan over one
// costs as much as being this many pixels above or below the aim.
constexpr int64_t kAboveBody = 400;
constexpr int32_t kAboveMargin = 48;  // pixels beside a body that still count

int64_t aboveBodyCost(int32_t x, int32_t y, const std::vector<EnemyView>& bodies) {
  for (const EnemyView& b : bodies) {
    if (y < b.y && std::abs(x - b.x) / kPx < b.halfW + kAboveMargin) return kAboveBody * kPerPixelY;
  }
  return 0;
}

int64_t planCost(const ShipPath& path, const PathRisk& risk, const Aim& aim, const std::vector<EnemyView>& bodies) {
  int64_t cost = risk.closeness;
  if (risk.certainHit != kNoHit) cost += kCertainCost * (kNoHit - risk.certainHit);
  if (risk.firstHit != kNoHit) cost += kHitCost * (kNoHit - risk.firstHit);
  // The early sample makes the plans that set off now beat the ones that
  // wait a frame first and arrive as near: otherwise the ship would put off
  // the move every frame and never close the last few dozen pixels.
  for (int t : {kHorizon / 4, kHorizon / 2, kHorizon}) {
    cost += std::abs(static_cast<int64_t>(path.x[t] - aim.x)) / kPx * kPerPixelX;
    // Below a close-in aim the shots fall short: the way up counts as much as the way across.
    const bool short_ = aim.closeIn && path.y[t] > aim.y;
    cost += std::abs(static_cast<int64_t>(path.y[t] - aim.y)) / kPx * (short_ ? kPerPixelX : kPerPixelY);
    cost += edgeCost(path.x[t], path.y[t]);
    cost += aboveBodyCost(path.x[t], path.y[t], bodies);
  }
  if (risk.firstHit == kNoHit && risk.closeness == 0) cost -= kGrazeBonus * risk.grazes;
  return cost;
}

}  // namespace

ShipPath walkPath(const ShipView& ship, uint8_t first, int switchAt, uint8_t then) {
  ShipPath path;
  path.x[0] = ship.x;
  path.y[0] = ship.y;
  const int32_t speed = ship.holdTimer > combat::kChargeHold ? ship.slowSpeed : ship.speed;
  for (int t = 1; t <= kHorizon; ++t) {
    const uint8_t d = t <= switchAt ? first : then;
    // Right wins over left and up over down, as in the game.
    const int32_t dx = (d & combat::kInputRight) ? 1 : (d & combat::kInputLeft) ? -1 : 0;
    const int32_t dy = (d & combat::kInputUp) ? -1 : (d & combat::kInputDown) ? 1 : 0;
    path.x[t] = stepAxis(path.x[t - 1], dx * speed, kBandLeft, kBandRight);
    path.y[t] = stepAxis(path.y[t - 1], dy * speed, kBandTop, kBandBottom);
  }
  return path;
}

Decision Pilot::decide(const View& view) {
  Decision out;
  const ShipView& ship = view.ship;
  if (ship.dying) return out;
  danger_.build(view);
  out.aim = chooseAim(view, lastAim_, giveUps_);
  giveUps_.follow(view, out.aim);
  lastAim_ = out.aim;
  hurtingBodies_.clear();
  for (const EnemyView& e : view.enemies) {
    if (e.hurtsOnContact) hurtingBodies_.push_back(e);
  }
  int64_t best = INT64_MAX;
  int latestCertain = 0;  // the latest first certain hit of any plan
  int latestRisk = 0;     // the latest first hit within the safety margin
  for (uint8_t first : kDirections) {
    for (int switchAt : kSwitchFrames) {
      for (uint8_t then : kDirections) {
        // A plan that never switches is tried once.
        if (then == first && switchAt != kSwitchFrames[0]) continue;
        const ShipPath path = walkPath(ship, first, switchAt, then);
        const PathRisk risk = danger_.assess(path);
        latestCertain = std::max(latestCertain, risk.certainHit);
        latestRisk = std::max(latestRisk, risk.firstHit);
        const int64_t cost = planCost(path, risk, out.aim, hurtingBodies_);
        if (cost < best) {
          best = cost;
          out.input = first;
          out.risk = risk;
        }
      }
    }
  }
  if (out.aim.fire) out.input |= combat::kInputRapid;
  const bool vulnerable = ship.invulnerable <= 2 && !ship.bombActive;
  // Straight lines are a guess, so a threat that every plan lets within the
  // margin on the very next frame counts as certain too.
  const bool trapped = latestCertain <= 2 || latestRisk <= 1;
  if (vulnerable && ship.bombs > 0 && trapped) out.input |= combat::kInputBomb;
  return out;
}

}  // namespace sim::bot
