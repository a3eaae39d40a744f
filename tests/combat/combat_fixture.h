// A stage world for the combat tests: a fresh attempt on stage 1 with empty
// pools, and helpers that place enemies, bullets and the ship directly.
#pragma once

#include <cstdint>
#include <cstring>

#include "combat/bombs.h"
#include "combat/combat_pools.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "stage/stage_fixture.h"
#include "world/stage_state.h"

namespace combattest {

using combat::PlayerPool;
using combat::kShipSlot;
using enemy::TekiPool;

constexpr int32_t px(int32_t pixels) { return pixels * 1024; }

class CombatTest : public ::testing::Test {
protected:
  void SetUp() override { start(1); }

  // A fresh attempt: empty pools, an open map, the ship at (0, 400 px).
  void start(int difficulty, int character = 0) {
    world.startStage(1, character, difficulty, /*playback=*/true);
    std::memset(world::stageRecord.mapCells, world::kNoTile, sizeof world::stageRecord.mapCells);
    core::runState.invulnTimer = 0;
    core::saveData.effectsEnabled = 1;
    core::runState.stageNumber = 1;
  }

  // An active, shootable enemy in `slot`.
  void placeEnemy(int slot, int32_t x, int32_t y, int32_t hp, int32_t layer = 4) {
    enemy::resetEnemy(slot);
    TekiPool.state[slot] = enemy::kEnemyActive;
    TekiPool.kind[slot] = 0;
    TekiPool.x[slot] = x;
    TekiPool.y[slot] = y;
    TekiPool.halfW[slot] = 16;
    TekiPool.halfH[slot] = 16;
    TekiPool.hitClass[slot] = 2;
    TekiPool.layer[slot] = layer;
    TekiPool.hp[slot] = hp;
    TekiPool.hpMax[slot] = hp;
  }

  // A flying bullet in the lowest free slot, made by fireBullet and then
  // moved to (x, y) past its gates; returns the slot.
  int placeBullet(int32_t x, int32_t y, int32_t angle = 256, int32_t speed = 0, int32_t kind = 0) {
    const int s = firstFreeBullet();
    combat::fireBullet(angle, 0, px(100), speed, kind, 0, 1);
    combat::TamaPool.state[s] = combat::kBulletFlying;
    combat::TamaPool.x[s] = x;
    combat::TamaPool.y[s] = y;
    return s;
  }

  static int firstFreeBullet() {
    int s = 0;
    while (combat::TamaPool.state[s] != 0) ++s;
    return s;
  }

  static int count(const int32_t* states, int n, int32_t state) {
    int c = 0;
    for (int s = 0; s < n; ++s) c += states[s] == state;
    return c;
  }

  int32_t& shipX() { return PlayerPool.x[kShipSlot]; }
  int32_t& shipY() { return PlayerPool.y[kShipSlot]; }

  stagetest::StageWorld world;
};

}  // namespace combattest
