// The enemy pool: slot lifecycle, the map spawner, the creators, group
// operations and the per-frame step.
#include "enemy/enemy_pool.h"

#include <cstddef>
#include <cstdlib>

#include "combat/player.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "enemy/birth.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "enemy/spawn_codes.h"
#include "world/stage_state.h"

namespace enemy {

using core::kPx;

static_assert(VELMORA_FIELD_NUMBER(TekiFields, parent) == 39);
// These asserts fail the build if TekiFields is reordered so that these columns move.
static_assert(VELMORA_FIELD_NUMBER(TekiFields, children) == 51, "the child table lives in the fields resetPool keeps");
static_assert(VELMORA_FIELD_NUMBER(TekiFields, childIndex) == 83);
static_assert(VELMORA_FIELD_NUMBER(TekiFields, ticks) == 94);
// Children store kNoChild as a slot number, so it must lie inside the columns.
static_assert(kNoChild < core::kPoolSlots, "the missing-child slot must be a real, never-used column entry");

// Group serials start at 1 because newGroupSerial pre-increments; 0 stays the no-group value that
// killGroup and removeGroup test.
int32_t groupCounter = 0;

void clearChildren(int slot) {
  for (int i = 0; i < kChildEntries; ++i) TekiPool.children[i][slot] = kNoChild;
}

int32_t newGroupSerial() { return ++groupCounter; }

void initEnemyPool() {
  TekiPool.capacity = core::kTekiCapacity;
  kindRegistry();  // built now, so a kind registered twice stops the program at start-up
}

void resetEnemyPool() {
  initEnemyPool();
  core::resetPool(TekiPool);
  // Every column slot up to kPoolSlots is cleared, not just those below the capacity.
  for (int s = 0; s < core::kPoolSlots; ++s) clearChildren(s);
  groupCounter = 0;
}

// Leaves state, kind, position, group, spawnParam and the child table untouched, so callers must
// write those.
void resetEnemy(int slot) {
  TekiPoolT& t = TekiPool;
  t.vx[slot] = 0;
  t.steerX[slot] = 0;
  t.anchorX[slot] = 0;
  t.auxX[slot] = 0;
  t.halfW[slot] = 32;
  t.vy[slot] = 0;
  t.steerY[slot] = 0;
  t.anchorY[slot] = 0;
  t.auxY[slot] = 0;
  t.halfH[slot] = 32;
  // Layer 4 draws in the air pass, above the upper map layer.
  t.layer[slot] = 4;
  // hitClass 1 means no strength gauge, which needs more than 1, and no contact damage, which
  // needs more than 8.
  t.hitClass[slot] = 1;
  t.phase[slot] = 0;
  t.workA[slot] = t.workB[slot] = t.workC[slot] = 0;
  t.workD[slot] = t.workE[slot] = t.workF[slot] = 0;
  t.spin[slot] = 0;
  t.fireTimer[slot] = 0;
  t.hp[slot] = 0;
  t.hpMax[slot] = 0;
  t.dropCount[slot] = 0;
  t.dropPower[slot] = 0;
  t.score[slot] = 100;
  t.angle[slot] = 0;
  t.angle2[slot] = 0;
  t.scale[slot] = 65536;
  t.alpha[slot] = 255;
  t.drawAngle[slot] = 0;
  t.auxAngle[slot] = 0;
  t.animFrame[slot] = 0;
  t.animTick[slot] = 0;
  t.gfxSet[slot] = 0;
  t.parent[slot] = 0;
  t.childIndex[slot] = 0;
  t.speed[slot] = 0;
  t.timer[slot] = 0;
  t.flash[slot] = 0;
  t.deathTimer[slot] = 0;
  t.mirror[slot] = 0;
  t.active[slot] = 0;
  t.deathSound[slot] = 0;
  t.reach[slot] = 0;
  t.ticks[slot] = 0;
}

int findFreeSlotFrom(int slot) {
  const int capacity = enemyCapacity();
  // The search starts at the given slot, so a child sits at or above its maker and, since
  // updateEnemies walks upward, runs in the frame it was made.
  for (int s = slot < 0 ? 0 : slot; s < capacity; ++s) {
    if (TekiPool.state[s] == kEnemyFree) return s;
  }
  return capacity;
}

void freeEnemy(int slot) {
  TekiPool.state[slot] = kEnemyFree;
  // Group 0 keeps the freed slot out of the serial matches in killGroup and removeGroup.
  TekiPool.group[slot] = 0;
}

// ---------------------------------------------------------------------------
// The map spawner

SpawnCodeEntry spawnCodeLookup(int32_t code) {
  if (const SpawnCodeRow* row = findSpawnCode(code)) return {row->kind, row->firstSlot};
  return {0, 0};  // codes missing from the table spawn the popcorn flyer
}

void spawnFromList() {
  world::SpawnList& list = world::stageRecord.spawnList;
  if (list.spawnCursor < 0 || list.spawnCursor >= list.spawnCount) return;
  const int e = list.spawnCursor;
  const int layer = world::stageRecord.values.spawnLayer;
  const int32_t mapX = world::stageRecord.scrollLayers.x[layer];
  const int32_t mapY = world::stageRecord.scrollLayers.y[layer];
  if (list.y[e] + mapY <= -131072) return;  // not yet within 128 pixels of the top edge
  const SpawnCodeEntry entry = spawnCodeLookup(list.code[e]);
  // Map spawns start at y 0 and take x from the layer's scroll offset plus the entry's offset.
  const int slot = bear(entry.kind, {.by = BornBy::Map,
                                     .from = entry.firstSlot,
                                     .at = {mapX + list.offsetX[e], 0},
                                     .param = list.param[e]});
  if (slot < 0) return;  // the entry waits at the cursor
  // At most one entry spawns per frame, as the cursor moves once per call.
  ++list.spawnCursor;
}

// ---------------------------------------------------------------------------
// Formation copies

void cloneEnemy(int newSlot, int sourceSlot, int order, int spacing) {
  TekiPoolT& t = TekiPool;
  const int n = newSlot;
  const int s = sourceSlot;
  resetEnemy(n);
  clearChildren(n);
  t.state[n] = kEnemyActive;
  // Both hp and hpMax take the source's current hp, so a copy of a damaged enemy starts at that
  // lower maximum.
  t.hp[n] = t.hpMax[n] = t.hp[s];
  // Copies wait in turn: order 3 with spacing 8 gives timer 24.
  t.timer[n] = order * spacing;
  t.spawnParam[n] = 255;
  t.kind[n] = t.kind[s];
  t.speed[n] = t.speed[s];
  t.x[n] = t.x[s];
  t.halfW[n] = t.halfW[s];
  t.steerX[n] = t.steerX[s];
  t.vx[n] = t.vx[s];
  t.y[n] = t.y[s];
  t.halfH[n] = t.halfH[s];
  t.steerY[n] = t.steerY[s];
  t.vy[n] = t.vy[s];
  t.layer[n] = t.layer[s];
  t.hitClass[n] = t.hitClass[s];
  t.angle[n] = t.angle[s];
  t.drawAngle[n] = t.drawAngle[s];
  t.scale[n] = t.scale[s];
  t.alpha[n] = t.alpha[s];
  t.score[n] = t.score[s];
  t.dropCount[n] = t.dropCount[s];
  t.dropPower[n] = t.dropPower[s];
  t.animFrame[n] = t.animFrame[s];
  t.animTick[n] = t.animTick[s];
  t.fireTimer[n] = t.fireTimer[s];
  t.phase[n] = t.phase[s];
  t.workA[n] = t.workA[s];
  t.workB[n] = t.workB[s];
  t.workC[n] = t.workC[s];
  t.workD[n] = t.workD[s];
  t.gfxSet[n] = t.gfxSet[s];
  t.flash[n] = t.flash[s];
  t.mirror[n] = t.mirror[s];
  t.deathSound[n] = t.deathSound[s];
  t.active[n] = t.active[s];
  // workE, workF, spin, angle2, the anchors and the aux registers stay at their reset values.
  t.ticks[n] = t.ticks[s];
}

// ---------------------------------------------------------------------------
// Groups

void killGroup(int slot) {
  TekiPoolT& t = TekiPool;
  const int32_t g = t.group[slot];
  if (g == 0) return;  // ungrouped enemies are never killed as a group
  const int capacity = enemyCapacity();
  for (int s = 0; s < capacity; ++s) {
    if (t.state[s] != kEnemyActive || t.group[s] != g) continue;
    // Score and drops are zeroed, so members killed this way give nothing, and deathTimer 0 makes
    // their sequence start at t = 1.
    t.state[s] = kEnemyDying;
    t.score[s] = 0;
    t.dropCount[s] = 0;
    t.deathTimer[s] = 0;
    // Each member draws gameRandom() once, in slot order, for its spin.
    t.spin[s] = core::gameRandom() % 8 - 4;
  }
}

void removeGroup(int slot) {
  TekiPoolT& t = TekiPool;
  const int32_t g = t.group[slot];
  if (g == 0) {  // no group: only the enemy itself goes
    freeEnemy(slot);
    return;
  }
  const int capacity = enemyCapacity();
  for (int s = 0; s < capacity; ++s) {
    // Every slot with the serial is freed whatever its state, the caller included.
    if (t.group[s] == g) freeEnemy(s);
  }
}

// ---------------------------------------------------------------------------
// Reading children

bool childDestroyed(int slot, int index) {
  const int32_t c = TekiPool.children[index][slot];
  // A child never made because the pool was full counts as destroyed.
  if (c == kNoChild) return true;
  // A slot since reused by another group does not count as the maker's dying child.
  return TekiPool.state[c] == kEnemyDying && TekiPool.group[c] == TekiPool.group[slot];
}

bool childStopped(int slot, int index) {
  const int32_t c = TekiPool.children[index][slot];
  if (c == kNoChild) return true;
  // Any state other than active counts as stopped, provided the slot is still in the maker's
  // group.
  return TekiPool.state[c] != kEnemyActive && TekiPool.group[c] == TekiPool.group[slot];
}

bool childInGroup(int slot, int index) {
  const int32_t c = TekiPool.children[index][slot];
  return c != kNoChild && TekiPool.group[c] == TekiPool.group[slot];
}

// ---------------------------------------------------------------------------
// The per-frame step

bool touchesPlayer(int slot, const combat::PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  const int p = combat::kShipSlot;
  // The differences are taken in 64 bits so coordinates far apart cannot overflow.
  const int64_t dx = std::llabs(static_cast<int64_t>(t.x[slot]) - player.x[p]);
  const int64_t dy = std::llabs(static_cast<int64_t>(t.y[slot]) - player.y[p]);
  // Half sizes are in pixels, and the strict comparison means boxes that only meet at an edge do
  // not touch.
  return dx < static_cast<int64_t>(t.halfW[slot] + player.halfW[p]) * kPx &&
         dy < static_cast<int64_t>(t.halfH[slot] + player.halfH[p]) * kPx;
}

void updateEnemies(combat::PlayerPoolT& player) {
  spawnFromList();
  TekiPoolT& t = TekiPool;
  // The capacity is read each pass: an enemy created into a higher slot
  // during the loop runs in this same frame.
  for (int s = 0; s < enemyCapacity(); ++s) {
    if (t.state[s] == kEnemyFree) continue;
    // Flash counts down before the kind runs.
    if (t.flash[s] > 0) --t.flash[s];
    runKind(s, player);
    const core::RunState& r = core::runState;
    // Checked after the kind ran, so an enemy that left active this frame does no contact damage,
    // and only a hitClass above 8 hurts on contact.
    if (r.invulnTimer == 0 && r.dyingTimer == 0 && t.state[s] == kEnemyActive && t.hitClass[s] > 8 &&
        touchesPlayer(s, player)) {
      combat::playerHit(player);
    }
  }
}

// ---------------------------------------------------------------------------
// Debug overlay

int enemiesInUse() {
  int n = 0;
  for (int s = 0; s < enemyCapacity(); ++s) n += TekiPool.state[s] != kEnemyFree ? 1 : 0;
  return n;
}

int enemyDebugRows(EnemyDebugRow* rows, int max) {
  const TekiPoolT& t = TekiPool;
  int n = 0;
  // Rows fill in slot order and stop at max, so later enemies are left out when the buffer is
  // small.
  for (int s = 0; s < enemyCapacity() && n < max; ++s) {
    if (t.state[s] == kEnemyFree) continue;
    rows[n++] = {s,
                 t.kind[s],
                 t.state[s],
                 t.active[s],
                 core::toPixel(t.x[s]),
                 core::toPixel(t.y[s]),
                 core::toPixel(t.anchorX[s]),
                 core::toPixel(t.anchorY[s])};
  }
  return n;
}

}  // namespace enemy
