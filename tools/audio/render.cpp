/*
 * Renders a looping score and one-shot sound effects from patches. renderScore turns each event
 * into a voice through a cache that lasts for one call. It mixes each voice at its tick into dry,
 * reverb-send and echo-send buses. It then runs the echo and the reverb with extra tail room and
 * folds everything past the loop end back onto the start. Finally it sets loudness from a target
 * RMS or a fixed gain and limits peaks. renderEffect renders one patch at its own note and length,
 * adds optional echo and reverb, mixes to mono, trims the quiet tail and normalises the peak.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace audio {

namespace {

// Each byte is XORed in, then the value is multiplied. h lets a caller seed the hash, as
// VoiceCache does with the rounded pitch.
uint64_t hashString(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// dst grows when a voice runs past its end, so tails are never cut. A zero gain is skipped.
void mixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain) {
  if (gain == 0.0f) return;
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  float* d = dst.data() + offset;
  for (size_t i = 0; i < src.size(); ++i) d[i] += src[i] * gain;
}

// Identical notes (same instrument, pitch, gate and pan) are rendered once: drum
// parts and repeated phrases then cost almost nothing.
class VoiceCache {
public:
  // Pitch is rounded to 1/1000 Hz, gate to whole samples and pan to 1/1000, so nearly equal
  // requests share one voice. The returned reference can point at scratch_, which the next
  // uncached render over the limit overwrites, so use it before calling get again.
  const Stereo& get(const Patch& patch, double hz, double gate, double pan) {
    Key key{patch.name, std::llround(hz * 1000.0), std::llround(gate * kSampleRate), std::llround(pan * 1000.0)};
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    Stereo voice;
    VoiceRequest req;
    req.hz = hz;
    req.gate = gate;
    req.pan = pan;
    req.seed = hashString(patch.name, static_cast<uint64_t>(std::get<1>(key)));
    renderVoice(patch, req, voice.left, voice.right);
    size_t bytes = voice.frames() * 2 * sizeof(float);
    // Once the byte limit is reached, new voices are no longer stored.
    if (bytes_ + bytes > kLimitBytes) {
      scratch_ = std::move(voice);
      return scratch_;
    }
    bytes_ += bytes;
    return cache_.emplace(key, std::move(voice)).first->second;
  }

private:
  using Key = std::tuple<std::string, long long, long long, long long>;
  static constexpr size_t kLimitBytes = size_t(384) << 20;
  std::map<Key, Stereo> cache_;
  Stereo scratch_;
  size_t bytes_ = 0;
};

// Peak limiter with instant attack and a short release, run over the loop twice so
// its state at the start equals its state at the end (no seam at the loop point).
void limitLoop(Stereo& audio, double ceiling) {
  // release is the per-sample step for a 0.08 s recovery. Pass 0 only settles g, so pass 1 starts
  // with the gain left at the loop's end.
  double release = 1.0 - std::exp(-1.0 / (0.08 * kSampleRate));
  double g = 1.0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < audio.frames(); ++i) {
      double peak = std::max(std::fabs(audio.left[i]), std::fabs(audio.right[i]));
      double need = peak > ceiling ? ceiling / peak : 1.0;
      // Gain drops at once to ceiling/peak and otherwise recovers toward 1.
      g = need < g ? need : g + (1.0 - g) * release;
      if (pass == 1) {
        audio.left[i] = static_cast<float>(audio.left[i] * g);
        audio.right[i] = static_cast<float>(audio.right[i] * g);
      }
    }
  }
}

}  // namespace

Levels measure(const std::vector<float>& samples) {
  Levels l;
  double peak = 0.0, sum = 0.0;
  for (float s : samples) {
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
    sum += static_cast<double>(s) * s;
  }
  l.peakDb = gainToDb(peak);
  // With no samples, rmsDb keeps its default.
  if (!samples.empty()) l.rmsDb = gainToDb(std::sqrt(sum / samples.size()));
  return l;
}

Levels measure(const Stereo& audio) {
  // The channels are concatenated, so peak and RMS cover both.
  std::vector<float> both(audio.left);
  both.insert(both.end(), audio.right.begin(), audio.right.end());
  return measure(both);
}

Stereo renderScore(const Score& score, const std::map<std::string, Patch>& patches, double fixedGain,
                   double* gainUsed) {
  const double samplesPerTick = score.secondsPerTick() * kSampleRate;
  const size_t loopFrames = static_cast<size_t>(std::llround(score.lengthTicks * samplesPerTick));

  Stereo dry, reverbSend, echoSend;
  for (Stereo* s : {&dry, &reverbSend, &echoSend}) {
    s->left.assign(loopFrames, 0.0f);
    s->right.assign(loopFrames, 0.0f);
  }
  VoiceCache cache;
  for (const auto& e : score.events) {
    auto it = patches.find(e.patch);
    if (it == patches.end())
      throw SourceError(score.fileName + ":" + std::to_string(e.line) + ": unknown instrument @" + e.patch);
    const Patch& patch = it->second;
    double written = e.ticks * score.secondsPerTick();
    // Drums hold for the full written length. Other notes hold gate/8 of it, so gate 6 holds 75%.
    double gate = e.drum ? written : written * e.gate / 8.0;
    // Drums always play at the patch's own note.
    double hz = e.drum ? patch.noteHz : noteToHz(e.midi);
    const Stereo& voice = cache.get(patch, hz, gate, e.pan);
    size_t start = static_cast<size_t>(std::llround(e.tick * samplesPerTick));
    float v = static_cast<float>(e.velocity);
    mixInto(dry.left, voice.left, start, v);
    mixInto(dry.right, voice.right, start, v);
    mixInto(reverbSend.left, voice.left, start, v * static_cast<float>(patch.reverb));
    mixInto(reverbSend.right, voice.right, start, v * static_cast<float>(patch.reverb));
    mixInto(echoSend.left, voice.left, start, v * static_cast<float>(patch.echo));
    mixInto(echoSend.right, voice.right, start, v * static_cast<float>(patch.echo));
  }

  // Room for the effect tails to ring out before they are folded back.
  size_t total = std::max({dry.frames(), reverbSend.frames(), echoSend.frames()}) + 6 * kSampleRate;
  for (Stereo* s : {&dry, &reverbSend, &echoSend}) {
    s->left.resize(total, 0.0f);
    s->right.resize(total, 0.0f);
  }
  Stereo echoed;
  echoed.left.assign(total, 0.0f);
  echoed.right.assign(total, 0.0f);
  // The delay is echoBeats converted to seconds: 0.75 beats at 120 BPM is 0.375 s.
  pingPongEcho(echoSend.left, echoSend.right, echoed.left, echoed.right, score.echoBeats * 60.0 / score.tempo,
               score.echoFeedback, 3500.0);
  for (size_t i = 0; i < total; ++i) {
    dry.left[i] += echoed.left[i];
    dry.right[i] += echoed.right[i];
    // Echoes also feed 30% into the reverb send, which is why the echo runs before the reverb.
    reverbSend.left[i] += 0.3f * echoed.left[i];
    reverbSend.right[i] += 0.3f * echoed.right[i];
  }
  Reverb reverb(score.room, score.damping, 1.0);
  reverb.process(reverbSend.left, reverbSend.right, dry.left, dry.right);

  // Fold everything past the loop end onto the start.
  Stereo out;
  out.left.assign(dry.left.begin(), dry.left.begin() + loopFrames);
  out.right.assign(dry.right.begin(), dry.right.begin() + loopFrames);
  // Each frame past the loop end is added at its index modulo loopFrames. With a 100-frame loop,
  // frame 250 lands on frame 50.
  for (size_t i = loopFrames; i < total; ++i) {
    out.left[i % loopFrames] += dry.left[i];
    out.right[i % loopFrames] += dry.right[i];
  }

  // Without a fixed gain, the gain moves the measured RMS to loudnessDb. A target of -16 dB with
  // -22 dB measured gives +6 dB, about 2×. gainUsed reports the gain to the caller.
  double gain = fixedGain > 0.0 ? fixedGain : dbToGain(score.loudnessDb - measure(out).rmsDb);
  if (gainUsed) *gainUsed = gain;
  for (size_t i = 0; i < loopFrames; ++i) {
    out.left[i] = static_cast<float>(out.left[i] * gain);
    out.right[i] = static_cast<float>(out.right[i] * gain);
  }
  limitLoop(out, dbToGain(kMusicPeakCeilingDb));
  return out;
}

std::vector<float> renderEffect(const Patch& patch) {
  VoiceRequest req;
  req.hz = patch.noteHz;
  req.gate = patch.length;
  req.seed = hashString(patch.name);
  Stereo voice;
  renderVoice(patch, req, voice.left, voice.right);
  if (patch.reverb > 0.0 || patch.echo > 0.0) {
    // Two seconds of extra room for the effect tails.
    size_t total = voice.frames() + 2 * kSampleRate;
    Stereo send, wet;
    send.left = voice.left;
    send.right = voice.right;
    for (auto* v : {&voice.left, &voice.right, &send.left, &send.right}) v->resize(total, 0.0f);
    wet.left.assign(total, 0.0f);
    wet.right.assign(total, 0.0f);
    if (patch.echo > 0.0) {
      // The echo gets its own scaled copy, so send stays unscaled until the reverb scales it.
      Stereo echoIn = send;
      for (auto& s : echoIn.left) s *= static_cast<float>(patch.echo);
      for (auto& s : echoIn.right) s *= static_cast<float>(patch.echo);
      pingPongEcho(echoIn.left, echoIn.right, wet.left, wet.right, 0.11, 0.35, 3000.0);
    }
    if (patch.reverb > 0.0) {
      for (auto& s : send.left) s *= static_cast<float>(patch.reverb);
      for (auto& s : send.right) s *= static_cast<float>(patch.reverb);
      Reverb reverb(0.4, 0.5, 1.0);
      reverb.process(send.left, send.right, wet.left, wet.right);
    }
    for (size_t i = 0; i < total; ++i) {
      voice.left[i] += wet.left[i];
      voice.right[i] += wet.right[i];
    }
  }
  std::vector<float> mono(voice.frames());
  double peak = 0.0;
  for (size_t i = 0; i < mono.size(); ++i) {
    mono[i] = 0.5f * (voice.left[i] + voice.right[i]);
    peak = std::max(peak, static_cast<double>(std::fabs(mono[i])));
  }
  // A silent effect is returned unchanged, which avoids dividing by a zero peak.
  if (peak <= 0.0) return mono;
  // Cut once the sound has fallen 50 dB below its peak, then fade the last 10 ms.
  size_t last = mono.size();
  while (last > 0 && std::fabs(mono[last - 1]) < peak * 0.00316) --last;
  size_t fade = kSampleRate / 100;
  // Keeps up to 10 ms past the last sample above the threshold, and that stretch is then faded to
  // 0.
  mono.resize(std::min(mono.size(), last + fade));
  for (size_t i = 0; i < std::min(fade, mono.size()); ++i) mono[mono.size() - 1 - i] *= static_cast<float>(i) / fade;
  // Normalises the peak to kEffectPeakDb plus the patch's level in dB.
  double gain = dbToGain(kEffectPeakDb + patch.level) / peak;
  for (auto& s : mono) s = static_cast<float>(s * gain);
  return mono;
}

}  // namespace audio
