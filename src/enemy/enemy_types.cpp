// The enemy type tables as data, and the placement rules of the child kinds.
#include "enemy/enemy_types.h"

#include "core/fixed_math.h"
#include "enemy/enemy_pool.h"
#include "enemy/kind_registry.h"

namespace enemy {

using core::kPx;

// ---------------------------------------------------------------------------
// Kinds spawned from the map, as their initialisation leaves them.

const SpawnedKindParams SpawnedKindTable[] = {
    // kind code    hp   score     halfW halfH layer class drops power sound startY
    {0, 0, 10, 500, 32, 32, 4, 10, 1, 0, 11, -128},
    {1, 1, 10, 500, 32, 32, 4, 1, 1, 0, 11, -64},
    {3, 2, 100, 500, 32, 32, 4, 10, 4, 0, 11, -128},
    {8, 128, 80, 1000, 32, 32, 3, 1, 1, 0, 12, -128},
    {10, 129, 80, 1000, 32, 32, 3, 1, 1, 0, 12, -128},
    {11, 130, 200, 1000, 32, 32, 3, 2, 1, 0, 12, -128},
    {12, 161, 300, 1000, 32, 32, 3, 2, 1, 0, 12, -128},
    {13, 131, 80, 1000, 32, 32, 3, 2, 1, 0, 12, -128},
    {18, 144, 150, 10000, 32, 32, 3, 2, 1, 0, 12, -128},
    {24, 162, 500, 3000, 64, 64, 3, 2, 5, 1, 13, -128},
    {25, 163, 800, 10000, 64, 64, 3, 2, 8, 1, 13, -128},
    {27, 178, 1000, 3000, 64, 64, 3, 1, 5, 1, 13, -128},
    {29, 177, 800, 15000, 64, 80, 3, 1, 5, 1, 13, -128},
    {32, 176, 800, 20000, 64, 80, 3, 1, 5, 1, 13, -128},
    {35, 179, 2000, 20000, 64, 80, 3, 1, 5, 1, 14, 608},
    {42, 180, 1000, 10000, 100, 100, 4, 2, 8, 1, 13, -160},
    {43, 164, 15000, 300000, 96, 64, 3, 1, 32, 1, 14, 640},
    {51, 36, 400, 5000, 64, 64, 4, 10, 1, 1, 13, 0},
    {52, 37, 500, 50000, 32, 64, 4, 10, 2, 1, 13, -128},
    {54, 38, 50, 3000, 32, 64, 4, 10, 1, 0, 12, -160},
    {55, 165, 10000, 1000000, 96, 384, 4, 1, 32, 1, 14, 1024},
    {66, 39, 800, 20000, 64, 64, 4, 10, 1, 1, 13, 0},
    {88, 16, 400, 8000, 32, 64, 4, 1, 8, 1, 13, -128},
    {91, 32, 3000, 20000, 64, 64, 4, 1, 16, 1, 14, -256},
    {97, 17, 1200, 5000, 32, 64, 4, 10, 8, 1, 14, -128},
    {102, 20, 400, 5000, 32, 64, 4, 10, 2, 1, 12, -160},
    {103, 19, 500, 15000, 48, 48, 4, 1, 8, 1, 13, -128},
    {110, 21, 400, 20000, 64, 64, 3, 1, 10, 1, 13, 640},
    {115, 33, 3000, 15000, 48, 48, 4, 1, 8, 1, 14, -128},
    {122, 34, 600, 35000, 32, 64, 4, 10, 10, 1, 13, -128},
    {124, 22, 300, 5000, 32, 64, 4, 10, 8, 1, 12, -160},
    {129, 23, 1200, 40000, 32, 64, 4, 10, 10, 1, 13, -128},
    {131, 35, 10000, 0, 32, 32, 4, 1, 0, 0, 13, 240},
    {200, 112, 2000, 50000, 64, 64, 4, 1, 5, 1, 15, -256},
    {232, 113, 8000, 50000, 64, 92, 4, 1, 10, 1, 14, -256},
    {250, 114, 15000, 50000, 64, 92, 4, 1, 10, 1, 14, -256},
    {270, 115, 8000, 50000, 64, 92, 4, 1, 10, 1, 14, -256},
    {290, 116, 13000, 50000, 32, 64, 4, 10, 32, 1, 14, -192},
    {300, 117, 20000, 1000000, 32, 48, 4, 1, 32, 1, 14, -1024},
};
// The row count follows the array, so it stays right when rows are added or removed.
const int kSpawnedKindRows = sizeof SpawnedKindTable / sizeof SpawnedKindTable[0];

// A linear search that returns the first row with a matching kind, or nullptr for a kind absent
// from this table.
const SpawnedKindParams* findSpawnedKind(int32_t kind) {
  for (const SpawnedKindParams& row : SpawnedKindTable) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// Loads a map-spawned slot from its row; every column but the spawn code is copied.
void applySpawnedKind(int slot) {
  TekiPoolT& t = TekiPool;
  const SpawnedKindParams* row = findSpawnedKind(t.kind[slot]);
  // A kind with no row returns here, before any reset, so the slot is left exactly as it was, with
  // no fresh group either.
  if (row == nullptr) return;
  // resetEnemy leaves x, y, state, kind, children, group and spawnParam alone, so the spawner's x
  // and kind survive, while y is set below from the table.
  resetEnemy(slot);
  // Kind 43's row gives hp and hpMax 15000, score 300000, half-box 96 x 64, layer 3, class 1, 32
  // drops of power 1, sound 14 and a start y of 640 x kPx.
  t.hp[slot] = t.hpMax[slot] = row->hp;
  t.score[slot] = row->score;
  t.halfW[slot] = row->halfW;
  t.halfH[slot] = row->halfH;
  t.layer[slot] = row->layer;
  t.hitClass[slot] = row->hitClass;
  t.dropCount[slot] = row->dropCount;
  t.dropPower[slot] = row->dropPower;
  t.deathSound[slot] = row->deathSound;
  // Every spawned kind draws with the graphics set numbered as its own kind.
  t.gfxSet[slot] = row->kind;
  // startY is in pixels and is scaled by kPx into a position, so -128 and 608 become -128 x kPx
  // and 608 x kPx; x keeps the value the spawner gave it.
  t.y[slot] = row->startY * kPx;
  // Every spawned kind but the popcorn flyer and the cross shooter leads a group.
  if (row->kind != kPopcorn && row->kind != kCrossShooter) t.group[slot] = newGroupSerial();
  // The kind's own setup runs last, after every table value is in place, so it may overwrite any
  // of them; a kind not in the registry, or one without an asSpawned hook, keeps the table values
  // as they are.
  const KindDef* def = findKind(row->kind);
  if (def != nullptr && def->asSpawned != nullptr) def->asSpawned(slot);
}

// ---------------------------------------------------------------------------
// Child kinds.

namespace {
using L = ChildLink;
using M = ChildMirror;
using A = ChildAngle;
}  // namespace

// The columns follow the heading, with madeBy as a pair. The state column is 2 for kinds 2, 13, 28
// and 66 and 1 for every other row; hp/spin is nonzero only for 253 and 257 (100) and 292 (40);
// the scale column is nonzero only for 133 (10000), 261 and 276 (20000); and the gfx column
// repeats the kind in every row but 305, which uses 300.
const ChildKindParams ChildKindTable[] = {
    // kind  madeBy     hp  hp/spin score  halfW halfH class drops power layer sound state gfx scale  link mirror angle
    {2, {1, 0}, 32, 0, 500, 32, 32, 10, 1, 0, 4, 11, 2, 1, 0, L::Linked, M::Zero, A::Zero},
    {13, {42, 0}, 180, 0, 1000, 32, 32, 2, 3, 0, 3, 12, 2, 13, 0, L::Unlinked, M::Zero, A::Placement},
    {28, {27, 0}, 500, 0, 2000, 32, 32, 2, 3, 0, 3, 13, 2, 28, 0, L::Linked, M::Cidx, A::Parent},
    {30, {29, 0}, 500, 0, 5000, 32, 32, 1, 3, 0, 3, 13, 1, 30, 0, L::Linked, M::Cidx, A::Parent},
    {31, {30, 0}, 400, 0, 5000, 32, 32, 1, 0, 0, 3, 13, 1, 31, 0, L::Linked, M::Cidx, A::Parent},
    {33, {32, 0}, 500, 0, 5000, 32, 32, 1, 3, 0, 3, 13, 1, 33, 0, L::Linked, M::Cidx, A::ParentPlus512},
    {34, {33, 0}, 400, 0, 5000, 32, 32, 1, 0, 0, 3, 13, 1, 34, 0, L::Linked, M::Cidx, A::Parent},
    {36, {35, 0}, 2000, 0, 50000, 64, 128, 1, 5, 1, 3, 13, 1, 36, 0, L::Linked, M::Cidx, A::Zero},
    {37, {35, 0}, 3000, 0, 5000, 32, 32, 1, 3, 0, 3, 13, 1, 37, 0, L::Linked, M::Cidx, A::Down},
    {38, {37, 0}, 2000, 0, 5000, 32, 32, 1, 0, 0, 3, 13, 1, 38, 0, L::Linked, M::Zero, A::Parent},
    {39, {36, 0}, 400, 0, 10000, 32, 32, 1, 3, 0, 3, 13, 1, 39, 0, L::Linked, M::Parent, A::Zero},
    {40, {39, 0}, 500, 0, 2000, 32, 32, 1, 0, 0, 3, 13, 1, 40, 0, L::Linked, M::Cidx, A::Zero},
    {41, {35, 242}, 1000, 0, 0, 32, 32, 1, 0, 0, 3, 13, 1, 41, 0, L::Unlinked, M::Zero, A::Parent},
    {44, {43, 0}, 2000, 0, 20000, 96, 96, 1, 1, 1, 3, 13, 1, 44, 0, L::Linked, M::Zero, A::Zero},
    {45, {43, 0}, 2000, 0, 20000, 64, 64, 1, 1, 1, 3, 13, 1, 45, 0, L::Linked, M::Zero, A::Zero},
    {46, {45, 0}, 2000, 0, 0, 64, 64, 1, 0, 0, 2, 12, 1, 46, 0, L::Linked, M::LegRoot46, A::FromMirror},
    {47, {46, 0}, 2000, 0, 0, 64, 64, 1, 0, 0, 2, 12, 1, 47, 0, L::Linked, M::Parent, A::FromMirror},
    {48, {43, 0}, 2000, 0, 50000, 48, 48, 1, 1, 1, 3, 13, 1, 48, 0, L::Linked, M::CidxMinus2, A::Zero},
    {50, {43, 0}, 120, 0, 20000, 8, 8, 1, 0, 0, 3, 11, 1, 50, 0, L::Debris, M::Zero, A::Cidx32},
    {53, {52, 0}, 300, 0, 50000, 48, 48, 10, 1, 1, 4, 12, 1, 53, 0, L::Linked, M::Cidx, A::Zero},
    {56, {55, 0}, 2000, 0, 100000, 192, 256, 1, 16, 1, 4, 13, 1, 56, 0, L::Linked, M::Parent, A::Zero},
    {57, {55, 0}, 2000, 0, 20000, 96, 384, 1, 16, 1, 4, 13, 1, 57, 0, L::Linked, M::Parent, A::Zero},
    {58, {55, 0}, 1800, 0, 20000, 96, 256, 1, 8, 1, 4, 13, 1, 58, 0, L::Linked, M::Parent, A::Zero},
    {59, {58, 0}, 1800, 0, 20000, 128, 128, 1, 8, 1, 4, 13, 1, 59, 0, L::Linked, M::Parent, A::Zero},
    {60, {58, 0}, 800, 0, 20000, 48, 96, 1, 8, 1, 4, 12, 1, 60, 0, L::Linked, M::CidxMinus1, A::Zero},
    {61, {55, 0}, 3000, 0, 20000, 144, 192, 1, 8, 1, 4, 13, 1, 61, 0, L::Linked, M::CidxMinus1, A::Zero},
    {62, {61, 0}, 2200, 0, 20000, 96, 192, 1, 8, 1, 4, 13, 1, 62, 0, L::Linked, M::Parent, A::Zero},
    {63, {61, 0}, 1800, 0, 20000, 128, 64, 1, 8, 1, 4, 12, 1, 63, 0, L::Linked, M::Parent, A::Zero},
    {64, {61, 0}, 1200, 0, 20000, 128, 128, 1, 8, 1, 4, 12, 1, 64, 0, L::Linked, M::Parent, A::Zero},
    {65, {62, 0}, 1800, 0, 20000, 128, 192, 1, 8, 1, 4, 12, 1, 65, 0, L::Linked, M::Parent, A::Zero},
    {66, {55, 0}, 800, 0, 100000, 64, 64, 10, 1, 1, 4, 12, 2, 66, 0, L::OwnGroup, M::Zero, A::Down},
    {98, {97, 0}, 500, 0, 80000, 32, 48, 10, 5, 1, 4, 13, 1, 98, 0, L::Linked, M::Cidx, A::Zero},
    {99, {98, 0}, 200, 0, 20000, 32, 32, 10, 5, 1, 4, 13, 1, 99, 0, L::Linked, M::Parent, A::Zero},
    {100, {98, 0}, 400, 0, 50000, 32, 32, 10, 5, 1, 4, 13, 1, 100, 0, L::Linked, M::Parent, A::Zero},
    {101, {100, 0}, 400, 0, 50000, 32, 32, 10, 5, 1, 4, 13, 1, 101, 0, L::Linked, M::Parent, A::Zero},
    {104, {103, 0}, 300, 0, 10000, 32, 32, 10, 5, 1, 4, 12, 1, 104, 0, L::Linked, M::Parent, A::Zero},
    {105, {103, 0}, 600, 0, 5000, 48, 48, 10, 1, 1, 4, 12, 1, 105, 0, L::Linked, M::Parent, A::Zero},
    {111, {110, 0}, 200, 0, 100000, 48, 48, 1, 2, 1, 3, 12, 1, 111, 0, L::Linked, M::Cidx, A::Zero},
    {112, {110, 0}, 700, 0, 10000, 48, 48, 1, 1, 1, 3, 12, 1, 112, 0, L::Linked, M::Parent, A::Zero},
    {113, {112, 0}, 100, 0, 20000, 48, 48, 1, 1, 1, 3, 12, 1, 113, 0, L::Linked, M::Cidx, A::Zero},
    {116, {115, 0}, 2000, 0, 40000, 48, 48, 1, 3, 1, 4, 13, 1, 116, 0, L::Linked, M::Cidx, A::Zero},
    {117, {115, 0}, 2500, 0, 20000, 48, 48, 1, 4, 1, 4, 13, 1, 117, 0, L::Linked, M::Zero, A::Zero},
    {118, {116, 0}, 2000, 0, 10000, 48, 48, 1, 1, 0, 4, 11, 1, 118, 0, L::Linked, M::Parent, A::Zero},
    {119, {115, 119}, 1500, 0, 30000, 48, 48, 1, 1, 0, 4, 11, 1, 119, 0, L::Linked, M::Zero, A::Zero},
    {120, {115, 261}, 800, 0, 0, 32, 32, 1, 0, 0, 3, 13, 1, 120, 0, L::Unlinked, M::Zero, A::Parent},
    {123, {122, 0}, 400, 0, 30000, 48, 48, 10, 4, 1, 4, 12, 1, 123, 0, L::Linked, M::Cidx, A::Zero},
    {130, {129, 0}, 500, 0, 50000, 48, 48, 10, 4, 1, 4, 12, 1, 130, 0, L::Linked, M::Cidx, A::Zero},
    {132, {131, 0}, 4000, 0, 70000, 28, 28, 10, 10, 1, 4, 12, 1, 132, 0, L::Linked, M::Zero, A::Zero},
    {133, {131, 0}, 7000, 0, 20000, 64, 64, 1, 5, 1, 4, 14, 1, 133, 10000, L::Linked, M::Zero, A::Zero},
    {134, {133, 0}, 6000, 0, 10000, 64, 48, 1, 16, 1, 4, 14, 1, 134, 0, L::Linked, M::Zero, A::Zero},
    {201, {200, 0}, 1500, 0, 10000, 48, 48, 1, 16, 1, 4, 13, 1, 201, 0, L::Linked, M::Zero, A::Zero},
    {202, {200, 0}, 3000, 0, 10000, 96, 48, 10, 16, 1, 4, 13, 1, 202, 0, L::Linked, M::Zero, A::Zero},
    {203, {202, 0}, 2000, 0, 10000, 64, 32, 10, 16, 1, 4, 13, 1, 203, 0, L::Linked, M::Zero, A::Zero},
    {204, {202, 0}, 1000, 0, 50000, 64, 64, 10, 5, 1, 4, 13, 1, 204, 0, L::Linked, M::CidxMinus1, A::Zero},
    {205, {203, 0}, 2000, 0, 10000, 48, 32, 10, 5, 1, 4, 13, 1, 205, 0, L::Linked, M::Cidx, A::Zero},
    {206, {200, 0}, 10000, 0, 10000, 32, 32, 10, 5, 1, 4, 13, 1, 206, 0, L::Linked, M::Cidx, A::Zero},
    {207, {206, 0}, 1500, 0, 50000, 48, 48, 10, 5, 1, 4, 13, 1, 207, 0, L::Linked, M::Cidx, A::Zero},
    {208, {207, 0}, 1500, 0, 30000, 48, 48, 10, 8, 1, 4, 13, 1, 208, 0, L::Linked, M::Parent, A::Zero},
    {209, {206, 0}, 10000, 0, 10000, 32, 32, 1, 5, 1, 4, 13, 1, 209, 0, L::Linked, M::CidxMinus2, A::Zero},
    {210, {209, 0}, 10000, 0, 10000, 32, 32, 1, 5, 1, 4, 13, 1, 210, 0, L::Linked, M::Parent, A::Zero},
    {211, {201, 0}, 2000, 0, 10000, 48, 48, 1, 16, 1, 4, 13, 1, 211, 0, L::Linked, M::Parent, A::Zero},
    {212, {91, 200}, 1000, 0, 0, 64, 64, 1, 0, 0, 3, 13, 1, 212, 0, L::Unlinked, M::Zero, A::Parent},
    {233, {232, 0}, 1400, 0, 150000, 32, 64, 1, 10, 3, 4, 13, 1, 233, 0, L::Linked, M::Cidx, A::Zero},
    {234, {232, 0}, 8000, 0, 20000, 64, 64, 1, 5, 1, 4, 13, 1, 234, 0, L::Linked, M::Zero, A::Zero},
    {235, {233, 0}, 1000, 0, 10000, 32, 32, 2, 5, 1, 4, 13, 1, 235, 0, L::Linked, M::Parent, A::Zero},
    {236, {241, 0}, 2000, 0, 20000, 64, 64, 1, 5, 1, 4, 12, 1, 236, 0, L::Linked, M::CidxMod2, A::FromMirror},
    {237, {236, 0}, 2000, 0, 20000, 64, 64, 1, 5, 1, 4, 12, 1, 237, 0, L::Linked, M::CidxMod2, A::FromMirror},
    {238, {234, 0}, 2400, 0, 50000, 32, 32, 2, 10, 1, 4, 13, 1, 238, 0, L::Linked, M::Cidx, A::Zero},
    {239, {238, 0}, 3000, 0, 50000, 32, 32, 2, 10, 1, 4, 13, 1, 239, 0, L::Linked, M::Parent, A::Zero},
    {240, {233, 0}, 500, 0, 20000, 24, 24, 2, 10, 1, 4, 12, 1, 240, 0, L::Linked, M::Parent, A::Zero},
    {241, {232, 0}, 2000, 0, 20000, 64, 64, 1, 5, 1, 4, 13, 1, 241, 0, L::Linked, M::Zero, A::Zero},
    {242, {232, 0}, 5000, 0, 100000, 64, 64, 1, 5, 1, 4, 14, 1, 242, 0, L::Linked, M::Zero, A::Zero},
    {243, {242, 0}, 4000, 0, 10000, 64, 48, 1, 16, 1, 4, 14, 1, 243, 0, L::Linked, M::Zero, A::Zero},
    {244, {243, 0}, 4000, 0, 10000, 64, 48, 1, 16, 1, 4, 14, 1, 244, 0, L::Linked, M::Zero, A::Zero},
    {251, {250, 0}, 2000, 0, 50000, 64, 64, 1, 5, 1, 4, 13, 1, 251, 0, L::Linked, M::Cidx, A::Zero},
    {252, {251, 0}, 1500, 0, 50000, 64, 64, 1, 5, 1, 4, 13, 1, 252, 0, L::Linked, M::Parent, A::Zero},
    {253, {250, 253}, 800, 100, 2000, 16, 16, 10, 3, 0, 4, 13, 1, 253, 0, L::Linked, M::Parent, A::Zero},
    {254, {253, 0}, 2000, 0, 10000, 16, 16, 10, 3, 1, 4, 13, 1, 254, 0, L::Linked, M::Parent, A::Zero},
    {256, {250, 0}, 1500, 0, 50000, 32, 64, 1, 5, 1, 4, 13, 1, 256, 0, L::Linked, M::CidxMinus3, A::Zero},
    {257, {256, 257}, 400, 100, 5000, 16, 16, 10, 3, 0, 4, 13, 1, 257, 0, L::Linked, M::Parent, A::Zero},
    {259, {250, 0}, 1000, 0, 5000, 32, 32, 10, 4, 1, 4, 13, 1, 259, 0, L::Linked, M::CidxMinus5, A::Zero},
    {260, {259, 0}, 700, 0, 5000, 16, 16, 10, 4, 1, 4, 13, 1, 260, 0, L::Linked, M::Parent, A::Zero},
    {261, {250, 0}, 4500, 0, 100000, 64, 64, 1, 5, 1, 4, 14, 1, 261, 20000, L::Linked, M::Zero, A::Zero},
    {262, {261, 0}, 2800, 0, 10000, 64, 48, 1, 16, 1, 4, 14, 1, 262, 0, L::Linked, M::Zero, A::Zero},
    {263, {262, 0}, 3000, 0, 10000, 64, 48, 1, 16, 1, 4, 14, 1, 263, 0, L::Linked, M::Zero, A::Zero},
    {271, {270, 0}, 8000, 0, 50000, 64, 64, 2, 10, 1, 4, 13, 1, 271, 0, L::Linked, M::Zero, A::Zero},
    {272, {270, 0}, 2000, 0, 5000, 32, 32, 2, 5, 1, 4, 13, 1, 272, 0, L::Linked, M::CidxMinus1, A::Zero},
    {273, {270, 0}, 1200, 0, 30000, 32, 32, 2, 5, 1, 4, 13, 1, 273, 0, L::Linked, M::OneMinusCidxMod2, A::Zero},
    {274, {273, 0}, 1800, 0, 50000, 32, 32, 2, 5, 1, 4, 13, 1, 274, 0, L::Linked, M::Parent, A::Zero},
    {275, {0, 0}, 800, 0, 30000, 32, 32, 2, 5, 1, 4, 13, 1, 275, 0, L::Linked, M::Parent, A::Zero},
    {276, {270, 0}, 4000, 0, 100000, 64, 64, 1, 5, 1, 4, 14, 1, 276, 20000, L::Linked, M::Zero, A::Zero},
    {277, {276, 0}, 6000, 0, 50000, 64, 48, 1, 8, 1, 4, 14, 1, 277, 0, L::Linked, M::Zero, A::Zero},
    {278, {277, 0}, 6000, 0, 50000, 64, 48, 1, 8, 1, 4, 14, 1, 278, 0, L::Linked, M::Zero, A::Zero},
    {279, {270, 0}, 4000, 0, 50000, 32, 32, 1, 3, 1, 4, 13, 1, 279, 0, L::Linked, M::Parent, A::Zero},
    {280, {279, 0}, 5000, 0, 50000, 32, 32, 1, 3, 1, 4, 13, 1, 280, 0, L::Linked, M::Cidx, A::Zero},
    {281, {270, 0}, 2500, 0, 50000, 64, 32, 1, 4, 1, 4, 13, 1, 281, 0, L::Linked, M::Parent, A::Zero},
    {282, {281, 0}, 2000, 0, 100000, 32, 32, 1, 4, 1, 4, 13, 1, 282, 0, L::Linked, M::Cidx, A::Zero},
    {283, {282, 0}, 3000, 0, 50000, 32, 32, 1, 4, 1, 4, 13, 1, 283, 0, L::Linked, M::Parent, A::Zero},
    {284, {270, 0}, 100000, 0, 0, 32, 32, 1, 0, 0, 4, 13, 1, 284, 0, L::Linked, M::Parent, A::Zero},
    {285, {284, 0}, 100000, 0, 0, 32, 32, 1, 0, 0, 4, 13, 1, 285, 0, L::Linked, M::Cidx, A::Zero},
    {286, {285, 0}, 100000, 0, 0, 32, 32, 1, 0, 0, 4, 13, 1, 286, 0, L::Linked, M::Parent, A::Zero},
    {291, {290, 0}, 6000, 0, 200000, 48, 48, 10, 10, 1, 4, 12, 1, 291, 0, L::Linked, M::Cidx, A::Zero},
    {292, {291, 292}, 310, 40, 10000, 16, 16, 10, 3, 0, 4, 11, 1, 292, 0, L::Linked, M::Parent, A::Placement},
    {301, {300, 0}, 18000, 0, 100000, 96, 128, 1, 8, 1, 4, 13, 1, 301, 0, L::Linked, M::Parent, A::Zero},
    {302, {301, 0}, 18000, 0, 100000, 96, 128, 1, 8, 1, 4, 13, 1, 302, 0, L::Linked, M::Parent, A::Zero},
    {303, {301, 0}, 1000, 0, 100000, 32, 32, 1, 4, 1, 4, 12, 1, 303, 0, L::Linked, M::CidxMinus1, A::Zero},
    {304, {303, 0}, 1000, 0, 100000, 32, 32, 1, 4, 1, 4, 12, 1, 304, 0, L::Linked, M::Parent, A::Zero},
    {305, {300, 0}, 30, 0, 100, 32, 32, 1, 0, 0, 4, 12, 1, 300, 0, L::ZeroEntry, M::Parent, A::Zero},
};
const int kChildKindRows = sizeof ChildKindTable / sizeof ChildKindTable[0];

// A linear search over this table alone, the first matching row winning. Kinds 13 and 66 also have
// rows in SpawnedKindTable, and the two rows differ: kind 13 has 80 hp there and 180 here, and
// kind 66 has score 20000 there and 100000 here, so which values an enemy gets depends on which
// lookup is used.
const ChildKindParams* findChildKind(int32_t kind) {
  for (const ChildKindParams& row : ChildKindTable) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Parts made with createPart.

const PartRow PartTable[] = {
    // kind madeBy hp   anchorX       anchorY        count
    {9, 8, 30, {0, 0, 0}, {0, 0, 0}, 1},  // formation copies: 20
    {9, 10, 40, {0, 0, 0}, {0, 0, 0}, 1},
    {49, 48, 800, {0, 0, 0}, {0, 0, 0}, 5},  // anchor y: the maker's mirror value
    {114, 110, 300, {0, 0, 0}, {-56, 0, 0}, 1},
    {114, 111, 300, {0, 0, 0}, {-7, 4, 28}, 3},  // x depends on the maker's mirror
    {114, 113, 300, {0, 0, 0}, {-8, 0, 0}, 1},   // x depends on the maker's mirror
    {255, 252, 250, {0, 0, 0}, {168, 168, 340}, 3},
};
const int kPartRows = sizeof PartTable / sizeof PartTable[0];

// Keyed on kind and maker together, since one part kind can have several rows: findPart(9, 8)
// gives hp 30 and findPart(9, 10) hp 40, while findPart(114, 111) gives hp 300, count 3 and anchor
// y {-7, 4, 28}. A pair that is not listed gives nullptr.
const PartRow* findPart(int32_t kind, int32_t madeBy) {
  for (const PartRow& row : PartTable) {
    if (row.kind == kind && row.madeBy == madeBy) return &row;
  }
  return nullptr;
}

}  // namespace enemy
