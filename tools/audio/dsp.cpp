/*
 * Implements the curve lookups, the state-variable filter and the two send effects declared in the
 * header. Curve::at searches the points on each call, while CurveCursor keeps an index that only
 * moves forward, so it needs non-decreasing times. Reverb and pingPongEcho add their wet signal
 * into the output buffers rather than replacing them, so those buffers must hold at least as many
 * samples as the inputs.
 */
#include "dsp.h"

#include <algorithm>

namespace audio {

namespace {

double interpolate(const std::pair<double, double>& a, const std::pair<double, double>& b, double t,
                   bool logDomain) {
  double span = b.first - a.first;
  // Equal times give f = 1, which takes the later value. In the log domain the value moves by
  // ratio: going from 100 to 400, f = 0.5 gives 200, against 250 linearly. A zero or negative end
  // falls back to linear.
  double f = span > 0.0 ? (t - a.first) / span : 1.0;
  if (logDomain && a.second > 0.0 && b.second > 0.0)
    return a.second * std::pow(b.second / a.second, f);
  return a.second + (b.second - a.second) * f;
}

}  // namespace

double Curve::at(double t) const {
  if (points.empty()) return 0.0;
  if (t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  // Here t lies strictly between the first and last times, so the first point later than t is
  // neither the first point nor past the end.
  auto it = std::upper_bound(points.begin(), points.end(), t,
                             [](double v, const std::pair<double, double>& p) { return v < p.first; });
  return interpolate(*(it - 1), *it, t, logDomain);
}

double CurveCursor::at(double t) {
  const auto& p = curve_->points;
  if (p.empty()) return 0.0;
  while (index_ + 1 < p.size() && p[index_ + 1].first <= t) ++index_;
  if (index_ + 1 >= p.size() || t <= p[index_].first) return p[index_].second;
  return interpolate(p[index_], p[index_ + 1], t, curve_->logDomain);
}

double StateVariableFilter::process(double x, double cutoffHz, double resonance, int mode) {
  // The cutoff is kept within 10 Hz to 19845 Hz. Resonance 0 gives damping k = 2 and resonance 1
  // gives k = 0.04, which sharpens the peak.
  double fc = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
  double g = std::tan(kPi * fc / kSampleRate);
  double k = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  double v3 = x - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;
  switch (mode) {
    case 1: return v1 * k;  // band-pass normalised to unity at the centre
    case 2: return x - k * v1 - v2;
    case 3: return x - k * v1;
    default: return v2;
  }
}

Reverb::Reverb(double room, double damping, double width) {
  static const int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllPassTuning[4] = {556, 441, 341, 225};
  const int kStereoSpread = 23;
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < 8; ++i) combs_[ch][i].buffer.assign(kCombTuning[i] + ch * kStereoSpread, 0.0f);
    for (int i = 0; i < 4; ++i) allPasses_[ch][i].buffer.assign(kAllPassTuning[i] + ch * kStereoSpread, 0.0f);
  }
  // room 0..1 maps the comb feedback to 0.7..0.98, and damping 0..1 maps to 0.0..0.4. Width 1
  // sends each channel only to its own side at gain 3, while width 0 sends 1.5 to both sides.
  feedback_ = static_cast<float>(std::clamp(room, 0.0, 1.0) * 0.28 + 0.7);
  damp_ = static_cast<float>(std::clamp(damping, 0.0, 1.0) * 0.4);
  const float wet = 3.0f;
  wet1_ = static_cast<float>(wet * (width / 2.0 + 0.5));
  wet2_ = static_cast<float>(wet * ((1.0 - width) / 2.0));
}

void Reverb::process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                     std::vector<float>& outR) {
  const float kFixedGain = 0.015f;
  size_t n = std::min(inL.size(), inR.size());
  for (size_t s = 0; s < n; ++s) {
    float input = (inL[s] + inR[s]) * kFixedGain;
    float out[2] = {0.0f, 0.0f};
    for (int ch = 0; ch < 2; ++ch) {
      for (auto& c : combs_[ch]) {
        float y = c.buffer[c.pos];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buffer[c.pos] = input + c.store * feedback_;
        if (++c.pos == c.buffer.size()) c.pos = 0;
        out[ch] += y;
      }
      for (auto& a : allPasses_[ch]) {
        float b = a.buffer[a.pos];
        a.buffer[a.pos] = out[ch] + b * 0.5f;
        if (++a.pos == a.buffer.size()) a.pos = 0;
        out[ch] = b - out[ch];
      }
    }
    outL[s] += out[0] * wet1_ + out[1] * wet2_;
    outR[s] += out[1] * wet1_ + out[0] * wet2_;
  }
}

void pingPongEcho(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                  std::vector<float>& outR, double delaySeconds, double feedback, double toneHz) {
  size_t delay = std::max<size_t>(1, static_cast<size_t>(delaySeconds * kSampleRate + 0.5));
  std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
  double coef = 1.0 - std::exp(-2.0 * kPi * toneHz / kSampleRate);
  double toneL = 0.0, toneR = 0.0;
  size_t pos = 0;
  size_t n = std::min(inL.size(), inR.size());
  for (size_t s = 0; s < n; ++s) {
    float dl = lineL[pos], dr = lineR[pos];
    outL[s] += dl;
    outR[s] += dr;
    toneL += coef * (dl - toneL);
    toneR += coef * (dr - toneR);
    lineL[pos] = static_cast<float>(0.5 * (inL[s] + inR[s]) + feedback * toneR);
    lineR[pos] = static_cast<float>(feedback * toneL);
    if (++pos == delay) pos = 0;
  }
}

}  // namespace audio
