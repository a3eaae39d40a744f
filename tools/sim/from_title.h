// Runs that start at the title (--from-title): the input script drives the
// menus one entry per presented frame until the first stage is set up, and
// the stage's frames from the entries that follow.
#pragma once

#include <cstdint>
#include <string>

#include "input_script.h"

namespace sim {

struct TitlePath {
  bool active = false;
  bool inStage = false;
  int32_t menuFrames = 0;  // script entries the menus used
  // The run the menus started, noted at the first stage set-up.
  int32_t difficulty = -1;  // the run's difficulty code: 0..2, or 3..8 score attack
  int32_t character = -1;
  int32_t stage = -1;       // stage identifier
};
extern TitlePath titlePath;

// Sets the pad for the title's first frame.
void startFromTitle(const InputScript& script);
// After each presented frame while the menus run: the next entry.
void feedMenuFrame(const InputScript& script);
// The first stage set-up: the menus are over; notes the run's choices.
void enterFirstStage();
// The pad of an updated stage frame.
int stagePad(const InputScript& script, int32_t frameCounter);
// "difficulty D character C stage S" for the report line (-1 when no stage began).
std::string titlePathText();

}  // namespace sim
