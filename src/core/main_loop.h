// The screen loop and the values it hands from screen to screen.
//
// All main-loop state is process-wide and 32-bit: the stage set-up, the stage
// driver, the clear and results screens read and write it directly.
#pragma once

#include <cstdint>

namespace core {

// Stage identifiers: 1..6 the six stages, 11 the extra stage, 99 the end of a
// stage sequence.
constexpr int32_t kExtraStageId = 11;
constexpr int32_t kSequenceEnd = 99;
// bossState once the stage's boss is down.
constexpr int32_t kBossStateCleared = 99;

extern int32_t currentStageId;    // stage about to be played or being played
extern int32_t scoreAttackStage;  // 0 ordinary run; 1..6 score attack on that stage
extern int32_t replayPlayback;    // 1 while a recorded run is played back (also set by the Space abandon)
extern int32_t runOver;           // 1 once the current run has ended
extern int32_t bossState;         // 0 scrolling, 1 and 2 boss fight, 99 stage cleared
extern int32_t runFrameCount;     // frames processed by the stage driver in this run
extern int32_t runStageMillis;    // milliseconds spent inside the stage driver in this run
extern int32_t averageFps;        // 60 at run start; the results screen computes it

// Row r is the route of a run with scoreAttackStage r; column n-1 is stage
// number n. A run ends when the next entry is 99.
constexpr int kSequenceRows = 8;
constexpr int kSequenceColumns = 7;
extern int32_t StageSequence[kSequenceRows][kSequenceColumns];
// Copies the constant route table into StageSequence (start-up).
void copyStageSequence();

// Width of the visible play field in pixels (400).
extern int32_t fieldWidth;
// Runtime copy of SaveData.contentMode: 0 all ages, 1 over 18. Chooses picture
// folders and the window title.
extern int32_t activeContentMode;
// Program-wide debug flag, switched only by the configuration menu.
extern int32_t debugMode;

// Slots in use of each object pool. The pools' owners take their capacity from
// here; start-up writes the values into the pools that exist.
constexpr int32_t kTekiCapacity = 512;
constexpr int32_t kTamaCapacity = 1024;
constexpr int32_t kJTamaCapacity = 128;
constexpr int32_t kBakuCapacity = 768;
constexpr int32_t kItemCapacity = 256;
constexpr int32_t kScrollLayerCapacity = 8;

// The screens the loop calls. They default to the game's own functions; tests
// replace single entries to drive each branch of the loop.
struct LoopScreens {
  int (*title)();
  int (*difficultySelect)();
  int (*characterSelect)();
  int (*stageSelect)();
  void (*explanationPages)();
  void (*storyScene)(int sceneNumber);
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

}  // namespace core
