// The player's pool: slot 0 is the ship, slots 1 to 4 the options.
#pragma once

#include "core/object_pool.h"

namespace combat {

using core::PoolColumn;

struct PlayerFields {
  PoolColumn state;       // ship: 2 every frame; option: 0 absent, 1 joining, 2 following, 3 falling away
  PoolColumn x, y;        // centre, Fix10
  PoolColumn vx, vy;      // ship: displacement of this frame; option: velocity
  PoolColumn dirX, dirY;  // ship: -1, 0, +1 from this frame's direction bits
  PoolColumn targetX, targetY;  // option: the point it steers to
  PoolColumn halfW, halfH;      // hit radius and half height, pixels
  PoolColumn holdTimer;         // ship: shot-button hold counter
  PoolColumn order;             // option: 1..4, its place in the chain
  PoolColumn noFireHeld;        // ship: 1 when neither shot nor rapid fire is held
  PoolColumn slowSpeed;         // ship: speed while charging, Fix10 per frame
  PoolColumn bombTimer, bombActive;
  PoolColumn lives;
  PoolColumn charType;
  PoolColumn angle;      // option: steering angle
  PoolColumn scale;      // draw scale, Fix16
  PoolColumn alpha;      // draw opacity
  PoolColumn drawAngle;  // sprite tilt or rotation
  PoolColumn animFrame, animTick;
  PoolColumn lastDirX;  // horizontal direction of the last frame that had one
  PoolColumn gfxSet;
  PoolColumn speed;  // ship: normal speed; option: steering speed
  // Free columns: take new fields from here (the static_assert in ObjectPool
  // keeps the total at 103).
  PoolColumn unused[core::kPoolFields - 28];
};

using PlayerPoolT = core::ObjectPool<PlayerFields>;
extern PlayerPoolT PlayerPool;

constexpr int kShipSlot = 0;
constexpr int kFirstOptionSlot = 1;
constexpr int kLastOptionSlot = 4;

}  // namespace combat
