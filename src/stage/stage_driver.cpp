/*
 * Runs a stage's frame loop until stageExit is set. Each pass of runStage counts the frame, then
 * either holds for a pause or advances the world through updateWorld. It then builds the input
 * word from the pad, draws and presents only when skipCounter is 0, and reads the fast-forward,
 * pause, abandon and playback-stop keys. updateWorld calls the object updates in a fixed order and
 * ends with stageTick, which moves the screen shake, the animation phase and the scroll layers.
 * All of this state lives in world::stageRecord.state and core::runState.
 */
#include "stage/stage_driver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "combat/bombs.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "core/fixed_math.h"
#include "core/frame_pacing.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "platform/platform.h"
#include "stage/playfield_draw.h"
#include "world/stage_state.h"

namespace stage {

void (*beforeWorldUpdate)() = nullptr;
void (*afterWorldUpdate)() = nullptr;

namespace {

// Counted in passes of the runStage loop, paused or not, so a held pause key toggles at most once
// every 30 passes.
constexpr int32_t kPauseKeyDelay = 30;
constexpr int32_t kWordPause = 0x100;       // key 4
constexpr int32_t kWordScreenshot = 0x200;  // key 5
constexpr int32_t kWordBomb = 0x20;         // key 1
constexpr int32_t kWordDebugFast = 0x400;   // key 6
constexpr int32_t kWordDebugLife = 0x800;   // key 7
constexpr int kPadGameButtons = 0xF0;       // the pad's first four buttons
constexpr int kPadStopsPlayback = 0x1F;     // a direction or the first button

// One pass of a dialogue hold: the world stays still until a fresh button
// press, and not before the guard has run out.
void dialogueHold() {
  core::RunState& r = core::runState;
  const int pad = platform::padState();
  // Decrement first: a guard of 3 returns on the passes where it reaches 2 and 1, and reads the
  // pad on the third; the clamp keeps later passes from counting below zero.
  if (--r.pauseDelay > 0) return;
  r.pauseDelay = 0;
  const bool pressed = (pad & kPadGameButtons) != 0;
  // A button still held from before the hold (pauseNeedsRelease 1) cannot end it; letting go
  // clears the flag, and only a later press clears paused.
  if (pressed && r.pauseNeedsRelease == 0) r.paused = 0;
  if (!pressed && r.pauseNeedsRelease == 1) r.pauseNeedsRelease = 0;
}

// Saves at most one picture per hold of the screenshot button; mode 0 saves nothing, mode 1 the
// whole 640x480 screen, mode 2 the strip from x 120 to 520.
void screenshot(int32_t word) {
  world::StageState& s = world::stageRecord.state;
  if ((word & kWordScreenshot) == 0) {
    // Letting go of the button re-arms the latch for the next press.
    s.screenshotLatch = 0;
    return;
  }
  const int32_t mode = core::saveData.screenshotMode;
  if (s.screenshotLatch != 0 || mode == 0) return;
  const platform::DateTime t = platform::localDateTime();
  char name[64];
  std::snprintf(name, sizeof name, "save\\%04d%02d%02d%02d%02d%02d.bmp", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  // A shot that cannot be written is not reported; the latch is set anyway.
  if (mode == 1) {
    platform::saveDrawScreen(0, 0, 640, 480, name);
  } else if (mode == 2) {
    platform::saveDrawScreen(120, 0, 520, 480, name);
  }
  s.screenshotLatch = 1;
}

// Fast-forward is asked for only during replay playback (bomb key or Q), or in debug mode by key
// 6; debug key 7 adds one life on every pass the key is held.
void fastForwardKeys(int32_t word) {
  world::StageState& s = world::stageRecord.state;
  bool asked = core::runState.replayPlayback == 1 && ((word & kWordBomb) != 0 || platform::keyDown(platform::kKeyQ));
  if (core::debugMode == 1) {
    if (word & kWordDebugFast) asked = true;
    if (word & kWordDebugLife) combat::PlayerPool.lives[combat::kShipSlot] += 1;
  }
  if (asked) {
    s.fastForward = 1;
  } else {
    s.fastForward = 0;
    // Zeroing skipCounter makes the very next pass draw, since runStage draws only at 0.
    s.skipCounter = 0;
  }
}

void pauseKey(int32_t word) {
  world::StageState& s = world::stageRecord.state;
  if (s.pauseKeyDelay > 0) {
    // After a toggle the delay is 30: the next 29 passes return here, and on the 30th it reaches 0
    // and the keys are read again.
    if (--s.pauseKeyDelay != 0) return;
  }
  if (!platform::keyDown(platform::kKeyReturn) && (word & kWordPause) == 0) return;
  s.pauseKeyDelay = kPauseKeyDelay;
  const int32_t on = s.pauseToggle == 0 ? 1 : 0;
  // pauseToggle and paused are set together; a pause with pauseToggle 0 is one that dialogueHold
  // ends instead.
  s.pauseToggle = on;
  core::runState.paused = on;
}

// Each axis accelerates by 64 toward zero every frame; once the offset in pixels leaves a circle
// of radius shakeTimer / 16 + 1, both velocities reverse. With shakeTimer 48 the radius is 4, so
// an offset of (3, 3) pixels (18 > 16) bounces.
void shakeStep() {
  world::StageState& s = world::stageRecord.state;
  if (s.shakeTimer == 0) return;
  s.shakeVX += 64 * core::signOf(-s.shakeX);
  s.shakeVY += 64 * core::signOf(-s.shakeY);
  s.shakeY += s.shakeVY;
  s.shakeX += s.shakeVX;
  // Fix10 divided by 1024 gives whole pixels, truncated toward zero.
  const int64_t sx = s.shakeX / 1024;
  const int64_t sy = s.shakeY / 1024;
  const int64_t radius = s.shakeTimer / 16 + 1;
  if (radius * radius < sx * sx + sy * sy) {
    s.shakeVX = -s.shakeVX;
    s.shakeVY = -s.shakeVY;
  }
  if (--s.shakeTimer == 0) {
    s.shakeX = 0;
    s.shakeY = 0;
  }
}

// Stage 2 rocks its map between about 20 and 40 rows above the top during the
// boss fight.
void rockingScroll(int i) {
  auto& L = world::stageRecord.scrollLayers;
  // The first pass with bossState 2 starts phase 3, which scrolls backward at the base speed.
  if (core::runState.bossState == 2 && L.phase[i] == 0) {
    L.phase[i] = 3;
    L.targetSpeed[i] = -L.baseSpeed[i];
  }
  // Fix10 pixels over 64-pixel rows: y = -41 * 65536 gives -41, which is past -40, so phase 3
  // turns back to phase 2.
  const int32_t rows = L.y[i] / 64 / 1024;
  if (L.phase[i] == 2 && rows > -20) {
    L.phase[i] = 3;
    L.targetSpeed[i] = -L.baseSpeed[i];
  } else if (L.phase[i] == 3 && rows < -40) {
    L.phase[i] = 2;
    L.targetSpeed[i] = L.baseSpeed[i];
  }
}

void scrollLayer(int i) {
  auto& L = world::stageRecord.scrollLayers;
  const int32_t id = core::runState.currentStageId;
  // Any other bossState leaves targetSpeed as it was, so the stage-2 rocking speeds persist.
  if (core::runState.bossState == 0) {
    L.targetSpeed[i] = L.baseSpeed[i];
  } else if (core::runState.bossState == 1) {
    L.targetSpeed[i] = 0;  // the scroll stops for the boss
  }
  if (id == 2) rockingScroll(i);

  if (i == 0 && (id == 1 || id == 2 || id == core::kExtraStageId) && L.y[0] > 0) {
    // 3670016 is 56 * 64 * 1024, exactly 56 rows in Fix10.
    L.y[0] -= 3670016;  // the lower layer repeats its bottom 56 rows
  }
  if (id == 3) {
    // -2097152 is 32 rows: on stage 3, layer 0 stops for good once it is within 32 rows of the
    // top, and layer 1 once it passes 0.
    if (i == 0 && L.y[0] > -2097152) {
      L.baseSpeed[0] = 0;
      L.targetSpeed[0] = 0;
    }
    if (i == 1 && L.y[1] > 0) {
      L.baseSpeed[1] = 0;
      L.targetSpeed[1] = 0;
    }
  }

  // vy eases toward targetSpeed by 16 per frame, so going from 0 to a speed of 512 takes 32
  // frames.
  L.vy[i] += 16 * core::signOf(L.targetSpeed[i] - L.vy[i]);
  L.y[i] += L.vy[i];
  // Past 10 rows (655360) the layer jumps back 74 rows (4849664 = 74 * 65536).
  if (L.y[i] > 655360) L.y[i] -= 4849664;
}

}  // namespace

int32_t stageInputWord(int padState) {
  // Example: pad 0x11 with keyConfig.masks[0] = 0x10 gives 0x01 | 0x10 = 0x11; two masks that
  // share one pad bit both set their word bits.
  int32_t word = padState & 0x0F;
  for (int i = 0; i < core::kKeyActions; ++i) {
    if (padState & core::keyConfig.masks[i]) word |= 0x10 << i;
  }
  return word;
}

void stageTick() {
  world::StageState& s = world::stageRecord.state;
  core::RunState& r = core::runState;
  s.cameraX = -combat::PlayerPool.x[combat::kShipSlot];
  // The cancel chain closes on the frame its timer reaches zero, and the longest chain so far
  // keeps the larger length.
  if (r.cancelTimer > 0 && --r.cancelTimer == 0) {
    r.longestCancelChain = std::max(r.longestCancelChain, r.cancelChain);
    r.cancelChain = 0;
  }
  shakeStep();
  // animPhase steps every third updated frame, so its 0..7 cycle takes 24 frames.
  if (++s.animPhaseTick > 2) {
    s.animPhaseTick = 0;
    s.animPhase = (s.animPhase + 1) % 8;
  }
  for (int i = 0; i < world::kScrollLayersUsed; ++i) scrollLayer(i);
}

void updateWorld() {
  world::StageState& s = world::stageRecord.state;
  // The graze gauge drains by one each updated frame and stays within 0..256.
  core::runState.grazeGauge = core::clampInt(core::runState.grazeGauge - 1, 0, 256);
  ++core::frameCounter;
  if (beforeWorldUpdate) beforeWorldUpdate();
  combat::updatePlayer(combat::PlayerPool);
  enemy::updateEnemies(combat::PlayerPool);
  combat::updatePlayerShots(combat::PlayerPool);
  combat::updateEnemyBullets(combat::PlayerPool);
  combat::updateEffects();
  combat::updateItems(combat::PlayerPool);
  stageTick();
  enemy::updateMessages();
  core::keepMusicAlive();
  // A cleared boss ends the loop after this pass; because stageExit is now 1, runStage skips
  // drawing this last frame.
  if (core::runState.bossState == core::kBossStateCleared) s.stageExit = 1;
  // Only one in 16 updated frames reaches skipCounter 0 and is drawn while fast-forwarding.
  if (s.fastForward == 1) s.skipCounter = (s.skipCounter + 1) % 16;
  if (afterWorldUpdate) afterWorldUpdate();
}

void runStage() {
  world::StageState& s = world::stageRecord.state;
  core::RunState& r = core::runState;
  // A stage that has already ended runs no frame.
  if (s.stageExit == 1) return;
  do {
    ++core::runState.runFrameCount;
    // Play time counts only live play, not playback.
    if (core::runState.replayPlayback == 0) core::addPlayFrame();
    // During playback the paused flag is ignored, so the recorded frames keep advancing.
    if (r.paused == 1 && core::runState.replayPlayback != 1) {
      // The player's own pause holds everything; a dialogue pause waits for a press.
      if (s.pauseToggle == 0) dialogueHold();
    } else {
      updateWorld();
    }

    const int pad = platform::padState();
    const int32_t word = stageInputWord(pad);
    if (s.skipCounter == 0 && s.stageExit == 0) {
      stage::drawPlayField();
      screenshot(word);
      core::endFrame();
    }
    // These keys are read after the frame is drawn, so their effect shows from the next pass on.
    fastForwardKeys(word);
    pauseKey(word);
    if (platform::keyDown(platform::kKeySpace)) {
      // Abandon: back to the title without the after-run screens.
      s.stageExit = 1;
      core::runState.runOver = 1;
      core::runState.replayPlayback = 1;
      r.continuesUsed = 1;
    }
    // During playback a direction or the first pad button ends the stage at once, without the loop
    // test.
    if (core::runState.replayPlayback == 1 && (pad & kPadStopsPlayback) != 0) {
      s.stageExit = 1;
      core::runState.runOver = 1;
      return;
    }
  } while (s.stageExit == 0);
}

}  // namespace stage
