/*
 * Runs the player's ship and its four option slots in PlayerPool once per frame. updatePlayer
 * takes this frame's input byte (read from the pad and recorded, or read back during replay). It
 * then, in a fixed order, counts down invulnerability, advances the death sequence, turns
 * direction bits into velocity, tilts and moves the ship, drives the shot-button counter that
 * fires volleys, may start a bomb, steps the options and finally the running bomb. Options steer
 * toward points in a ring buffer of past ship positions, and that buffer advances only on frames
 * with a direction bit. playerHit and joinOption change the option set through
 * runState.optionCount.
 */
#include "combat/player.h"

#include <algorithm>

#include "combat/bombs.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player_shots.h"
#include "combat/screen_shake.h"
#include "core/fixed_math.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "platform/platform.h"
#include "world/stage_state.h"

namespace combat {

using core::kPx;

using core::gameRandom;
using core::runState;

// One input byte per frame, indexed by frameCounter: readInput writes it while playing and reads
// it while replaying.
uint8_t replayInput[kReplayFrames];
uint8_t InputBits = 0;

namespace {

constexpr int32_t kStartY = 400 * kPx;
constexpr int32_t kDeathFrames = 120;
constexpr int32_t kHitInvulnerability = 480;
constexpr int32_t kOptionTrailSpacing = 20;

void readInput() {
  if (core::runState.replayPlayback == 0) {
    InputBits = inputBitsFromPad(platform::padState());
    recordInput(core::frameCounter, InputBits);
  } else {
    InputBits = recordedInput(core::frameCounter);
  }
}

// Runs each frame once dyingTimer is non-zero and sets stageExit after 120 frames. On frames where
// frameCounter % 8 is 2 it spawns a burst at the ship with randomised speed and ring size, and it
// plays the explosion effect on about one frame in sixteen.
void deathStep(PlayerPoolT& p) {
  ++runState.dyingTimer;
  if (runState.dyingTimer > kDeathFrames) world::stageRecord.state.stageExit = 1;
  if (core::frameCounter % 8 == 2) {
    const int32_t speedFactor = 8 + gameRandom() % 32;
    const int32_t ring = 8 + gameRandom() % 8;
    spawnBurst(speedFactor, p.x[kShipSlot], p.y[kShipSlot], ring, 1, 8);
  }
  if (gameRandom() % 16 == 2) core::playEffect(core::kSeBomJiki);
}

// Direction bits in this order, so right wins over left and up over down.
void applyDirections(PlayerPoolT& p) {
  const int s = kShipSlot;
  p.dirX[s] = 0;
  p.dirY[s] = 0;
  // A dying ship keeps zero direction and adds nothing to the trail.
  if (runState.dyingTimer != 0) return;
  if (InputBits & kInputDown) p.dirY[s] = 1;
  if (InputBits & kInputLeft) {
    p.dirX[s] = -1;
    p.lastDirX[s] = -1;
  }
  if (InputBits & kInputRight) {
    p.dirX[s] = 1;
    p.lastDirX[s] = 1;
  }
  if (InputBits & kInputUp) p.dirY[s] = -1;
  // Cleared when neither horizontal bit is held, which lets tiltAndAnimate ease the tilt back to
  // 0.
  if ((InputBits & (kInputLeft | kInputRight)) == 0) p.lastDirX[s] = 0;
  // The trail stores the position from before this frame's move, since move runs later in
  // updatePlayer.
  if (InputBits & kInputDirections) {
    p.trailIndex = (p.trailIndex + 1) % core::kTrailLength;
    p.trailX[p.trailIndex] = p.x[s];
    p.trailY[p.trailIndex] = p.y[s];
  }
}

void tiltAndAnimate(PlayerPoolT& p) {
  const int s = kShipSlot;
  if (p.charType[s] < 0 || p.charType[s] > 5) return;
  const int32_t limit = p.charType[s] == 1 ? 96 : 64;
  const int32_t candidate = core::wrapAngle(p.drawAngle[s] + 8 * p.lastDirX[s]);
  // drawAngle is treated as 0..1023, with 512 and above counting as negative, so 1000 reads as
  // -24. The tilt steps by 8 and must stay strictly inside ±limit, so it stops at 56 (88 for
  // charType 1).
  const int32_t signedCandidate = candidate >= 512 ? candidate - 1024 : candidate;
  if (signedCandidate > -limit && signedCandidate < limit) p.drawAngle[s] = candidate;
  // With no horizontal input, turnToward brings the tilt back toward 0 with step 4.
  if (p.lastDirX[s] == 0) {
    p.drawAngle[s] = core::turnToward(p.drawAngle[s], 0, 4);
  }
  // Frames 0..3, each shown for five frames.
  if (++p.animTick[s] > 4) {
    p.animTick[s] = 0;
    if (++p.animFrame[s] > 3) p.animFrame[s] = 0;
  }
}

// Each axis moves only when the new value stays strictly inside its band.
void move(PlayerPoolT& p) {
  const int s = kShipSlot;
  const world::StageValues& b = world::stageRecord.values;
  const int32_t nx = p.x[s] + p.vx[s];
  // Horizontally the band reaches 16 px past the stage edges; vertically it stops 16 px inside
  // them. A blocked axis keeps its old value while the other still moves.
  if (nx > (b.stageLeft - 16) * kPx && nx < (b.stageRight + 16) * kPx) p.x[s] = nx;
  const int32_t ny = p.y[s] + p.vy[s];
  if (ny > (b.stageTop + 16) * kPx && ny < (b.stageBottom - 16) * kPx) p.y[s] = ny;
}

// The shot-button hold counter and the volleys it releases.
void shotButton(PlayerPoolT& p) {
  const int s = kShipSlot;
  const bool alive = runState.dyingTimer == 0;
  const bool shot = (InputBits & kInputShot) != 0;
  const bool rapid = (InputBits & kInputRapid) != 0;
  p.noFireHeld[s] = (InputBits & (kInputShot | kInputRapid)) == 0 ? 1 : 0;
  int32_t& hold = p.holdTimer[s];
  // A fresh press of shot or rapid fire starts the counter at 32, not 0. Holding shot then counts
  // up: 33..49 fire normal volleys, 50..60 fire nothing, and above 60 the volleys are charged.
  if ((shot || rapid) && alive && hold == 0) hold = 32;
  if (shot) {
    if (alive) ++hold;
  } else {
    // Without shot, a charged counter drops to 0 and resets shotPhase. Otherwise it is capped at
    // 32 and falls by one per frame, so normal volleys go on for about 30 frames after release.
    // Rapid fire alone cycles it 31 down to 0 and back to 31, firing except at 2 and below.
    if (hold > kChargeHold) {
      hold = 0;
      runState.shotPhase = 0;
    }
    hold = core::clampInt(hold - 1, 0, 32);
  }
  // shotCooldown is decremented in updatePlayer just before this, so a volley cooldown of 4 lets
  // the next volley out four frames later.
  if (!alive || runState.shotCooldown != 0) return;
  if (hold > 2 && hold < 50) {
    firePlayerShots(0, p);
  } else if (hold > kChargeHold) {
    firePlayerShots(1, p);
  }
}

void followStep(PlayerPoolT& p, int o) {
  // When currentStageId is above 4, each option takes its own graphics set by order.
  p.gfxSet[o] = core::runState.currentStageId > 4 ? 8 + p.order[o] : 8;
  if (++p.animTick[o] > 2) {
    p.animTick[o] = 0;
    if (++p.animFrame[o] > 3) p.animFrame[o] = 0;
  }
  // While the ship charges, options gather on the ship itself. Otherwise each targets the trail
  // entry 20 × order back, so order 2 reads 40 entries behind trailIndex; adding 128 keeps the
  // dividend non-negative for up to 80 back.
  if (p.holdTimer[kShipSlot] > kChargeHold) {
    p.targetX[o] = p.x[kShipSlot];
    p.targetY[o] = p.y[kShipSlot];
  } else {
    const int32_t at = (p.trailIndex - kOptionTrailSpacing * p.order[o] + 128) % core::kTrailLength;
    p.targetX[o] = p.trailX[at];
    p.targetY[o] = p.trailY[at];
  }
  const int32_t dx = core::toPixel(p.x[o]) - core::toPixel(p.targetX[o]);
  const int32_t dy = core::toPixel(p.y[o]) - core::toPixel(p.targetY[o]);
  // Within 16 px of the target (squared distance below 256) speed drops by 3 per frame, else it
  // rises by 1, clamped to -12..32. A negative speed reverses the velocity along the aimed angle.
  p.speed[o] += dx * dx + dy * dy < 256 ? -3 : 1;
  p.speed[o] = core::clampInt(p.speed[o], -12, 32);
  p.angle[o] = core::aimAt(p.targetX[o], p.targetY[o], p.x[o], p.y[o]);
  p.vx[o] = core::CosTable[p.angle[o]] * p.speed[o];
  p.vy[o] = core::SinTable[p.angle[o]] * p.speed[o];
  p.x[o] += p.vx[o];
  p.y[o] += p.vy[o];
}

// Falls with gravity 32 per frame and no sideways motion, and frees its slot once 32 px below
// stageBottom.
void fallStep(PlayerPoolT& p, int o) {
  if (++p.animTick[o] > 2) {
    p.animTick[o] = 0;
    if (++p.animFrame[o] > 1) p.animFrame[o] = 0;
  }
  p.vy[o] += 32;
  p.y[o] += p.vy[o];
  p.vx[o] = 0;
  if (p.y[o] > (world::stageRecord.values.stageBottom + 32) * kPx) p.state[o] = 0;
}

void updateOptions(PlayerPoolT& p) {
  for (int o = kFirstOptionSlot; o <= kLastOptionSlot; ++o) {
    // A joining option becomes following in the same pass, so it starts steering this frame.
    if (p.state[o] == 1) p.state[o] = 2;
    if (p.state[o] == 2) {
      followStep(p, o);
    } else if (p.state[o] == 3) {
      fallStep(p, o);
    }
  }
}

}  // namespace

uint8_t inputBitsFromPad(int padState) {
  const int32_t* masks = core::keyConfig.masks;
  // The pad's four low bits are copied directly as the direction bits, so they must follow the
  // InputBit layout.
  int bits = padState & kInputDirections;
  if (padState & masks[core::kKeyShot]) bits += kInputShot;
  if (padState & masks[core::kKeyBomb]) bits += kInputBomb;
  if (padState & masks[core::kKeyRapidFire]) bits += kInputRapid;
  if (padState & masks[core::kKeyFourth]) bits += kInputFourth;
  return static_cast<uint8_t>(bits);
}

void recordInput(int32_t frame, uint8_t bits) {
  if (frame >= 0 && frame < kReplayFrames) replayInput[frame] = bits;
}

uint8_t recordedInput(int32_t frame) { return frame >= 0 && frame < kReplayFrames ? replayInput[frame] : 0; }

void placePlayerForStage(PlayerPoolT& p) {
  for (int s = kShipSlot; s <= kLastOptionSlot; ++s) {
    p.x[s] = 0;
    p.y[s] = kStartY;
    p.halfW[s] = 4;
    p.halfH[s] = 4;
    p.animFrame[s] = s == kShipSlot ? 9 : 0;  // the ship's first animation step wraps it to 0
    p.animTick[s] = 0;
    p.lastDirX[s] = 0;
    p.angle[s] = 0;
    p.scale[s] = 65536;
    p.alpha[s] = 255;
    p.drawAngle[s] = 0;
    if (s == kShipSlot) {
      p.bombActive[s] = 0;
    } else {
      p.order[s] = s;
      p.gfxSet[s] = 4;
      // Slot numbers double as order, so with optionCount 2, slots 1 and 2 start joining and slots
      // 3 and 4 stay absent.
      p.state[s] = s <= runState.optionCount ? 1 : 0;
    }
  }
  p.trailIndex = 0;
  // Filling the trail with the start position gives every option a target at the ship before the
  // ship has moved.
  for (int i = 0; i < core::kTrailLength; ++i) {
    p.trailX[i] = p.x[kShipSlot];
    p.trailY[i] = p.y[kShipSlot];
  }
}

void updatePlayer(PlayerPoolT& p) {
  const int s = kShipSlot;
  p.angle[s] = 0;
  p.scale[s] = 65536;
  p.alpha[s] = 255;
  p.state[s] = 2;
  readInput();
  if (runState.invulnTimer > 0) --runState.invulnTimer;
  if (runState.dyingTimer != 0) deathStep(p);
  applyDirections(p);
  // Charging switches to slowSpeed. Each axis gets direction times speed, so diagonals move at
  // full speed on both axes.
  const int32_t speed = p.holdTimer[s] > kChargeHold ? p.slowSpeed[s] : p.speed[s];
  p.vx[s] = p.dirX[s] * speed;
  p.vy[s] = p.dirY[s] * speed;
  tiltAndAnimate(p);
  move(p);
  if (runState.shotCooldown > 0) --runState.shotCooldown;
  shotButton(p);
  // A bomb needs the bomb bit, no bomb already running, a living ship and stock left.
  if ((InputBits & kInputBomb) && p.bombActive[s] == 0 && runState.dyingTimer == 0 && runState.bombs > 0) {
    startBomb(300, 420);
  }
  updateOptions(p);
  if (p.bombActive[s] != 0) bombFrame(p);
}

void playerHit(PlayerPoolT& p) {
  const int s = kShipSlot;
  runState.invulnTimer = kHitInvulnerability;
  startScreenShake(60);
  runState.medalChain = 0;
  runState.grazeGauge = 0;
  const bool easy = runState.difficulty == 0;
  // On easy, with bombs in stock, the hit is absorbed by an emergency bomb: no life is lost and
  // the options stay.
  bool emergencyBomb = easy && runState.bombs > 0;
  if (!emergencyBomb) {
    // The ship loses a life and every following option falls away.
    runState.optionCount = 0;
    for (int o = kFirstOptionSlot; o <= kLastOptionSlot; ++o) {
      if (p.state[o] != 2) continue;
      p.state[o] = 3;
      p.vx[o] = 0;
      p.vy[o] = 0;
      dropLostOptionItem(p, o);
    }
    // Losing the last life starts the death sequence. Otherwise a stock below 3 is refilled to 3,
    // or to maxBombs if that is lower.
    if (--p.lives[s] <= 0) runState.dyingTimer = 1;
    ++runState.missCount;
    if (runState.dyingTimer == 0 && runState.bombs < 3) runState.bombs = std::min(runState.maxBombs, 3);
    // On easy the refilled stock pays for an emergency bomb at once.
    emergencyBomb = easy && runState.bombs > 0;
  }
  if (emergencyBomb) startBomb(120, 240);
  core::playEffect(core::kSeBomJiki);
  spawnBurst(32, p.x[s], p.y[s], 32, 1, 2);
  spawnBurst(16, p.x[s], p.y[s], 16, 1, 2);
  // Every hit ends by clearing enemy bullets, whether bombed or not.
  vanishAllBullets();
}

void joinOption(PlayerPoolT& p) {
  if (runState.optionCount >= 4) return;
  for (int o = kFirstOptionSlot; o <= kLastOptionSlot; ++o) {
    // A falling option's slot is reused, so that option stops falling and rejoins from below the
    // screen.
    if (p.state[o] != 0 && p.state[o] != 3) continue;
    p.state[o] = 1;
    p.x[o] = p.x[kShipSlot];
    p.y[o] = (world::stageRecord.values.stageBottom + 64) * kPx;
    ++runState.optionCount;
    return;
  }
}

}  // namespace combat
