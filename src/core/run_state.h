// The per-run state record, the character table and the two resets.
#pragma once

#include <cstdint>

namespace core {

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
};
extern RunState runState;

// Score values that live beside the record: cleared with it at every attempt.
constexpr int kStageScoreRows = 16;
constexpr int kScoreCategories = 6;
constexpr int kScoreLogLength = 32;
extern int32_t stageScores[kStageScoreRows][kScoreCategories];  // row n = stage number n
extern int32_t scoreLog[kScoreLogLength];                        // the last 32 gains
extern int32_t scoreLogIndex;                                    // 0..31
extern int32_t characterMult;   // 10, or 1 for character type 5
extern int32_t difficultyMult;  // 5 easy, 10 normal, 15 hard; set by the stage set-up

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
void resetForRun();
// At the start of a run and after every accepted continue.
void resetForAttempt();
// Gives the ship and the run the chosen character's values.
void applyCharacter(int32_t character);

}  // namespace core
