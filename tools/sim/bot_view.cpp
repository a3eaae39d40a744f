#include "bot_view.h"

#include <algorithm>
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"

namespace sim::bot {

namespace {

// A displacement larger than this is a slot taken over by a new enemy (or a
// part placed anew), not motion.
constexpr int32_t kTeleport = 64 * 1024;
// Homing parts speed up by a few pixels a frame at most; more is a jump.
constexpr int32_t kMaxPull = 4 * 1024;
// A hit enemy flashes (and shows its gauge) for a moment; one hit for this
// many frames without the gauge going down is a shield, not a target. Parts
// that wait immune open later, so the judgement is tried again after a while.
constexpr int32_t kHitFlash = 62;
constexpr int32_t kShieldHits = 30;
constexpr int32_t kShieldMemory = 300;
// A shot this near the top of the screen is on its way off it, Fix10.
constexpr int32_t kOffTheTop = 32 * 1024;

// Short-lived shots show how close the ship must fly to hurt anything. Only
// the shots that fade out with age count: shots that fly on until they hit or
// leave the screen (the options' among them) say nothing about it, and
// measuring them kept the ship out of a short volley's reach whenever an
// option's shot neared the top. 0: the fading shots leave the screen too;
// -1: none is flying.
int32_t shotReach(int32_t shipY) {
  const combat::JTamaPoolT& shots = combat::JTamaPool;
  int32_t reach = -1;
  for (int j = 0; j < shots.capacity; ++j) {
    if (shots.state[j] != 1 || shots.age[j] == 0) continue;
    if (shots.y[j] < kOffTheTop) return 0;
    reach = std::max(reach, std::max(1, (shipY - shots.y[j]) / 1024));
  }
  return reach;
}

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
  // A volley's shots are measured in flight, most of them young: the reach
  // is the highest they got lately, let down a pixel a frame, and between
  // volleys it stands.
  const int32_t reach = shotReach(view.ship.y);
  if (reach == 0 || (reach > 0 && shotReach_ == 0)) {
    shotReach_ = reach;
  } else if (reach > 0) {
    shotReach_ = std::max(reach, shotReach_ - 1);
  }
  view.ship.shotReach = shotReach_;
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
    if (seen.kind != e.kind[s] || !moving) {
      seen.lowestHp = e.hp[s];
      seen.stalledHits = 0;
      seen.shieldFor = 0;
      seen.id = nextId_++;
    }
    seen.kind = e.kind[s];
    seen.x = e.x[s];
    seen.y = e.y[s];
    seen.vx = vx;
    seen.vy = vy;
    seen.moving = moving;
    if (e.hp[s] < seen.lowestHp) {
      seen.lowestHp = e.hp[s];
      seen.stalledHits = 0;
    } else if (e.flash[s] >= kHitFlash && ++seen.stalledHits == kShieldHits) {
      seen.stalledHits = 0;
      seen.shieldFor = kShieldMemory;
    }
    if (seen.shieldFor > 0) --seen.shieldFor;
    const int32_t hitClass = e.hitClass[s];
    view.enemies.push_back({e.x[s], e.y[s], vx, vy, ax, ay, e.halfW[s], e.halfH[s], hitClass > 8, hitClass != 1,
                            seen.shieldFor > 0, seen.id, e.hp[s]});
  }
}

}  // namespace sim::bot
