// The enemy pool: slot lifecycle, the map spawner, the creators, group
// operations and the per-frame step.
#include "enemy/enemy_pool.h"

#include <cstddef>
#include <cstdlib>

#include "combat/player.h"
#include "core/fixed_math.h"
#include "core/main_loop.h"
#include "core/run_state.h"
#include "enemy/enemy_primitives.h"
#include "enemy/enemy_types.h"
#include "enemy/kind_registry.h"
#include "stage/object_steps.h"
#include "stage/stage_state.h"

namespace enemy {

static_assert(VELMORA_FIELD_NUMBER(TekiFields, parent) == 39);
static_assert(VELMORA_FIELD_NUMBER(TekiFields, children) == 51, "the child table lives in the fields resetPool keeps");
static_assert(VELMORA_FIELD_NUMBER(TekiFields, childIndex) == 83);
static_assert(VELMORA_FIELD_NUMBER(TekiFields, ticks) == 94);
static_assert(kNoChild < core::kPoolSlots, "the missing-child slot must be a real, never-used column entry");

TekiPoolT TekiPool;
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
  for (int s = 0; s < core::kPoolSlots; ++s) clearChildren(s);
  groupCounter = 0;
}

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
  t.layer[slot] = 4;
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
  for (int s = slot < 0 ? 0 : slot; s < capacity; ++s) {
    if (TekiPool.state[s] == kEnemyFree) return s;
  }
  return capacity;
}

void freeEnemy(int slot) {
  TekiPool.state[slot] = kEnemyFree;
  TekiPool.group[slot] = 0;
}

// ---------------------------------------------------------------------------
// The map spawner

SpawnCodeEntry spawnCodeLookup(int32_t code) {
  if (const SpawnCodeRow* row = findSpawnCode(code)) return {row->kind, row->firstSlot};
  return {0, 0};  // codes missing from the table spawn the popcorn flyer
}

void spawnFromList() {
  stage::SpawnList& list = stage::spawnList;
  if (list.spawnCursor < 0 || list.spawnCursor >= list.spawnCount) return;
  const int e = list.spawnCursor;
  const int layer = stage::stageValues.spawnLayer;
  const int32_t mapX = stage::ScrollLayers.x[layer];
  const int32_t mapY = stage::ScrollLayers.y[layer];
  if (list.y[e] + mapY <= -131072) return;  // not yet within 128 pixels of the top edge
  const SpawnCodeEntry entry = spawnCodeLookup(list.code[e]);
  const int slot = findFreeSlotFrom(entry.firstSlot);
  if (slot >= enemyCapacity()) return;  // the entry waits at the cursor
  TekiPoolT& t = TekiPool;
  clearChildren(slot);
  t.state[slot] = kEnemyCreated;
  t.x[slot] = mapX + list.offsetX[e];
  t.y[slot] = 0;
  t.spawnParam[slot] = list.param[e];
  t.kind[slot] = entry.kind;
  ++list.spawnCursor;
}

// ---------------------------------------------------------------------------
// Creators

