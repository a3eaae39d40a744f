#include "bot_target.h"

#include <algorithm>
#include <cstdlib>

#include "combat/items.h"
#include "core/fixed_math.h"

namespace sim::bot {

namespace {

using core::kPx;
constexpr int32_t kShotRise = 16;         // pixels a volley shot climbs per frame
constexpr int32_t kStageHalfWidth = 336;  // how far off centre the ship can fly, pixels
constexpr int32_t kBodyGap = 96;          // pixels kept below a body that hurts
constexpr int32_t kItemReach = 140;       // pixels: an item this close is worth a detour
constexpr int32_t kHighestY = 280;        // the ship does not climb above this for items
constexpr int32_t kSameTarget = 24;       // pixels: a target this close to the last aim is the same one
constexpr int32_t kStickiness = 64;       // what staying on it is worth, in pixels of cost
constexpr int32_t kShotHalfWidth = 8;     // pixels: a volley's reach either side of its line
constexpr int32_t kBlocked = 160;         // pixels of cost: a shield sits between the ship and it
constexpr int32_t kGiveUpAfter = 300;     // frames lined up on a target that does not weaken
constexpr int32_t kGiveUpFor = 600;       // frames it is passed over after that
constexpr int32_t kGaveUp = 2000;         // pixels of cost: more than any other target can cost

// Within the field's height. Sideways the view follows the ship (and the
// radar shows what lies beyond), so anything across the stage's width counts.
bool inReach(int32_t x, int32_t y) {
  return std::abs(x / kPx) < kStageHalfWidth && y / kPx > -16 && y / kPx < 480;
}

// A shield lies across the climb from the ship's height to the target's, in
// the target's column: the shots would be spent on it.
bool shieldInTheWay(const View& view, int32_t columnPx, int32_t targetY, int32_t shipY) {
  for (const EnemyView& e : view.enemies) {
    if (!e.shield) continue;
    const int32_t x = e.x / kPx, y = e.y / kPx;
    if (y - e.halfH > shipY || y + e.halfH < targetY) continue;
    if (std::abs(x - columnPx) < e.halfW + kShotHalfWidth) return true;
  }
  return false;
}

bool collectable(const ItemView& item) {
  return item.kind == combat::kItemGauge || item.kind == combat::kItemPower || item.kind == combat::kItemMedal;
}

}  // namespace

bool GiveUps::skips(int32_t id) const {
  if (id < 0) return false;
  const size_t i = static_cast<size_t>(id) % kIds;
  return owner_[i] == id && skipFor_[i] > 0;
}

// Switching between two targets neither of which weakens still gives up on
// both: the frames lined up on each add up until its gauge goes down.
void GiveUps::follow(const View& view, const Aim& aim) {
  for (int32_t& frames : skipFor_) frames = std::max(0, frames - 1);
  for (const EnemyView& e : view.enemies) {
    if (e.id < 0 || e.id != aim.targetId) continue;
    const size_t i = static_cast<size_t>(e.id) % kIds;
    if (owner_[i] != e.id) {
      owner_[i] = e.id;
      stalled_[i] = 0;
      skipFor_[i] = 0;
    }
    if (stalled_[i] == 0 || e.gauge < lowest_[i]) {
      lowest_[i] = e.gauge;
      stalled_[i] = 1;
      continue;
    }
    if (++stalled_[i] < kGiveUpAfter) continue;
    skipFor_[i] = kGiveUpFor;
    stalled_[i] = 0;
  }
}

Aim chooseAim(const View& view, const Aim& previous, const GiveUps& giveUps) {
  const ShipView& ship = view.ship;
  const int32_t sx = ship.x / kPx, sy = ship.y / kPx;
  Aim aim;
  aim.x = 0;  // nothing to shoot: the middle, where the view shows the most
  aim.y = kHomeY * kPx;
  int32_t best = INT32_MAX;
  for (const EnemyView& e : view.enemies) {
    if (!e.shootable || e.shield || !inReach(e.x, e.y)) continue;
    const int32_t ex = e.x / kPx, ey = e.y / kPx;
    if (ey > sy - 24) continue;  // shots only climb
    const int32_t rise = sy - ey;
    const int32_t leadX = ex + static_cast<int32_t>(static_cast<int64_t>(e.vx) * (rise / kShotRise) / kPx);
    int32_t cost = std::abs(leadX - sx) + rise / 3;
    if (previous.hasTarget && std::abs(leadX - previous.x / kPx) < kSameTarget) cost -= kStickiness;
    if (shieldInTheWay(view, leadX, ey, sy)) cost += kBlocked;
    if (giveUps.skips(e.id)) cost += kGaveUp;  // still better than idling when nothing else is left
    if (cost >= best) continue;
    best = cost;
    aim.hasTarget = true;
    aim.targetId = e.id;
    aim.x = std::clamp(leadX, -320, 320) * kPx;
    int32_t wantY = kHomeY;
    // Shots that die young: close in to within most of their reach.
    if (ship.shotReach > 0) wantY = std::min(wantY, ey + ship.shotReach * 3 / 4);
    aim.closeIn = wantY < kHomeY;
    if (e.hurtsOnContact) wantY = std::max(wantY, ey + e.halfH + kBodyGap);
    aim.y = wantY * kPx;
  }
  aim.y = std::min(aim.y, 440 * kPx);
  // The nearest item the ship can fetch, power items first.
  const ItemView* item = nullptr;
  int32_t itemCost = INT32_MAX;
  bool anyCollectable = false;
  for (const ItemView& it : view.items) {
    if (!collectable(it) || !inReach(it.x, it.y)) continue;
    anyCollectable = true;
    const int32_t d = std::abs(it.x / kPx - sx) + std::abs(it.y / kPx - sy);
    const int32_t cost = it.kind == combat::kItemPower ? d / 2 : d;
    if (cost < itemCost) {
      itemCost = cost;
      item = &it;
    }
  }
  if (item != nullptr && (!aim.hasTarget || itemCost < kItemReach)) {
    aim.x = item->x;
    aim.targetId = -1;
    aim.closeIn = false;
    aim.y = std::max(item->y, kHighestY * kPx);
  }
  aim.fire = aim.hasTarget || !anyCollectable;
  return aim;
}

}  // namespace sim::bot
