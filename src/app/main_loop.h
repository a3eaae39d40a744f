// The screen loop: title, the run, the after-run screens. The values it hands
// from screen to screen live in core/run_state.h.
#pragma once

#include <cstdint>

namespace app {

// The screens the loop calls. They default to the game's own functions; tests
// replace single entries to drive each branch of the loop. (The story scene is
// frontend::storyScene, which the stage clear calls too.)
struct LoopScreens {
  int (*title)();
  int (*difficultySelect)();
  int (*characterSelect)();
  int (*stageSelect)();
  void (*explanationPages)();
  void (*setUpStage)();
  void (*runStage)();
  void (*releaseStageGraphics)();
  void (*stageClear)();
  int (*continueScreen)();
  void (*results)();
  void (*offerRankingEntry)(int32_t table, int32_t score, int32_t character, int32_t fps, int32_t bombsUsed,
                            int32_t deaths, int32_t bombBonus, int32_t medalMax);
  void (*sortRankingTable)(int32_t table);
  void (*saveRanking)();
  int (*replaySave)();
};
extern LoopScreens loopScreens;
// Puts the game's own functions back into every entry.
void useGameScreens();

// The per-run set-up the loop performs between the title and the first stage,
// split out so each branch can be tested without running the screens.
// Title result 1: route, difficulty and character from the selection screens.
void beginNewRun();
// Title result 2: maps a replay's difficulty code 3..8 to score attack.
void beginReplayRun();
// Ranking table of the finished run: the difficulty, or 2 + the score-attack
// stage (3..8).
int32_t rankingTableIndex();

// One pass of the screen loop: title, the run, the after-run screens. Returns
// when it is time to show the title again.
void runScreenLoopOnce();
// The screen loop; never returns (the program ends in endFrame or the title).
[[noreturn]] void runScreenLoop();

}  // namespace app
