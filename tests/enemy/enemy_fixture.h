// A small headless world for the enemy tests: stage bounds, still scroll
// layers over an empty map, empty pools (stage::resetWorld), the ship at
// (0, 400 px), normal difficulty and the random generator freshly seeded, as
// after a stage set-up.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "combat/bombs.h"
#include "combat/combat_pools.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player_pool.h"
#include "combat/player_shots.h"
#include "core/fixed_math.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "stage/world_reset.h"
#include "support/harness.h"
#include "world/stage_state.h"

namespace enemytest {

using core::kPx;
// A kind with no entry in the behaviour table: updateEnemies leaves it alone,
// so it holds a slot (and touches the ship) without doing anything.
constexpr int32_t kInertKind = 1000;

class EnemyWorld : public ::testing::Test {
protected:
  testsupport::TempGameFolder folder_;
  testsupport::HeadlessSession session_{folder_.path()};

  void SetUp() override {
    core::buildTrigTables();
    core::resetSaveData();
    core::runState.fieldWidth = 400;
    world::stageRecord.values = {13, -320, 320, 0, 480, 1};
    stage::resetWorld(stage::WorldReset::All);
    core::frameCounter = 32;
    combat::PlayerPool.capacity = 5;
    combat::PlayerPool.state[0] = 2;
    combat::PlayerPool.x[0] = 0;
    combat::PlayerPool.y[0] = 400 * kPx;
    combat::PlayerPool.halfW[0] = 4;
    combat::PlayerPool.halfH[0] = 4;
    combat::PlayerPool.lives[0] = 3;
    core::runState = core::RunState{};
    core::runState.difficulty = 1;
    core::runState.maxBombs = 3;
  }

  // One frame of the enemy step, as the driver runs it.
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++core::frameCounter;
      enemy::updateEnemies(combat::PlayerPool);
    }
  }

  // An enemy that does nothing by itself.
  static void placeInert(int slot, int32_t x = 0, int32_t y = -1000 * kPx, int32_t group = 0) {
    enemy::TekiPoolT& t = enemy::TekiPool;
    enemy::resetEnemy(slot);
    t.state[slot] = enemy::kEnemyActive;
    t.kind[slot] = kInertKind;
    t.x[slot] = x;
    t.y[slot] = y;
    t.group[slot] = group;
  }

  // Every free slot from `from` on holds an inert enemy.
  static void fillPool(int from = 0) {
    for (int s = from; s < enemy::enemyCapacity(); ++s) {
      if (enemy::TekiPool.state[s] == enemy::kEnemyFree) placeInert(s);
    }
  }

  // A spawned enemy of `kind` in `slot`, waiting for its initialisation.
  static void placeSpawned(int slot, int32_t kind, int32_t x, int32_t param = 255) {
    enemy::TekiPoolT& t = enemy::TekiPool;
    t.state[slot] = enemy::kEnemyCreated;
    t.kind[slot] = kind;
    t.x[slot] = x;
    t.y[slot] = 0;
    t.spawnParam[slot] = param;
  }

  static int countKind(int32_t kind) {
    int n = 0;
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      n += enemy::TekiPool.state[s] != enemy::kEnemyFree && enemy::TekiPool.kind[s] == kind ? 1 : 0;
    }
    return n;
  }

  static int bullets() { return combat::enemyBulletsInUse(); }
  static int effects() { return combat::effectsInUse(); }
};

}  // namespace enemytest
