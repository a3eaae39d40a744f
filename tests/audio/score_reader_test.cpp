// The score language and the mixer, driven directly: timing of notes, repeats,
// chords, the checks that catch a musician's slips, and the loop folding that
// makes a piece's end run into its start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "patch.h"
#include "render.h"
#include "score.h"

namespace {

using audio::kTicksPerQuarter;
constexpr int Q = kTicksPerQuarter;

struct Timed {
  int64_t tick, ticks;
  int midi;
};

std::vector<Timed> notesOf(const std::string& mml) {
  audio::Score s = audio::parseScore("t: @p " + mml + "\n", "t.mml");
  std::vector<Timed> out;
  for (const auto& e : s.events) out.push_back({e.tick, e.ticks, static_cast<int>(std::lround(e.midi))});
  return out;
}

std::string errorOf(const std::string& text) {
  try {
    audio::parseScore(text, "t.mml");
  } catch (const audio::SourceError& e) {
    return e.what();
  }
  return "";
}

TEST(ScoreReader, LengthsDotsTiesOctavesAndAccidentals) {
  struct Case {
    const char* mml;
    std::vector<Timed> expected;
  };
  const Case cases[] = {
      {"c4 d8 e8.", {{0, Q, 60}, {Q, Q / 2, 62}, {Q * 3 / 2, Q * 3 / 4, 64}}},
      {"l16 c c8", {{0, Q / 4, 60}, {Q / 4, Q / 2, 60}}},
      {"c4^8 r4 d", {{0, Q * 3 / 2, 60}, {Q * 5 / 2, Q, 62}}},
      {"o5 c > c < < c", {{0, Q, 72}, {Q, Q, 84}, {2 * Q, Q, 60}}},
      {"c+ d- e# f--", {{0, Q, 61}, {Q, Q, 61}, {2 * Q, Q, 65}, {3 * Q, Q, 63}}},
      {"c12 c12 c12", {{0, Q / 3, 60}, {Q / 3, Q / 3, 60}, {Q * 2 / 3, Q / 3, 60}}},
      {"k3 c k-12 c", {{0, Q, 63}, {Q, Q, 48}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mml);
    auto got = notesOf(c.mml);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].tick, c.expected[i].tick) << i;
      EXPECT_EQ(got[i].ticks, c.expected[i].ticks) << i;
      EXPECT_EQ(got[i].midi, c.expected[i].midi) << i;
    }
  }
}

TEST(ScoreReader, RepeatsWithAnEarlyExitOnTheLastPass) {
  // [c d : e]3 plays c d e c d e c d.
  auto got = notesOf("l8 [c d : e]3 f");
  std::vector<int> pitches;
  for (auto& n : got) pitches.push_back(n.midi);
  EXPECT_EQ(pitches, (std::vector<int>{60, 62, 64, 60, 62, 64, 60, 62, 65}));
  EXPECT_EQ(got.back().tick, 8 * Q / 2);
  // Nested repeats multiply.
  EXPECT_EQ(notesOf("[[c16]4]3").size(), 12u);
}

TEST(ScoreReader, ChordTonesFollowTheChordAndTheTranspose) {
  auto got = notesOf("{Am7} o3 x y z w {G} x w *");
  std::vector<int> pitches;
  for (auto& n : got) pitches.push_back(n.midi);
  // Am7 from A3: A C E G; G triad: G, G an octave up, then the block G B D together.
  EXPECT_EQ(pitches, (std::vector<int>{57, 60, 64, 67, 55, 67, 55, 59, 62}));
  EXPECT_EQ(got[6].tick, got[8].tick);
  // A chord written under a transpose moves with it.
  EXPECT_EQ(notesOf("k2 {C} o4 x")[0].midi, 62);
  // Explicit chords sound together and restore the octave afterwards.
  auto chord = notesOf("o4 'c e > c'2 c");
  ASSERT_EQ(chord.size(), 4u);
  EXPECT_EQ(chord[2].midi, 72);
  EXPECT_EQ(chord[3].tick, 2 * Q);
  EXPECT_EQ(chord[3].midi, 60);
}

