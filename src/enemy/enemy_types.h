// The enemy type tables: the spawn code table, the parameters every
// map-spawned kind takes at its initialisation, the child table that
// createChild reads (parameters, placement, mirror, angle and link rules), the
// attached parts and the projectile-enemy values.
//
// Kinds that the map spawns set their parameters themselves through
// applySpawnedKind; kinds made by other enemies get theirs from createChild.
// What differs per kind beyond these rows is the kind's own (KindDef's
// asSpawned and asChild, enemy/kind_registry.h).
#pragma once

#include <cstdint>

#include "enemy/spawn_codes.h"

namespace enemy {

// --- Kinds spawned from the map ----------------------------------------------

struct SpawnedKindParams {
  int32_t kind;
  int32_t spawnCode;
  int32_t hp;
  int32_t score;
  int32_t halfW, halfH;  // pixels
  int32_t layer;
  int32_t hitClass;
  int32_t dropCount;
  int32_t dropPower;
  int32_t deathSound;
  int32_t startY;  // pixels: the y the initialisation sets (the spawner leaves 0)
};
extern const SpawnedKindParams SpawnedKindTable[];
extern const int kSpawnedKindRows;
// The row of a kind, or nullptr.
const SpawnedKindParams* findSpawnedKind(int32_t kind);

// resetEnemy, then the kind's row: hit points (hp and hpMax), score, hit box,
// layer, class, drops, death sound, gfxSet = kind, y = the start height, a new
// group serial (every kind but 0 and 3), then the kind's own extras (its
// registered asSpawned: kind 1 invisible with speed 48, kind 42 32 pixels
// left, ...). Does nothing for a kind without a row.
void applySpawnedKind(int slot);

// --- Child kinds ---------------------------------------------------------------

// How a child is linked to its maker.
enum class ChildLink : int8_t {
  Linked,      // parent, group and the maker's children entry
  Unlinked,    // 13, 41, 120, 212: parent 0, childIndex 0, group 0, no entry
  Debris,      // 50: parent 0, childIndex 0, group 9999, the maker's entry 0
  OwnGroup,    // 66: parent 0, childIndex 0, no entry, a new group serial
  ZeroEntry,   // 305: parent and group from the maker, childIndex 0, entry 0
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
  Placement,   // set by the kind's placement (13, 292)
};

struct ChildKindParams {
  int32_t kind;
  int32_t madeBy[2];  // maker kinds (0 when fewer; kind 275 has no maker)
  int32_t hp;         // hit points, plus hpPerSpin x the maker's spin (chains)
  int32_t hpPerSpin;
  int32_t score;
  int32_t halfW, halfH;
  int32_t hitClass;
  int32_t dropCount;
  int32_t dropPower;
  int32_t layer;
  int32_t deathSound;
  int32_t startState;  // 1, or 2 for the few created already active
  int32_t gfxSet;      // normally the kind
  int32_t scale;       // 0: the reset value 65536
  ChildLink link;
  ChildMirror mirror;
  ChildAngle angle;
};
extern const ChildKindParams ChildKindTable[];
extern const int kChildKindRows;
// The row of a child kind, or nullptr (createChild then creates nothing).
const ChildKindParams* findChildKind(int32_t kind);

// --- Parts (createPart) ---------------------------------------------------------

struct PartRow {
  int32_t kind;
  int32_t madeBy;
  int32_t hp;           // the leader's value where copies differ (kind 9 of 8: 30, copies 20)
  int32_t anchorX[3];   // pixels, per part made (where the count is 1 only [0] is used)
  int32_t anchorY[3];
  int32_t count;
};
extern const PartRow PartTable[];
extern const int kPartRows;
const PartRow* findPart(int32_t kind, int32_t madeBy);

// --- Projectile enemies (createProjectileEnemy) -----------------------------------

constexpr int32_t kProjectileFirstKind = 480;
constexpr int32_t kProjectileLastKind = 487;
constexpr int32_t kProjectileFirstSlot = 128;
constexpr int32_t kProjectileHalfSize = 16;
constexpr int32_t kProjectileLayer = 4;
constexpr int32_t kProjectileHitClass = 10;
constexpr int32_t kProjectileDeathSound = 12;
constexpr int32_t kProjectileScore = 1000;

}  // namespace enemy
