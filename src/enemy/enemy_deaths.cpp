// The death sequences.
#include "enemy/enemy_deaths.h"

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "world/stage_state.h"

namespace enemy {

using core::kPx;

namespace {

// Pre-increments, so the first frame in state 3 sees t = 1 when deathTimer starts at 0, as
// resetEnemy and killGroup leave it.
int32_t advanceDeathTimer(int slot) { return ++TekiPool.deathTimer[slot]; }

void playDeathSound(int slot) { core::playEffect(TekiPool.deathSound[slot]); }

// spawnBurst(8, a random point of the hit box, 2, 0, 2): the x draw first.
void smallBurst(int slot) {
  const TekiPoolT& t = TekiPool;
  const int32_t w = t.halfW[slot];
  const int32_t h = t.halfH[slot];
  // The offset randomMod(w) * 2 - w is in pixels around the centre and is scaled by kPx.
  const int32_t x = t.x[slot] + (randomMod(w) * 2 - w) * kPx;
  const int32_t y = t.y[slot] + (randomMod(h) * 2 - h) * kPx;
  combat::spawnBurst(8, x, y, 2, 0, 2);
}

// A small burst, then wav_bom2 when a fresh draw mod `odds` is 0.
void smallBurstWithSound(int slot, int32_t odds) {
  smallBurst(slot);
  if (core::gameRandom() % odds == 0) core::playEffect(core::kSeBom2);
}

void bigBurst(int slot) { combat::spawnBurst(48, TekiPool.x[slot], TekiPool.y[slot], 48, 0, 0); }

// The falling motion shared by dieFalling, dieFallingWithGroup and dieFallingQuiet.
void fallStep(int slot) {
  TekiPoolT& t = TekiPool;
  // Scale drops 128 per frame and is clamped at 0: from the reset value 65536 it reaches 0 after
  // 512 frames.
  t.scale[slot] = core::clampInt(t.scale[slot] - 128, 0, 262140);
  t.drawAngle[slot] = wrapAngle(t.drawAngle[slot] + t.spin[slot]);
  // Gravity: vy grows by 32 each frame before the move.
  t.vy[slot] += 32;
  moveByVelocity(slot);
}

// The first frame of a sequence that starts with wav_bom6 and a ring of 16.
void openingBlast(int slot) {
  core::playEffect(core::kSeBom6);
  combat::spawnBurst(8, TekiPool.x[slot], TekiPool.y[slot], 16, 0, 2);
}

bool belowBottom(int slot, int32_t margin) {
  // stageBottom plus the margin, both in pixels, is scaled into position units before comparing.
  return TekiPool.y[slot] > (world::stageRecord.values.stageBottom + margin) * kPx;
}

// The running part of both wreck sequences.
void wreckBursts(int slot, int32_t t, int32_t l, int32_t finalScatter) {
  // Small bursts land on t = 1, 5, 9 and so on while t < l, and the final blast fires only on the
  // frame where t equals l.
  if (t < l && t % 4 == 1) smallBurstWithSound(slot, 3);
  if (t == l && l > 50) {
    combat::spawnBurst(48, TekiPool.x[slot], TekiPool.y[slot], 48, 0, finalScatter);
    playDeathSound(slot);
  }
}

}  // namespace

void dieFalling(int slot, int32_t d) {
  TekiPoolT& e = TekiPool;
  const int32_t t = advanceDeathTimer(slot);
  if (t == 1) {
    openingBlast(slot);
    e.score[slot] = 0;
    e.vx[slot] = 0;
    e.vy[slot] = 0;
  }
  fallStep(slot);
  // Bursts start after the opening, at t = 19, 25, 31 and so on.
  if (t > 18 && t % 6 == 1) smallBurstWithSound(slot, 3);
  // The slot is freed on frame d + 1.
  if (t > d) {
    // Only the long falls end in a blast: D at or below 60 ends quietly.
    if (d > 60) {
      bigBurst(slot);
      playDeathSound(slot);
    }
    freeEnemy(slot);
  }
}

void dieFading(int slot) {
  TekiPoolT& e = TekiPool;
  const int32_t t = advanceDeathTimer(slot);
  if (t == 1) {
    openingBlast(slot);
    e.score[slot] = 0;
    e.vx[slot] = 0;
    e.vy[slot] = 0;
  }
  // Layer 1 puts the debris in the first, untinted draw pass.
  e.layer[slot] = 1;
  rideMap(slot);
  // Alpha falls one step per frame, so from 255 it is 224 on the frame the slot is freed, t = 31.
  e.alpha[slot] = core::clampInt(e.alpha[slot] - 1, 0, 255);
  if (t > 18 && t % 8 == 1) smallBurstWithSound(slot, 4);
  if (t > 30) freeEnemy(slot);
}

void dieBrokenWithGroup(int slot) {
  TekiPool.animFrame[slot] = 1;
  dieFallingWithGroup(slot);
}

void dieFallingWithGroup(int slot) {
  const int32_t t = advanceDeathTimer(slot);
  if (t == 1) {
    core::playEffect(core::kSeBom6);
    // killGroup changes only active members, so this dying slot keeps its timer.
    killGroup(slot);
    TekiPool.vy[slot] = 0;
  }
  fallStep(slot);
  if (t < 120 && t % 8 == 1) smallBurstWithSound(slot, 3);
  if (t > 120) {
    bigBurst(slot);
    playDeathSound(slot);
    // removeGroup frees this slot too, so the ending runs once, at t = 121.
    removeGroup(slot);
  }
}

void dieWreckWithGroup(int slot, int32_t m, int32_t l) {
  const int32_t t = advanceDeathTimer(slot);
  if (t == 1) {
    core::playEffect(core::kSeBom6);
    killGroup(slot);
  }
  rideMap(slot);
  wreckBursts(slot, t, l, 2);
  if (belowBottom(slot, m)) removeGroup(slot);
}

void dieFallingQuiet(int slot, int32_t d) {
  const int32_t t = advanceDeathTimer(slot);
  if (t == 1) {
    playDeathSound(slot);
    TekiPool.vy[slot] = 0;
  }
  fallStep(slot);
  if (t < d && t % 8 == 1) smallBurstWithSound(slot, 3);
  if (t > d) {
    if (d > 50) {
      bigBurst(slot);
      playDeathSound(slot);
    }
    freeEnemy(slot);
  }
}

void dieWreck(int slot, int32_t m, int32_t l) {
  const int32_t t = advanceDeathTimer(slot);
  // The death sound plays here and, when l > 50, again with the final blast.
  if (t == 1) playDeathSound(slot);
  rideMap(slot);
  wreckBursts(slot, t, l, 0);
  if (belowBottom(slot, m)) freeEnemy(slot);
}

void dieBoss(int slot) {
  TekiPoolT& e = TekiPool;
  const int32_t t = advanceDeathTimer(slot);
  const int32_t fc = core::frameCounter;
  // From t = 16, every 16 frames this picks a point offset by jitterAt(...) * 4 - 32 pixels and
  // zeroes the velocity, and the lines below then accelerate one pixel per frame toward it on each
  // axis.
  if (t % 16 == 0) {  // a new shake point
    e.anchorX[slot] = e.x[slot] + (core::jitterAt(fc) * 4 - 32) * kPx;
    e.anchorY[slot] = e.y[slot] + (core::jitterAt(fc + 1) * 4 - 32) * kPx;
    e.vx[slot] = 0;
    e.vy[slot] = 0;
  }
  if (t < 240) {
    e.vx[slot] += core::signOf(e.anchorX[slot] - e.x[slot]) * kPx;
    e.vy[slot] += core::signOf(e.anchorY[slot] - e.y[slot]) * kPx;
    moveByVelocity(slot);
  }
  if (t == 1) {
    core::playEffect(core::kSeBom4);
    killGroup(slot);
    combat::vanishBulletsQuietly();
  }
  if (t < 240 && t % 4 == 1) {
    const int32_t w = e.halfW[slot];
    const int32_t h = e.halfH[slot];
    // Twice the spread of smallBurst: the offset randomMod(w) * 4 - 2 * w spans the doubled box.
    const int32_t x = e.x[slot] + (randomMod(w) * 4 - 2 * w) * kPx;
    const int32_t y = e.y[slot] + (randomMod(h) * 4 - 2 * h) * kPx;
    combat::spawnBurst(24, x, y, 8, 0, 2);
    if (core::gameRandom() % 2 == 0) core::playEffect(core::kSeBom6);
  }
  if (t == 240) {
    playDeathSound(slot);
    // Four rings, with first arguments 16 to 40 and counts 8 to 32.
    for (int32_t i = 0; i < 4; ++i) combat::spawnBurst(16 + 8 * i, e.x[slot], e.y[slot], 8 + 8 * i, 0, 8);
    combat::spawnBurst(48, e.x[slot], e.y[slot], 40, 1, 0);
    combat::spawnBurst(56, e.x[slot], e.y[slot], 48, 1, 0);
    combat::spawnBurst(64, e.x[slot], e.y[slot], 56, 1, 0);
  }
  // Falling 2 a frame from 255, alpha reaches 0 at t = 368 and stays clamped there until the group
  // is removed.
  if (t > 240) e.alpha[slot] = core::clampInt(e.alpha[slot] - 2, 0, 255);
  if (t > 480) {
    removeGroup(slot);
    // Set after removeGroup has freed this slot, on t = 481.
    core::runState.bossState = core::kBossStateCleared;
  }
}

}  // namespace enemy
