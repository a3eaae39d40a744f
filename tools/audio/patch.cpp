/*
 * Parses patch description text into Patch values and renders one Patch as a stereo voice.
 * readSections splits the text into [name] sections of key = value entries that keep their line
 * numbers. buildPatch walks a section in order and sends keys to the patch until the first "layer
 * =" line, then to the newest layer. readPatches indexes the patches by name. Parse failures throw
 * SourceError prefixed with file:line. renderVoice sizes both buffers from the longest layer, lets
 * each layer add into them, then applies the patch-wide crush, drive and low cut, and finally
 * short edge fades.
 */
#include "patch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace audio {

namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Uses stream extraction, so runs of blanks give no empty words and a blank value gives an empty
// vector.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Every parse error goes through here, so all messages share the "file:line: " prefix.
[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
  throw SourceError(file + ":" + std::to_string(line) + ": " + message);
}

// strtod must consume the whole text, so "3x" and "" fail, while forms strtod accepts, such as
// "1e3", pass.
double number(const std::string& text, const std::string& file, int line) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) fail(file, line, "expected a number, found \"" + text + "\"");
  return v;
}

// "0:1 0.1:0.4 0.5:0" or a single number for a constant.
Curve curve(const std::string& text, bool logDomain, const std::string& file, int line) {
  // A bare number is allowed only as the first word and becomes a point at time 0, so "0.5 1:0"
  // gives (0, 0.5) then (1, 0). logDomain is only stored here.
  Curve c;
  c.logDomain = logDomain;
  for (const auto& w : words(text)) {
    size_t colon = w.find(':');
    if (colon == std::string::npos) {
      if (!c.points.empty()) fail(file, line, "a curve is \"time:value\" pairs or one number");
      c.points.push_back({0.0, number(w, file, line)});
      continue;
    }
    double t = number(w.substr(0, colon), file, line);
    double v = number(w.substr(colon + 1), file, line);
    // Equal times pass this check, so a curve can jump at one instant by repeating a time.
    if (!c.points.empty() && t < c.points.back().first) fail(file, line, "curve times must not go backwards");
    c.points.push_back({t, v});
  }
  // An empty or all-blank value fails here instead of producing a curve with no points.
  if (c.points.empty()) fail(file, line, "empty curve");
  return c;
}

Wave waveNamed(const std::string& name, const std::string& file, int line) {
  static const std::pair<const char*, Wave> kWaves[] = {
      {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square},
      {"noise", Wave::Noise}, {"metal", Wave::Metal},       {"fm", Wave::Fm}};
  // Exact, case-sensitive match against the seven names.
  for (const auto& [n, w] : kWaves)
    if (name == n) return w;
  fail(file, line, "unknown wave \"" + name + "\" (sine, triangle, saw, square, noise, metal, fm)");
}

FilterMode filterNamed(const std::string& name, const std::string& file, int line) {
  if (name == "lowpass") return FilterMode::LowPass;
  if (name == "bandpass") return FilterMode::BandPass;
  if (name == "highpass") return FilterMode::HighPass;
  if (name == "notch") return FilterMode::Notch;
  if (name == "none") return FilterMode::None;
  fail(file, line, "unknown filter \"" + name + "\" (lowpass, bandpass, highpass, notch)");
}

