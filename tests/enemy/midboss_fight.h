// A mid-boss fight through the real stage frame: the mid-boss placed in its
// spawn slot on a stage whose spawn list is empty, an autopilot that holds the
// shot and sits the ship under the part to break, the state hash of every
// frame, and the same fight played back from the recorded input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "combat/player.h"
#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "enemy/boss_fight.h"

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
  int slot;      // the mid-boss's spawn slot
  int32_t kind;  // the mid-boss
  int (*target)();                 // the part to shoot now, or -1
  void (*watch)();                 // after every frame: note what the test checks
  bool (*over)();                  // the fight has ended
  size_t frameLimit;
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
      const int32_t dy = std::min(enemy::TekiPool.y[target] + 160 * kPx, 440 * kPx) - combat::PlayerPool.y[0];
      if (dx > 4 * kPx) pad |= 0x04;
      if (dx < -4 * kPx) pad |= 0x02;
      if (dy > 8 * kPx) pad |= 0x01;
      if (dy < -8 * kPx) pad |= 0x08;
    }
    platform::headless::setPad(pad);
  }
  static void after() {
    hashes.push_back(combat::stateHash());
    fight->watch();
    if (fight->over() || hashes.size() >= fight->frameLimit) stage::stageState.stageExit = 1;
  }
};

// Runs the fight (or plays it back from replayInput) and returns the state
// hash of every frame.
inline std::vector<uint64_t> runFight(stagetest::StageWorld& world, const Fight& fight, bool playback) {
  FightRun::fight = &fight;
  FightRun::hashes.clear();
  FightRun::playback = playback;
  world.startStage(fight.stage, 0, 1, playback);
  core::saveData.storyEnabled = 0;  // no dialogue holds in a scripted fight
  stage::spawnList.spawnCount = 0;
  enemy::TekiPoolT& t = enemy::TekiPool;
  t.state[fight.slot] = enemy::kEnemyCreated;
  t.kind[fight.slot] = fight.kind;
  t.x[fight.slot] = 0;
  t.y[fight.slot] = 0;
  t.spawnParam[fight.slot] = 255;
  stage::beforeWorldUpdate = FightRun::before;
  stage::afterWorldUpdate = FightRun::after;
  platform::headless::setPad(0);
  while (stage::stageState.stageExit == 0) stage::updateWorld();
  platform::headless::setPad(0);
  stage::beforeWorldUpdate = nullptr;
  stage::afterWorldUpdate = nullptr;
  return FightRun::hashes;
}

// Plays the recorded fight back from its input and compares every frame.
inline void expectReplayMatches(stagetest::StageWorld& world, const Fight& fight,
                                const std::vector<uint64_t>& recorded) {
  std::vector<uint8_t> inputs(combat::replayInput, combat::replayInput + combat::kReplayFrames);
  std::memcpy(combat::replayInput, inputs.data(), inputs.size());
  const std::vector<uint64_t> played = runFight(world, fight, true);
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << 33 + i;
}

}  // namespace midbosstest