int createChild(int direction, int parentSlot, int childKind, int childIndex, int startOffset) {
  const ChildKindParams* row = findChildKind(childKind);
  if (row == nullptr) return -1;
  TekiPoolT& t = TekiPool;
  const int capacity = enemyCapacity();
  const int start = core::clampInt(parentSlot + startOffset, 0, capacity - 1);
  int slot = -1;
  if (direction == -1) {
    for (int s = start - 1; s >= 2; --s) {
      if (t.state[s] == kEnemyFree) {
        slot = s;
        break;
      }
    }
  } else {
    for (int s = start + 1; s <= capacity - 2; ++s) {
      if (t.state[s] == kEnemyFree) {
        slot = s;
        break;
      }
    }
  }
  const bool writesEntry = row->link != ChildLink::Unlinked && row->link != ChildLink::OwnGroup;
  const bool validIndex = childIndex >= 0 && childIndex < kChildEntries;
  if (slot < 0) {
    // No room: the child is not made, and the maker's entry names no enemy,
    // so the maker reads the part as destroyed rather than a foreign slot.
    if (writesEntry && validIndex) t.children[childIndex][parentSlot] = kNoChild;
    return -1;
  }

  resetEnemy(slot);
  clearChildren(slot);
  t.kind[slot] = childKind;
  t.gfxSet[slot] = row->gfxSet;
  t.state[slot] = row->startState;
  t.spawnParam[slot] = 255;
  t.hp[slot] = t.hpMax[slot] = row->hp + row->hpPerSpin * t.spin[parentSlot];
  t.score[slot] = row->score;
  t.halfW[slot] = row->halfW;
  t.halfH[slot] = row->halfH;
  t.hitClass[slot] = row->hitClass;
  t.dropCount[slot] = row->dropCount;
  t.dropPower[slot] = row->dropPower;
  t.layer[slot] = row->layer;
  t.deathSound[slot] = row->deathSound;
  if (row->scale != 0) t.scale[slot] = row->scale;
  t.x[slot] = t.x[parentSlot];
  t.y[slot] = t.y[parentSlot];

  switch (row->link) {
    case ChildLink::Linked:
      t.parent[slot] = parentSlot;
      t.group[slot] = t.group[parentSlot];
      t.childIndex[slot] = childIndex;
      if (validIndex) t.children[childIndex][parentSlot] = slot;
      break;
    case ChildLink::Unlinked:
      t.group[slot] = 0;
      break;
    case ChildLink::Debris:
      // Outside every group a stage makes; the maker keeps no link to it.
      t.group[slot] = 9999;
      if (validIndex) t.children[childIndex][parentSlot] = kNoChild;
      break;
    case ChildLink::OwnGroup:
      t.group[slot] = newGroupSerial();
      break;
    case ChildLink::ZeroEntry:
      t.parent[slot] = parentSlot;
      t.group[slot] = t.group[parentSlot];
      if (validIndex) t.children[childIndex][parentSlot] = kNoChild;
      break;
  }

  switch (row->mirror) {
    case ChildMirror::Zero: t.mirror[slot] = 0; break;
    case ChildMirror::Parent: t.mirror[slot] = t.mirror[parentSlot]; break;
    case ChildMirror::Cidx: t.mirror[slot] = childIndex; break;
    case ChildMirror::CidxMinus1: t.mirror[slot] = childIndex - 1; break;
    case ChildMirror::CidxMinus2: t.mirror[slot] = childIndex - 2; break;
    case ChildMirror::CidxMinus3: t.mirror[slot] = childIndex - 3; break;
    case ChildMirror::CidxMinus5: t.mirror[slot] = childIndex - 5; break;
    case ChildMirror::CidxMod2: t.mirror[slot] = childIndex % 2; break;
    case ChildMirror::LegRoot46: t.mirror[slot] = std::abs(2 * childIndex - 3) % 3; break;
    case ChildMirror::OneMinusCidxMod2: t.mirror[slot] = 1 - childIndex % 2; break;
  }

  switch (row->angle) {
    case ChildAngle::Zero: t.angle[slot] = 0; break;
    case ChildAngle::Parent: t.angle[slot] = t.angle[parentSlot]; break;
    case ChildAngle::ParentPlus512: t.angle[slot] = core::wrapAngle(t.angle[parentSlot] + 512); break;
    case ChildAngle::Down: t.angle[slot] = 256; break;
    case ChildAngle::FromMirror: t.angle[slot] = core::wrapAngle(512 * t.mirror[slot] - 256); break;
    case ChildAngle::Cidx32: t.angle[slot] = core::wrapAngle(32 * childIndex); break;
    case ChildAngle::Placement: break;
  }

  const KindDef* def = findKind(childKind);
  if (def != nullptr && def->asChild != nullptr) def->asChild(slot, parentSlot, childIndex);
  return slot;
}

void cloneEnemy(int newSlot, int sourceSlot, int order, int spacing) {
  TekiPoolT& t = TekiPool;
  const int n = newSlot;
  const int s = sourceSlot;
  resetEnemy(n);
  clearChildren(n);
  t.state[n] = kEnemyActive;
  t.hp[n] = t.hpMax[n] = t.hp[s];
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
  t.ticks[n] = t.ticks[s];
}

