// The music score reader: a music macro language of our own.
//
// A score file holds header settings ("tempo = 150"), phrase definitions
// ("$verse = ...", "$verse += ...") and tracks ("lead: ..."; several lines of
// the same track follow each other). content/audio/README.txt describes the
// language for the musician; the reader below is its reference.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace audio {

constexpr int kTicksPerQuarter = 192;  // divisible by 3 for triplets
constexpr int kTicksPerWhole = kTicksPerQuarter * 4;

struct NoteEvent {
  int64_t tick = 0;
  int64_t ticks = 0;       // written length, ties included
  int gate = 7;            // sounding part in eighths of the written length
  double midi = 60.0;      // 60 = middle C
  bool drum = false;       // played at the patch's own pitch
  double velocity = 1.0;   // amplitude factor
  double pan = 0.0;        // -1..1
  std::string patch;
  int track = 0;
  int line = 0;            // where it was written, for messages
};

struct Score {
  std::string fileName;
  std::string title;
  double tempo = 120.0;            // quarter notes per minute
  int beatsPerBar = 4, beatUnit = 4;
  double loudnessDb = -23.0;       // target RMS of the whole piece, dBFS
  double room = 0.6, damping = 0.5;
  double echoBeats = 0.75, echoFeedback = 0.35;
  std::map<char, std::string> kit; // drum letter -> patch
  std::vector<std::string> tracks;
  std::vector<NoteEvent> events;
  int64_t lengthTicks = 0;

  int64_t ticksPerBar() const { return static_cast<int64_t>(kTicksPerWhole) * beatsPerBar / beatUnit; }
  double secondsPerTick() const { return 60.0 / (tempo * kTicksPerQuarter); }
  double seconds() const { return lengthTicks * secondsPerTick(); }
};

// Throws SourceError with "file:line: message" on any mistake, including tracks
// of different lengths (a looping piece must end everywhere at once).
Score parseScore(const std::string& text, const std::string& fileName);

}  // namespace audio
