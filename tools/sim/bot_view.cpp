#include "bot_view.h"

#include <algorithm>
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"

namespace sim::bot {

namespace {

// A displacement larger than this is a slot taken over by a new enemy (or a
// part placed anew), not motion.
constexpr int32_t kTeleport = 64 * 1024;
// Homing parts speed up by a few pixels a frame at most; more is a jump.
constexpr int32_t kMaxPull = 4 * 1024;

void readShip(ShipView& ship) {
  const combat::PlayerPoolT& p = combat::PlayerPool;
  const int s = combat::kShipSlot;
  const core::RunState& run = core::runState;
  ship.x = p.x[s];
  ship.y = p.y[s];
  ship.speed = p.speed[s];
  ship.slowSpeed = p.slowSpeed[s];
  ship.radius = p.halfW[s];
  ship.holdTimer = p.holdTimer[s];
  ship.invulnerable = run.invulnTimer;
  ship.dying = run.dyingTimer != 0;
  ship.bombs = run.bombs;
  ship.bombActive = p.bombActive[s] != 0;
}

void readBullets(std::vector<BulletView>& out) {
  const combat::TamaPoolT& t = combat::TamaPool;
  out.clear();
  for (int s = 0; s < t.capacity; ++s) {
    const int32_t state = t.state[s];
    if (state != combat::kBulletFlying && state != combat::kBulletPending) continue;
    const int32_t delay = state == combat::kBulletPending ? t.delay[s] : 0;
    out.push_back({t.x[s], t.y[s], t.vx[s], t.vy[s], t.radius[s], delay});
  }
}

void readItems(std::vector<ItemView>& out) {
  const combat::ItemPoolT& it = combat::ItemPool;
  out.clear();
  for (int s = 0; s < it.capacity; ++s) {
    if (it.state[s] != 2) continue;
    out.push_back({it.x[s], it.y[s], it.vx[s], it.vy[s], it.kind[s]});
  }
}

}  // namespace

void ViewReader::read(View& view) {
  readShip(view.ship);
  readBullets(view.bullets);
  readItems(view.items);
  view.enemies.clear();
  const enemy::TekiPoolT& e = enemy::TekiPool;
  for (int s = 0; s < enemy::enemyCapacity() && s < static_cast<int>(last_.size()); ++s) {
    Seen& seen = last_[static_cast<size_t>(s)];
    if (e.state[s] != enemy::kEnemyActive) {
      seen.kind = -1;
      continue;
    }
    int32_t vx = e.vx[s], vy = e.vy[s], ax = 0, ay = 0;
    const int32_t dx = e.x[s] - seen.x, dy = e.y[s] - seen.y;
    const bool moving = seen.kind == e.kind[s] && std::abs(dx) < kTeleport && std::abs(dy) < kTeleport;
    if (moving) {
      vx = dx;
      vy = dy;
      if (seen.moving) {
        ax = std::clamp(dx - seen.vx, -kMaxPull, kMaxPull);
        ay = std::clamp(dy - seen.vy, -kMaxPull, kMaxPull);
      }
    }
    seen = {e.kind[s], e.x[s], e.y[s], vx, vy, moving};
    const int32_t hitClass = e.hitClass[s];
    view.enemies.push_back({e.x[s], e.y[s], vx, vy, ax, ay, e.halfW[s], e.halfH[s], hitClass > 8, hitClass != 1});
  }
}

}  // namespace sim::bot
