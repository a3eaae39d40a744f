// A first-stage boss fight on a real stage world: the boss placed through its
// spawn code at the start of stage 1 (no waves), the ship kept unharmed, and
// the part the fight has to break next.
#pragma once

#include "combat/enemy_bullets.h"
#include "combat/player_pool.h"
#include "enemy/enemy_pool.h"
#include "enemy/kind_ids.h"
#include "stage/stage_fixture.h"
#include "world/stage_state.h"

namespace bosstest {

constexpr int kBossSlot = 128;  // the first slot spawn code 112 searches

// `stageId` with an empty spawn list and `kind` created in `slot`, waiting for
// its arrival on the next update.
inline void startBossFight(stagetest::StageWorld& world, int stageId, int slot, int32_t kind, bool playback) {
  world.startStage(stageId, 0, 1, playback);
  core::saveData.storyEnabled = 0;  // no dialogue holds in a scripted fight
  world::stageRecord.spawnList.spawnCount = 0;
  enemy::TekiPoolT& t = enemy::TekiPool;
  t.state[slot] = enemy::kEnemyCreated;
  t.kind[slot] = kind;
  t.x[slot] = 0;
  t.y[slot] = 0;
  t.spawnParam[slot] = 255;
}

// The first boss on stage 1.
inline void startFirstBossFight(stagetest::StageWorld& world, bool playback = false) {
  startBossFight(world, 1, kBossSlot, enemy::kFirstBoss, playback);
}

// The part to shoot now: the first running, hittable one in the order the
// fight opens them (tail tip, tail, wing tip, wing, body), or -1.
inline int fightTarget() {
  const enemy::TekiPoolT& t = enemy::TekiPool;
  for (const int32_t kind : {enemy::kFirstBossTailTip, enemy::kFirstBossTail, enemy::kFirstBossWingTip,
                             enemy::kFirstBossLeftWing, enemy::kFirstBoss}) {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (t.state[s] == enemy::kEnemyActive && t.kind[s] == kind && t.hitClass[s] != 1) return s;
    }
  }
  return -1;
}

// Every enemy bullet is free or vanishing.
inline bool noBulletFlies() {
  for (int s = 0; s < combat::TamaPool.capacity; ++s) {
    const int32_t st = combat::TamaPool.state[s];
    if (st != combat::kBulletFree && st != combat::kBulletVanishing) return false;
  }
  return true;
}

}  // namespace bosstest
