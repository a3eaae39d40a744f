/*
 * Provides the two things the stage-clear and results screens share: drawing the common backdrop,
 * and a frame loop that calls the caller's draw function once per frame until a time limit or a
 * shot press. Because the draw function takes no arguments, a caller has to keep whatever it shows
 * in its own file-level state before starting the loop.
 */
#include "frontend/result_backdrop.h"

#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "platform/platform.h"

namespace frontend {

namespace {

// Frames before the shot button may close a tally.
constexpr int kFirstClosingFrame = 60;

}  // namespace

void drawResultBackdrop() {
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
  platform::drawRotaGraph(320, 240, 1.0, 0.0, core::Title02Picture, false);
  platform::drawRotaGraph(60, 240, 1.0, 0.0, core::FrameStrips[2], false);
  platform::drawRotaGraph(580, 240, 1.0, 0.0, core::FrameStrips[3], false);
}

int runTallyFrames(int maxFrames, void (*drawFrame)()) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    drawFrame();
    core::endFrame();
    // Frames are counted from 1 and the pad is read after endFrame, so the returned frame has
    // already been shown. If shot is held from the start, the result is 60. If shot is never
    // pressed, the result equals a press on the last frame.
    if (frame < kFirstClosingFrame) continue;
    if ((platform::padState() & core::keyConfig.masks[core::kKeyShot]) != 0) return frame;
  }
  return maxFrames;
}

}  // namespace frontend
