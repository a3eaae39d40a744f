// Scripted input for the simulator: pad bits per updated frame, written as
// lines of "<frames> <bits>", where bits is a number (decimal or 0x hex) or
// button names joined with '+':
//   down left right up shot bomb rapid fourth pause screenshot b7 b8 none
// '#' starts a comment. The first line's bits hold for the first updated
// frame of the run (frame counter 33) and the following ones; past the last
// line the pad is released.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct InputScript {
  std::vector<uint16_t> bits;  // entry i: pad bits of frame counter 33 + i
  // The pad for a frame counter value.
  int padAt(int32_t frameCounter) const;
};

// Parses a script; on a malformed line returns false with `error` naming it.
bool parseInputScript(const std::string& text, InputScript& script, std::string& error);

}  // namespace sim