// Applies one entry to a layer. num(i) re-splits the value and parses word i, failing when there
// are too few words, and it ignores extra words. "voices" is truncated and clamped, so 40 gives 16
// and 0.9 gives 1.
void setLayerKey(Layer& layer, const Entry& e, const std::string& file) {
  const std::string& k = e.key;
  auto num = [&](size_t i = 0) {
    auto w = words(e.value);
    if (i >= w.size()) fail(file, e.line, "\"" + k + "\" needs more values");
    return number(w[i], file, e.line);
  };
  // Pan is written in percent: "pan = -50" stores -0.5.
  if (k == "level") layer.level = num();
  else if (k == "pan") layer.pan = num() / 100.0;
  else if (k == "start") layer.start = num();
  else if (k == "tune") layer.tune = num();
  else if (k == "freq") layer.fixedHz = parsePitch(e.value);
  else if (k == "pitch") layer.pitch = curve(e.value, false, file, e.line);
  else if (k == "vibrato") {
    layer.vibratoDepth = num(0);
    layer.vibratoRate = num(1);
    // The vibrato delay is optional and defaults to 0 seconds.
    layer.vibratoDelay = words(e.value).size() > 2 ? num(2) : 0.0;
  } else if (k == "width") layer.width = num();
  else if (k == "pwm") {
    // pwm needs both depth and rate.
    layer.pwmDepth = num(0);
    layer.pwmRate = num(1);
  } else if (k == "voices") layer.voices = std::clamp(static_cast<int>(num()), 1, 16);
  else if (k == "detune") layer.detune = num();
  else if (k == "spread") layer.spread = num();
  else if (k == "amp") {
    auto w = words(e.value);
    // Only "adsr" followed by exactly four numbers selects the envelope. Any other value is parsed
    // as an amp curve and switches adsr off.
    if (!w.empty() && w[0] == "adsr") {
      if (w.size() != 5) fail(file, e.line, "adsr needs attack, decay, sustain and release");
      layer.adsr = true;
      layer.attack = number(w[1], file, e.line);
      layer.decay = number(w[2], file, e.line);
      layer.sustain = number(w[3], file, e.line);
      layer.release = number(w[4], file, e.line);
    } else {
      layer.adsr = false;
      layer.amp = curve(e.value, false, file, e.line);
    }
  } else if (k == "filter") layer.filter = filterNamed(trim(e.value), file, e.line);
  else if (k == "cutoff") layer.cutoff = curve(e.value, true, file, e.line);
  else if (k == "resonance") layer.resonance = num();
  else if (k == "keytrack") layer.keytrack = num();
  else if (k == "ratio") layer.ratio = num();
  else if (k == "index") layer.index = curve(e.value, false, file, e.line);
  else if (k == "rate") layer.noiseRate = num();
  else if (k == "drive") layer.drive = num();
  else fail(file, e.line, "unknown layer setting \"" + k + "\"");
}

// Reached only before the first layer of a section. The keys mirror setLayerKey, and pan again
// takes percent.
void setPatchKey(Patch& patch, const Entry& e, const std::string& file) {
  const std::string& k = e.key;
  auto num = [&](size_t i = 0) {
    auto w = words(e.value);
    if (i >= w.size()) fail(file, e.line, "\"" + k + "\" needs more values");
    return number(w[i], file, e.line);
  };
  if (k == "gain") patch.gainDb = num();
  else if (k == "reverb") patch.reverb = num();
  else if (k == "echo") patch.echo = num();
  else if (k == "pan") patch.pan = num() / 100.0;
  else if (k == "length") patch.length = num();
  else if (k == "note") patch.noteHz = parsePitch(e.value);
  else if (k == "drive") patch.drive = num();
  else if (k == "lowcut") patch.lowCut = num();
  else if (k == "crush") {
    patch.crushRate = num(0);
    // The bit count is optional and truncated. A value of 0 leaves the amplitude unquantised in
    // renderVoice.
    patch.crushBits = words(e.value).size() > 1 ? static_cast<int>(num(1)) : 0;
  } else if (k == "level") patch.level = num();
  else fail(file, e.line, "unknown setting \"" + k + "\" (layer settings come after \"layer = ...\")");
}

}  // namespace

// Text after ';' is dropped before trimming, so a ';' inside a value also ends it. The first '='
// splits key from value, and later '=' stay in the value. Line numbers count from 1.
std::vector<Section> readSections(const std::string& text, const std::string& fileName) {
  std::vector<Section> sections;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string s = trim(raw.substr(0, raw.find(';')));
    if (s.empty()) continue;
    if (s.front() == '[') {
      if (s.back() != ']') fail(fileName, line, "a section name is written [name]");
      // The bracketed name is trimmed, so "[ kick ]" names the section "kick".
      sections.push_back({trim(s.substr(1, s.size() - 2)), line, {}});
      continue;
    }
    size_t eq = s.find('=');
    if (eq == std::string::npos) fail(fileName, line, "expected \"key = value\"");
    if (sections.empty()) fail(fileName, line, "setting outside of a [section]");
    sections.back().entries.push_back({trim(s.substr(0, eq)), trim(s.substr(eq + 1)), line});
  }
  return sections;
}

