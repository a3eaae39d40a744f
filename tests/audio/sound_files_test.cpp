// The generated sound folder: every effect and piece the game opens exists,
// decodes through libvorbisfile (what SDL2_mixer uses for Ogg Vorbis), and meets
// the level rules: effects neither silent nor clipped nor clicking, music at its
// loudness and looping without a seam.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::string soundDir() {
  const char* dir = std::getenv("VELMORA_GAME_DIR");
  return std::string(dir ? dir : "game") + "/sound/";
}

const char* const kEffects[] = {
    "wav_hit",     "wav_get1",    "wav_powerup", "wav_mid_03",  "wav_mid_04",  "wav_oto_save", "wav_extend",
    "wav_bom1",    "wav_bom2",    "wav_bom3",    "wav_bom4",    "wav_bom5",    "wav_get_coin", "wav_bom6",
    "wav_bomjiki", "wav_kasuri",  "wav_mt1",     "wav_mt2",     "wav_mt3",     "wav_bomber",   "wav_mt4",
    "wav_jisin",   "wav_shot_01", "wav_shot_02", "wav_shot_03", "wav_shot_04", "wav_shot_05",  "wav_shot_06"};

struct Piece {
  const char* name;
  double minSeconds, maxSeconds;
};
// Stage themes run one to two minutes before they loop; jingles may be short.
const Piece kPieces[] = {{"ogg_title", 40, 180},    {"ogg_clear", 12, 90},     {"ogg_continue", 12, 90},
                         {"ogg_sentaku", 25, 150},  {"ogg_gameover", 12, 90},  {"ogg_story", 40, 180},
                         {"ogg_end", 50, 240},      {"ogg_staff", 60, 300},    {"ogg_boss", 45, 150},
                         {"ogg_stage_01", 60, 130}, {"ogg_stage_02", 60, 130}, {"ogg_stage_03", 60, 130},
                         {"ogg_stage_04", 60, 130}, {"ogg_stage_05", 60, 130}, {"ogg_stage_06", 60, 130},
                         {"ogg_boss_02", 45, 150}};

double db(double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0; }

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<float> samples;  // channel 0 only
};

// Reads a PCM WAV by walking its chunks; fails the test on any malformed header.
Wav readWav(const std::string& path) {
  Wav w;
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_GE(b.size(), 44u) << path;
  if (b.size() < 44) return w;
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << path;
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << path;
  EXPECT_EQ(le32(b, 4), b.size() - 8) << path << ": RIFF size";
  size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= b.size()) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    uint32_t size = le32(b, at + 4);
    if (id == "fmt ") {
      EXPECT_EQ(le16(b, at + 8), 1) << path << ": not PCM";
      w.channels = le16(b, at + 10);
      w.rate = static_cast<int>(le32(b, at + 12));
      w.bits = le16(b, at + 22);
      EXPECT_EQ(le32(b, at + 16), static_cast<uint32_t>(w.rate * w.channels * w.bits / 8)) << path << ": byte rate";
      haveFormat = true;
    } else if (id == "data") {
      EXPECT_TRUE(haveFormat) << path << ": data before fmt";
      EXPECT_EQ(at + 8 + size, b.size()) << path << ": data size";
      if (!haveFormat || w.bits != 16) return w;
      for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2u * w.channels)
        w.samples.push_back(static_cast<int16_t>(le16(b, i)) / 32768.0f);
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<float> left, right;
};

Decoded decodeOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    d.left.insert(d.left.end(), pcm[0], pcm[0] + n);
    d.right.insert(d.right.end(), pcm[d.channels > 1 ? 1 : 0], pcm[d.channels > 1 ? 1 : 0] + n);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

// Each piece is decoded once for all the checks below.
const Decoded& piece(const char* name) {
  static std::map<std::string, Decoded> decoded;
  auto it = decoded.find(name);
  if (it == decoded.end()) it = decoded.emplace(name, decodeOgg(soundDir() + name + ".ogg")).first;
  return it->second;
}

double peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double p = 0.0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, static_cast<double>(std::fabs(s[i])));
  return p;
}

