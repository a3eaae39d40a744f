#include "combat/effects.h"

#include <cstdio>

#include "combat/combat_math.h"
#include "combat/sprite_draw.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "platform/platform.h"

namespace combat {

BakuPoolT BakuPool;

namespace {

using core::gameRandom;
using core::jitterAt;

// Per kind 0..15: animation frames, the last step before the slot is freed,
// the frame length (plus tickBase where it counts), growth and fade.
struct EffectKind {
  int32_t frames;
  int32_t lastStep;
  int32_t frameLength;
  bool addsTickBase;
  int32_t growth;
  int32_t fade;
};
// Kinds 10, 14 and 15 are never created; they would end after one step.
constexpr EffectKind kEffectKinds[16] = {
    {16, 15, 1, true, 96, 1},  // 0  burst rings
    {16, 15, 1, true, 56, 1},  // 1  burst rings
    {6, 30, 2, true, -8, 1},   // 2  scatter, sparks
    {6, 30, 2, true, -8, 1},   // 3
    {6, 30, 4, false, -8, 1},  // 4
    {8, 7, 4, false, 0, 1},    // 5  scatter
    {8, 7, 4, false, 8, 8},    // 6  scatter, spawnEffect
    {4, 30, 2, false, 0, 1},   // 7  scatter, sparks, debris
    {4, 3, 4, false, 0, 1},    // 8  scatter, debris
    {6, 5, 2, false, 0, 0},    // 9  scatter, debris, coin rings
    {1, 0, 0, false, 0, 0},    // 10
    {6, 5, 4, false, 0, 0},    // 11 graze flashes
    {16, 24, 4, false, 8, 2},  // 12 smoke
    {16, 15, 1, true, 56, 1},  // 13 bomb rings
    {1, 0, 0, false, 0, 0},    // 14
    {1, 0, 0, false, 0, 0},    // 15
};

constexpr int32_t kSmokeKind = 12;
constexpr int32_t kSmokePendingScale = 40000;
constexpr int32_t kMaxScale = 262140;

bool effectsShowy() { return core::saveData.effectsEnabled != 0; }

// The lowest free slot among the first 760, cleared; -1 when there is none.
// Clearing means a new particle never spins, grows or animates by what the
// slot's previous particle left behind.
int takeSlot() {
  for (int s = 0; s < kEffectSpawnSlots; ++s) {
    if (BakuPool.state[s] == 0) {
      clearPoolSlot(BakuPool, s);
      return s;
    }
  }
  return -1;
}

void setVelocity(int s) {
  BakuPool.vx[s] = cosAt(BakuPool.angle[s]) * BakuPool.speed[s];
  BakuPool.vy[s] = sinAt(BakuPool.angle[s]) * BakuPool.speed[s];
}

// The values every new particle starts from: pending at (x, y), natural size,
// opaque, the graphic set of its kind.
void startParticle(int s, int32_t x, int32_t y, int32_t kind) {
  BakuPool.state[s] = 1;
  BakuPool.x[s] = x;
  BakuPool.y[s] = y;
  BakuPool.kind[s] = kind;
  BakuPool.gfxSet[s] = kind;
  BakuPool.scale[s] = core::kFix16One;
  BakuPool.alpha[s] = 255;
}

// Sparks and debris share this shape: a kind, a heading and a speed from
// three draws, drawn additively on two slots of three.
void spawnFlyingBit(int32_t x, int32_t y, int32_t (*kindOf)(int32_t), int32_t angleBase, int32_t angleRange,
                    int32_t speedBase) {
  const int s = takeSlot();
  if (s < 0) return;
  const int32_t kind = kindOf(gameRandom() % 16);
  startParticle(s, x, y, kind);
  BakuPool.angle[s] = angleBase + gameRandom() % angleRange;
  BakuPool.drawAngle[s] = BakuPool.angle[s];
  BakuPool.speed[s] = speedBase + gameRandom() % 32;
  BakuPool.additive[s] = s % 3;
  setVelocity(s);
}

int32_t sparkKind(int32_t r) { return r == 0 ? 3 : r == 1 ? 4 : r == 2 ? 2 : 7; }
int32_t debrisKind(int32_t r) { return r == 0 ? 8 : r == 1 ? 9 : 7; }

void runParticle(int s) {
  BakuPoolT& b = BakuPool;
  const int32_t kind = b.kind[s];
  const EffectKind& k = kEffectKinds[kind];
  if (b.growAge[s] < 256) ++b.growAge[s];
  setVelocity(s);
  b.x[s] += b.vx[s];
  b.y[s] += b.vy[s];
  if (kind == 0) {
    // The new speed is used from the next frame's velocity on.
    if (b.speed[s] > 0) --b.speed[s];
    if (b.growAge[s] % 4 == 0) b.drawAngle[s] = wrapAngle(b.drawAngle[s] + b.spinRate[s]);
  } else if (kind >= 2) {
    b.drawAngle[s] = wrapAngle(b.drawAngle[s] + b.spinRate[s]);
  }
  if (kind == 1 || kind == kSmokeKind) b.drawAngle[s] = 0;
  // Growth accelerates with age.
  if (k.growth != 0) b.scale[s] = core::clampInt(b.scale[s] + b.growAge[s] * k.growth, 0, kMaxScale);
  b.alpha[s] = core::clampInt(b.alpha[s] - k.fade * (effectsShowy() ? 1 : 9), 0, 255);
  const int32_t frameLength = k.frameLength + (k.addsTickBase ? b.tickBase[s] : 0);
  if (++b.animTick[s] > frameLength) {
    ++b.animSteps[s];
    b.speed[s] = core::clampInt(b.speed[s] - 1, 1, 65535);
    b.animTick[s] = 0;
    b.animFrame[s] = (b.animFrame[s] + 1) % k.frames;
  }
  if (b.animSteps[s] > k.lastStep) b.state[s] = 0;
}

// The number drifts off to the right with growing speed after 30 frames.
void runPopup(int s) {
  BakuPoolT& b = BakuPool;
  b.x[s] += b.vx[s];
  ++b.age[s];
  b.vy[s] = 0;
  if (b.age[s] > 30) {
    if (b.alpha[s] > 0) --b.alpha[s];
    b.vx[s] += 128;
  }
  if (b.age[s] > 120) b.state[s] = 0;
}

bool isPopupKind(int32_t kind) { return kind >= 16 && kind <= 23; }

}  // namespace

void spawnBurst(int32_t speedFactor, int32_t x, int32_t y, int32_t ringCount, int32_t ringKind, int32_t scatter) {
  const int32_t a = speedFactor;
  for (int32_t i = 0; i < ringCount; ++i) {
    const int s = takeSlot();
    if (s < 0) continue;
    // 1024 / n truncates, so a count that does not divide the turn leaves a
    // gap before the first particle.
    const int32_t theta = wrapAngle((1024 / ringCount) * i + 256);
    const int32_t phi = theta + 128;
    startParticle(s, x + 4 * a * cosAt(phi), y + 4 * a * sinAt(phi), ringKind);
    BakuPool.delay[s] = 4;
    BakuPool.angle[s] = theta;
    BakuPool.drawAngle[s] = theta;
    BakuPool.spinRate[s] = 4 * jitterAt(core::frameCounter + s) - 32;
    BakuPool.scale[s] = core::kFix16One + gameRandom() % 65536;
    BakuPool.additive[s] = gameRandom() % 2;
    const int32_t r = gameRandom();
    BakuPool.speed[s] = a + (a > 0 ? r % a : 0) / 4;
    BakuPool.tickBase[s] = 1;
    setVelocity(s);
  }
  for (int32_t i = 0; i < scatter; ++i) {
    const int s = takeSlot();
    if (s < 0) continue;
    // Four draws: delay, kind, heading, speed.
    const int32_t delay = gameRandom() % 4;
    const int32_t kind = 2 + gameRandom() % 8;
    startParticle(s, x, y, kind);
    BakuPool.delay[s] = delay;
    BakuPool.angle[s] = wrapAngle(gameRandom());
    BakuPool.drawAngle[s] = BakuPool.angle[s];
    BakuPool.speed[s] = 32 + gameRandom() % 8;
    setVelocity(s);
  }
}

void spawnSpark(int32_t x, int32_t y) { spawnFlyingBit(x, y, sparkKind, 128, 256, 32); }

void spawnDebris(int32_t x, int32_t y) { spawnFlyingBit(x, y, debrisKind, 0, 1024, 64); }

void spawnEffect(int32_t angle, int32_t speed, int32_t x, int32_t y, int32_t kind) {
  const int s = takeSlot();
  if (s < 0) return;
  startParticle(s, x, y, kind);
  BakuPool.angle[s] = wrapAngle(angle);
  BakuPool.speed[s] = speed;
  setVelocity(s);
}

void spawnGraze(int32_t x, int32_t y) {
  for (int i = 0; i < 4; ++i) {
    const int s = takeSlot();
    if (s < 0) return;
    startParticle(s, x, y, 11);
    BakuPool.scale[s] = 2 * core::kFix16One;
  }
}

void spawnPopup(int32_t x, int32_t y, int32_t value, int32_t font, int32_t extraScale, int32_t format) {
  if (!effectsShowy()) return;
  const int s = takeSlot();
  if (s < 0) return;
  startParticle(s, x, y, kPopupKind);
  BakuPool.gfxSet[s] = font;
  BakuPool.scale[s] = core::kFix16One + extraScale;
  BakuPool.popupValue[s] = value;
  BakuPool.popupFormat[s] = format;
}

void updateEffects() {
  BakuPoolT& b = BakuPool;
  for (int s = 0; s < b.capacity; ++s) {
    if (b.state[s] == 1) {
      if (b.kind[s] == kSmokeKind) b.scale[s] = kSmokePendingScale;
      if (--b.delay[s] < 0) {
        b.state[s] = 2;
        b.age[s] = 0;
        b.delay[s] = 0;
      }
    }
    if (b.state[s] != 2) continue;
    if (b.kind[s] >= 0 && b.kind[s] < 16) {
      runParticle(s);
    } else if (b.kind[s] == kPopupKind) {
      runPopup(s);
    }
  }
}

void formatPopup(char* out, int size, int32_t value, int32_t format) {
  switch (format) {
    case 0: std::snprintf(out, size, " %5d", value); break;
    case 1: std::snprintf(out, size, "+%5d", value); break;
    case 2: std::snprintf(out, size, "X%3d", value); break;
    default: std::snprintf(out, size, "%6d", value); break;
  }
}

void drawEffects(int pass) {
  const BakuPoolT& b = BakuPool;
  for (int s = 0; s < b.capacity; ++s) {
    // Pending particles are invisible.
    if (b.state[s] != 2) continue;
    const bool popup = isPopupKind(b.kind[s]);
    if (pass == 0 && !popup) {
      platform::setDrawBlendMode(b.additive[s] != 0 ? platform::kBlendAdd : platform::kBlendAlpha, b.alpha[s]);
      drawObjectSprite(core::EffectGraphics, b.x[s], b.y[s], b.gfxSet[s], b.animFrame[s], b.scale[s],
                       b.drawAngle[s]);
      platform::setDrawBlendMode(platform::kBlendNone, 0);
    } else if (pass == 1 && popup) {
      char text[32];
      formatPopup(text, sizeof text, b.popupValue[s], b.popupFormat[s]);
      // 255 is natural size, so 65536 gives 257.
      core::drawTextFaded(b.gfxSet[s], objectScreenX(b.x[s]), objectScreenY(b.y[s]), text, b.scale[s] / 255,
                          b.alpha[s]);
    }
  }
}

int effectsInUse() {
  int n = 0;
  for (int s = 0; s < BakuPool.capacity; ++s) n += BakuPool.state[s] != 0;
  return n;
}

}  // namespace combat
