// Whether a replay file proves the score in its header: the run is played from its start with the
// game's own code, headless, without drawing and without debug mode, and the score it ends with (the
// score the game would offer to its ranking) is compared with the header's.
#pragma once

#include <cstdint>
#include <string>

namespace verify {

enum class Verdict { Verified, Rejected };

struct ReplayCheck {
  Verdict verdict = Verdict::Rejected;
  bool played = false;      // the run was played to its end
  int32_t claimed = 0;      // the header's score
  int32_t scored = 0;       // what the run scored (when played)
  std::string reason;       // "the replay scores 1,203,400", "the replay does not finish", ...
};

// `bytes`: the whole file; `gameDir`: the generated game folder.
ReplayCheck checkReplay(const std::string& bytes, const std::string& gameDir);

}  // namespace verify
