// Building blocks of the synthesiser: noise, breakpoint envelopes, a band-limited
// oscillator core, a state-variable filter and the two send effects (reverb, echo).
// Everything runs in floating point on the generator's side only; the game just
// plays the finished files. Output is deterministic for a given build of the tool.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace audio {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Small deterministic generator (xorshift64*), seeded per note so that a voice
// sounds the same wherever it is rendered.
struct Noise {
  uint64_t state;
  explicit Noise(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state == 0) state = 1;
  }
  uint32_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // Uniform in -1..1.
  float bipolar() { return static_cast<float>(next()) * (2.0f / 4294967296.0f) - 1.0f; }
};

// A curve over time given as points "t:v t:v ...", linear between points and held
// after the last one. `logDomain` interpolates in the logarithm of the value (for
// frequencies, so a sweep sounds even).
struct Curve {
  std::vector<std::pair<double, double>> points;
  bool logDomain = false;

  bool empty() const { return points.empty(); }
  double endTime() const { return points.empty() ? 0.0 : points.back().first; }
  double at(double t) const;
  static Curve constant(double v) {
    Curve c;
    c.points.push_back({0.0, v});
    return c;
  }
};

// Walks a curve forwards sample by sample without searching.
class CurveCursor {
public:
  explicit CurveCursor(const Curve& curve) : curve_(&curve) {}
  double at(double t);

private:
  const Curve* curve_;
  size_t index_ = 0;
};

// Polynomial band-limited step, removes most aliasing from saw and square edges.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Topology-preserving state-variable filter (stable under fast cutoff changes).
struct StateVariableFilter {
  double ic1 = 0.0, ic2 = 0.0;
  // resonance 0..1 (1 = self-oscillation edge). mode: 0 low, 1 band, 2 high, 3 notch.
  double process(double x, double cutoffHz, double resonance, int mode);
};

// Stereo reverb after the well-known comb/all-pass design, sized by `room` 0..1.
class Reverb {
public:
  Reverb(double room, double damping, double width);
  void process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
               std::vector<float>& outR);

private:
  struct Comb {
    std::vector<float> buffer;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> buffer;
    size_t pos = 0;
  };
  Comb combs_[2][8];
  AllPass allPasses_[2][4];
  float feedback_, damp_, wet1_, wet2_;
};

// Stereo ping-pong echo: the left input repeats on the right and back.
void pingPongEcho(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                  std::vector<float>& outR, double delaySeconds, double feedback, double toneHz);

inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double gainToDb(double g) { return g > 0.0 ? 20.0 * std::log10(g) : -200.0; }

}  // namespace audio
