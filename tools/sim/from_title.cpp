#include "from_title.h"

#include <cstdio>

#include "app/main_loop.h"
#include "core/run_state.h"
#include "platform/headless.h"

namespace sim {

TitlePath titlePath;

namespace {

// Entry i of the script, counted from its start (padAt counts from frame 33).
int entry(const InputScript& script, int32_t i) { return script.padAt(33 + i); }

}  // namespace

void startFromTitle(const InputScript& script) {
  titlePath = TitlePath{};
  titlePath.active = true;
  platform::headless::setPad(entry(script, 0));
  titlePath.menuFrames = 1;
}

void feedMenuFrame(const InputScript& script) {
  if (!titlePath.active || titlePath.inStage) return;
  platform::headless::setPad(entry(script, titlePath.menuFrames));
  titlePath.menuFrames += 1;
}

void enterFirstStage() {
  if (!titlePath.active || titlePath.inStage) return;
  // The last menu returned inside a frame, with the last entry set in force.
  titlePath.inStage = true;
  titlePath.difficulty = app::rankingTableIndex();
  titlePath.character = core::runState.character;
  titlePath.stage = core::runState.currentStageId;
}

int stagePad(const InputScript& script, int32_t frameCounter) {
  const int32_t offset = titlePath.active ? titlePath.menuFrames : 0;
  return script.padAt(frameCounter + offset);
}

std::string titlePathText() {
  return "difficulty " + std::to_string(titlePath.difficulty) + " character " + std::to_string(titlePath.character) +
         " stage " + std::to_string(titlePath.stage);
}

}  // namespace sim
