/*
 * Turns script text into one pad value per updated frame and answers lookups by frame counter.
 * parseInputScript reads each line as a count and a bits word, and appends that many copies of the
 * bits to `bits`. parseBits resolves a '+'-joined word of numbers and button names into one mask.
 * padAt maps a frame counter to an index from the first frame, and outside the parsed range it
 * returns 0, the released pad.
 */
#include "input_script.h"

#include <cstdlib>
#include <sstream>

#include "combat/player.h"

namespace sim {

namespace {

constexpr int32_t kFirstFrame = 33;
constexpr long kMaxScriptFrames = combat::kReplayFrames;

struct ButtonName {
  const char* name;
  int bits;
};
// Names are matched exactly, case and all; "none" adds no bits, so a line of "none" releases the
// pad.
constexpr ButtonName kButtons[] = {
    {"none", 0},         {"down", 0x01},  {"left", 0x02},  {"right", 0x04}, {"up", 0x08},
    {"shot", 0x10},      {"bomb", 0x20},  {"rapid", 0x40}, {"fourth", 0x80}, {"pause", 0x100},
    {"screenshot", 0x200}, {"b7", 0x400}, {"b8", 0x800},
};

bool parseBits(const std::string& word, int& bits) {
  bits = 0;
  std::stringstream parts(word);
  std::string part;
  while (std::getline(parts, part, '+')) {
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and a leading-0 octal. A part counts as a number only if it
    // is non-empty and fully consumed; otherwise it is looked up as a name. For example,
    // "shot+0x04" gives 0x10 | 0x04 = 0x14, and an empty part from "shot++up" matches no name and
    // fails the word.
    const long number = std::strtol(part.c_str(), &end, 0);
    if (!part.empty() && end && *end == 0) {
      if (number < 0 || number > 0xFFF) return false;
      bits |= static_cast<int>(number);
      continue;
    }
    bool known = false;
    for (const ButtonName& b : kButtons) {
      if (part == b.name) {
        bits |= b.bits;
        known = true;
      }
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace

int InputScript::padAt(int32_t frameCounter) const {
  // The subtraction is done in 64 bits so a very negative counter cannot overflow; counters below
  // 33 give a negative index and the released pad.
  const int64_t i = static_cast<int64_t>(frameCounter) - kFirstFrame;
  return i >= 0 && i < static_cast<int64_t>(bits.size()) ? bits[static_cast<size_t>(i)] : 0;
}

bool parseInputScript(const std::string& text, InputScript& script, std::string& error) {
  script.bits.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // A blank or comment-only line leaves no words and is skipped without error.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string countWord, bitsWord, extra;
    if (!(words >> countWord)) continue;
    char* end = nullptr;
    const long count = std::strtol(countWord.c_str(), &end, 10);
    int bits = 0;
    // The count is base 10 only and may be 0, which adds nothing; a third word on the line rejects
    // it.
    if (!end || *end != 0 || count < 0 || !(words >> bitsWord) || !parseBits(bitsWord, bits) || (words >> extra)) {
      error = "line " + std::to_string(lineNumber) + ": expected \"<frames> <bits>\"";
      return false;
    }
    // A run records at most an hour of input; a longer script is a mistake.
    if (count > kMaxScriptFrames - static_cast<long>(script.bits.size())) {
      error = "line " + std::to_string(lineNumber) + ": the script runs past " + std::to_string(kMaxScriptFrames) +
              " frames";
      return false;
    }
    // The check above subtracts the frames already held from the limit rather than adding the
    // count to them, so a huge count cannot overflow, and the total never exceeds
    // kMaxScriptFrames.
    script.bits.insert(script.bits.end(), static_cast<size_t>(count), static_cast<uint16_t>(bits));
  }
  return true;
}

}  // namespace sim
