// Stand-ins for the object Parts that are not built yet (enemies, dialogue
// objects, player shots, bombs, enemy bullets, items, effects). Each owner
// deletes its functions from here when it builds the real ones.
//
// They keep the stage playable meanwhile: the pools they stand for stay empty,
// and a bomb only does its bookkeeping (stock, counters, invulnerability and
// its timer), so the bomb button and the easy emergency bomb already behave.
#include "core/run_state.h"
#include "stage/object_steps.h"

namespace enemy {

void updateEnemies(combat::PlayerPoolT&) {}
void updateMessages() {}
void resetEnemyPool() {}
void clearMessages() {}
void drawEnemies(int) {}
void drawMessages() {}
int enemiesInUse() { return 0; }
int enemyDebugRows(EnemyDebugRow*, int) { return 0; }

}  // namespace enemy

namespace combat {

void updatePlayerShots(PlayerPoolT&) {}
void updateEnemyBullets(PlayerPoolT&) {}
void updateEffects() {}
void updateItems(PlayerPoolT&) {}
void resetCombatPools() {}
void firePlayerShots(int, PlayerPoolT&) {}

void startBomb(int32_t bombTimer, int32_t invulnTimer) {
  PlayerPool.bombActive[kShipSlot] = 1;
  PlayerPool.bombTimer[kShipSlot] = bombTimer;
  --core::runState.bombs;
  ++core::runState.bombsUsedStage;
  ++core::runState.bombsUsedTotal;
  core::runState.invulnTimer = invulnTimer;
}

void bombFrame(PlayerPoolT& player) {
  if (--player.bombTimer[kShipSlot] < 0) player.bombActive[kShipSlot] = 0;
}

void dropLostOptionItem(PlayerPoolT&, int) {}
void vanishAllBullets() {}
void spawnBurst(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void drawEffects(int) {}
void drawItems() {}
void drawPlayerShots() {}
void drawEnemyBullets() {}
int playerShotsInUse() { return 0; }
int enemyBulletsInUse() { return 0; }
int effectsInUse() { return 0; }
int itemsInUse() { return 0; }
void hashObjectPools(StateHash&) {}

}  // namespace combat
