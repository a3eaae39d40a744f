// A headless front end: a fresh game folder (its own saves) whose pictures and
// sounds come from the generated game, the fonts, common pictures, sounds and
// key masks start-up would load, and helpers to script the pad.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "frontend/menu.h"
#include "platform/headless.h"
#include "support/generated_source.h"
#include "support/harness.h"

namespace fronttest {

// Pad bits for a number of frames, in order.
using Segments = std::vector<std::pair<int, int>>;
inline std::vector<int> padScript(const Segments& segments) {
  std::vector<int> bits;
  for (const auto& [frames, pad] : segments) bits.insert(bits.end(), static_cast<size_t>(frames), pad);
  return bits;
}

// A tap: one frame held, one released.
constexpr int kShot = platform::kPadButton1;
constexpr int kBomb = platform::kPadButton2;
constexpr int kDown = platform::kPadDown;
constexpr int kUp = platform::kPadUp;
constexpr int kLeft = platform::kPadLeft;
constexpr int kRight = platform::kPadRight;

class FrontEnd {
public:
  FrontEnd() : session_(folder_.path()) {
    core::setDefaultKeyConfig();
    core::resetSaveData();
    core::debugMode = 0;
    core::activeContentMode = 0;
    core::loadBitmapFonts();
    core::loadSoundEffects();
    core::loadMusicTable();
    core::loadCommonGraphics();
    core::menuCursorSound = core::kSeHit;
    core::menuConfirmSound = core::kSeGet1;
    platform::setFontSize(24);
  }

  // Runs `screen` with the pad script; returns its result. A screen still
  // running after 5000 frames fails the test instead of hanging it.
  // `hook` also sees every presented frame.
  template <typename Screen>
  auto run(Screen screen, const Segments& segments, std::function<void(int)> hook = nullptr) {
    // The platform's script counts from the session's first frame.
    start_ = platform::headless::framesPresented();
    std::vector<int> bits(static_cast<size_t>(start_), 0);
    const std::vector<int> ours = padScript(segments);
    bits.insert(bits.end(), ours.begin(), ours.end());
    platform::headless::setPadScript(bits);
    const int start = start_;
    platform::headless::setFrameHook([hook, start](int frame) {
      if (hook) hook(frame - start);
      if (frame - start > 5000) throw std::runtime_error("the screen did not return");
    });
    return screen();
  }
  // Frames presented since the last run began.
  int frames() const { return platform::headless::framesPresented() - start_; }
  // How often each menu sound was started.
  int cursorSounds() const { return count(core::SoundEffects[core::kSeHit]); }
  int confirmSounds() const { return count(core::SoundEffects[core::kSeGet1]); }

  const testsupport::TempGameFolder& folder() const { return folder_; }

private:
  static int count(platform::SoundHandle h) {
    int n = 0;
    for (platform::SoundHandle s : platform::headless::soundsPlayed()) n += s == h;
    return n;
  }
  int start_ = 0;
  testsupport::TempGameFolder folder_;
  testsupport::HeadlessSession session_;
  testsupport::GeneratedGameSource source_;
};

}  // namespace fronttest
