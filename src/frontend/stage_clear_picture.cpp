/*
 * Picks the between-stage picture from the stage number and difficulty, then shows it for up to
 * 600 frames or until shot is pressed. It frees the picture on either exit. The file is loaded
 * with loadOrFail and deleted before returning, so nothing stays loaded between stages.
 */
#include "frontend/stage_clear_picture.h"

#include <iterator>

#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "platform/platform.h"

namespace frontend {

namespace {

// Odd numbers for easy, even for normal, in stage order.
constexpr const char* kPictures[] = {
    "data\\cg_c_01.bmp", "data\\cg_c_03.bmp", "data\\cg_c_05.bmp", "data\\cg_c_07.bmp",
    "data\\cg_c_09.bmp", "data\\cg_c_11.bmp", "data\\cg_c_02.bmp", "data\\cg_c_04.bmp",
    "data\\cg_c_06.bmp", "data\\cg_c_08.bmp", "data\\cg_c_10.bmp", "data\\cg_c_12.bmp",
};
constexpr int kPictureFrames = 600;

}  // namespace

const char* stageClearPictureFile(int32_t stage, int32_t difficulty) {
  // The arithmetic is done in 64 bits so extreme inputs cannot overflow before the range test. For
  // example, stage 3 on normal gives 3 + 6 - 1 = 8, which is cg_c_06. Stage 0 on easy gives -1,
  // which falls back to index 0.
  const int64_t index = static_cast<int64_t>(stage) + 6 * static_cast<int64_t>(difficulty) - 1;
  return kPictures[index >= 0 && index < static_cast<int64_t>(std::size(kPictures)) ? index : 0];
}

void showStageClearPicture(int32_t difficulty) {
  const platform::GraphHandle picture =
      core::loadOrFail(stageClearPictureFile(core::runState.stageNumber, difficulty));
  bool locked = true;
  for (int frame = 0; frame < kPictureFrames; ++frame) {
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    platform::drawRotaGraph(320, 240, 1.0, 0.0, picture, false);
    core::endFrame();
    const int pad = platform::padState();
    // Only the bits under 0xFF0 are compared, and they must equal the shot mask exactly, so shot
    // pressed together with another button in that range does not close the picture.
    if (!locked && (pad & 0xFF0) == core::keyConfig.masks[core::kKeyShot]) {
      core::playEffect(core::kSeMid03);
      break;
    }
    // Unlocking follows the press test, and the release test covers more bits (0xFFF). A button
    // still held on entry must therefore be let go for a whole frame before shot counts.
    if ((pad & 0xFFF) == 0) locked = false;
  }
  platform::deleteGraph(picture);
}

}  // namespace frontend
