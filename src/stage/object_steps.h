// What the stage driver, the player and the play-field drawing call in the
// object Parts that own the other pools: enemies and dialogue objects, player
// shots, bombs, enemy bullets, items and effects.
//
// Each owner keeps its declarations here or in its own header, which this one
// then includes.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "stage/messages.h"  // the dialogue and banner objects

namespace combat {
struct StateHash;
}

namespace enemy {

// Per-frame steps, in the driver's order.
void updateEnemies(combat::PlayerPoolT& player);
// Stage start: clears the enemy pool and its group counter.
void resetEnemyPool();

// Drawing: pass 0 ground and low enemies, pass 1 air enemies and gauges.
void drawEnemies(int pass);

// Debug overlay: non-free enemy slots, and the first `max` rows of them.
struct EnemyDebugRow {
  int32_t slot, kind, state, active, x, y, anchorX, anchorY;  // x .. anchorY in pixels
};
int enemiesInUse();
int enemyDebugRows(EnemyDebugRow* rows, int max);

}  // namespace enemy

namespace combat {

void updatePlayerShots(PlayerPoolT& player);
void updateEnemyBullets(PlayerPoolT& player);
void updateEffects();
void updateItems(PlayerPoolT& player);
// Stage start: clears the player-shot, enemy-bullet, effect and item pools.
void resetCombatPools();

// Firing from the player step: mode 0 a normal volley, 1 a charged volley.
void firePlayerShots(int mode, PlayerPoolT& player);
// Starts a bomb with the given bomb and invulnerability timers (300 and 420
// from the button, 120 and 240 for the emergency bomb), taking one from the stock.
void startBomb(int32_t bombTimer, int32_t invulnTimer);
// One frame of a running bomb.
void bombFrame(PlayerPoolT& player);
// A power item released by a lost option in `optionSlot` at the ship.
void dropLostOptionItem(PlayerPoolT& player, int optionSlot);
// Every enemy bullet that is not free starts vanishing from its first frame.
void vanishAllBullets();
// Effect burst: speed factor, point, ring count, ring kind, scattered particles.
void spawnBurst(int32_t speedFactor, int32_t x, int32_t y, int32_t ringCount, int32_t ringKind, int32_t scatter);

// Drawing: effects by pass (0 particles, 1 score popups), then the three
// simple pools (each through drawPool of playfield_draw.h).
void drawEffects(int pass);
void drawItems();
void drawPlayerShots();
void drawEnemyBullets();

// Debug overlay counts of non-free slots.
int playerShotsInUse();
int enemyBulletsInUse();
int effectsInUse();
int itemsInUse();

// Adds the enemy, shot, bullet, effect and item pools to a state hash.
void hashObjectPools(StateHash& hash);

}  // namespace combat
