// A headless game for the records suites: the stage tests' world (pictures
// and maps from the generated game, saves of its own), plus the fonts and the
// menu sounds start-up would set.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "stage/stage_fixture.h"

namespace recordstest {

class RecordsWorld : public stagetest::StageWorld {
public:
  RecordsWorld();
  ~RecordsWorld();
};

// Pad bits per frame: each entry held for `frames` frames.
struct Hold {
  int bits;
  int frames;
};
std::vector<int> padScript(std::initializer_list<Hold> holds);
// Starts a pad script at the next frame (headless scripts count every frame
// presented since the session began).
void playFromNow(std::vector<int> script);

}  // namespace recordstest