TEST(ScoreReader, PhrasesContinuationLinesAndDrums) {
  audio::Score s = audio::parseScore(
      "tempo = 90\n"
      "$riff = l8 c d\n"
      "$riff += e f\n"
      "lead: @p $riff\n"
      "      $riff\n"
      "kit = s:snare_big\n"
      "beat: @drums l4 b S b s\n",
      "t.mml");
  EXPECT_DOUBLE_EQ(s.tempo, 90.0);
  ASSERT_EQ(s.tracks.size(), 2u);
  EXPECT_EQ(s.lengthTicks, 4 * Q);
  int drums = 0;
  for (const auto& e : s.events) {
    if (!e.drum) continue;
    ++drums;
    if (e.tick == Q || e.tick == 3 * Q) {
      EXPECT_EQ(e.patch, "snare_big");
    }
  }
  EXPECT_EQ(drums, 4);
  // The upper-case letter is an accent: louder than the plain one.
  double plain = 0, accent = 0;
  for (const auto& e : s.events) {
    if (e.drum && e.tick == Q) accent = e.velocity;
    if (e.drum && e.tick == 3 * Q) plain = e.velocity;
  }
  EXPECT_GT(accent, plain);
}

TEST(ScoreReader, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"a: @p c4\nb: @p c2\n", "tracks end at different places"},
      {"a: @p c4 c8 |\n", "t.mml:1: track a: bar line"},
      {"$x = c4\n\na: @p $x $y\n", "t.mml:3: track a: unknown phrase $y"},
      {"$x = c4 q\na: @p $x\n", "t.mml:1: phrase $x: q needs a number"},
      {"a: @p c4\n   c5 c4\n", "t.mml:2: track a: length 5 does not divide"},
      {"a: c4\n", "no instrument chosen"},
      {"a: @p x4\n", "chord tone before any {chord}"},
      {"a: @p {Hm} c\n", "must start with A to G"},
      {"a: @p [c4\n", "[ without ]"},
      {"tempo = fast\n", "t.mml:1: expected a number"},
      {"$a = $a\nt: @p $a\n", "without end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos) << errorOf(c.text);
  }
}

audio::Patch patchOf(const std::string& text) {
  return audio::readPatches(text, "p.txt").begin()->second;
}

TEST(Mixer, ReleaseAndReverbTailsFoldOntoTheStart) {
  // A long note at the very end of the piece: its release and the reverb ring on
  // past the loop point, so they must be heard at the start.
  std::map<std::string, audio::Patch> patches;
  patches["p"] = patchOf("[p]\nreverb = 0.8\nlayer = sine\n  amp = adsr 0.01 0.1 1 1.5\n");
  audio::Score s = audio::parseScore("room = 0.9\nt: @p r2. o5 a4\n", "t.mml");
  audio::Stereo out = audio::renderScore(s, patches);
  size_t n = out.frames();
  ASSERT_EQ(n, static_cast<size_t>(std::llround(s.seconds() * audio::kSampleRate)));
  EXPECT_GT(audio::measure(std::vector<float>(out.left.begin(), out.left.begin() + 4410)).rmsDb, -40.0);
  EXPECT_LT(std::fabs(out.left[0] - out.left[n - 1]), 0.05);
  // The loudness target holds.
  EXPECT_NEAR(audio::measure(out).rmsDb, s.loudnessDb, 0.5);
}

TEST(Mixer, RenderingIsDeterministic) {
  std::map<std::string, audio::Patch> patches;
  patches["p"] = patchOf("[p]\nlayer = noise\n  amp = adsr 0.01 0.1 0.5 0.1\nlayer = saw\n  voices = 3\n  detune = 20\n  spread = 1\n");
  audio::Score s = audio::parseScore("t: @p l8 c e g > c\n", "t.mml");
  audio::Stereo a = audio::renderScore(s, patches), b = audio::renderScore(s, patches);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}

TEST(Effects, AnEffectIsNormalisedToItsLevelAndFadesOut) {
  audio::Patch p = patchOf("[e]\nlevel = -6\nnote = 440\nlayer = square\n  amp = 0:1 0.2:1\n");
  std::vector<float> s = audio::renderEffect(p);
  EXPECT_NEAR(audio::measure(s).peakDb, audio::kEffectPeakDb - 6.0, 0.05);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_LT(std::fabs(s.front()), 0.01f);
}

TEST(Patches, UnknownSettingsAndWavesAreReported) {
  EXPECT_THROW(patchOf("[x]\nlayer = kazoo\n"), audio::SourceError);
  EXPECT_THROW(patchOf("[x]\nlayer = sine\n  wobble = 3\n"), audio::SourceError);
  EXPECT_THROW(patchOf("[x]\ngain = -3\n"), audio::SourceError);  // no layer
  EXPECT_THROW(patchOf("[x]\nlayer = sine\n  amp = 0:1 -1:0\n"), audio::SourceError);
  EXPECT_NEAR(audio::parsePitch("a4"), 440.0, 1e-9);
  EXPECT_NEAR(audio::parsePitch("c#5"), 554.365, 1e-3);
}

}  // namespace
