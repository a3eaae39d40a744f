#include "bot_target.h"

#include <algorithm>
#include <cstdlib>

#include "combat/items.h"

namespace sim::bot {

namespace {

constexpr int32_t kPixel = 1024;
constexpr int32_t kShotRise = 16;      // pixels a volley shot climbs per frame
constexpr int32_t kHalfField = 200;    // half the visible play field, pixels
constexpr int32_t kCameraReach = 120;  // how far the view follows the ship off centre
constexpr int32_t kBodyGap = 96;       // pixels kept below a body that hurts
constexpr int32_t kItemReach = 140;    // pixels: an item this close is worth a detour
constexpr int32_t kHighestY = 200;     // the ship does not climb above this for items

// The centre of what the screen shows: the view follows the ship, but only
// up to a point.
int32_t viewCentre(const ShipView& ship) { return std::clamp(ship.x / kPixel, -kCameraReach, kCameraReach); }

bool onScreen(int32_t x, int32_t y, int32_t centre) {
  return std::abs(x / kPixel - centre) < kHalfField && y / kPixel > -16 && y / kPixel < 480;
}

bool collectable(const ItemView& item) {
  return item.kind == combat::kItemGauge || item.kind == combat::kItemPower || item.kind == combat::kItemMedal;
}

}  // namespace

Aim chooseAim(const View& view) {
  const ShipView& ship = view.ship;
  const int32_t centre = viewCentre(ship);
  const int32_t sx = ship.x / kPixel, sy = ship.y / kPixel;
  Aim aim;
  aim.x = ship.x;
  aim.y = kHomeY * kPixel;
  int32_t best = INT32_MAX;
  for (const EnemyView& e : view.enemies) {
    if (!e.shootable || !onScreen(e.x, e.y, centre)) continue;
    const int32_t ex = e.x / kPixel, ey = e.y / kPixel;
    if (ey > sy - 24) continue;  // shots only climb
    const int32_t rise = sy - ey;
    const int32_t leadX = ex + static_cast<int32_t>(static_cast<int64_t>(e.vx) * (rise / kShotRise) / kPixel);
    const int32_t cost = std::abs(leadX - sx) + rise / 3;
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
    if (!collectable(it) || !onScreen(it.x, it.y, centre)) continue;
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