// Because of this routing, a key such as level, pan or drive placed after a layer sets that
// layer's field, never the patch's.
Patch buildPatch(const Section& section, const std::string& fileName) {
  Patch patch;
  patch.name = section.name;
  for (const auto& e : section.entries) {
    if (e.key == "layer") {
      Layer layer;
      layer.wave = waveNamed(e.value, fileName, e.line);
      patch.layers.push_back(layer);
    } else if (patch.layers.empty()) {
      setPatchKey(patch, e, fileName);
    } else {
      setLayerKey(patch.layers.back(), e, fileName);
    }
  }
  if (patch.layers.empty()) fail(fileName, section.line, "[" + section.name + "] has no layer");
  return patch;
}

std::map<std::string, Patch> readPatches(const std::string& text, const std::string& fileName) {
  std::map<std::string, Patch> patches;
  for (const auto& section : readSections(text, fileName)) {
    // The error points at the second section with the name.
    if (patches.count(section.name)) fail(fileName, section.line, "[" + section.name + "] is defined twice");
    patches[section.name] = buildPatch(section, fileName);
  }
  return patches;
}

// MIDI mapping: note 69 is 440 Hz and every 12 notes double, so 81 gives 880 Hz.
double noteToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// A leading digit means Hz, which must be positive and fully numeric. Otherwise the text is a
// letter a–g in either case, any accidentals ('#' or '+' raise, 'b' or '-' lower), then a required
// octave. "a4" is 12*5+9 = 69, giving 440 Hz.
double parsePitch(const std::string& text) {
  std::string t = trim(text);
  if (t.empty()) throw SourceError("empty pitch");
  if (std::isdigit(static_cast<unsigned char>(t[0]))) {
    char* end = nullptr;
    double hz = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || hz <= 0.0) throw SourceError("bad pitch \"" + text + "\"");
    return hz;
  }
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
  if (letter < 'a' || letter > 'g') throw SourceError("bad pitch \"" + text + "\"");
  int semi = kSemis[letter - 'a'];
  size_t i = 1;
  for (; i < t.size() && (t[i] == '#' || t[i] == '+' || t[i] == 'b' || t[i] == '-'); ++i)
    semi += (t[i] == '#' || t[i] == '+') ? 1 : -1;
  char* end = nullptr;
  long octave = std::strtol(t.c_str() + i, &end, 10);
  // i == t.size() means no octave followed, as in "c#".
  if (i == t.size() || end != t.c_str() + t.size()) throw SourceError("bad pitch \"" + text + "\"");
  return noteToHz(12.0 * (octave + 1) + semi);
}

