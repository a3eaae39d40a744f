// Pictures a front-end screen loads on entry and releases on exit, found by
// file name in the sheet layout table so every cut comes from there.
#pragma once

#include "platform/platform.h"

namespace frontend {

constexpr int kScreenPictureHandles = 16;

class ScreenPictures {
public:
  ScreenPictures() = default;
  ~ScreenPictures();
  ScreenPictures(const ScreenPictures&) = delete;
  ScreenPictures& operator=(const ScreenPictures&) = delete;

  // The whole sheet (a load failure ends the program, as every picture's).
  platform::GraphHandle whole(const char* file);
  // The cells of the sheet's piece `name` into out[0..max-1]; returns the
  // number cut. The whole sheet stays loaded until release.
  int pieces(const char* file, const char* name, platform::GraphHandle* out, int max);
  // Releases every handle made so far.
  void release();

private:
  platform::GraphHandle keep(platform::GraphHandle handle);
  platform::GraphHandle handles_[kScreenPictureHandles] = {};
  int count_ = 0;
};

}  // namespace frontend
