// The one writer of a new enemy, and the creators that ask it for one.
#include "enemy/birth.h"

#include <cstdlib>

#include "combat/player_pool.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using core::kPx;

// True for the link rules that write the maker's child entry (Linked, Debris, ZeroEntry); bear
// uses it to decide whether a failed birth must clear that entry.
bool writesEntry(ChildLink link) { return link != ChildLink::Unlinked && link != ChildLink::OwnGroup; }

// Returns a free slot or -1. FirstFree takes findFreeSlotFrom's answer and rejects one at or past
// capacity. Otherwise `from` is clamped to the pool and the scan starts next to it: Below stops at
// slot 2 and Above at capacity - 2, so slots 0, 1 and the last are never handed out this way. With
// capacity 100 and from 150, start is 99 and an Above scan finds nothing.
int takeSlot(const Where& w) {
  TekiPoolT& t = TekiPool;
  const int capacity = enemyCapacity();
  if (w.search == Search::FirstFree) {
    const int slot = findFreeSlotFrom(w.from);
    return slot < capacity ? slot : -1;
  }
  const int start = core::clampInt(w.from, 0, capacity - 1);
  if (w.search == Search::Below) {
    for (int s = start - 1; s >= 2; --s) {
      if (t.state[s] == kEnemyFree) return s;
    }
  } else {
    for (int s = start + 1; s <= capacity - 2; ++s) {
      if (t.state[s] == kEnemyFree) return s;
    }
  }
  return -1;
}

// hp and hpMax both start at `hp`. A negative gfxSet means the kind number itself, and a scale of
// 0 keeps whatever scale the slot already holds.
void writeStats(int slot, int32_t kind, const KindStats& stats, int32_t hp) {
  TekiPoolT& t = TekiPool;
  t.hp[slot] = t.hpMax[slot] = hp;
  t.score[slot] = stats.score;
  t.halfW[slot] = stats.halfW;
  t.halfH[slot] = stats.halfH;
  t.layer[slot] = stats.layer;
  t.hitClass[slot] = stats.hitClass;
  t.dropCount[slot] = stats.drops;
  t.dropPower[slot] = stats.dropPower;
  t.deathSound[slot] = stats.deathSound;
  t.gfxSet[slot] = stats.gfxSet < 0 ? kind : stats.gfxSet;
  if (stats.scale != 0) t.scale[slot] = stats.scale;
}

// Index-based rules pass the child index through unchanged, so they can yield negatives. For
// example, CidxMinus2 with index 0 gives -2. LegRoot46 maps indices 0 to 5 to 0, 1, 1, 0, 2, 1. A
// rule outside the switch falls through to 0.
int32_t mirrorFor(ChildMirror rule, int maker, int32_t index) {
  switch (rule) {
    case ChildMirror::Zero: return 0;
    case ChildMirror::Parent: return TekiPool.mirror[maker];
    case ChildMirror::Cidx: return index;
    case ChildMirror::CidxMinus1: return index - 1;
    case ChildMirror::CidxMinus2: return index - 2;
    case ChildMirror::CidxMinus3: return index - 3;
    case ChildMirror::CidxMinus5: return index - 5;
    case ChildMirror::CidxMod2: return index % 2;
    case ChildMirror::LegRoot46: return std::abs(2 * index - 3) % 3;
    case ChildMirror::OneMinusCidxMod2: return 1 - index % 2;
  }
  return 0;
}

// Entries are written only for indices inside the table. Linked alone records childIndex.
// ZeroEntry records the parent and group but blanks the maker's entry. Debris and OwnGroup set no
// parent.
void link(int slot, ChildLink rule, int maker, int32_t index) {
  TekiPoolT& t = TekiPool;
  const bool validIndex = index >= 0 && index < kChildEntries;
  switch (rule) {
    case ChildLink::Linked:
      t.parent[slot] = maker;
      t.group[slot] = t.group[maker];
      t.childIndex[slot] = index;
      if (validIndex) t.children[index][maker] = slot;
      break;
    case ChildLink::Unlinked:
      t.group[slot] = 0;
      break;
    case ChildLink::Debris:
      // Outside every group a stage makes; the maker keeps no link to it.
      t.group[slot] = 9999;
      if (validIndex) t.children[index][maker] = kNoChild;
      break;
    case ChildLink::OwnGroup:
      t.group[slot] = newGroupSerial();
      break;
    case ChildLink::ZeroEntry:
      t.parent[slot] = maker;
      t.group[slot] = t.group[maker];
      if (validIndex) t.children[index][maker] = kNoChild;
      break;
  }
}

}  // namespace

