// Birth: the one place a new enemy's slot is written. Every creator (the map
// spawner, createChild, the parts and hand-built children a maker attaches,
// the launched projectile enemies) asks enemy::bear for the slot; the kind's
// registration (enemy/kind_registry.h) says what it is born with.
//
// A kind placed by the map is born in two steps: the spawner only places it
// (state 1, x, y 0, the map parameter), and the dispatcher gives it its reset
// and stats on its first update, just before its init (settleOnMap), so the
// group serial it takes is drawn in the same order as the inits run.
#pragma once

#include <cstdint>

#include "enemy/enemy_primitives.h"
#include "enemy/kind_ids.h"
#include "enemy/kind_registry.h"

namespace enemy {

// What the launched kinds (480..487) share.
constexpr int32_t kProjectileFirstSlot = 128;  // launches search from here upward
constexpr KindStats kProjectileStats{
    .score = 1000, .halfW = 16, .halfH = 16, .hitClass = 10, .deathSound = 12};
constexpr Birth kProjectileBirth{.link = ChildLink::Unlinked};

// The attached parts (turrets and guns on a maker): a small, hittable box on
// the maker's layer, facing down.
constexpr KindStats partStats(int32_t hp) {
  return {.hp = hp, .score = 100, .halfW = 16, .halfH = 16, .hitClass = 2, .deathSound = 11};
}
constexpr Birth partBirth(int32_t state = 2) {
  return {.state = state, .angle = ChildAngle::Down, .drawAngle = 256, .layerOfMaker = true};
}

// Who asks for the new enemy, and how its slot is found.
enum class BornBy : int8_t {
  Map,     // the spawner: the first free slot from `from`
  Maker,   // a maker: see Search
  Launch,  // a launcher: the first free slot from kProjectileFirstSlot
};
enum class Search : int8_t {
  FirstFree,  // the first free slot at or after `from`
  Above,      // upward from `from` + 1 (up to the last slot but one)
  Below,      // downward from `from` - 1 (down to slot 2)
};

struct Where {
  BornBy by = BornBy::Maker;
  int maker = -1;         // the making slot
  int32_t index = 0;      // the child index in the maker's table
  Search search = Search::FirstFree;
  int from = 0;           // where the search starts (see Search)
  Point at{};             // map: x (y is 0); maker: offset from the maker (and the
                          // anchor), Fix10; launch: the position
  int32_t param = 255;    // the map's parameter byte
  int32_t hp = -1;        // -1: the kind's own
  int32_t angle = 0;      // launch: heading, speed and start delay (timer)
  int32_t speed = 0;
  int32_t delay = 0;
};

// The only writer of a new enemy: takes the slot `where` names, resets it
// and writes `kind` with its stats and birth rule. Returns the slot, or -1
// when no slot was free; a maker's entry then holds kNoChild (when the kind's
// link writes one), so the maker reads the child as gone.
int bear(int32_t kind, const Where& where);

// The first update of a kind placed by the map: the reset, its stats, gfxSet,
// the start height and (when it leads one) a new group serial.
void settleOnMap(int slot, const KindDef& def);

// A part or hand-built child of `maker` as its child `index`, in the first
// free slot at or after the maker, `anchor` pixels from it; `hp` -1 takes the
// kind's own. Returns the slot, or -1 when the pool is full.
int attachChild(int maker, int32_t index, int32_t kind, Point anchorPixels = {}, int32_t hp = -1);

}  // namespace enemy
