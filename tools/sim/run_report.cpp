/*
 * Gathers a run's statistics through observeFrame, called once per updated frame, and formats them
 * afterwards. Each call counts the frame and keeps the peak enemy and bullet counts. It records
 * the first and last frame each active kind was seen, latches game over once the dying timer runs,
 * and appends a loss line when the miss count rises or a bomb went off with the blinking timer in
 * the emergency window. outcome, line and timeline only read this state, along with the run
 * state's miss and bomb totals.
 */
#include "run_report.h"

#include <algorithm>

#include "combat/enemy_bullets.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"

namespace sim {

namespace {

// What the emergency bomb of an easy hit leaves on the ship's blinking
// timer, after at most one frame's count-down: a bomb pressed leaves more.
constexpr int32_t kEmergencyInvulnLow = 238, kEmergencyInvulnHigh = 240;

// Lists kinds in ascending order, comma-separated: kinds 3 and 17 give "3,17", and no kinds gives
// "-".
std::string kindList(const std::bitset<RunReport::kKinds>& kinds) {
  std::string text;
  for (int k = 0; k < RunReport::kKinds; ++k) {
    if (!kinds[static_cast<size_t>(k)]) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(k);
  }
  return text.empty() ? "-" : text;
}

}  // namespace

void RunReport::observeFrame() {
  ++frames_;
  const enemy::TekiPoolT& t = enemy::TekiPool;
  int enemies = 0;
  std::bitset<kKinds> running;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    // Any non-free slot counts toward the enemy peak, but only active slots with a kind inside the
    // table count as seen.
    if (t.state[s] == enemy::kEnemyFree) continue;
    ++enemies;
    const int32_t kind = t.kind[s];
    if (t.state[s] != enemy::kEnemyActive || kind < 0 || kind >= kKinds) continue;
    const auto k = static_cast<size_t>(kind);
    running.set(k);
    // frames_ is already incremented here, so the first observed frame is 1.
    if (!kindsSeen_[k]) firstSeen_[k] = frames_;
    kindsSeen_.set(k);
    lastSeen_[k] = frames_;
  }
  enemiesMax_ = std::max(enemiesMax_, enemies);
  bulletsMax_ = std::max(bulletsMax_, combat::enemyBulletsInUse());
  if (core::runState.dyingTimer != 0) gameOver_ = true;
  const core::RunState& r = core::runState;
  // Both counts are compared with last frame's values and stored at the end, so each increase is
  // reported once. A bomb counts as a loss only when no life was lost on the same frame.
  const bool lifeLost = r.missCount > missCount_;
  const bool bombTook = !lifeLost && r.bombsUsedTotal > bombsUsed_ && r.invulnTimer >= kEmergencyInvulnLow &&
                        r.invulnTimer <= kEmergencyInvulnHigh;
  if (lifeLost || bombTook) {
    losses_ += "loss: frame " + std::to_string(frames_) + (lifeLost ? " life" : " bomb") + " bullets " +
               std::to_string(combat::enemyBulletsInUse()) + " kinds " + kindList(running) + "\n";
  }
  missCount_ = r.missCount;
  bombsUsed_ = r.bombsUsedTotal;
}

std::string RunReport::outcome(bool frameLimited) const {
  // Game over outranks the frame limit, and once set it stays set for the run.
  const char* result = gameOver_ ? "game-over" : frameLimited ? "frame-limit" : "cleared";
  return std::string("result: ") + result + " lives-lost " + std::to_string(core::runState.missCount) +
         " bombs-used " + std::to_string(core::runState.bombsUsedTotal);
}

std::string RunReport::line(int32_t score) const {
  return "report: frames " + std::to_string(frames_) + " score " + std::to_string(score) + " enemies-max " +
         std::to_string(enemiesMax_) + " bullets-max " + std::to_string(bulletsMax_) + " kinds-seen " +
         kindList(kindsSeen_);
}

std::string RunReport::timeline() const {
  std::vector<int> kinds;
  for (int k = 0; k < kKinds; ++k) {
    if (kindsSeen_[static_cast<size_t>(k)]) kinds.push_back(k);
  }
  // A stable sort keeps kinds first seen on the same frame in ascending order.
  std::stable_sort(kinds.begin(), kinds.end(), [this](int a, int b) {
    return firstSeen_[static_cast<size_t>(a)] < firstSeen_[static_cast<size_t>(b)];
  });
  std::string text;
  for (const int k : kinds) {
    text += "timeline: kind " + std::to_string(k) + " frames " + std::to_string(firstSeen_[static_cast<size_t>(k)]) +
            "-" + std::to_string(lastSeen_[static_cast<size_t>(k)]) + "\n";
  }
  return text;
}

}  // namespace sim