void createPart(int childIndex, int newSlot, int parentSlot, int32_t anchorX, int32_t anchorY, int kind,
                int32_t hp, int32_t gfxSet) {
  TekiPoolT& t = TekiPool;
  const int n = newSlot;
  resetEnemy(n);
  clearChildren(n);
  t.anchorX[n] = anchorX;
  t.anchorY[n] = anchorY;
  t.state[n] = kind == 49 ? kEnemyCreated : kEnemyActive;
  t.halfW[n] = t.halfH[n] = 16;
  t.hp[n] = t.hpMax[n] = hp;
  t.kind[n] = kind;
  t.layer[n] = t.layer[parentSlot];
  t.hitClass[n] = 2;
  t.angle[n] = t.drawAngle[n] = 256;
  t.score[n] = 100;
  t.scale[n] = 65536;
  t.alpha[n] = 255;
  t.gfxSet[n] = gfxSet;
  t.deathSound[n] = 11;
  t.spawnParam[n] = 255;
  t.parent[n] = parentSlot;
  if (childIndex >= 0 && childIndex < kChildEntries) t.children[childIndex][parentSlot] = n;
  t.childIndex[n] = childIndex;
  t.group[n] = t.group[parentSlot];
  // Placed on its anchor at once, so a part made below its maker (updated only
  // from the next frame) is never drawn or hit at its slot's old position.
  t.x[n] = t.x[parentSlot] + anchorX;
  t.y[n] = t.y[parentSlot] + anchorY;
}

int createProjectileEnemy(int32_t angle, int32_t x, int32_t y, int32_t speed, int variant, int32_t startDelay,
                          int32_t hp) {
  const int32_t bound = (stage::stageValues.stageRight - core::fieldWidth / 2) * 1024;
  const int32_t cx = core::clampInt(combat::PlayerPool.x[combat::kShipSlot], -bound, bound);
  if (core::toPixel(y) >= 480) return -1;
  if (x >= cx + 204800 || x <= cx - 204800) return -1;
  if (enemyCapacity() <= kProjectileFirstSlot) return -1;
  const int slot = findFreeSlotFrom(kProjectileFirstSlot);
  if (slot >= enemyCapacity()) return -1;
  TekiPoolT& t = TekiPool;
  const int32_t a = wrapAngle(angle);
  resetEnemy(slot);
  clearChildren(slot);
  t.state[slot] = kEnemyCreated;
  t.angle[slot] = t.drawAngle[slot] = a;
  t.speed[slot] = speed;
  t.x[slot] = x;
  t.y[slot] = y;
  t.vx[slot] = core::CosTable[a] * speed;
  t.vy[slot] = core::SinTable[a] * speed;
  t.halfW[slot] = t.halfH[slot] = kProjectileHalfSize;
  t.hp[slot] = t.hpMax[slot] = hp;
  t.layer[slot] = kProjectileLayer;
  t.hitClass[slot] = kProjectileHitClass;
  t.kind[slot] = t.gfxSet[slot] = kProjectileFirstKind + variant;
  t.timer[slot] = startDelay;
  t.deathSound[slot] = kProjectileDeathSound;
  t.score[slot] = kProjectileScore;
  t.spawnParam[slot] = 255;
  t.group[slot] = 0;
  // phase, the work registers, spin, animation, ticks and active are 0 from the reset.
  return slot;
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
    t.state[s] = kEnemyDying;
    t.score[s] = 0;
    t.dropCount[s] = 0;
    t.deathTimer[s] = 0;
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
    if (t.group[s] == g) freeEnemy(s);
  }
}

// ---------------------------------------------------------------------------
// Reading children

bool childDestroyed(int slot, int index) {
  const int32_t c = TekiPool.children[index][slot];
  if (c == kNoChild) return true;
  return TekiPool.state[c] == kEnemyDying && TekiPool.group[c] == TekiPool.group[slot];
}

bool childStopped(int slot, int index) {
  const int32_t c = TekiPool.children[index][slot];
  if (c == kNoChild) return true;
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
  const int64_t dx = std::llabs(static_cast<int64_t>(t.x[slot]) - player.x[p]);
  const int64_t dy = std::llabs(static_cast<int64_t>(t.y[slot]) - player.y[p]);
  return dx < static_cast<int64_t>(t.halfW[slot] + player.halfW[p]) * 1024 &&
         dy < static_cast<int64_t>(t.halfH[slot] + player.halfH[p]) * 1024;
}

void updateEnemies(combat::PlayerPoolT& player) {
  spawnFromList();
  TekiPoolT& t = TekiPool;
  // The capacity is read each pass: an enemy created into a higher slot
  // during the loop runs in this same frame.
  for (int s = 0; s < enemyCapacity(); ++s) {
    if (t.state[s] == kEnemyFree) continue;
    if (t.flash[s] > 0) --t.flash[s];
    runKind(s, player);
    const core::RunState& r = core::runState;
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
