/*
 * Parses a score text into a Score. parseScore first sorts each line into header settings, phrase
 * definitions or track text, gathering phrases and tracks into Text buffers that remember every
 * character's source line. It then runs one TrackReader per track. Each reader expands $phrase
 * calls and [..] repeats recursively and appends NoteEvents to the shared score.events, carrying
 * octave, length, velocity and chord state from command to command. Each track's end tick is
 * returned, and every track must end on the same tick. Every mistake is thrown as a SourceError
 * that names the file and line.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "patch.h"

namespace audio {

namespace {

// Score text with the source line of every character, so that messages from deep
// inside phrases and repeats still point at the right line.
struct Text {
  std::string chars;
  std::vector<int> lines;
  std::string where;  // "track lead" or "phrase $verse"

  // Pieces are joined with a newline so words from different source lines stay apart. The newline
  // takes the new line's number and each character of s gets `line`, so `lines` always has exactly
  // one entry per character of `chars`.
  void append(const std::string& s, int line) {
    if (!chars.empty()) {
      chars.push_back('\n');
      lines.push_back(line);
    }
    chars += s;
    lines.insert(lines.end(), s.size(), line);
  }
};

// Returns "" for an all-blank string. A '\r' left at the end of a line by getline on CRLF text is
// stripped along with the spaces.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Chord qualities: intervals above the root.
const std::vector<int>* chordIntervals(const std::string& quality) {
  // Keys are the text after the root and accidental, so "" is the plain major triad. Intervals of
  // 14 are ninths in the next octave up. Unknown qualities return nullptr so setChord can report
  // them.
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},           {"5", {0, 7}},
      {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},    {"M7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},    {"mM7", {0, 3, 7, 11}},     {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},     {"dim", {0, 3, 6}},         {"dim7", {0, 3, 6, 9}},
      {"m7b5", {0, 3, 6, 10}},  {"aug", {0, 4, 8}},         {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"7sus4", {0, 5, 7, 10}},   {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}},   {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}}};
  auto it = kQualities.find(quality);
  return it == kQualities.end() ? nullptr : &it->second;
}

// Semitones above C, indexed by letter minus 'a' (for notes) or minus 'A' (for chord names): 'a'
// gives 9, 'c' gives 0.
const int kLetterSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g

// Phrase calls and repeats run on the same reader, so octave, length, velocity, instrument, chord
// and other settings changed inside a phrase stay changed after it returns.
class TrackReader {
public:
  TrackReader(Score& score, const std::map<std::string, Text>& phrases, int track)
      : score_(score), phrases_(phrases), track_(track) {}

  // Returns the tick where the track ended, which parseScore compares across tracks.
  int64_t run(const Text& text) {
    exec(text, 0, text.chars.size());
    return pos_;
  }

private:
  Score& score_;
  const std::map<std::string, Text>& phrases_;
  int track_;
  // MIDI pitch is (octave_ + 1) * 12 + semitone, so "c" at the starting octave 4 is 60.
  int octave_ = 4;
  int64_t length_ = kTicksPerQuarter;
  // Velocity runs from 0 to 20; emit turns it into an amplitude.
  int velocity_ = 12;
  int gate_ = 7;
  int transpose_ = 0;
  double pan_ = 0.0;
  std::string patch_;
  bool drums_ = false;
  int chordRoot_ = -1;
  std::vector<int> chord_;
  int64_t pos_ = 0;
  // Indices into score_.events of the notes started by the most recent note or chord step. A rest
  // clears this list, so a '^' after a rest only adds time.
  std::vector<size_t> last_;  // notes a '^' would lengthen
  // Counts nested exec calls, from both phrase calls and repeats.
  int depth_ = 0;

  [[noreturn]] void fail(const Text& t, size_t i, const std::string& message) const {
    // When i is at or past the end of the text, the last character's line is used.
    int line = t.lines.empty() ? 0 : t.lines[std::min(i, t.lines.size() - 1)];
    throw SourceError(score_.fileName + ":" + std::to_string(line) + ": " + t.where + ": " + message);
  }

  void skipSpace(const Text& t, size_t& i, size_t end) const {
    while (i < end && std::isspace(static_cast<unsigned char>(t.chars[i]))) ++i;
  }

  // On failure i is left untouched, including when a sign is followed by no digit.
  bool readInt(const Text& t, size_t& i, size_t end, bool sign, long& out) const {
    size_t j = i;
    bool neg = false;
    if (sign && j < end && (t.chars[j] == '-' || t.chars[j] == '+')) neg = t.chars[j++] == '-';
    if (j >= end || !std::isdigit(static_cast<unsigned char>(t.chars[j]))) return false;
    long v = 0;
    while (j < end && std::isdigit(static_cast<unsigned char>(t.chars[j]))) v = v * 10 + (t.chars[j++] - '0');
    out = neg ? -v : v;
    i = j;
    return true;
  }

  long needInt(const Text& t, size_t& i, size_t end, bool sign, const char* what) const {
    long v = 0;
    if (!readInt(t, i, end, sign, v)) fail(t, i, std::string(what) + " needs a number");
    return v;
  }

  // A length written after a note: "4", "8.", or nothing for the default.
  int64_t readLength(const Text& t, size_t& i, size_t end, int64_t fallback) const {
    long n = 0;
    int64_t ticks = fallback;
    size_t at = i;
    if (readInt(t, i, end, false, n)) {
      if (n <= 0 || kTicksPerWhole % n != 0) fail(t, at, "length " + std::to_string(n) + " does not divide a whole note");
      ticks = kTicksPerWhole / n;
    }
    int64_t add = ticks;
    while (i < end && t.chars[i] == '.') {
      add /= 2;
      ticks += add;
      ++i;
    }
    return ticks;
  }

  // Signs stack one semitone each: "c++" sounds as d, and "e-" at octave 4 is 63.
  int readAccidentals(const Text& t, size_t& i, size_t end) const {
    int semis = 0;
    while (i < end && (t.chars[i] == '+' || t.chars[i] == '#' || t.chars[i] == '-')) semis += t.chars[i++] == '-' ? -1 : 1;
    return semis;
  }

  int chordTone(const Text& t, size_t i, int index) const {
    if (chordRoot_ < 0) fail(t, i, "chord tone before any {chord}");
    int n = static_cast<int>(chord_.size());
    // chordRoot_ already includes the transpose, so transpose_ is not added again. The index wraps
    // round the chord and climbs an octave per wrap: with C major (0, 4, 7) at octave 4, index 3
    // ('w') gives 60 + 0 + 12 = 72.
    return (octave_ + 1) * 12 + chordRoot_ + chord_[index % n] + 12 * (index / n);
  }

  void emit(const Text& t, size_t i, double midi, bool drum, const std::string& patch, int velocity) {
    // Drums pass their kit patch here, so only melodic notes can hit this check.
    if (patch.empty()) fail(t, i, "no instrument chosen yet (write @name first)");
    NoteEvent e;
    e.tick = pos_;
    e.gate = gate_;
    e.midi = midi;
    e.drum = drum;
    // Velocity 15 gives amplitude 1.0, 12 gives 0.64 and 20 about 1.78. The clamp also bounds the
    // drum accent of velocity_ + 3.
    double v = std::clamp(velocity, 0, 20) / 15.0;
    e.velocity = v * v;
    e.pan = pan_;
    e.patch = patch;
    e.track = track_;
    e.line = t.lines.empty() ? 0 : t.lines[std::min(i, t.lines.size() - 1)];
    // The index is taken before push_back, so it equals the new event's position. The event's
    // length is filled in afterwards by finishNotes.
    last_.push_back(score_.events.size());
    score_.events.push_back(e);
  }

  void finishNotes(int64_t ticks) {
    // Every note of one step, such as all tones of a chord, shares the same start and written
    // length.
    for (size_t idx : last_) score_.events[idx].ticks = ticks;
    pos_ += ticks;
  }

  // i must point at the opening character so the level reaches 1 there. Returns npos when the
  // bracket is not closed before `end`.
  static size_t matching(const Text& t, size_t i, size_t end, char open, char close) {
    int level = 0;
    for (size_t j = i; j < end; ++j) {
      if (t.chars[j] == open) ++level;
      else if (t.chars[j] == close && --level == 0) return j;
    }
    return std::string::npos;
  }

  void exec(const Text& t, size_t begin, size_t end) {
    // A phrase that calls itself, directly or through others, stops at depth 64 instead of
    // recursing until the stack runs out.
    if (++depth_ > 64) fail(t, begin, "phrases call each other without end");
    size_t i = begin;
    while (true) {
      skipSpace(t, i, end);
      if (i >= end) break;
      size_t at = i;
      char c = t.chars[i++];
      char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // In a drum part every letter but the commands r, l and v is a drum of the kit.
      if (drums_ && std::isalpha(static_cast<unsigned char>(c)) && lower != 'r' && lower != 'l' && lower != 'v') {
        auto it = score_.kit.find(lower);
        if (it == score_.kit.end()) fail(t, at, std::string("drum letter '") + lower + "' has no kit entry");
        int64_t ticks = readLength(t, i, end, length_);
        last_.clear();
        emit(t, at, 60.0, true, it->second, velocity_ + (c == lower ? 0 : 3));
        finishNotes(ticks);
      } else if (!drums_ && c >= 'a' && c <= 'g') {
        // At octave 4 with no transpose, "a" gives 60 + 9 = 69.
        int semi = kLetterSemis[c - 'a'] + readAccidentals(t, i, end);
        int64_t ticks = readLength(t, i, end, length_);
        last_.clear();
        emit(t, at, (octave_ + 1) * 12 + semi + transpose_, false, patch_, velocity_);
        finishNotes(ticks);
      } else if (!drums_ && (c == 'x' || c == 'y' || c == 'z' || c == 'w')) {
        // x, y, z and w are chord tones 0 to 3 of the current {chord}.
        int midi = chordTone(t, at, c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : 3);
        int64_t ticks = readLength(t, i, end, length_);
        last_.clear();
        emit(t, at, midi, false, patch_, velocity_);
        finishNotes(ticks);
      } else if (!drums_ && c == '*') {
        if (chordRoot_ < 0) fail(t, at, "'*' before any {chord}");
        int64_t ticks = readLength(t, i, end, length_);
        last_.clear();
        for (size_t k = 0; k < chord_.size(); ++k) emit(t, at, chordTone(t, at, static_cast<int>(k)), false, patch_, velocity_);
        finishNotes(ticks);
      } else if (!drums_ && c == '\'') {
        // Accidentals inside the quotes are read only up to the closing quote. Octave changes
        // inside the quotes last only for this chord, because the octave is restored afterwards.
        size_t close = t.chars.find('\'', i);
        if (close == std::string::npos || close >= end) fail(t, at, "chord without closing '");
        int savedOctave = octave_;
        std::vector<int> notes;
        while (i < close) {
          char d = t.chars[i++];
          if (std::isspace(static_cast<unsigned char>(d))) continue;
          if (d == '>') ++octave_;
          else if (d == '<') --octave_;
          else if (d >= 'a' && d <= 'g') notes.push_back((octave_ + 1) * 12 + kLetterSemis[d - 'a'] + readAccidentals(t, i, close) + transpose_);
          else if (d == 'x' || d == 'y' || d == 'z' || d == 'w') notes.push_back(chordTone(t, i - 1, d == 'x' ? 0 : d == 'y' ? 1 : d == 'z' ? 2 : 3));
          else fail(t, i - 1, std::string("'") + d + "' cannot stand inside a chord");
        }
        octave_ = savedOctave;
        i = close + 1;
        int64_t ticks = readLength(t, i, end, length_);
        last_.clear();
        for (int n : notes) emit(t, at, n, false, patch_, velocity_);
        finishNotes(ticks);
      } else if (c == 'r') {
        int64_t ticks = readLength(t, i, end, length_);
        last_.clear();
        pos_ += ticks;
      } else if (c == '^') {
        // A tie lengthens the previous notes in place: "c4^8" is one event of 192 + 96 = 288
        // ticks.
        int64_t ticks = readLength(t, i, end, length_);
        for (size_t idx : last_) score_.events[idx].ticks += ticks;
        pos_ += ticks;
      } else if (c == 'o') {
        octave_ = static_cast<int>(needInt(t, i, end, false, "o"));
      } else if (c == '>') {
        ++octave_;
      } else if (c == '<') {
        --octave_;
      } else if (c == 'l') {
        // A fallback of -1 marks a missing number, since every real length is positive.
        length_ = readLength(t, i, end, -1);
        if (length_ < 0) fail(t, at, "l needs a length");
      } else if (c == 'v') {
        // A leading sign makes the change relative: "v+2" adds 2 and "v8" sets 8, with the result
        // clamped to 0..20.
        bool relative = i < end && (t.chars[i] == '+' || t.chars[i] == '-');
        long v = needInt(t, i, end, true, "v");
        velocity_ = std::clamp(static_cast<int>(relative ? velocity_ + v : v), 0, 20);
      } else if (c == 'q') {
        gate_ = std::clamp(static_cast<int>(needInt(t, i, end, false, "q")), 1, 8);
      } else if (c == 'k') {
        transpose_ = static_cast<int>(needInt(t, i, end, true, "k"));
      } else if (c == 'p') {
        // Pan is written from -100 to 100 and stored from -1 to 1.
        pan_ = std::clamp(static_cast<double>(needInt(t, i, end, true, "p")), -100.0, 100.0) / 100.0;
      } else if (c == '@') {
        size_t j = i;
        while (j < end && isNameChar(t.chars[j])) ++j;
        std::string name = t.chars.substr(i, j - i);
        if (name.empty()) fail(t, at, "@ needs an instrument name");
        i = j;
        // "@drums" switches to drum mode and keeps patch_, so melodic notes return to it only
        // after a new @name.
        drums_ = name == "drums";
        if (!drums_) patch_ = name;
      } else if (c == '{') {
        size_t close = t.chars.find('}', i);
        if (close == std::string::npos || close >= end) fail(t, at, "chord name without closing }");
        setChord(t, at, trim(t.chars.substr(i, close - i)));
        i = close + 1;
      } else if (c == '[') {
        size_t close = matching(t, at, end, '[', ']');
        if (close == std::string::npos) fail(t, at, "[ without ]");
        size_t after = close + 1;
        long count = 2;
        // Without a count the repeat plays twice, and `after` stays just past ']'. A count of 0
        // skips the body.
        readInt(t, after, end, false, count);
        // ':' at this nesting level ends the last pass early.
        size_t cut = close;
        int level = 0;
        for (size_t j = i; j < close; ++j) {
          if (t.chars[j] == '[') ++level;
          else if (t.chars[j] == ']') --level;
          else if (t.chars[j] == ':' && level == 0) cut = j;
        }
        for (long n = 0; n < count; ++n) {
          bool lastPass = n + 1 == count;
          if (cut == close) exec(t, i, close);
          else {
            exec(t, i, cut);
            if (!lastPass) exec(t, cut + 1, close);
          }
        }
        i = after;
      } else if (c == '|') {
        // The offset is reported in sixteenths, which are 48 ticks each. In 4/4 (768-tick bars), a
        // bar line at tick 480 reports 10 sixteenths into bar 1.
        int64_t bar = score_.ticksPerBar();
        if (pos_ % bar != 0)
          fail(t, at, "bar line " + std::to_string((pos_ % bar) * 4 / kTicksPerQuarter) + " sixteenths into bar " +
                          std::to_string(pos_ / bar + 1));
      } else if (c == '$') {
        size_t j = i;
        while (j < end && isNameChar(t.chars[j])) ++j;
        std::string name = t.chars.substr(i, j - i);
        auto it = phrases_.find(name);
        if (it == phrases_.end()) fail(t, at, "unknown phrase $" + name);
        i = j;
        // The phrase runs on its own Text, so its errors point at the phrase's lines.
        exec(it->second, 0, it->second.chars.size());
      } else {
        fail(t, at, std::string("unexpected '") + c + "'");
      }
    }
    --depth_;
  }

  // For "Bb7" the root is 11 - 1 = 10 and the quality is "7". The double modulo keeps negative
  // roots in range: "Cb" becomes -1 and then 11.
  void setChord(const Text& t, size_t at, const std::string& name) {
    if (name.empty() || name[0] < 'A' || name[0] > 'G') fail(t, at, "chord \"" + name + "\" must start with A to G");
    int root = kLetterSemis[name[0] - 'A'];
    size_t q = 1;
    if (q < name.size() && (name[q] == '#' || name[q] == 'b')) root += name[q++] == '#' ? 1 : -1;
    const std::vector<int>* intervals = chordIntervals(name.substr(q));
    if (!intervals) fail(t, at, "unknown chord quality in \"" + name + "\"");
    chordRoot_ = ((root + transpose_) % 12 + 12) % 12;
    chord_ = *intervals;
  }
};

std::string barsAndBeats(const Score& s, int64_t ticks) {
  int64_t bar = s.ticksPerBar();
  // One beat is a whole note divided by the meter's unit. In 4/4, 1920 ticks prints "2 bars + 2
  // beats".
  int64_t beat = kTicksPerWhole / s.beatUnit;
  std::ostringstream out;
  out << ticks / bar << " bars";
  if (ticks % bar) out << " + " << static_cast<double>(ticks % bar) / beat << " beats";
  return out.str();
}

}  // namespace

Score parseScore(const std::string& text, const std::string& fileName) {
  Score score;
  score.fileName = fileName;
  // Default drum kit. A "kit =" setting adds letters or replaces these entries.
  score.kit = {{'b', "kick"},  {'s', "snare"},  {'h', "hat"},   {'o', "openhat"}, {'c', "crash"}, {'i', "ride"},
               {'t', "tomhi"}, {'m', "tommid"}, {'f', "tomlo"}, {'p', "clap"},    {'n', "rim"},   {'u', "shaker"}};
  std::map<std::string, Text> phrases;
  std::map<std::string, Text> trackTexts;
  // Only an indented line continues a phrase or track. Any other line resets this pointer.
  Text* current = nullptr;  // where an indented continuation line goes

  auto fail = [&](int line, const std::string& message) {
    throw SourceError(fileName + ":" + std::to_string(line) + ": " + message);
  };
  auto number = [&](const std::string& v, int line) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty() || end != v.c_str() + v.size()) fail(line, "expected a number, found \"" + v + "\"");
    return d;
  };

  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // ';' starts a comment. The indentation test uses the untrimmed body, which cannot be empty
    // here because s is not.
    std::string body = raw.substr(0, raw.find(';'));
    std::string s = trim(body);
    if (s.empty()) continue;
    bool indented = std::isspace(static_cast<unsigned char>(body[0]));
    if (indented && current) {
      current->append(s, line);
      continue;
    }
    current = nullptr;
    if (s[0] == '$') {
      size_t eq = s.find('=');
      if (eq == std::string::npos) fail(line, "a phrase is defined as \"$name = ...\"");
      // "$name += ..." adds to an existing phrase. A second plain "=" for the same name is
      // rejected.
      bool append = eq > 0 && s[eq - 1] == '+';
      std::string name = trim(s.substr(1, eq - 1 - (append ? 1 : 0)));
      if (name.empty() || !std::all_of(name.begin(), name.end(), isNameChar)) fail(line, "bad phrase name \"" + name + "\"");
      if (!append && phrases.count(name)) fail(line, "phrase $" + name + " is defined twice");
      Text& p = phrases[name];
      p.where = "phrase $" + name;
      p.append(trim(s.substr(eq + 1)), line);
      current = &p;
      continue;
    }
    size_t colon = s.find(':'), eq = s.find('=');
    // A colon before any '=' marks a track line. "kit = s:snare" has its '=' first, so it stays a
    // setting.
    if (colon != std::string::npos && (eq == std::string::npos || colon < eq)) {
      std::string name = trim(s.substr(0, colon));
      if (name.empty() || !std::all_of(name.begin(), name.end(), isNameChar)) fail(line, "bad track name \"" + name + "\"");
      // Tracks keep the order of their first line. Later lines with the same name add to that
      // track's text.
      if (!trackTexts.count(name)) score.tracks.push_back(name);
      Text& tt = trackTexts[name];
      tt.where = "track " + name;
      tt.append(trim(s.substr(colon + 1)), line);
      current = &tt;
      continue;
    }
    if (eq == std::string::npos) fail(line, "expected \"setting = value\", \"$phrase = ...\" or \"track: ...\"");
    std::string key = trim(s.substr(0, eq)), value = trim(s.substr(eq + 1));
    if (key == "title") score.title = value;
    else if (key == "tempo") score.tempo = number(value, line);
    else if (key == "meter") {
      size_t slash = value.find('/');
      if (slash == std::string::npos) fail(line, "meter is written like 4/4");
      score.beatsPerBar = static_cast<int>(number(trim(value.substr(0, slash)), line));
      score.beatUnit = static_cast<int>(number(trim(value.substr(slash + 1)), line));
      if (score.beatsPerBar <= 0 || score.beatUnit <= 0 || kTicksPerWhole % score.beatUnit) fail(line, "bad meter");
    } else if (key == "loudness") score.loudnessDb = number(value, line);
    else if (key == "room") score.room = number(value, line);
    else if (key == "damping") score.damping = number(value, line);
    else if (key == "echo") score.echoBeats = number(value, line);
    else if (key == "feedback") score.echoFeedback = number(value, line);
    else if (key == "kit") {
      std::istringstream kv(value);
      std::string pair;
      while (kv >> pair) {
        size_t c = pair.find(':');
        // Each whitespace-separated pair needs exactly one character before its colon.
        if (c != 1) fail(line, "kit entries are letter:instrument, e.g. s:snare_big");
        score.kit[pair[0]] = pair.substr(2);
      }
    } else fail(line, "unknown setting \"" + key + "\"");
  }
  // These checks come after the whole text is read, so they report the last line's number.
  if (score.tempo <= 0.0) fail(line, "tempo must be positive");
  if (score.tracks.empty()) fail(line, "the score has no track");

  std::vector<int64_t> lengths;
  for (size_t i = 0; i < score.tracks.size(); ++i) {
    // Each track gets a fresh reader with default settings. Events are appended track after track,
    // not sorted by tick.
    TrackReader reader(score, phrases, static_cast<int>(i));
    lengths.push_back(reader.run(trackTexts[score.tracks[i]]));
  }
  // The score's length is the longest track's. Any track of a different length throws, with a
  // message listing where every track ended.
  score.lengthTicks = *std::max_element(lengths.begin(), lengths.end());
  if (score.lengthTicks <= 0) fail(line, "the score is empty");
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] == score.lengthTicks) continue;
    std::string message = "tracks end at different places:";
    for (size_t j = 0; j < lengths.size(); ++j) message += " " + score.tracks[j] + " " + barsAndBeats(score, lengths[j]) + ";";
    throw SourceError(fileName + ": " + message);
  }
  return score;
}

}  // namespace audio
