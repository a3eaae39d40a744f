#include "run_report.h"

#include <algorithm>

#include "combat/enemy_bullets.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"

namespace sim {

void RunReport::observeFrame() {
  ++frames_;
  const enemy::TekiPoolT& t = enemy::TekiPool;
  int enemies = 0;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (t.state[s] == enemy::kEnemyFree) continue;
    ++enemies;
    const int32_t kind = t.kind[s];
    if (t.state[s] != enemy::kEnemyActive || kind < 0 || kind >= kKinds) continue;
    const auto k = static_cast<size_t>(kind);
    if (!kindsSeen_[k]) firstSeen_[k] = frames_;
    kindsSeen_.set(k);
    lastSeen_[k] = frames_;
  }
  enemiesMax_ = std::max(enemiesMax_, enemies);
  bulletsMax_ = std::max(bulletsMax_, combat::enemyBulletsInUse());
  if (core::runState.dyingTimer != 0) gameOver_ = true;
}

std::string RunReport::outcome(bool frameLimited) const {
  const char* result = gameOver_ ? "game-over" : frameLimited ? "frame-limit" : "cleared";
  return std::string("result: ") + result + " lives-lost " + std::to_string(core::runState.missCount) +
         " bombs-used " + std::to_string(core::runState.bombsUsedTotal);
}

std::string RunReport::line(int32_t score) const {
  std::string kinds;
  for (int k = 0; k < kKinds; ++k) {
    if (!kindsSeen_[static_cast<size_t>(k)]) continue;
    if (!kinds.empty()) kinds += ',';
    kinds += std::to_string(k);
  }
  return "report: frames " + std::to_string(frames_) + " score " + std::to_string(score) + " enemies-max " +
         std::to_string(enemiesMax_) + " bullets-max " + std::to_string(bulletsMax_) + " kinds-seen " +
         (kinds.empty() ? "-" : kinds);
}

std::string RunReport::timeline() const {
  std::vector<int> kinds;
  for (int k = 0; k < kKinds; ++k) {
    if (kindsSeen_[static_cast<size_t>(k)]) kinds.push_back(k);
  }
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
