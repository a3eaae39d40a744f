// The fight recorder of the boss and mid-boss tests: a fight through the real
// stage frame, the boss placed in its spawn slot on a stage whose spawn list
// is empty, an autopilot that holds the shot and sits the ship under the part
// to break, the state hash of every frame, and the same fight played back from
// the input the player recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

#include "combat/player.h"
#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "enemy/boss_fight.h"
#include "stage/world_hash.h"

namespace midbosstest {

using core::kPx;

// The first running, hittable enemy of `kinds`, tried in that order, or -1.
inline int openTarget(std::initializer_list<int32_t> kinds) {
  const enemy::TekiPoolT& t = enemy::TekiPool;
  for (const int32_t kind : kinds) {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (t.state[s] == enemy::kEnemyActive && t.kind[s] == kind && t.hitClass[s] != 1) return s;
    }
  }
  return -1;
}

// The first slot holding `kind` in any state but free, or -1.
inline int slotOf(int32_t kind) {
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (enemy::TekiPool.state[s] != enemy::kEnemyFree && enemy::TekiPool.kind[s] == kind) return s;
  }
  return -1;
}

struct Fight {
  int stage;
  int slot;      // the boss's spawn slot
  int32_t kind;  // the boss
  int (*target)();                 // the part to shoot now, or -1
  void (*watch)() = nullptr;       // after every frame: note what the test checks
  bool (*over)() = nullptr;        // the fight has ended (without it: at frameLimit)
  size_t frameLimit;
  // The ship steers to `below` under the target, kept between the heights
  // `highest` and `lowest` (all in fixed point).
  int32_t below = 160 * kPx;
  int32_t highest = INT32_MIN;
  int32_t lowest = 440 * kPx;
};

struct FightRun {
  static inline const Fight* fight = nullptr;
  static inline std::vector<uint64_t> hashes;
  static inline bool playback = false;

  static void before() {
    core::runState.invulnTimer = 2;
    if (playback) return;
    int pad = 0x10;
    const int target = fight->target();
    if (target >= 0) {
      const int32_t dx = enemy::TekiPool.x[target] - combat::PlayerPool.x[0];
      const int32_t dy =
          std::clamp(enemy::TekiPool.y[target] + fight->below, fight->highest, fight->lowest) - combat::PlayerPool.y[0];
      if (dx > 4 * kPx) pad |= 0x04;
      if (dx < -4 * kPx) pad |= 0x02;
      if (dy > 8 * kPx) pad |= 0x01;
      if (dy < -8 * kPx) pad |= 0x08;
    }
    platform::headless::setPad(pad);
  }
  static void after() {
    hashes.push_back(stage::stateHash());
    if (fight->watch) fight->watch();
    if ((fight->over && fight->over()) || hashes.size() >= fight->frameLimit) world::stageRecord.state.stageExit = 1;
  }
};

// Runs the fight (or plays it back from replayInput) and returns the state
// hash of every frame.
inline std::vector<uint64_t> runFight(stagetest::StageWorld& world, const Fight& fight, bool playback) {
  FightRun::fight = &fight;
  FightRun::hashes.clear();
  FightRun::playback = playback;
  bosstest::startBossFight(world, fight.stage, fight.slot, fight.kind, playback);
  stage::beforeWorldUpdate = FightRun::before;
  stage::afterWorldUpdate = FightRun::after;
  platform::headless::setPad(0);
  while (world::stageRecord.state.stageExit == 0) stage::updateWorld();
  platform::headless::setPad(0);
  stage::beforeWorldUpdate = nullptr;
  stage::afterWorldUpdate = nullptr;
  return FightRun::hashes;
}

// Plays the fight back from the input recorded by the last run and compares
// every frame.
inline void expectReplayMatches(stagetest::StageWorld& world, const Fight& fight,
                                const std::vector<uint64_t>& recorded) {
  const std::vector<uint64_t> played = runFight(world, fight, true);
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << 33 + i;
}

}  // namespace midbosstest
