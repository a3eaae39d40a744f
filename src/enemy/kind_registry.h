// The kind registry: one registration per enemy kind, made in the kind's own
// file, holding everything about the kind: the numbers it is born with
// (KindStats), how it is born (Birth) and its behaviour; and the one
// dispatcher that runs a slot through it every frame.
//
// How to add a kind
//   1. Find its name in enemy/kind_ids.h (every kind of the catalogue is there).
//   2. Put it in its family's file under enemy/air/, enemy/ground/,
//      enemy/projectiles/ or enemy/bosses/ (one file per family: the kind with
//      its children and parts). A new file needs no list edit anywhere: it
//      only has to open its registrations with VELMORA_ENEMY_KIND_FILE(stem),
//      where stem is the file name without ".cpp" (a C++ identifier, unique
//      across the four folders).
//   3. Write init / run / die (and asChild for the extras it takes when a
//      maker creates it) and register them with its numbers and birth rule:
//        registry.add(kArmCarrier, {.stats = {.hp = 1200, .score = 5000, ...},
//                                   .birth = {.onMap = true},
//                                   .init = ..., .run = ..., .die = ...});
//      Only the fields that differ from the defaults below are written. Two
//      registrations of one kind stop the program at start-up.
//   4. A kind the map places also needs its spawn code (enemy/spawn_codes.cpp)
//      and its sprite set (core/sheet_layout_sprites.cpp); that is all: its
//      init starts with the stats already written (the dispatcher writes
//      them), a kind its maker creates gets them from enemy::bear
//      (enemy/birth.h), whichever creator asks for it.
//   5. Build from the helpers of enemy/enemy_primitives.h (start delay, dies
//      with its parent, leaves with its group, keep-in band, gun points,
//      scattered aim, holds fire within r) and the named-argument forms of
//      combat::fireBullet and the effect spawners.
//
// Why a generated list: the game is a static library, and the linker drops
// every object file that nothing references, so a file holding only a static
// registrar object would silently never register. Instead CMake globs the
// family folders and generates one function that calls each file's
// registration function by name (src/CMakeLists.txt); a file whose stem and
// VELMORA_ENEMY_KIND_FILE name disagree fails to link, and the registration
// order never depends on static initialisation.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "enemy/kind_ids.h"

namespace enemy {

// The numbers a kind is born with. Every creator writes all of them (after
// resetEnemy); the defaults are the values most kinds share.
struct KindStats {
  int32_t hp = 0;          // hp and hpMax
  int32_t hpPerSpin = 0;   // chain links: plus this much per point of the maker's spin
  int32_t score = 0;       // kill score before multipliers
  int32_t halfW = 32;      // hit box, pixels
  int32_t halfH = 32;
  int32_t layer = 4;       // 1 ground, 2 and 3 low, 4 air
  int32_t hitClass = 1;    // 1 shielded, 2 hittable, 10 also hurts on contact
  int32_t drops = 0;       // dropCount: score items released on a kill
  int32_t dropPower = 0;   // non-zero: a power item too
  int32_t deathSound = 13;
  int32_t startY = 0;      // placed by the map: the height its first update puts it at, pixels
  int32_t scale = 0;       // draw scale, Fix16; 0 keeps the reset's 65536
  int32_t gfxSet = -1;     // sprite set; -1 is the kind's own number
};

// How a child is linked to its maker.
enum class ChildLink : int8_t {
  Linked,      // parent, group and the maker's children entry
  Unlinked,    // parent 0, childIndex 0, group 0, no entry (wrecks, the block's tanks)
  Debris,      // parent 0, childIndex 0, group 9999, the maker's entry "no child"
  OwnGroup,    // parent 0, childIndex 0, no entry, a new group serial
  ZeroEntry,   // parent and group from the maker, childIndex 0, entry "no child"
};

// The child's mirror from its maker and the child index.
enum class ChildMirror : int8_t {
  Zero,
  Parent,
  Cidx,
  CidxMinus1,
  CidxMinus2,
  CidxMinus3,
  CidxMinus5,
  CidxMod2,
  LegRoot46,        // |2 cidx - 3| mod 3
  OneMinusCidxMod2, // 1 - cidx mod 2
};

// The child's starting angle.
enum class ChildAngle : int8_t {
  Zero,
  Parent,
  ParentPlus512,
  Down,        // 256
  FromMirror,  // (512 mirror - 256) mod 1024
  Cidx32,      // 32 cidx
  Placement,   // left to the kind's asChild
};

// How a kind comes into the world.
struct Birth {
  // Placed by a spawn code: the spawner writes only its place and parameter,
  // the dispatcher writes the reset and the stats on its first update, just
  // before init (the start height, and a new group serial when it leads one).
  bool onMap = false;
  bool leadsGroup = true;
  // Made by createChild (a kind without it is never made there: createChild
  // then creates nothing and writes no entry).
  bool byMaker = false;
  int32_t state = 1;  // made by a maker: 1 (init on its next update), or 2 (running at once)
  ChildLink link = ChildLink::Linked;
  ChildMirror mirror = ChildMirror::Zero;
  ChildAngle angle = ChildAngle::Zero;
  int32_t drawAngle = 0;
  bool layerOfMaker = false;  // attached parts draw on their maker's layer
};

// One kind: the numbers and birth rule it is born with, and what it does in
// each state of its slot (the frame structure every kind shares): the
// dispatcher calls init on state 1 (a kind placed by the map first takes its
// stats, settleOnMap) and then sets state 2 unless init changed the state
// itself; run on state 2 (in the same frame as init); die on state 3. A kind
// without run has no behaviour: its slot is freed on the first update.
struct KindDef {
  KindStats stats;
  Birth birth;
  // A start delay spent in state 1 (the first boss's pod): called first on
  // every state-1 update; while it returns true the slot stays in state 1 and
  // nothing else of it runs that frame.
  bool (*wait)(int slot) = nullptr;
  void (*init)(int slot) = nullptr;
  void (*run)(int slot, combat::PlayerPoolT& player) = nullptr;
  void (*die)(int slot) = nullptr;
  // Extras when a maker creates the kind, after its stats and the common
  // link, mirror and angle rules; `maker` is the creating slot.
  void (*asChild)(int slot, int maker, int32_t childIndex) = nullptr;
};

class KindRegistry {
public:
  // Records `def` for `kind`. A kind outside 0..487, or one registered
  // before, stops the program with a message naming it.
  void add(int32_t kind, const KindDef& def);
  // The descriptor of `kind`, or nullptr when none was registered or the
  // number lies outside 0..487.
  const KindDef* find(int32_t kind) const;

private:
  KindDef defs_[kKindCount] = {};
  bool taken_[kKindCount] = {};
};

// The registry of the game, built on first use from every family file
// (initEnemyPool touches it at program start, so a double registration stops
// the program before anything runs).
const KindRegistry& kindRegistry();
// kindRegistry().find(kind).
const KindDef* findKind(int32_t kind);

// One update of an occupied slot: created -> (wait, then) init, then running
// -> run, or dying -> die. A number outside 0..487 is left alone.
void runKind(int slot, combat::PlayerPoolT& player);

// Calls every family file's registration (generated by CMake).
void registerAllKindFiles(KindRegistry& registry);

}  // namespace enemy

// Opens a family file's registrations (at file scope, after its kinds' code);
// the body receives `registry`.
#define VELMORA_ENEMY_KIND_FILE(stem)                                        \
  namespace enemy {                                                          \
  void registerKindFile_##stem(KindRegistry& registry);                      \
  }                                                                          \
  void enemy::registerKindFile_##stem(KindRegistry& registry)