namespace {

// ADSR layers last the gate plus the release. Curve layers last until the amp curve ends, whatever
// the gate. start delays both.
double layerSeconds(const Layer& layer, double gate) {
  double body = layer.adsr ? gate + layer.release : layer.amp.endTime();
  return layer.start + body;
}

// Amplitude of an ADSR envelope at time t for a note held `gate` seconds.
double adsrAt(const Layer& l, double t, double gate) {
  // Attack rises linearly from 0 to 1. With attack 0 that branch is never taken. Decay then
  // approaches sustain exponentially, and the 1e-4 floor avoids dividing by zero.
  auto held = [&](double x) {
    if (x < l.attack) return x / l.attack;
    double d = (x - l.attack) / std::max(l.decay, 1e-4);
    return l.sustain + (1.0 - l.sustain) * std::exp(-5.0 * d);
  };
  if (t < gate) return held(t);
  double r = (t - gate) / std::max(l.release, 1e-4);
  // The (1 - r) ramp makes the level exactly 0 at release seconds after the gate, and max keeps it
  // 0 afterwards.
  return held(gate) * std::exp(-6.9 * r) * std::max(0.0, 1.0 - r);
}

// Scaling by tanh(k) maps input 1 to 1. With drive 0.5, k = 3, so 0.5 becomes tanh(1.5)/tanh(3),
// about 0.91.
double softClip(double x, double drive) {
  if (drive <= 0.0) return x;
  double k = 1.0 + drive * 4.0;
  return std::tanh(x * k) / std::tanh(k);
}

// The ratios of six detuned squares that give a cymbal-like metallic noise.
constexpr double kMetalRatios[6] = {1.0, 1.4827, 1.8003, 2.5460, 2.6303, 3.8968};

// Adds into left and right from sample start*rate up to min(layer length, voiceLen)*rate, so the
// buffers must already be that long. Pitch, cutoff, FM index and amplitude are recomputed every 16
// samples, and amplitude is interpolated linearly across each block.
void renderLayer(const Layer& layer, const VoiceRequest& req, double voiceLen, std::vector<float>& left,
                 std::vector<float>& right, uint64_t seed) {
  const double dt = 1.0 / kSampleRate;
  size_t first = static_cast<size_t>(layer.start * kSampleRate);
  size_t count = static_cast<size_t>(std::min(layerSeconds(layer, req.gate), voiceLen) * kSampleRate);
  // count is an absolute end index, so a layer that starts after the voice ends renders nothing.
  if (count <= first) return;
  double baseHz = layer.fixedHz > 0.0 ? layer.fixedHz : req.hz;
  int n = layer.voices;
  // Without stereo spread the copies are summed into one channel, which is then copied to the
  // other.
  bool stereo = n > 1 && layer.spread > 0.0;
  Noise noise(seed);
  std::vector<double> phase(n), modPhase(n), metal(n * 6), held(n, 0.0);
  std::vector<double> detuneFactor(n), voicePan(n);
  for (int v = 0; v < n; ++v) {
    // Copies are spaced evenly from -1 to 1, so 3 copies sit at -1, 0 and 1. With detune 20 the
    // outer copies sit 10 cents below and above the note.
    double pos = n > 1 ? static_cast<double>(v) / (n - 1) * 2.0 - 1.0 : 0.0;  // -1..1
    detuneFactor[v] = std::pow(2.0, pos * layer.detune * 0.5 / 1200.0);
    voicePan[v] = pos * layer.spread;
    // Unison copies start at spread phases so they do not add up into a click.
    phase[v] = n > 1 ? (noise.next() & 0xFFFF) / 65536.0 : 0.0;
    // These noise draws come from the seeded generator, so the same seed repeats the same phases.
    for (int m = 0; m < 6; ++m) metal[v * 6 + m] = (noise.next() & 0xFFFF) / 65536.0;
  }
  // One filter per channel keeps the two channels' states apart. In mono only filters[0] runs.
  StateVariableFilter filters[2];
  CurveCursor pitchCursor(layer.pitch), cutoffCursor(layer.cutoff), indexCursor(layer.index),
      ampCursor(layer.amp);
  double panTotal = std::clamp(layer.pan + req.pan, -1.0, 1.0);
  double gainL = std::cos((panTotal + 1.0) * kPi / 4.0) * std::sqrt(2.0);
  // Equal-power pan scaled by sqrt(2): centre gives gain 1 on both sides, and full right gives 0
  // left and about 1.41 right.
  double gainR = std::sin((panTotal + 1.0) * kPi / 4.0) * std::sqrt(2.0);
  // With keytrack 1, a note at 523.26 Hz doubles the cutoff. Keytrack 0 leaves the cutoff
  // unchanged.
  double keyFactor = std::pow(baseHz / 261.63, layer.keytrack);

  const size_t kBlock = 16;
  double freq = 0.0, cutoff = 0.0, index = 0.0, amp = 0.0, ampNext = 0.0;
  for (size_t i = first; i < count; ++i) {
    // Time counts from the layer's start, so every curve is measured from there.
    double t = (i - first) * dt;
    size_t inBlock = (i - first) % kBlock;
    if (inBlock == 0) {
      double semis = layer.tune + (layer.pitch.empty() ? 0.0 : pitchCursor.at(t));
      if (layer.vibratoDepth > 0.0 && t > layer.vibratoDelay) {
        // Vibrato ramps in over 0.25 s after its delay.
        double fadeIn = std::min(1.0, (t - layer.vibratoDelay) / 0.25);
        semis += layer.vibratoDepth * fadeIn * std::sin(2.0 * kPi * layer.vibratoRate * t);
      }
      freq = baseHz * std::pow(2.0, semis / 12.0);
      cutoff = cutoffCursor.at(t) * keyFactor;
      index = indexCursor.at(t);
      // The gate is shifted by the layer's start so that a delayed layer releases at the same
      // absolute moment as the others.
      amp = layer.adsr ? adsrAt(layer, t, req.gate - layer.start) : ampCursor.at(t);
      double tn = t + kBlock * dt;
      ampNext = layer.adsr ? adsrAt(layer, tn, req.gate - layer.start) : ampCursor.at(tn);
    }
    // With inBlock 8, the amplitude is halfway between the values at the block's start and end.
    double a = amp + (ampNext - amp) * (static_cast<double>(inBlock) / kBlock);
    double width = layer.width;
    if (layer.pwmDepth > 0.0) width += layer.pwmDepth * std::sin(2.0 * kPi * layer.pwmRate * t);
    width = std::clamp(width, 0.02, 0.98);

    double sum[2] = {0.0, 0.0};
    for (int v = 0; v < n; ++v) {
      double f = freq * detuneFactor[v];
      // Caps the per-sample phase step below half a cycle.
      double inc = std::min(f * dt, 0.49);
      double& p = phase[v];
      double s = 0.0;
      switch (layer.wave) {
        case Wave::Sine: s = std::sin(2.0 * kPi * p); break;
        case Wave::Triangle: s = 2.0 * std::fabs(2.0 * p - 1.0) - 1.0; break;
        case Wave::Saw: s = 2.0 * p - 1.0 - polyBlep(p, inc); break;
        case Wave::Square: {
          s = p < width ? 1.0 : -1.0;
          s += polyBlep(p, inc);
          // q is the phase measured from the falling edge at width, so that edge gets its own,
          // opposite correction.
          double q = p - width;
          if (q < 0.0) q += 1.0;
          s -= polyBlep(q, inc);
          break;
        }
        case Wave::Noise:
          if (layer.noiseRate > 0.0) {
            // The held value changes when the phase is about to wrap, and on the first sample, so
            // it never starts at 0.
            if (p + inc * layer.noiseRate >= 1.0 || i == first) held[v] = noise.bipolar();
            s = held[v];
          } else {
            s = noise.bipolar();
          }
          break;
        case Wave::Metal:
          for (int m = 0; m < 6; ++m) {
            double& mp = metal[v * 6 + m];
            // Six squares at fixed ratios, each with its own phase. Dividing the sum by 3 keeps it
            // within ±2.
            s += mp < 0.5 ? 1.0 : -1.0;
            mp += std::min(inc * kMetalRatios[m], 0.49);
            if (mp >= 1.0) mp -= 1.0;
          }
          s /= 3.0;
          break;
        case Wave::Fm: {
          double& mp = modPhase[v];
          // The modulator phase advances at ratio times the carrier frequency and is wrapped into
          // [0, 1).
          s = std::sin(2.0 * kPi * p + index * std::sin(2.0 * kPi * mp));
          mp += f * layer.ratio * dt;
          mp -= std::floor(mp);
          break;
        }
      }
      // Held noise advances at noiseRate times the pitch, which sets how often its value changes.
      if (layer.wave == Wave::Noise && layer.noiseRate > 0.0) p += inc * layer.noiseRate;
      else p += inc;
      p -= std::floor(p);
      if (stereo) {
        double vp = voicePan[v];
        // A negative vp keeps the left side full and lowers the right: vp = -0.5 gives 1 left and
        // 0.5 right.
        sum[0] += s * (1.0 - std::max(0.0, vp));
        sum[1] += s * (1.0 + std::min(0.0, vp));
      } else {
        sum[0] += s;
      }
    }
    // Divides by the square root of the copy count, so 4 copies are scaled by 0.5.
    double norm = 1.0 / std::sqrt(static_cast<double>(n));
    int channels = stereo ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
      double x = sum[c] * norm;
      if (layer.filter != FilterMode::None) {
        int mode = layer.filter == FilterMode::LowPass    ? 0
                   : layer.filter == FilterMode::BandPass ? 1
                   : layer.filter == FilterMode::HighPass ? 2
                                                          : 3;
        x = filters[c].process(x, cutoff, layer.resonance, mode);
      }
      // The order is filter, then drive, then envelope and levels.
      sum[c] = softClip(x, layer.drive) * a * layer.level * req.amplitude;
    }
    if (!stereo) sum[1] = sum[0];
    left[i] += static_cast<float>(sum[0] * gainL);
    right[i] += static_cast<float>(sum[1] * gainR);
  }
}

}  // namespace

