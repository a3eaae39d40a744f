// Explosions, sparks, debris, graze flashes and floating score numbers: the
// short-lived particles of the BakuPool.
//
// Effects never touch play except through pool occupancy and the random
// numbers the spawners draw, both of which a replay must reproduce: every
// spawner takes the lowest free slot among the first 760 and, when there is
// none, does nothing and draws no random number.
#pragma once

#include <cstdint>

#include "core/object_pool.h"

namespace combat {

using core::PoolColumn;

struct BakuFields {
  PoolColumn state;  // 0 free, 1 pending (waiting delay frames, invisible), 2 running
  PoolColumn x, y, vx, vy;  // Fix10
  PoolColumn popupValue, popupFormat;  // kind 16: the number shown and its format
  PoolColumn tickBase;  // added to the frame length of kinds 0..3 and 13
  PoolColumn kind;
  PoolColumn angle;  // movement angle
  PoolColumn scale;  // Fix16
  PoolColumn alpha;
  PoolColumn additive;
  PoolColumn drawAngle;
  PoolColumn spinRate;  // added to drawAngle
  PoolColumn animFrame, animTick, animSteps;
  PoolColumn gfxSet;   // graphic set; for popups the font
  PoolColumn growAge;  // frames run, up to 256; drives growth
  PoolColumn speed;
  PoolColumn delay;  // pending frames left
  PoolColumn age;    // frames run, for popups
  PoolColumn unused[core::kPoolFields - 23];
};
using BakuPoolT = core::ObjectPool<BakuFields>;
extern BakuPoolT BakuPool;

constexpr int32_t kEffectSpawnSlots = 760;  // the last 8 of the 768 stay free
constexpr int32_t kPopupKind = 16;

// A ring of `ringCount` particles of `ringKind` around (x, y), then `scatter`
// random particles.
void spawnBurst(int32_t speedFactor, int32_t x, int32_t y, int32_t ringCount, int32_t ringKind, int32_t scatter);
// One spark sprayed downward (shot hits).
void spawnSpark(int32_t x, int32_t y);
// One piece of debris in any direction.
void spawnDebris(int32_t x, int32_t y);
// One particle of `kind` with the given heading and speed.
void spawnEffect(int32_t angle, int32_t speed, int32_t x, int32_t y, int32_t kind);
// Four graze flashes at a grazed bullet.
void spawnGraze(int32_t x, int32_t y);
// A floating number (only with the effects option on "ﾊﾃﾞ"). Formats:
// 0 " %5d", 1 "+%5d", 2 "X%3d", any other "%6d".
void spawnPopup(int32_t x, int32_t y, int32_t value, int32_t font, int32_t extraScale, int32_t format);

// Named-field forms of the spawners above, for calls with many numbers:
//   spawnBurst({.speedFactor = 48, .x = x, .y = y, .ringCount = 48});
struct BurstSpec {
  int32_t speedFactor = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t ringCount = 0;
  int32_t ringKind = 0;
  int32_t scatter = 0;
};
inline void spawnBurst(const BurstSpec& b) { spawnBurst(b.speedFactor, b.x, b.y, b.ringCount, b.ringKind, b.scatter); }
struct EffectSpec {
  int32_t angle = 0;
  int32_t speed = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t kind = 0;
};
inline void spawnEffect(const EffectSpec& e) { spawnEffect(e.angle, e.speed, e.x, e.y, e.kind); }
struct PopupSpec {
  int32_t x = 0;
  int32_t y = 0;
  int32_t value = 0;
  int32_t font = 0;
  int32_t extraScale = 0;
  int32_t format = 0;
};
inline void spawnPopup(const PopupSpec& p) { spawnPopup(p.x, p.y, p.value, p.font, p.extraScale, p.format); }

// The per-frame step (after the enemy bullets, before the items).
void updateEffects();
// Pass 0 draws the particles, pass 1 the popups.
void drawEffects(int pass);
// The popup text for a value and format.
void formatPopup(char* out, int size, int32_t value, int32_t format);

int effectsInUse();

}  // namespace combat
