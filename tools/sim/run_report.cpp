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
    if (t.state[s] == enemy::kEnemyActive && kind >= 0 && kind < kKinds) kindsSeen_.set(static_cast<size_t>(kind));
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

}  // namespace sim
