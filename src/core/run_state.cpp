#include "core/run_state.h"

#include <cstring>

#include "core/fixed_math.h"

namespace core {

int32_t StageSequence[kSequenceRows][kSequenceColumns] = {};
int32_t activeContentMode = 0;
int32_t debugMode = 0;
RunState runState{};

namespace {

// Row 0 is the ordinary route; row r (1..6) a score-attack run on stage r alone.
constexpr int32_t kStageRoutes[kSequenceRows][kSequenceColumns] = {
    {1, 2, 3, 4, 5, 6, kSequenceEnd}, {1, kSequenceEnd, 0, 0, 0, 0, 0}, {2, kSequenceEnd, 0, 0, 0, 0, 0},
    {3, kSequenceEnd, 0, 0, 0, 0, 0}, {4, kSequenceEnd, 0, 0, 0, 0, 0}, {5, kSequenceEnd, 0, 0, 0, 0, 0},
    {6, kSequenceEnd, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

void copyStageSequence() { std::memcpy(StageSequence, kStageRoutes, sizeof StageSequence); }

// Entry 6 is a hidden seventh pilot no selection screen offers: it flies with
// the first pilot's type and pictures. We give it the ordinary multiplier of
// 10, the one every character type below 5 scores with, so a run with it (for
// example from an edited replay) scores like the others instead of keeping the
// previous run's multiplier.
const CharacterEntry CharacterTable[kCharacterTableSize] = {
    {"PELLAND", 0, 4000, 2000, 0, 5, 10},
    {"IVO", 1, 7000, 4500, 1, 5, 10},
    {"BRIX", 2, 6000, 1500, 2, 4, 10},
    {"SOLET", 3, 5000, 2000, 3, 3, 10},
    {"TAMBRE", 4, 3400, 1500, 4, 2, 10},
    {"EWA", 5, 6000, 1500, 5, 5, 1},
    {"PELLAND", 0, 6000, 1500, 0, 5, 10},
};

void resetForRun() {
  RunState& r = runState;
  r.grazeGauge = 0;
  r.cancelChain = 0;
  r.cancelTimer = 0;
  r.longestCancelChain = 0;
  r.bombs = 0;
  r.bombMeter = 0;
  r.medalChain = 0;
  r.optionCount = 0;
  r.score = 0;
  r.extendProgress = 0;
  r.invulnTimer = 0;
  r.dyingTimer = 0;
  r.stageNumber = 0;
  r.bombsUsedStage = 0;
  r.shotCooldown = 0;
  r.shotPhase = 0;
  r.creditsLeft = 0;
  r.character = 0;
  r.continuesUsed = 0;
  r.extendStep = 1000000;
  r.creditLimit = 10;
}

}  // namespace core
