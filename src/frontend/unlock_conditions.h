// When a finished run earns an unlock flag: the conditions the unlock list
// shows, judged once at the end of every run that is not a replay.
#pragma once

#include <cstdint>

namespace frontend {

struct RunSummary {
  int64_t score;
  int64_t bombBonus;  // points of each category, summed over the run's stages
  int64_t shotIn;
  int64_t gold;
  int32_t medals;     // the run's medal count
  int32_t character;
  int32_t difficulty;  // 0 easy, 1 normal, 2 hard
  bool scoreAttack;
  bool cleared;        // the last stage of the route was cleared
  bool continued;      // a continue was taken (or the run began past stage 1)
  int32_t playHours;   // whole hours played, this run included
};

// Sets the flags the run earned; a flag once set stays set.
void grantUnlocks(const RunSummary& run);
// The options that also come with time played (the unlock list's last line):
// the unlock list after 1 hour, the enemy score and gauge after 3, the
// screenshot and the score table after 5, stage select and the sound mode
// after 10.
void grantPlayTimeUnlocks(int32_t playHours);
// The summary of the run that has just ended, from the run state.
RunSummary summariseRun();

}  // namespace frontend