// Three paths share the slot search and the cleared child table: a map birth defers the rest to
// settleOnMap, a launch is a free-flying projectile, and anything else is a part placed relative
// to its maker. A launch always takes the projectile birth rules, even for a registered kind.
int bear(int32_t kind, const Where& w) {
  const KindDef* def = findKind(kind);
  const KindStats stats = def != nullptr ? def->stats : w.by == BornBy::Launch ? kProjectileStats : KindStats{};
  const Birth birth = w.by == BornBy::Launch ? kProjectileBirth : def != nullptr ? def->birth : Birth{};
  TekiPoolT& t = TekiPool;
  const int slot = takeSlot(w);
  if (slot < 0) {
    // No room: the child is not made, and the maker's entry names no enemy,
    // so the maker reads the part as destroyed rather than a foreign slot.
    if (w.maker >= 0 && writesEntry(birth.link) && w.index >= 0 && w.index < kChildEntries) {
      t.children[w.index][w.maker] = kNoChild;
    }
    return -1;
  }
  clearChildren(slot);
  if (w.by == BornBy::Map) {
    // The rest comes with its first update (settleOnMap).
    t.state[slot] = kEnemyCreated;
    t.x[slot] = w.at.x;
    t.y[slot] = 0;
    t.spawnParam[slot] = w.param;
    t.kind[slot] = kind;
    return slot;
  }

  resetEnemy(slot);
  t.kind[slot] = kind;
  t.state[slot] = birth.state;
  // 255 marks a slot that did not come from the map.
  t.spawnParam[slot] = 255;
  if (w.by == BornBy::Launch) {
    const int32_t a = wrapAngle(w.angle);
    writeStats(slot, kind, stats, w.hp);
    t.angle[slot] = t.drawAngle[slot] = a;
    t.speed[slot] = w.speed;
    t.x[slot] = w.at.x;
    t.y[slot] = w.at.y;
    // Velocity is the table value for the wrapped angle times the speed, so speed 0 gives a
    // standing enemy.
    t.vx[slot] = core::CosTable[a] * w.speed;
    t.vy[slot] = core::SinTable[a] * w.speed;
    t.timer[slot] = w.delay;
    t.group[slot] = 0;
    // phase, the work registers, spin, animation, ticks and active are 0 from the reset.
    return slot;
  }

  // Made by a maker (read after the reset: a second form may take its
  // maker's own slot). Chain links count through the maker's spin.
  const int maker = w.maker;
  // An explicit hp of 0 or more wins. Otherwise, base 100 with hpPerSpin 20 and a maker spin of 3
  // gives 160.
  writeStats(slot, kind, stats, w.hp >= 0 ? w.hp : stats.hp + stats.hpPerSpin * t.spin[maker]);
  if (birth.layerOfMaker) t.layer[slot] = t.layer[maker];
  // Placed at once, so a part made below its maker (updated only from the
  // next frame) is never drawn or hit at its slot's old position.
  t.anchorX[slot] = w.at.x;
  t.anchorY[slot] = w.at.y;
  t.x[slot] = t.x[maker] + w.at.x;
  t.y[slot] = t.y[maker] + w.at.y;
  link(slot, birth.link, maker, w.index);
  // The mirror must be set before the angle switch, because FromMirror reads it.
  t.mirror[slot] = mirrorFor(birth.mirror, maker, w.index);
  switch (birth.angle) {
    case ChildAngle::Zero: t.angle[slot] = 0; break;
    case ChildAngle::Parent: t.angle[slot] = t.angle[maker]; break;
    case ChildAngle::ParentPlus512: t.angle[slot] = core::wrapAngle(t.angle[maker] + 512); break;
    case ChildAngle::Down: t.angle[slot] = 256; break;
    // Mirror 0 gives wrapAngle(-256), mirror 1 gives 256.
    case ChildAngle::FromMirror: t.angle[slot] = core::wrapAngle(512 * t.mirror[slot] - 256); break;
    case ChildAngle::Cidx32: t.angle[slot] = core::wrapAngle(32 * w.index); break;
    case ChildAngle::Placement: break;
  }
  t.drawAngle[slot] = birth.drawAngle;
  // asChild runs last, so it can overwrite any value written above.
  if (def != nullptr && def->asChild != nullptr) def->asChild(slot, maker, w.index);
  return slot;
}

// Finishes a map birth on its first update: the slot is reset, base hit points are written and y
// is set from startY pixels. A group leader gets a fresh group serial.
void settleOnMap(int slot, const KindDef& def) {
  TekiPoolT& t = TekiPool;
  resetEnemy(slot);
  writeStats(slot, t.kind[slot], def.stats, def.stats.hp);
  t.y[slot] = def.stats.startY * kPx;
  if (def.birth.leadsGroup) t.group[slot] = newGroupSerial();
}

// The anchor is given in pixels and scaled here; the search starts at the maker's own slot.
int attachChild(int maker, int32_t index, int32_t kind, Point anchorPixels, int32_t hp) {
  return bear(kind, {.maker = maker,
                     .index = index,
                     .from = maker,
                     .at = {anchorPixels.x * kPx, anchorPixels.y * kPx},
                     .hp = hp});
}

// Returns -1 for an unknown kind or one not made by a maker. A direction of -1 scans down and any
// other value scans up. With parent 40, offset 0 and direction -1, slots 39 down to 2 are tried.
int createChild(int direction, int parentSlot, int childKind, int childIndex, int startOffset) {
  const KindDef* def = findKind(childKind);
  if (def == nullptr || !def->birth.byMaker) return -1;
  return bear(childKind, {.maker = parentSlot,
                          .index = childIndex,
                          .search = direction == -1 ? Search::Below : Search::Above,
                          .from = parentSlot + startOffset});
}

int createProjectileEnemy(int32_t angle, int32_t x, int32_t y, int32_t speed, KindId kind, int32_t startDelay,
                          int32_t hp) {
  // The ship's x is clamped to ±bound before it is used, so near the stage edges the launch window
  // stops following the ship.
  const int32_t bound = (world::stageRecord.values.stageRight - core::runState.fieldWidth / 2) * kPx;
  const int32_t cx = core::clampInt(combat::PlayerPool.x[combat::kShipSlot], -bound, bound);
  if (core::toPixel(y) >= 480) return -1;
  // The x range is open: an x exactly 200 pixels from cx is refused, as is any y at or below pixel
  // 480.
  if (x >= cx + 200 * kPx || x <= cx - 200 * kPx) return -1;
  return bear(kind, {.by = BornBy::Launch,
                                               .from = kProjectileFirstSlot,
                                               .at = {x, y},
                                               .hp = hp,
                                               .angle = angle,
                                               .speed = speed,
                                               .delay = startDelay});
}

}  // namespace enemy