double rmsOf(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0.0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

// Loudest 50 ms of a sound: how loud it is heard, independent of its length.
double loudestWindowRms(const std::vector<float>& s, int rate) {
  size_t w = std::min(s.size(), static_cast<size_t>(rate / 20));
  double best = 0.0;
  for (size_t i = 0; i + w <= s.size(); i += w / 4) best = std::max(best, rmsOf(s, i, i + w));
  return best;
}

TEST(SoundEffects, EveryEffectIsA16BitPcmWavThatIsHeardButNeverClips) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    Wav w = readWav(soundDir() + name + ".wav");
    ASSERT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100);
    ASSERT_FALSE(w.samples.empty());
    double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 3.0);
    double peak = db(peakOf(w.samples));
    EXPECT_LE(peak, -0.5) << "clipped or over the -1 dBFS ceiling";
    EXPECT_GE(peak, -12.0) << "too quiet to be heard at the game's effect volume";
    // Balanced together: no effect is far louder or quieter than the others.
    double loud = db(loudestWindowRms(w.samples, w.rate));
    EXPECT_GE(loud, -24.0);
    EXPECT_LE(loud, -4.0);
  }
}

TEST(SoundEffects, EffectsStartAndEndWithoutAClick) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    Wav w = readWav(soundDir() + name + ".wav");
    ASSERT_GT(w.samples.size(), 100u);
    EXPECT_LT(std::fabs(w.samples.front()), 0.02f);
    EXPECT_LT(peakOf(w.samples, w.samples.size() - w.rate / 1000), 0.01) << "last millisecond not faded out";
  }
}

TEST(Music, EveryPieceDecodesAsStereoOggVorbisOfItsLength) {
  for (const Piece& p : kPieces) {
    SCOPED_TRACE(p.name);
    const Decoded& d = piece(p.name);
    ASSERT_TRUE(d.ok) << "not a readable Ogg Vorbis stream";
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    double seconds = static_cast<double>(d.left.size()) / d.rate;
    EXPECT_GE(seconds, p.minSeconds);
    EXPECT_LE(seconds, p.maxSeconds);
  }
}

TEST(Music, PiecesMeetTheLoudnessTargetWithHeadroom) {
  // Target -23 dBFS RMS (the quiet pieces may sit a little lower), peaks under
  // -1 dBFS before encoding; the encoder may add a fraction of a dB.
  for (const Piece& p : kPieces) {
    SCOPED_TRACE(p.name);
    const Decoded& d = piece(p.name);
    ASSERT_TRUE(d.ok);
    std::vector<float> both(d.left);
    both.insert(both.end(), d.right.begin(), d.right.end());
    double rms = db(rmsOf(both, 0, both.size()));
    EXPECT_GE(rms, -27.0);
    EXPECT_LE(rms, -21.0);
    EXPECT_LE(db(peakOf(both)), -0.3);
  }
}

TEST(Music, TheEndJoinsTheStartWithoutAJump) {
  for (const Piece& p : kPieces) {
    SCOPED_TRACE(p.name);
    const Decoded& d = piece(p.name);
    ASSERT_TRUE(d.ok);
    size_t n = d.left.size();
    ASSERT_GT(n, 44100u);
    for (const auto* ch : {&d.left, &d.right}) {
      const auto& s = *ch;
      // The step from the last sample to the first must look like any other step
      // nearby: no larger than the largest step within 20 ms either side.
      size_t w = 882;
      double largest = 0.0;
      for (size_t i = 1; i < w; ++i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
      for (size_t i = n - w; i < n; ++i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
      EXPECT_LE(std::fabs(s[0] - s[n - 1]), largest * 1.5 + 0.002);
      // And the level carries on: stepping across the loop point changes the level
      // (in 50 ms windows) little more than the largest such step inside the piece,
      // so the loop never drops into a gap the music itself does not have. The
      // margin allows for every part attacking together on the first downbeat.
      auto windowDb = [&](size_t at) { return db(rmsOf(s, at, at + 2205) + 1e-5); };
      double inside = 0.0;
      for (size_t at = 2205; at + 2205 <= n; at += 2205) inside = std::max(inside, std::fabs(windowDb(at) - windowDb(at - 2205)));
      double seam = std::fabs(windowDb(0) - windowDb(n - 2205));
      EXPECT_LE(seam, inside + 6.0);
    }
  }
}

}  // namespace
