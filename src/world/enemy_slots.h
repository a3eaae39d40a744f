// The enemy pool's storage (TekiPool) and the slot states. What brings an
// enemy into being, runs and removes it is enemy/enemy_pool.h; the player's
// shots and bombs read and damage the same slots from here.
#pragma once

#include <cstdint>

#include "core/object_pool.h"

namespace world {

using core::PoolColumn;

constexpr int kChildEntries = 32;  // children slots per enemy, by child index

// One column per field, in declaration order. The child table must sit in
// fields 51..82 (the columns resetPool keeps); the fields after it fill
// 83..94, the remaining columns are spare.
struct TekiFields {
  PoolColumn x;          // centre x, Fix10
  PoolColumn vx;         // x velocity, Fix10 per frame
  PoolColumn steerX;     // x steering direction -1, 0, +1
  PoolColumn anchorX;    // anchor x, Fix10: orbit centre or fixed reference point
  PoolColumn auxX;       // auxiliary point x, Fix10
  PoolColumn halfW;      // hit box half width, pixels
  PoolColumn y;          // centre y, Fix10
  PoolColumn vy;         // y velocity
  PoolColumn steerY;     // y steering direction
  PoolColumn anchorY;    // anchor y, Fix10
  PoolColumn auxY;       // auxiliary point y, Fix10
  PoolColumn halfH;      // hit box half height, pixels
  PoolColumn layer;      // 1 ground, 2 and 3 low, 4 air
  PoolColumn hitClass;   // 1 immune to shots and bombs; > 8 hurts on contact; else hittable
  PoolColumn state;      // EnemyState
  PoolColumn phase;      // per-kind phase register
  PoolColumn workA, workB, workC, workD, workE, workF;  // per-kind work registers
  PoolColumn spin;       // per-kind spin or direction; random -4..3 on a kill
  PoolColumn fireTimer;  // per-kind fire cycle counter
  PoolColumn hp;         // dies when a hit makes it negative
  PoolColumn hpMax;      // hit points at creation (HP gauge)
  PoolColumn dropCount;  // score items released on kill
  PoolColumn dropPower;  // non-zero: a power item is released on kill
  PoolColumn score;      // kill score before multipliers
  PoolColumn kind;       // 0..487
  PoolColumn angle;      // movement angle
  PoolColumn angle2;     // per-frame turn, or the orbit phase of placeOnOrbit
  PoolColumn scale;      // draw scale, Fix16
  PoolColumn alpha;      // draw opacity 0..255
  PoolColumn drawAngle;  // sprite rotation
  PoolColumn auxAngle;   // auxiliary angle or tolerance register
  PoolColumn animFrame;  // 0..15
  PoolColumn animTick;
  PoolColumn gfxSet;     // sprite = EnemyGraphics[gfxSet * 16 + animFrame]
  PoolColumn parent;     // slot of the maker
  PoolColumn spareLow[11];              // fields 40..50
  PoolColumn children[kChildEntries];   // fields 51..82: children[index][slot]
  PoolColumn childIndex;   // this enemy's index in its parent's children
  PoolColumn group;        // formation serial; 0 = none
  PoolColumn speed;        // speed for angle-driven motion
  PoolColumn timer;        // per-kind frame timer; for clones the start delay
  PoolColumn flash;        // hit flash countdown; drawn tinted above 61
  PoolColumn spawnParam;   // map parameter byte; 255 = none
  PoolColumn deathTimer;   // frames since the death sequence began
  PoolColumn mirror;       // non-zero: sprite mirrored (also a left/right selector)
  PoolColumn active;       // sub-state: 0 waiting, 1 running, 2 leaving (many kinds)
  PoolColumn deathSound;   // sound effect of the death sequence (11..15)
  PoolColumn reach;        // orbit radius register of extending boss parts
  PoolColumn ticks;        // frames since the enemy started running
  PoolColumn spareHigh[8];  // fields 95..102
};

using TekiPoolT = core::ObjectPool<TekiFields>;
extern TekiPoolT TekiPool;

// EnemyState
constexpr int32_t kEnemyFree = 0;
constexpr int32_t kEnemyCreated = 1;  // initialisation runs on its next update
constexpr int32_t kEnemyActive = 2;
constexpr int32_t kEnemyDying = 3;

}  // namespace world
