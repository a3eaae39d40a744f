// Turning descriptions into finished sound: the music mixer (voices, sends, loop
// folding, loudness) and the effect renderer (one voice, trimmed and normalised).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "patch.h"
#include "score.h"

namespace audio {

struct Stereo {
  std::vector<float> left, right;
  size_t frames() const { return left.size(); }
};

// Level targets of the finished files (dBFS). Effects are played by the game at
// volume 32 of 255 and music at 192 of 255, so the files are made to meet there:
// the music sits at an RMS of -23 dBFS, the effects peak at -1 dBFS.
constexpr double kEffectPeakDb = -1.0;
constexpr double kMusicPeakCeilingDb = -1.0;

// The whole piece, exactly one loop long: tails of the last notes (release,
// reverb, echo) are folded onto its start, so the end runs into the start without
// a seam. Scaled to the score's loudness target, or by `fixedGain` when given
// (to hear one track at the level it has in the full mix). `gainUsed` reports
// the scale applied.
Stereo renderScore(const Score& score, const std::map<std::string, Patch>& patches, double fixedGain = 0.0,
                   double* gainUsed = nullptr);

// One effect, mono, trimmed after it has died away, peak-normalised to
// kEffectPeakDb plus the patch's own `level`.
std::vector<float> renderEffect(const Patch& patch);

struct Levels {
  double peakDb = -200.0, rmsDb = -200.0;
};
Levels measure(const std::vector<float>& samples);
Levels measure(const Stereo& audio);

}  // namespace audio