// Returns the longest layer's length, or 0 when there are no layers.
double voiceSeconds(const Patch& patch, double gate) {
  double len = 0.0;
  for (const auto& layer : patch.layers) len = std::max(len, layerSeconds(layer, gate));
  return len;
}

void renderVoice(const Patch& patch, const VoiceRequest& request, std::vector<float>& left,
                 std::vector<float>& right) {
  double seconds = voiceSeconds(patch, request.gate);
  // The extra sample keeps the buffers non-empty even for a zero-length voice.
  size_t count = static_cast<size_t>(seconds * kSampleRate) + 1;
  left.assign(count, 0.0f);
  right.assign(count, 0.0f);
  VoiceRequest req = request;
  // Patch pan and gain are folded into the request, so layers add their own pan on top of both.
  req.pan = std::clamp(request.pan + patch.pan, -1.0, 1.0);
  req.amplitude = request.amplitude * dbToGain(patch.gainDb);
  // Each layer's seed combines the voice seed and its index, so layers differ but the same request
  // repeats exactly.
  for (size_t i = 0; i < patch.layers.size(); ++i)
    renderLayer(patch.layers[i], req, seconds, left, right, request.seed * 131 + i);

  // Whole-patch colouring: grain, drive, low cut.
  if (patch.crushRate > 0.0 || patch.crushBits > 0 || patch.drive > 0.0 || patch.lowCut > 0.0) {
    // step is crushRate / kSampleRate. A rate of a quarter of kSampleRate gives 0.25, so each held
    // value lasts 4 samples. acc starts at 1, so the first sample is captured.
    double step = patch.crushRate > 0.0 ? patch.crushRate / kSampleRate : 1.0;
    // 4 bits gives 8 levels, so values are rounded to multiples of 1/8.
    double levels = patch.crushBits > 0 ? std::pow(2.0, patch.crushBits - 1) : 0.0;
    for (int c = 0; c < 2; ++c) {
      auto& buf = c == 0 ? left : right;
      double acc = 1.0, hold = 0.0;
      StateVariableFilter hp;
      for (auto& sample : buf) {
        double x = sample;
        acc += step;
        if (acc >= 1.0) {
          acc -= std::floor(acc);
          hold = x;
        }
        x = hold;
        if (levels > 0.0) x = std::round(x * levels) / levels;
        x = softClip(x, patch.drive);
        if (patch.lowCut > 0.0) x = hp.process(x, patch.lowCut, 0.0, 2);
        sample = static_cast<float>(x);
      }
    }
  }

  // A voice never starts or stops with a jump: 1 ms in, 4 ms out.
  size_t fadeIn = std::min<size_t>(count, kSampleRate / 1000);
  size_t fadeOut = std::min<size_t>(count, kSampleRate / 250);
  for (size_t i = 0; i < fadeIn; ++i) {
    float g = static_cast<float>(i) / fadeIn;
    left[i] *= g;
    right[i] *= g;
  }
  for (size_t i = 0; i < fadeOut; ++i) {
    float g = static_cast<float>(i) / fadeOut;
    // The final sample gets gain 0.
    left[count - 1 - i] *= g;
    right[count - 1 - i] *= g;
  }
}

}  // namespace audio
