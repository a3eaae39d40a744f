#include "combat/fire_patterns.h"

#include "combat/combat_math.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"

namespace combat {

using core::kPx;

namespace {

using core::clampInt;

TamaPoolT& t = TamaPool;

void setVelocity(int s) {
  t.vx[s] = cosAt(t.angle[s]) * t.speed[s];
  t.vy[s] = sinAt(t.angle[s]) * t.speed[s];
}

// The emitter is done: out of sight, so the cancel of its vanish reaches no
// bullet in the play field.
void vanishEmitter(int s) {
  t.state[s] = kBulletVanishing;
  t.y[s] = -512 * kPx;
  t.animFrame[s] = 0;
  t.animTick[s] = 0;
}

void emit(int32_t angle, int32_t x, int32_t y, int32_t speed, int32_t kind, int32_t delay) {
  fireBullet(angle, x, y, speed, kind, delay, 1);
}

int32_t aimFrom(int s, const PlayerPoolT& p) {
  return core::aimAt(p.x[kShipSlot], p.y[kShipSlot], t.x[s], t.y[s]);
}

void burstShell(int s) {
  t.gfxSet[s] = 6;
  t.speed[s] = clampInt(t.speed[s] - 2, 0, 256);
  ++t.age[s];
  setVelocity(s);
  if (t.age[s] <= 30) return;
  for (int32_t a = 0; a < 1024; a += 32) emit(a, t.x[s], t.y[s], 16, 4, 4);
  vanishEmitter(s);
}

void boomerang(int s) {
  t.gfxSet[s] = 0;
  if (t.reversed[s] == 0) {
    t.speed[s] = clampInt(t.speed[s] - 2, -64, 256);
    if (t.speed[s] < -32) t.reversed[s] = 1;
  }
  if (t.reversed[s] == 1) t.speed[s] = clampInt(t.speed[s] + 2, -64, 32);
  setVelocity(s);
  ++t.age[s];
}

void trailLayer(int s) {
  ++t.age[s];
  t.gfxSet[s] = 6;
  if (t.age[s] % 3 != 0) return;
  const int32_t waver = cosAt(32 * t.age[s]) / 2;
  emit(t.angle[s] + waver, t.x[s], t.y[s], t.speed[s] * 5 / 10, 10, 0);
}

void sideSpitter(int s) {
  ++t.speed[s];
  ++t.age[s];
  t.gfxSet[s] = 6;
  setVelocity(s);
  if (t.age[s] % 4 != 0) return;
  emit(t.angle[s] - 32, t.x[s], t.y[s], t.speed[s] * 7 / 10, 10, 0);
  emit(t.angle[s] + 32, t.x[s], t.y[s], t.speed[s] * 7 / 10, 10, 0);
}

// Ten layers of a 5-way fan 80 units apart, each layer two units turned,
// slightly faster and two frames later.
void aimedFanShell(int s, const PlayerPoolT& p) {
  ++t.age[s];
  t.gfxSet[s] = 6;
  if (t.age[s] != 24) return;
  for (int32_t j = 0; j < 10; ++j) {
    for (int32_t k = 0; k < 5; ++k) {
      emit(aimFrom(s, p) - 160 + 2 * j + 80 * k, t.x[s], t.y[s], 32 + 2 * j, 5, 2 * j);
    }
  }
  vanishEmitter(s);
}

void helix(int s) {
  ++t.age[s];
  t.gfxSet[s] = 6;
  if (t.age[s] % 2 != 0) return;
  ++t.speed[s];
  setVelocity(s);
  // A product of two table values reaches 16384: up to 16 pixels aside.
  const int32_t p = t.angle[s] + 256;
  const int32_t w = 64 * t.age[s];
  emit(t.angle[s], t.x[s] + cosAt(p) * cosAt(w), t.y[s] + sinAt(p) * sinAt(w), t.speed[s], 10, 0);
}

void spinner(int s) {
  ++t.age[s];
  t.gfxSet[s] = 6;
  if (t.age[s] % 6 != 0) return;
  setVelocity(s);
  // aux 1 or 2 (from the creation delay's parity) picks the turning direction.
  const int32_t b = (2 * t.aux[s] - 3) * t.age[s] * 4 + 256;
  for (int32_t k = 0; k < 3; ++k) emit(b + 341 * k, t.x[s], t.y[s], t.speed[s] + 8, 4, 0);
}

void flankLayer(int s) {
  ++t.age[s];
  t.gfxSet[s] = 6;
  if (t.age[s] % 32 != 0) return;
  for (int32_t d = 16; d <= 112; d += 32) {
    emit(t.angle[s] + 256, t.x[s], t.y[s], 16, 0, d);
    emit(t.angle[s] - 256, t.x[s], t.y[s], 16, 0, d);
  }
}

// Slows to a stop, then backs away from the ship and accelerates toward the
// point where the ship was.
void reAimer(int s, const PlayerPoolT& p) {
  t.gfxSet[s] = 1;
  t.drawAngle[s] = t.angle[s];
  const bool waiting = t.turnDir[s] == 0;
  if (waiting) {
    --t.speed[s];
    setVelocity(s);
  }
  if (t.turnDir[s] == 1) {
    t.speed[s] = clampInt(t.speed[s] + 1, -16, 64);
    setVelocity(s);
  }
  ++t.age[s];
  if (waiting && t.speed[s] < 0) {
    const int32_t aim = aimFrom(s, p);
    t.turnDir[s] = 1;
    t.angle[s] = aim;
    t.speed[s] = -32;
    t.vx[s] = -32 * cosAt(aim);
    t.vy[s] = -32 * sinAt(aim);
  }
}

void ringThrower(int s, const PlayerPoolT& p) {
  ++t.age[s];
  t.gfxSet[s] = 6;
  if (t.age[s] % 8 != 0 || t.age[s] >= 96) return;
  const int32_t aim = aimFrom(s, p);
  for (int32_t k = 0; k < 16; ++k) emit(aim + 64 * k, t.x[s], t.y[s], 32, 6, 0);
}

void weaver(int s) {
  if (t.age[s] == 0) t.turnTick[s] = 0;
  if (++t.turnTick[s] > 32) {
    t.turnTick[s] = 0;
    t.turnDir[s] = -t.turnDir[s];
  }
  t.angle[s] = wrapAngle(t.angle[s] + 16 * t.turnDir[s]);
  t.drawAngle[s] = t.angle[s];
  setVelocity(s);
  ++t.age[s];
}

void wanderer(int s) {
  if (t.age[s] == 0) {
    t.turnDir[s] = -1;
    t.turnTick[s] = 0;
    t.turnLimit[s] = core::jitterAt(t.turnCount[s]);
  }
  t.gfxSet[s] = 13;
  int32_t turn;
  if (t.age[s] % 128 < 64) {
    // Wandering half: zig-zag with random-looking legs.
    if (++t.turnTick[s] > t.turnLimit[s]) {
      ++t.turnCount[s];
      t.turnTick[s] = 0;
      t.turnDir[s] = -t.turnDir[s];
      t.turnLimit[s] = core::jitterAt(t.turnCount[s]);
    }
    turn = 32 * t.turnDir[s];
    // Near the top it is pushed downward instead.
    if (t.y[s] < 64 * kPx) {
      const int32_t down = core::aimAt(0, 720 * kPx, t.x[s], t.y[s]);
      turn = 48 * core::signOf(core::angleDiff(down, t.angle[s]));
    }
  } else {
    // Homing half: toward the column the ship was in when the bullet was made.
    const int32_t column = core::aimAt(t.aux[s], 1024 * kPx, t.x[s], t.y[s]);
    turn = clampInt(core::angleDiff(column, t.angle[s]), -32, 32);
  }
  t.angle[s] = wrapAngle(t.angle[s] + turn);
  t.drawAngle[s] = t.angle[s];
  setVelocity(s);
  ++t.age[s];
}

}  // namespace

void pendingBulletSetUp(int s, const PlayerPoolT& p) {
  switch (t.kind[s]) {
    case kSpinner:
      if (t.aux[s] == 0) t.aux[s] = (t.delay[s] & 1) + 1;
      break;
    case kWeaver:
      if (t.aux[s] == 0) {
        // The speed's parity chooses the first turn; an odd speed costs one unit.
        const int32_t odd = t.speed[s] & 1;
        t.aux[s] = 1;
        t.turnDir[s] = 1 - 2 * odd;
        t.gfxSet[s] = 11 + odd;
        if (odd == 1) --t.speed[s];
      }
      break;
    case kWanderer:
      if (t.turnCount[s] == 0) {
        t.turnCount[s] = (t.speed[s] & 1) + core::frameCounter % 17 + 1;
        t.aux[s] = p.x[kShipSlot];
      }
      break;
    default:
      break;
  }
}

void bulletKindStep(int s, const PlayerPoolT& p) {
  switch (t.kind[s]) {
    case 5: t.drawAngle[s] = wrapAngle(t.drawAngle[s] + 64); break;
    case 6: t.drawAngle[s] = wrapAngle(t.drawAngle[s] + 32); break;
    case 8: t.drawAngle[s] = wrapAngle(t.drawAngle[s] + 48); break;
    case 10: t.drawAngle[s] = wrapAngle(t.drawAngle[s] + 24); break;
    case kBurstShell: burstShell(s); break;
    case kBoomerang: boomerang(s); break;
    case kTrailLayer: trailLayer(s); break;
    case kSideSpitter: sideSpitter(s); break;
    case kAimedFanShell: aimedFanShell(s, p); break;
    case kHelix: helix(s); break;
    case kSpinner: spinner(s); break;
    case kFlankLayer: flankLayer(s); break;
    case kReAimer: reAimer(s, p); break;
    case kRingThrower: ringThrower(s, p); break;
    case kWeaver: weaver(s); break;
    case kWanderer: wanderer(s); break;
    default: break;  // plain kinds fly straight
  }
}

}  // namespace combat
