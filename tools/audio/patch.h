// Sound descriptions ("patches") and the voice renderer.
//
// A patch is a section of a description file:
//
//   [name]
//   gain = -3            ; patch-wide settings first
//   layer = saw          ; then one or more layers, each a sound source
//     amp = adsr 0.01 0.2 0.7 0.3
//     cutoff = 0:4000 0.3:1200
//
// The same patches serve as instruments of the scores and as the sound effects
// (an effect is a patch played once at its own `note` for its own `length`).
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp.h"

namespace audio {

// A parse or content error with the place it was found.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One "key = value" line of a section.
struct Entry {
  std::string key, value;
  int line = 0;
};
struct Section {
  std::string name;
  int line = 0;
  std::vector<Entry> entries;
};
// Reads "[name]" sections with "key = value" lines; ';' starts a comment.
std::vector<Section> readSections(const std::string& text, const std::string& fileName);

enum class Wave { Sine, Triangle, Saw, Square, Noise, Metal, Fm };
enum class FilterMode { None, LowPass, BandPass, HighPass, Notch };

struct Layer {
  Wave wave = Wave::Sine;
  double level = 1.0;
  double pan = 0.0;          // -1 left .. 1 right
  double start = 0.0;        // seconds after the note starts
  double tune = 0.0;         // semitones from the note
  double fixedHz = 0.0;      // > 0: ignore the note, always this pitch
  Curve pitch;               // semitones over time, added to the note
  double vibratoDepth = 0.0, vibratoRate = 5.0, vibratoDelay = 0.0;  // semitones, Hz, seconds
  double width = 0.5, pwmDepth = 0.0, pwmRate = 0.0;                 // pulse width of square waves
  int voices = 1;            // unison copies
  double detune = 0.0;       // cents between the outermost copies
  double spread = 0.0;       // stereo spread of the copies, 0..1
  bool adsr = true;
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
  Curve amp;                 // used when adsr is false
  FilterMode filter = FilterMode::None;
  Curve cutoff = Curve::constant(20000.0);
  double resonance = 0.0;
  double keytrack = 0.0;     // 1: cutoff follows the pitch fully
  double ratio = 1.0;        // FM modulator / carrier
  Curve index = Curve::constant(1.0);  // FM depth over time
  double noiseRate = 0.0;    // > 0: noise held at this multiple of the pitch
  double drive = 0.0;
};

struct Patch {
  std::string name;
  double gainDb = 0.0;
  double reverb = 0.0, echo = 0.0;  // send levels
  double pan = 0.0;
  double length = 0.25;             // effects: seconds the note is held
  double noteHz = 440.0;            // effects and drums: the pitch they are played at
  double drive = 0.0;
  double lowCut = 0.0;              // Hz, high-pass on the whole patch
  double crushRate = 0.0;           // Hz, sample-and-hold for a grainy sound
  int crushBits = 0;
  double level = 0.0;               // effects: dB after normalising
  std::vector<Layer> layers;
};

Patch buildPatch(const Section& section, const std::string& fileName);
std::map<std::string, Patch> readPatches(const std::string& text, const std::string& fileName);

// "a4", "c#5", "eb3" or a number of Hz.
double parsePitch(const std::string& text);
double noteToHz(double midiNote);

struct VoiceRequest {
  double hz = 440.0;
  double gate = 0.25;   // seconds until the note is released
  double amplitude = 1.0;
  double pan = 0.0;     // -1..1, added to the patch's pan
  uint64_t seed = 1;
};

// Seconds a voice sounds for a given gate, release tail included.
double voiceSeconds(const Patch& patch, double gate);
// Renders one voice into the stereo buffers, which are resized to its length.
void renderVoice(const Patch& patch, const VoiceRequest& request, std::vector<float>& left,
                 std::vector<float>& right);

}  // namespace audio
