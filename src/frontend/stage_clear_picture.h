// The picture shown between stages under the extended content setting.
#pragma once

#include <cstdint>

namespace frontend {

// "data\cg_c_NN.bmp" for stage 1..6 on easy (0) or normal (1): index stage +
// 6 x difficulty - 1; any other index gives the first picture.
const char* stageClearPictureFile(int32_t stage, int32_t difficulty);

// Shows the picture of the current stageNumber and `difficulty` until the
// exact shot mask is pressed (after everything was released once) or for
// 600 frames.
void showStageClearPicture(int32_t difficulty);

}  // namespace frontend
