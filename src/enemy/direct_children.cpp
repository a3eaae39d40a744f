/*
 * Places a maker's children in pool slots at or after the maker's own slot. takeSlotFor finds the
 * slot, and when none is free it writes kNoChild into the maker's child entry, so childDestroyed
 * and childStopped read the child as gone. makeDirectChild resets the slot and writes the
 * DirectChild values, taking position, angle and group from the maker, while mountPart hands the
 * slot to createPart.
 */
#include "enemy/direct_children.h"

#include "core/fixed_math.h"
#include "enemy/enemy_pool.h"

namespace enemy {

namespace {

using core::kPx;

// The slot for a new child of `maker`, or -1 with the maker's entry marked "no child".
int takeSlotFor(int maker, int32_t childIndex) {
  const int slot = findFreeSlotFrom(maker);
  // findFreeSlotFrom returns the capacity, not -1, when no slot is free.
  if (slot < enemyCapacity()) return slot;
  if (childIndex >= 0 && childIndex < kChildEntries) TekiPool.children[childIndex][maker] = kNoChild;
  return -1;
}

}  // namespace

int makeDirectChild(int maker, int32_t childIndex, const DirectChild& child) {
  const int n = takeSlotFor(maker, childIndex);
  if (n < 0) return -1;
  TekiPoolT& t = TekiPool;
  resetEnemy(n);
  // The reset leaves the child table alone, and that table may still hold a former occupant's
  // links.
  clearChildren(n);
  t.kind[n] = t.gfxSet[n] = child.kind;
  t.state[n] = child.state;
  t.hp[n] = t.hpMax[n] = child.hp;
  t.x[n] = t.x[maker];
  t.y[n] = t.y[maker];
  t.halfW[n] = child.halfW;
  t.halfH[n] = child.halfH;
  t.layer[n] = child.layer;
  t.hitClass[n] = child.hitClass;
  t.score[n] = child.score;
  t.dropCount[n] = child.dropCount;
  t.deathSound[n] = child.deathSound;
  t.mirror[n] = child.mirror;
  t.angle[n] = t.angle[maker];
  t.drawAngle[n] = child.drawAngle;
  t.spawnParam[n] = 255;
  t.parent[n] = maker;
  t.childIndex[n] = childIndex;
  t.group[n] = t.group[maker];
  if (childIndex >= 0 && childIndex < kChildEntries) t.children[childIndex][maker] = n;
  return n;
}

int mountPart(int maker, int32_t childIndex, int32_t anchorXPixels, int32_t anchorYPixels, int32_t kind,
              int32_t hp) {
  const int n = takeSlotFor(maker, childIndex);
  if (n < 0) return -1;
  createPart(childIndex, n, maker, anchorXPixels * kPx, anchorYPixels * kPx, kind, hp, kind);
  return n;
}

}  // namespace enemy
