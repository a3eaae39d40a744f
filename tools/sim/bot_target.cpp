#include "bot_target.h"

#include <algorithm>
#include <cstdlib>

#include "combat/items.h"

namespace sim::bot {

namespace {

constexpr int32_t kPixel = 1024;
constexpr int32_t kShotRise = 16;      // pixels a volley shot climbs per frame
constexpr int32_t kStageHalfWidth = 336;  // how far off centre the ship can fly, pixels
constexpr int32_t kBodyGap = 96;       // pixels kept below a body that hurts
constexpr int32_t kItemReach = 140;    // pixels: an item this close is worth a detour
constexpr int32_t kHighestY = 200;     // the ship does not climb above this for items
constexpr int32_t kSameTarget = 24;    // pixels: a target this close to the last aim is the same one
constexpr int32_t kStickiness = 64;    // what staying on it is worth, in pixels of cost

// Within the field's height. Sideways the view follows the ship (and the
// radar shows what lies beyond), so anything across the stage's width counts.
bool inReach(int32_t x, int32_t y) {
  return std::abs(x / kPixel) < kStageHalfWidth && y / kPixel > -16 && y / kPixel < 480;
}

bool collectable(const ItemView& item) {
  return item.kind == combat::kItemGauge || item.kind == combat::kItemPower || item.kind == combat::kItemMedal;
}

}  // namespace

Aim chooseAim(const View& view, const Aim& previous) {
  const ShipView& ship = view.ship;
  const int32_t sx = ship.x / kPixel, sy = ship.y / kPixel;
  Aim aim;
  aim.x = 0;  // nothing to shoot: the middle, where the view shows the most
  aim.y = kHomeY * kPixel;
  int32_t best = INT32_MAX;
  for (const EnemyView& e : view.enemies) {
    if (!e.shootable || !inReach(e.x, e.y)) continue;
    const int32_t ex = e.x / kPixel, ey = e.y / kPixel;
    if (ey > sy - 24) continue;  // shots only climb
    const int32_t rise = sy - ey;
    const int32_t leadX = ex + static_cast<int32_t>(static_cast<int64_t>(e.vx) * (rise / kShotRise) / kPixel);
    int32_t cost = std::abs(leadX - sx) + rise / 3;
    if (previous.hasTarget && std::abs(leadX - previous.x / kPixel) < kSameTarget) cost -= kStickiness;
    if (cost >= best) continue;
    best = cost;
    aim.hasTarget = true;
    aim.x = std::clamp(leadX, -320, 320) * kPixel;
    aim.y = kHomeY * kPixel;
    if (e.hurtsOnContact) aim.y = std::max(aim.y, (ey + e.halfH + kBodyGap) * kPixel);
  }
  aim.y = std::min(aim.y, 440 * kPixel);
  // The nearest item the ship can fetch, power items first.
  const ItemView* item = nullptr;
  int32_t itemCost = INT32_MAX;
  bool anyCollectable = false;
  for (const ItemView& it : view.items) {
    if (!collectable(it) || !inReach(it.x, it.y)) continue;
    anyCollectable = true;
    const int32_t d = std::abs(it.x / kPixel - sx) + std::abs(it.y / kPixel - sy);
    const int32_t cost = it.kind == combat::kItemPower ? d / 2 : d;
    if (cost < itemCost) {
      itemCost = cost;
      item = &it;
    }
  }
  if (item != nullptr && (!aim.hasTarget || itemCost < kItemReach)) {
    aim.x = item->x;
    aim.y = std::max(item->y, kHighestY * kPixel);
  }
  aim.fire = aim.hasTarget || !anyCollectable;
  return aim;
}

}  // namespace sim::bot
