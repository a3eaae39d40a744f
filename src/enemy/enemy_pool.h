// The enemy pool (TekiPool): slots, the map spawner, the creators (their one
// writer of a new slot is enemy::bear, enemy/birth.h), formation copies,
// group kills and removal.
//
// Every enemy of a stage lives here: small fliers, ground turrets, formation
// members, boss bodies, boss parts and homing projectiles. Slots are updated
// and drawn in increasing order; an enemy created during the update into a
// higher slot runs in the same frame, one created into a lower slot waits for
// the next frame.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "core/object_pool.h"
#include "enemy/kind_ids.h"
#include "world/enemy_slots.h"

namespace enemy {

using core::PoolColumn;

// The pool's storage and the slot states live with the rest of the world's
// state (world/enemy_slots.h); enemy code names them unqualified.
using world::kChildEntries;
using world::TekiFields;
using world::TekiPoolT;
using world::TekiPool;
using world::kEnemyFree;
using world::kEnemyCreated;
using world::kEnemyActive;
using world::kEnemyDying;

constexpr int32_t kEnemyPoolSlots = 512;  // enemyCapacity
// A child entry that names no enemy: the slot right past the pool's capacity,
// never taken and always free with group 0, so reading its fields is safe and
// the child reads as gone. The creators leave it in the parent's entry when
// they find no free slot.
constexpr int32_t kNoChild = kEnemyPoolSlots;

// Slots in use (TekiPool.capacity), 512.
inline int32_t enemyCapacity() { return TekiPool.capacity; }
// The per-stage source of group serials.
extern int32_t groupCounter;
// A new group serial: groupCounter + 1, stored back.
int32_t newGroupSerial();

// Program start: capacity 512. Stage start: resetEnemyPool (below).
void initEnemyPool();

// --- Creation -------------------------------------------------------------
// The defaults of a fresh enemy; leaves x, y, state, kind, children, group
// and spawnParam alone.
void resetEnemy(int slot);
// First slot at or after `slot` whose state is 0, or enemyCapacity.
int findFreeSlotFrom(int slot);
// The map spawner: at most one spawn-list entry per frame.
void spawnFromList();
// Spawn code -> kind and first slot searched (unknown codes: kind 0, slot 0).
struct SpawnCodeEntry {
  int32_t kind;
  int32_t firstSlot;
};
SpawnCodeEntry spawnCodeLookup(int32_t code);
// A child of `childKind` near its parent, born with its registration's stats
// and birth rule (enemy::bear, enemy/birth.h). direction -1 searches downward
// from parentSlot + startOffset (down to slot 2), anything else upward (up to
// the last slot but one); the start slot is not examined. Returns the new
// slot, or -1: when no slot was free the child is not made and the parent's
// entry holds kNoChild (the part reads as destroyed); a kind not registered as
// made by a maker makes nothing and writes no entry. Every slot a creator
// takes starts with an empty child table.
int createChild(int direction, int parentSlot, int childKind, int childIndex, int startOffset);
// Formation copy of sourceSlot into newSlot, starting order x spacing frames later.
void cloneEnemy(int newSlot, int sourceSlot, int order, int spacing);
// A projectile kind (480..487) launched at (x, y): in the first free slot from
// 128, only within 200 pixels across of the camera centre and above the bottom
// edge. Returns the slot or -1 when refused.
int createProjectileEnemy(int32_t angle, int32_t x, int32_t y, int32_t speed, KindId kind, int32_t startDelay,
                          int32_t hp);
// Every active member of slot's group starts dying without score or items
// (one random draw per member, in slot order). Group 0 kills nothing.
void killGroup(int slot);
// Every member of slot's group (itself included) is freed; an ungrouped
// enemy frees only itself.
void removeGroup(int slot);
// Frees a slot: state 0 and group 0.
void freeEnemy(int slot);
// A slot that is being given to a new enemy: its child table starts empty, so
// no enemy ever reads children it did not create itself.
void clearChildren(int slot);

// --- Reading children -------------------------------------------------------
// The slot a child entry names (kNoChild for a missing child). A maker reads
// a child's fields only while childInGroup holds, and writes them (to kill a
// part, say) under the same test: a freed child's slot may hold another enemy.
inline int32_t childSlot(int slot, int index) { return TekiPool.children[index][slot]; }
// A part counts as destroyed when it is dying and still in the maker's group,
// or when it was never created (kNoChild).
bool childDestroyed(int slot, int index);
// The child has stopped running: it left state 2 while still in the maker's
// group, or it was never created. Bunkers and hulls read their turret so.
bool childStopped(int slot, int index);
// The child is still the maker's: same group (a reused slot does not count).
bool childInGroup(int slot, int index);

// --- The per-frame step ----------------------------------------------------
void updateEnemies(combat::PlayerPoolT& player);
// Body contact of one slot with the ship (strict box overlap).
bool touchesPlayer(int slot, const combat::PlayerPoolT& player);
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
