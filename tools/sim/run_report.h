// The one line every simulator run ends with: how long it ran, what it scored
// and how crowded the play field got.
//
//   report: frames F score S enemies-max E bullets-max B kinds-seen K1,K2,...
//
// kinds-seen lists, ascending, every enemy kind that was running (state 2) on
// at least one updated frame; "-" when there was none.
//
// Runs of the autoplay pilot add how the run ended and what it cost:
//   result: cleared|game-over|frame-limit lives-lost L bombs-used B
// game-over when the last life was lost, frame-limit when the frame limit or
// the end of the replay buffer stopped it, cleared otherwise (every stage it
// played ended with its boss destroyed).
//
// and, before the report, one line for every hit the ship took:
//   loss: frame F life|bomb bullets B kinds K1,K2,...
// life when it cost a life, bomb when easy's emergency bomb took it instead;
// B the enemy bullets and K the kinds running (ascending, "-" for none) on
// that frame, so a level designer sees what kills.
//
// With --timeline, one line per kind seen, in the order they first ran, says
// when it was running (the updated frames of the run, from 1):
//   timeline: kind K frames FIRST-LAST
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class RunReport {
public:
  static constexpr int kKinds = 1024;  // kind numbers recorded (the pool's are 0..487)

  // Looks at the pools after one updated frame.
  void observeFrame();
  std::string line(int32_t score) const;
  // The pilot's addition, read from the run state at the end of the run.
  std::string outcome(bool frameLimited) const;
  // The timeline lines, each ending with a newline.
  std::string timeline() const;
  // The loss lines, each ending with a newline.
  const std::string& losses() const { return losses_; }

  int64_t frames() const { return frames_; }
  bool sawKind(int kind) const { return kind >= 0 && kind < kKinds && kindsSeen_[static_cast<size_t>(kind)]; }

private:
  int64_t frames_ = 0;
  int enemiesMax_ = 0;
  int bulletsMax_ = 0;
  bool gameOver_ = false;
  int32_t missCount_ = 0, bombsUsed_ = 0;  // as the last frame left them
  std::string losses_;
  std::bitset<kKinds> kindsSeen_;
  std::vector<int64_t> firstSeen_ = std::vector<int64_t>(kKinds, 0), lastSeen_ = std::vector<int64_t>(kKinds, 0);
};

}  // namespace sim
