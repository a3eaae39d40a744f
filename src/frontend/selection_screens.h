// The three screens that choose how a new run is played. Each picks the
// highlighted entry for the player when left alone too long.
#pragma once

namespace frontend {

constexpr int kDifficultyIdleFrames = 600;
constexpr int kCharacterIdleFrames = 1200;
constexpr int kStageSelectIdleFrames = 300;

// 0 easy, 1 normal, 2 hard, 3 score attack (offered with unlock flag 0).
int runDifficultySelect();
// Character id 0..5: 0 and 1 always, 2..5 with unlock flags 0..3.
int runCharacterSelect();
// Stage number 1..6.
int runStageSelect();

// A flag counts as set only when it holds exactly 1.
bool unlocked(int flag);

}  // namespace frontend
