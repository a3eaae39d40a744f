// The per-run state record, the values the screen loop hands from screen to
// screen, the character table and the run reset.
//
// All of it is process-wide and 32-bit: the stage set-up, the stage driver,
// the clear and results screens read and write it directly.
#pragma once

#include <cstdint>

namespace core {

// Stage identifiers: 1..6 the six stages, 11 the extra stage, 99 the end of a
// stage sequence.
constexpr int32_t kExtraStageId = 11;
constexpr int32_t kSequenceEnd = 99;
// bossState once the stage's boss is down.
constexpr int32_t kBossStateCleared = 99;

// Row r is the route of a run with scoreAttackStage r; column n-1 is stage
// number n. A run ends when the next entry is 99.
constexpr int kSequenceRows = 8;
constexpr int kSequenceColumns = 7;
extern int32_t StageSequence[kSequenceRows][kSequenceColumns];
// Copies the constant route table into StageSequence (start-up).
void copyStageSequence();

// Runtime copy of SaveData.contentMode: 0 all ages, 1 over 18. Chooses picture
// folders and the window title.
extern int32_t activeContentMode;
// Program-wide debug flag, switched only by the configuration menu.
extern int32_t debugMode;

// Slots in use of each object pool. The pools' owners take their capacity from
// here as they are built.
constexpr int32_t kTekiCapacity = 512;
constexpr int32_t kTamaCapacity = 1024;
constexpr int32_t kJTamaCapacity = 128;
constexpr int32_t kBakuCapacity = 768;
constexpr int32_t kItemCapacity = 256;
constexpr int32_t kScrollLayerCapacity = 8;

constexpr int kStageScoreRows = 16;
constexpr int kScoreCategories = 6;
constexpr int kScoreLogLength = 32;

// The run: the ship's counters, the route and the score values.
struct RunState {
  int32_t grazeGauge;          // 0..256
  int32_t cancelChain;         // bullet-cancel chain bookkeeping
  int32_t cancelTimer;
  int32_t longestCancelChain;  // longest cancel chain of the stage
  int32_t bombs;               // bomb stock
  int32_t bombMeter;           // graze and item meter 0..127
  int32_t maxBombs;            // bomb stock limit of the character
  int32_t medalChain;          // 0..7
  int32_t optionCount;         // options owned, 0..4
  int32_t score;
  int32_t extendProgress;      // points toward the next extra life
  int32_t extendStep;          // points per extra life
  int32_t invulnTimer;
  int32_t dyingTimer;
  int32_t stageNumber;         // 1-based stage number within the run
  int32_t difficulty;          // 0 easy, 1 normal, 2 hard (3 score attack until the loop maps it)
  int32_t bombsUsedStage;
  int32_t shotCooldown;
  int32_t shotPhase;
  int32_t creditsLeft;         // continues left
  int32_t creditLimit;         // continues per run
  int32_t character;           // 0..5
  int32_t continuesUsed;       // also 1 for a run begun past stage 1
  int32_t paused;
  int32_t pauseNeedsRelease;
  int32_t pauseDelay;
  // The four run statistics kept by the results and the ranking.
  int32_t bombsUsedTotal;
  int32_t missCount;
  int32_t bombBonusCount;
  int32_t medalMaxCount;

  // The state hash takes everything above as one block, then the fields
  // below one by one.

  // Where the run is on its route, and how it goes.
  int32_t currentStageId = 1;    // stage about to be played or being played
  int32_t scoreAttackStage = 0;  // 0 ordinary run; 1..6 score attack on that stage
  int32_t replayPlayback = 0;    // 1 while a recorded run is played back (also set by the Space abandon)
  int32_t runOver = 0;           // 1 once the current run has ended
  int32_t bossState = 0;         // 0 scrolling, 1 and 2 boss fight, 99 stage cleared
  int32_t allClearFlag = 0;      // set by the all-clear screen, read by the ranking; cleared at run start
  int32_t runFrameCount = 0;     // frames processed by the stage driver in this run
  int32_t runStageMillis = 0;    // milliseconds spent inside the stage driver in this run
  int32_t averageFps = 60;       // 60 at run start; the results screen computes it
  int32_t fieldWidth = 400;      // width of the visible play field in pixels

  // Score values: cleared at every attempt.
  int32_t stageScores[kStageScoreRows][kScoreCategories] = {};  // row n = stage number n
  int32_t scoreLog[kScoreLogLength] = {};                        // the last 32 gains
  int32_t scoreLogIndex = 0;                                     // 0..31
  int32_t characterMult = 10;   // 10, or 1 for character type 5
  int32_t difficultyMult = 10;  // 5 easy, 10 normal, 15 hard; set by the stage set-up
};
extern RunState runState;

// Character table.
struct CharacterEntry {
  const char* name;  // half-width display name (replay and ranking lists)
  int32_t charType;
  int32_t speed;      // Fix10 per frame
  int32_t slowSpeed;  // Fix10 per frame
  int32_t gfxSet;
  int32_t maxBombs;
  int32_t characterMult;
};
constexpr int kCharacterCount = 6;     // the selectable characters 0..5
constexpr int kCharacterTableSize = 7; // plus the hidden entry 6
extern const CharacterEntry CharacterTable[kCharacterTableSize];

// Before every run (the title): clears the run's counters and sets the credits.
// The attempt's own reset and the character's values are in
// combat/run_attempt.h (they reach the ship).
void resetForRun();

}  // namespace core
