// The enemy catalogue: every ordinary kind has a behaviour of its own (none
// falls through to the no-behaviour path that frees a slot on its first
// update), every map-placed kind runs when the spawner's way of placing it is
// followed, and makes the child kinds it is built from; every kind is born
// with the numbers the catalogue lists for it.
//
// One table for the whole catalogue: add a row for each kind a family file
// brings (air, ground, projectile, boss or boss part), with the kinds it makes
// on creation (for a boss, the parts it has made a few seconds after arriving),
// and its listed numbers to kMapListed or kMadeListed.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "enemy/birth.h"
#include "enemy/kind_registry.h"
#include "enemy/spawn_codes.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

// Chooses which checks a row gets: Map rows are placed at their spawn code's first slot and must
// run within four frames, Boss rows are watched for 300 frames, Projectile rows are launched
// directly, Maker rows must appear in the makes list of some Map or Boss row, and Later rows are
// checked only for a descriptor and its steps.
enum class Origin {
  Map,         // placed by a spawn code
  Maker,       // made by another kind (listed in its maker's row)
  Projectile,  // launched with createProjectileEnemy
  Boss,        // a boss or mid-boss placed by a spawn code
  Later,       // made during a fight: second forms, wrecks, debris, late parts
};

// One row per kind. A kind may appear in several rows' makes lists; kind 9, for example, is listed
// by both 8 and 10. Every kind that findKind knows must have a row here.
struct CatalogueRow {
  int32_t kind;
  Origin origin;
  // For a Map row each kind listed here must be seen in kEnemyActive within four frames. For a
  // Boss row it must be seen in any non-free state within 300 frames. An empty list checks only
  // the kind itself.
  std::vector<int32_t> makes;  // every kind in the enemy's build, made on creation
};

// clang-format off
const std::vector<CatalogueRow> kCatalogue = {
  // --- Air units -------------------------------------------------------------
  {0,   Origin::Map,   {}},
  {1,   Origin::Map,   {2}},
  {2,   Origin::Maker, {}},
  {3,   Origin::Map,   {}},
  {51,  Origin::Map,   {}},
  {52,  Origin::Map,   {53}},
  {53,  Origin::Maker, {}},
  {54,  Origin::Map,   {}},
  {66,  Origin::Map,   {}},
  {88,  Origin::Map,   {89, 90}},
  {89,  Origin::Maker, {}},
  {90,  Origin::Maker, {}},
  {97,  Origin::Map,   {98, 99, 100, 101}},
  {98,  Origin::Maker, {}},
  {99,  Origin::Maker, {}},
  {100, Origin::Maker, {}},
  {101, Origin::Maker, {}},
  {102, Origin::Map,   {}},
  {103, Origin::Map,   {104, 105}},
  {104, Origin::Maker, {}},
  {105, Origin::Maker, {}},
  {110, Origin::Map,   {111, 112, 113, 114}},
  {111, Origin::Maker, {}},
  {112, Origin::Maker, {}},
  {113, Origin::Maker, {}},
  {114, Origin::Maker, {}},
  {122, Origin::Map,   {123}},
  {123, Origin::Maker, {}},
  {124, Origin::Map,   {}},
  {129, Origin::Map,   {130}},
  {130, Origin::Maker, {}},
  // --- Ground units ----------------------------------------------------------
  {8,   Origin::Map,   {9}},
  {9,   Origin::Maker, {}},
  {10,  Origin::Map,   {9}},
  {11,  Origin::Map,   {}},
  {12,  Origin::Map,   {}},
  {13,  Origin::Map,   {}},
  {18,  Origin::Map,   {}},
  {24,  Origin::Map,   {}},
  {25,  Origin::Map,   {26}},
  {26,  Origin::Maker, {}},
  {27,  Origin::Map,   {28}},
  {28,  Origin::Maker, {}},
  {29,  Origin::Map,   {30, 31}},
  {30,  Origin::Maker, {}},
  {31,  Origin::Maker, {}},
  {32,  Origin::Map,   {33, 34}},
  {33,  Origin::Maker, {}},
  {34,  Origin::Maker, {}},
  {42,  Origin::Map,   {}},  // its nine kind 13 pieces come with its death
  // --- Projectile enemies ----------------------------------------------------
  {480, Origin::Projectile, {}},
  {481, Origin::Projectile, {}},
  {482, Origin::Projectile, {}},
  {483, Origin::Projectile, {}},
  {484, Origin::Projectile, {}},
  {485, Origin::Projectile, {}},
  {486, Origin::Projectile, {}},
  {487, Origin::Projectile, {}},
  // --- Mid-bosses and their parts --------------------------------------------
  {35,  Origin::Boss,  {36, 37, 38, 39, 40}},
  {36,  Origin::Maker, {}},
  {37,  Origin::Maker, {}},
  {38,  Origin::Maker, {}},
  {39,  Origin::Maker, {}},
  {40,  Origin::Maker, {}},
  {41,  Origin::Later, {}},  // wreck of 35 and 242
  {43,  Origin::Boss,  {44, 45, 46, 47, 48, 49}},
  {44,  Origin::Maker, {}},
  {45,  Origin::Maker, {}},
  {46,  Origin::Maker, {}},
  {47,  Origin::Maker, {}},
  {48,  Origin::Maker, {}},
  {49,  Origin::Maker, {}},
  {50,  Origin::Later, {}},  // debris of 43
  {55,  Origin::Boss,  {56, 57, 58, 59, 60, 61, 62, 63, 64, 65}},
  {56,  Origin::Maker, {}},
  {57,  Origin::Maker, {}},
  {58,  Origin::Maker, {}},
  {59,  Origin::Maker, {}},
  {60,  Origin::Maker, {}},
  {61,  Origin::Maker, {}},
  {62,  Origin::Maker, {}},
  {63,  Origin::Maker, {}},
  {64,  Origin::Maker, {}},
  {65,  Origin::Maker, {}},
  {91,  Origin::Boss,  {92, 93, 94, 95, 96}},
  {92,  Origin::Maker, {}},
  {93,  Origin::Maker, {}},
  {94,  Origin::Maker, {}},
  {95,  Origin::Maker, {}},
  {96,  Origin::Maker, {}},
  {115, Origin::Boss,  {116, 117, 118, 119}},
  {116, Origin::Maker, {}},
  {117, Origin::Maker, {}},
  {118, Origin::Maker, {}},
  {119, Origin::Maker, {}},
  {120, Origin::Later, {}},  // wreck of 115 and 261
  {131, Origin::Boss,  {132}},
  {132, Origin::Maker, {}},
  {133, Origin::Later, {}},  // the host's second form
  {134, Origin::Later, {}},
  // --- Stage bosses, the final boss and their parts --------------------------
  {200, Origin::Boss,  {201, 202, 203, 204, 205, 211}},
  {201, Origin::Maker, {}},
  {202, Origin::Maker, {}},
  {203, Origin::Maker, {}},
  {204, Origin::Maker, {}},
  {205, Origin::Maker, {}},
  {206, Origin::Later, {}},  // the pod and its arms
  {207, Origin::Later, {}},
  {208, Origin::Later, {}},
  {209, Origin::Later, {}},
  {210, Origin::Later, {}},
  {211, Origin::Maker, {}},
  {212, Origin::Later, {}},  // wreck of 91 and 200
  {232, Origin::Boss,  {233, 234, 235, 236, 237, 238, 239, 240, 241}},
  {233, Origin::Maker, {}},
  {234, Origin::Maker, {}},
  {235, Origin::Maker, {}},
  {236, Origin::Maker, {}},
  {237, Origin::Maker, {}},
  {238, Origin::Maker, {}},
  {239, Origin::Maker, {}},
  {240, Origin::Maker, {}},
  {241, Origin::Maker, {}},
  {242, Origin::Later, {}},  // second form of 232
  {243, Origin::Later, {}},
  {244, Origin::Later, {}},
  {250, Origin::Boss,  {251, 252, 253, 254, 255}},
  {251, Origin::Maker, {}},
  {252, Origin::Maker, {}},
  {253, Origin::Maker, {}},
  {254, Origin::Maker, {}},
  {255, Origin::Maker, {}},
  {256, Origin::Later, {}},  // pillars and pylons once the chain breaks
  {257, Origin::Later, {}},
  {259, Origin::Later, {}},
  {260, Origin::Later, {}},
  {261, Origin::Later, {}},  // second form of 250
  {262, Origin::Later, {}},
  {263, Origin::Later, {}},
  {270, Origin::Boss,  {271, 272, 273, 274}},
  {271, Origin::Maker, {}},
  {272, Origin::Maker, {}},
  {273, Origin::Maker, {}},
  {274, Origin::Maker, {}},
  {275, Origin::Later, {}},  // listed as placed by the map, yet no spawn code names it
  {276, Origin::Later, {}},  // second form of 270
  {277, Origin::Later, {}},
  {278, Origin::Later, {}},
  {279, Origin::Later, {}},  // the three parts that dock once the orbiters fall
  {280, Origin::Later, {}},
  {281, Origin::Later, {}},
  {282, Origin::Later, {}},
  {283, Origin::Later, {}},
  {284, Origin::Later, {}},
  {285, Origin::Later, {}},
  {286, Origin::Later, {}},
  {290, Origin::Boss,  {291, 292}},
  {291, Origin::Maker, {}},
  {292, Origin::Maker, {}},
  {300, Origin::Boss,  {301, 302, 303, 304}},
  {301, Origin::Maker, {}},
  {302, Origin::Maker, {}},
  {303, Origin::Maker, {}},
  {304, Origin::Maker, {}},
  {305, Origin::Later, {}},  // minions of the last phase
};
// clang-format on

TEST(EnemyCatalogueTest, EveryKindHasItsOwnRunningAndDyingSteps) {
  // ASSERT_NE ends the whole test at the first row without a descriptor, so rows after it go
  // unchecked until that kind is registered.
  for (const CatalogueRow& row : kCatalogue) {
    const enemy::KindDef* def = enemy::findKind(row.kind);
    ASSERT_NE(def, nullptr) << "kind " << row.kind << " has no descriptor";
    // A null run step is the no-behaviour path, which frees the slot on its first update.
    EXPECT_NE(def->run, nullptr) << "kind " << row.kind << " falls through to the no-behaviour path";
    // The host of the two-stage mid-boss is never hit: it frees itself.
    if (row.kind == 131) continue;
    // This check comes after the skip for 131, so kind 131 needs only a run step and no death
    // step.
    EXPECT_NE(def->die, nullptr) << "kind " << row.kind << " has no death sequence";
  }
}

// Linear search over kCatalogue that returns the first row with this kind, or nullptr when the
// kind has no row. The pointer refers into the static vector, so it stays valid for the rest of
// the program.
const CatalogueRow* catalogueRow(int32_t kind) {
  for (const CatalogueRow& row : kCatalogue) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// True when `kind` is anywhere in the row's makes list. The order of the list and repeated entries
// do not matter.
bool lists(const CatalogueRow& row, int32_t kind) {
  return std::find(row.makes.begin(), row.makes.end(), kind) != row.makes.end();
}

// The builds (rows placed by the map) that bring `kind` with them.
std::vector<int32_t> buildsBringing(int32_t kind) {
  // Only Map and Boss rows count as builds, so a kind listed only by Maker or Later rows gets an
  // empty result. Example: buildsBringing(9) gives {8, 10}, in table order.
  std::vector<int32_t> builds;
  for (const CatalogueRow& row : kCatalogue) {
    if ((row.origin == Origin::Map || row.origin == Origin::Boss) && lists(row, kind)) builds.push_back(row.kind);
  }
  return builds;
}

// Checks in two directions. Every kind id below kKindCount that has a descriptor must have a row.
// Ids without a descriptor are skipped here; the first test is what catches a row whose kind is
// not registered.
TEST(EnemyCatalogueTest, EveryKindTheCodeKnowsHasARowAndEveryMakerRowSitsInABuild) {
  for (int32_t kind = 0; kind < enemy::kKindCount; ++kind) {
    if (enemy::findKind(kind) == nullptr) continue;
    EXPECT_NE(catalogueRow(kind), nullptr) << "kind " << kind << " has no row";
  }
  for (const CatalogueRow& row : kCatalogue) {
    // Only Maker rows need to sit in a build. Later rows, which are made during a fight, are
    // exempt.
    if (row.origin != Origin::Maker) continue;
    // Listed in a build, so the running tests below see it come with its maker.
    EXPECT_FALSE(buildsBringing(row.kind).empty()) << "no build brings kind " << row.kind;
  }
}

// The numbers the catalogue lists for every kind, checked against what the
// kinds' registrations hold and what a born slot holds.

// A kind the map places, as its first update leaves it (half sizes and the
// start height in pixels).
struct MapListed {
  // The fields are filled positionally by kMapListed's initialisers, so their order must match the
  // column header there. startY is in pixels and is compared against the slot's y multiplied by
  // kPx.
  int32_t kind, hp, score, halfW, halfH, layer, hitClass, drops, dropPower, deathSound, startY;
};

// A kind its maker makes: with createChild (Child), or attached in the first
// free slot after the maker (Attach: the parts and the hand-built children).
enum class By { Child, Attach };
// A sentinel for the layer column, never an actual layer. The birth test replaces it with the
// maker's layer, which it sets to 2.
constexpr int32_t kMakersLayer = -1;  // parts draw on their maker's layer
// Expected birth values for a kind made by another enemy. The test creates each kind next to a
// maker in slot 10 and compares the new slot field by field.
struct MadeListed {
  int32_t kind;
  By by;
  // Expected hp is hp + hpPerSpin × spin. With the maker's spin 3, kind 253 expects 800 + 100 × 3
  // = 1100 and kind 292 expects 310 + 40 × 3 = 430. A hpPerSpin of 0 means the row is tried with
  // spin 0 only.
  int32_t hp, hpPerSpin;  // chain links: hp + hpPerSpin x the maker's spin
  // state is the slot state expected straight after creation (1 or 2 in the table). gfxSet is the
  // kind id itself except for 305, which uses 300.
  int32_t score, halfW, halfH, layer, hitClass, drops, dropPower, deathSound, state, gfxSet;
  // expectSlot maps 0 to 65536, so only rows like 133, 261 and 276 check a scale other than the
  // default.
  int32_t scale;  // 0: the reset's 65536
};

// clang-format off
const MapListed kMapListed[] = {
  // kind    hp   score   halfW halfH layer class drops power sound startY
  {0, 10, 500, 32, 32, 4, 10, 1, 0, 11, -128},
  {1, 10, 500, 32, 32, 4, 1, 1, 0, 11, -64},
  {3, 100, 500, 32, 32, 4, 10, 4, 0, 11, -128},
  {8, 80, 1000, 32, 32, 3, 1, 1, 0, 12, -128},
  {10, 80, 1000, 32, 32, 3, 1, 1, 0, 12, -128},
  {11, 200, 1000, 32, 32, 3, 2, 1, 0, 12, -128},
  {12, 300, 1000, 32, 32, 3, 2, 1, 0, 12, -128},
  {13, 80, 1000, 32, 32, 3, 2, 1, 0, 12, -128},
  {18, 150, 10000, 32, 32, 3, 2, 1, 0, 12, -128},
  {24, 500, 3000, 64, 64, 3, 2, 5, 1, 13, -128},
  {25, 800, 10000, 64, 64, 3, 2, 8, 1, 13, -128},
  {27, 1000, 3000, 64, 64, 3, 1, 5, 1, 13, -128},
  {29, 800, 15000, 64, 80, 3, 1, 5, 1, 13, -128},
  {32, 800, 20000, 64, 80, 3, 1, 5, 1, 13, -128},
  {35, 2000, 20000, 64, 80, 3, 1, 5, 1, 14, 608},
  {42, 1000, 10000, 100, 100, 4, 2, 8, 1, 13, -160},
  {43, 15000, 300000, 96, 64, 3, 1, 32, 1, 14, 640},
  {51, 400, 5000, 64, 64, 4, 10, 1, 1, 13, 0},
  {52, 500, 50000, 32, 64, 4, 10, 2, 1, 13, -128},
  {54, 50, 3000, 32, 64, 4, 10, 1, 0, 12, -160},
  {55, 10000, 1000000, 96, 384, 4, 1, 32, 1, 14, 1024},
  {66, 800, 20000, 64, 64, 4, 10, 1, 1, 13, 0},
  {88, 400, 8000, 32, 64, 4, 1, 8, 1, 13, -128},
  {91, 3000, 20000, 64, 64, 4, 1, 16, 1, 14, -256},
  {97, 1200, 5000, 32, 64, 4, 10, 8, 1, 14, -128},
  {102, 400, 5000, 32, 64, 4, 10, 2, 1, 12, -160},
  {103, 500, 15000, 48, 48, 4, 1, 8, 1, 13, -128},
  {110, 400, 20000, 64, 64, 3, 1, 10, 1, 13, 640},
  {115, 3000, 15000, 48, 48, 4, 1, 8, 1, 14, -128},
  {122, 600, 35000, 32, 64, 4, 10, 10, 1, 13, -128},
  {124, 300, 5000, 32, 64, 4, 10, 8, 1, 12, -160},
  {129, 1200, 40000, 32, 64, 4, 10, 10, 1, 13, -128},
  {131, 10000, 0, 32, 32, 4, 1, 0, 0, 13, 240},
  {200, 2000, 50000, 64, 64, 4, 1, 5, 1, 15, -256},
  {232, 8000, 50000, 64, 92, 4, 1, 10, 1, 14, -256},
  {250, 15000, 50000, 64, 92, 4, 1, 10, 1, 14, -256},
  {270, 8000, 50000, 64, 92, 4, 1, 10, 1, 14, -256},
  {290, 13000, 50000, 32, 64, 4, 10, 32, 1, 14, -192},
  {300, 20000, 1000000, 32, 48, 4, 1, 32, 1, 14, -1024},
};

// Child rows are created with createChild(1, kMaker, kind, 1, 0) and Attach rows with
// attachChild(kMaker, 1, kind). The Child rows also serve as the full list of kinds createChild
// may accept, so Attach kinds such as 9 or 92 must be refused by createChild.
const MadeListed kMadeListed[] = {
  // kind  by     hp  hp/spin score halfW halfH layer class drops power sound state gfxSet scale
  {2, By::Child, 32, 0, 500, 32, 32, 4, 10, 1, 0, 11, 2, 1, 0},
  {13, By::Child, 180, 0, 1000, 32, 32, 3, 2, 3, 0, 12, 2, 13, 0},
  {28, By::Child, 500, 0, 2000, 32, 32, 3, 2, 3, 0, 13, 2, 28, 0},
  {30, By::Child, 500, 0, 5000, 32, 32, 3, 1, 3, 0, 13, 1, 30, 0},
  {31, By::Child, 400, 0, 5000, 32, 32, 3, 1, 0, 0, 13, 1, 31, 0},
  {33, By::Child, 500, 0, 5000, 32, 32, 3, 1, 3, 0, 13, 1, 33, 0},
  {34, By::Child, 400, 0, 5000, 32, 32, 3, 1, 0, 0, 13, 1, 34, 0},
  {36, By::Child, 2000, 0, 50000, 64, 128, 3, 1, 5, 1, 13, 1, 36, 0},
  {37, By::Child, 3000, 0, 5000, 32, 32, 3, 1, 3, 0, 13, 1, 37, 0},
  {38, By::Child, 2000, 0, 5000, 32, 32, 3, 1, 0, 0, 13, 1, 38, 0},
  {39, By::Child, 400, 0, 10000, 32, 32, 3, 1, 3, 0, 13, 1, 39, 0},
  {40, By::Child, 500, 0, 2000, 32, 32, 3, 1, 0, 0, 13, 1, 40, 0},
  {41, By::Child, 1000, 0, 0, 32, 32, 3, 1, 0, 0, 13, 1, 41, 0},
  {44, By::Child, 2000, 0, 20000, 96, 96, 3, 1, 1, 1, 13, 1, 44, 0},
  {45, By::Child, 2000, 0, 20000, 64, 64, 3, 1, 1, 1, 13, 1, 45, 0},
  {46, By::Child, 2000, 0, 0, 64, 64, 2, 1, 0, 0, 12, 1, 46, 0},
  {47, By::Child, 2000, 0, 0, 64, 64, 2, 1, 0, 0, 12, 1, 47, 0},
  {48, By::Child, 2000, 0, 50000, 48, 48, 3, 1, 1, 1, 13, 1, 48, 0},
  {50, By::Child, 120, 0, 20000, 8, 8, 3, 1, 0, 0, 11, 1, 50, 0},
  {53, By::Child, 300, 0, 50000, 48, 48, 4, 10, 1, 1, 12, 1, 53, 0},
  {56, By::Child, 2000, 0, 100000, 192, 256, 4, 1, 16, 1, 13, 1, 56, 0},
  {57, By::Child, 2000, 0, 20000, 96, 384, 4, 1, 16, 1, 13, 1, 57, 0},
  {58, By::Child, 1800, 0, 20000, 96, 256, 4, 1, 8, 1, 13, 1, 58, 0},
  {59, By::Child, 1800, 0, 20000, 128, 128, 4, 1, 8, 1, 13, 1, 59, 0},
  {60, By::Child, 800, 0, 20000, 48, 96, 4, 1, 8, 1, 12, 1, 60, 0},
  {61, By::Child, 3000, 0, 20000, 144, 192, 4, 1, 8, 1, 13, 1, 61, 0},
  {62, By::Child, 2200, 0, 20000, 96, 192, 4, 1, 8, 1, 13, 1, 62, 0},
  {63, By::Child, 1800, 0, 20000, 128, 64, 4, 1, 8, 1, 12, 1, 63, 0},
  {64, By::Child, 1200, 0, 20000, 128, 128, 4, 1, 8, 1, 12, 1, 64, 0},
  {65, By::Child, 1800, 0, 20000, 128, 192, 4, 1, 8, 1, 12, 1, 65, 0},
  {66, By::Child, 800, 0, 100000, 64, 64, 4, 10, 1, 1, 12, 2, 66, 0},
  {98, By::Child, 500, 0, 80000, 32, 48, 4, 10, 5, 1, 13, 1, 98, 0},
  {99, By::Child, 200, 0, 20000, 32, 32, 4, 10, 5, 1, 13, 1, 99, 0},
  {100, By::Child, 400, 0, 50000, 32, 32, 4, 10, 5, 1, 13, 1, 100, 0},
  {101, By::Child, 400, 0, 50000, 32, 32, 4, 10, 5, 1, 13, 1, 101, 0},
  {104, By::Child, 300, 0, 10000, 32, 32, 4, 10, 5, 1, 12, 1, 104, 0},
  {105, By::Child, 600, 0, 5000, 48, 48, 4, 10, 1, 1, 12, 1, 105, 0},
  {111, By::Child, 200, 0, 100000, 48, 48, 3, 1, 2, 1, 12, 1, 111, 0},
  {112, By::Child, 700, 0, 10000, 48, 48, 3, 1, 1, 1, 12, 1, 112, 0},
  {113, By::Child, 100, 0, 20000, 48, 48, 3, 1, 1, 1, 12, 1, 113, 0},
  {116, By::Child, 2000, 0, 40000, 48, 48, 4, 1, 3, 1, 13, 1, 116, 0},
  {117, By::Child, 2500, 0, 20000, 48, 48, 4, 1, 4, 1, 13, 1, 117, 0},
  {118, By::Child, 2000, 0, 10000, 48, 48, 4, 1, 1, 0, 11, 1, 118, 0},
  {119, By::Child, 1500, 0, 30000, 48, 48, 4, 1, 1, 0, 11, 1, 119, 0},
  {120, By::Child, 800, 0, 0, 32, 32, 3, 1, 0, 0, 13, 1, 120, 0},
  {123, By::Child, 400, 0, 30000, 48, 48, 4, 10, 4, 1, 12, 1, 123, 0},
  {130, By::Child, 500, 0, 50000, 48, 48, 4, 10, 4, 1, 12, 1, 130, 0},
  {132, By::Child, 4000, 0, 70000, 28, 28, 4, 10, 10, 1, 12, 1, 132, 0},
  {133, By::Child, 7000, 0, 20000, 64, 64, 4, 1, 5, 1, 14, 1, 133, 10000},
  {134, By::Child, 6000, 0, 10000, 64, 48, 4, 1, 16, 1, 14, 1, 134, 0},
  {201, By::Child, 1500, 0, 10000, 48, 48, 4, 1, 16, 1, 13, 1, 201, 0},
  {202, By::Child, 3000, 0, 10000, 96, 48, 4, 10, 16, 1, 13, 1, 202, 0},
  {203, By::Child, 2000, 0, 10000, 64, 32, 4, 10, 16, 1, 13, 1, 203, 0},
  {204, By::Child, 1000, 0, 50000, 64, 64, 4, 10, 5, 1, 13, 1, 204, 0},
  {205, By::Child, 2000, 0, 10000, 48, 32, 4, 10, 5, 1, 13, 1, 205, 0},
  {206, By::Child, 10000, 0, 10000, 32, 32, 4, 10, 5, 1, 13, 1, 206, 0},
  {207, By::Child, 1500, 0, 50000, 48, 48, 4, 10, 5, 1, 13, 1, 207, 0},
  {208, By::Child, 1500, 0, 30000, 48, 48, 4, 10, 8, 1, 13, 1, 208, 0},
  {209, By::Child, 10000, 0, 10000, 32, 32, 4, 1, 5, 1, 13, 1, 209, 0},
  {210, By::Child, 10000, 0, 10000, 32, 32, 4, 1, 5, 1, 13, 1, 210, 0},
  {211, By::Child, 2000, 0, 10000, 48, 48, 4, 1, 16, 1, 13, 1, 211, 0},
  {212, By::Child, 1000, 0, 0, 64, 64, 3, 1, 0, 0, 13, 1, 212, 0},
  {233, By::Child, 1400, 0, 150000, 32, 64, 4, 1, 10, 3, 13, 1, 233, 0},
  {234, By::Child, 8000, 0, 20000, 64, 64, 4, 1, 5, 1, 13, 1, 234, 0},
  {235, By::Child, 1000, 0, 10000, 32, 32, 4, 2, 5, 1, 13, 1, 235, 0},
  {236, By::Child, 2000, 0, 20000, 64, 64, 4, 1, 5, 1, 12, 1, 236, 0},
  {237, By::Child, 2000, 0, 20000, 64, 64, 4, 1, 5, 1, 12, 1, 237, 0},
  {238, By::Child, 2400, 0, 50000, 32, 32, 4, 2, 10, 1, 13, 1, 238, 0},
  {239, By::Child, 3000, 0, 50000, 32, 32, 4, 2, 10, 1, 13, 1, 239, 0},
  {240, By::Child, 500, 0, 20000, 24, 24, 4, 2, 10, 1, 12, 1, 240, 0},
  {241, By::Child, 2000, 0, 20000, 64, 64, 4, 1, 5, 1, 13, 1, 241, 0},
  {242, By::Child, 5000, 0, 100000, 64, 64, 4, 1, 5, 1, 14, 1, 242, 0},
  {243, By::Child, 4000, 0, 10000, 64, 48, 4, 1, 16, 1, 14, 1, 243, 0},
  {244, By::Child, 4000, 0, 10000, 64, 48, 4, 1, 16, 1, 14, 1, 244, 0},
  {251, By::Child, 2000, 0, 50000, 64, 64, 4, 1, 5, 1, 13, 1, 251, 0},
  {252, By::Child, 1500, 0, 50000, 64, 64, 4, 1, 5, 1, 13, 1, 252, 0},
  {253, By::Child, 800, 100, 2000, 16, 16, 4, 10, 3, 0, 13, 1, 253, 0},
  {254, By::Child, 2000, 0, 10000, 16, 16, 4, 10, 3, 1, 13, 1, 254, 0},
  {256, By::Child, 1500, 0, 50000, 32, 64, 4, 1, 5, 1, 13, 1, 256, 0},
  {257, By::Child, 400, 100, 5000, 16, 16, 4, 10, 3, 0, 13, 1, 257, 0},
  {259, By::Child, 1000, 0, 5000, 32, 32, 4, 10, 4, 1, 13, 1, 259, 0},
  {260, By::Child, 700, 0, 5000, 16, 16, 4, 10, 4, 1, 13, 1, 260, 0},
  {261, By::Child, 4500, 0, 100000, 64, 64, 4, 1, 5, 1, 14, 1, 261, 20000},
  {262, By::Child, 2800, 0, 10000, 64, 48, 4, 1, 16, 1, 14, 1, 262, 0},
  {263, By::Child, 3000, 0, 10000, 64, 48, 4, 1, 16, 1, 14, 1, 263, 0},
  {271, By::Child, 8000, 0, 50000, 64, 64, 4, 2, 10, 1, 13, 1, 271, 0},
  {272, By::Child, 2000, 0, 5000, 32, 32, 4, 2, 5, 1, 13, 1, 272, 0},
  {273, By::Child, 1200, 0, 30000, 32, 32, 4, 2, 5, 1, 13, 1, 273, 0},
  {274, By::Child, 1800, 0, 50000, 32, 32, 4, 2, 5, 1, 13, 1, 274, 0},
  {275, By::Child, 800, 0, 30000, 32, 32, 4, 2, 5, 1, 13, 1, 275, 0},
  {276, By::Child, 4000, 0, 100000, 64, 64, 4, 1, 5, 1, 14, 1, 276, 20000},
  {277, By::Child, 6000, 0, 50000, 64, 48, 4, 1, 8, 1, 14, 1, 277, 0},
  {278, By::Child, 6000, 0, 50000, 64, 48, 4, 1, 8, 1, 14, 1, 278, 0},
  {279, By::Child, 4000, 0, 50000, 32, 32, 4, 1, 3, 1, 13, 1, 279, 0},
  {280, By::Child, 5000, 0, 50000, 32, 32, 4, 1, 3, 1, 13, 1, 280, 0},
  {281, By::Child, 2500, 0, 50000, 64, 32, 4, 1, 4, 1, 13, 1, 281, 0},
  {282, By::Child, 2000, 0, 100000, 32, 32, 4, 1, 4, 1, 13, 1, 282, 0},
  {283, By::Child, 3000, 0, 50000, 32, 32, 4, 1, 4, 1, 13, 1, 283, 0},
  {284, By::Child, 100000, 0, 0, 32, 32, 4, 1, 0, 0, 13, 1, 284, 0},
  {285, By::Child, 100000, 0, 0, 32, 32, 4, 1, 0, 0, 13, 1, 285, 0},
  {286, By::Child, 100000, 0, 0, 32, 32, 4, 1, 0, 0, 13, 1, 286, 0},
  {291, By::Child, 6000, 0, 200000, 48, 48, 4, 10, 10, 1, 12, 1, 291, 0},
  {292, By::Child, 310, 40, 10000, 16, 16, 4, 10, 3, 0, 11, 1, 292, 0},
  {301, By::Child, 18000, 0, 100000, 96, 128, 4, 1, 8, 1, 13, 1, 301, 0},
  {302, By::Child, 18000, 0, 100000, 96, 128, 4, 1, 8, 1, 13, 1, 302, 0},
  {303, By::Child, 1000, 0, 100000, 32, 32, 4, 1, 4, 1, 12, 1, 303, 0},
  {304, By::Child, 1000, 0, 100000, 32, 32, 4, 1, 4, 1, 12, 1, 304, 0},
  {305, By::Child, 30, 0, 100, 32, 32, 4, 1, 0, 0, 12, 1, 300, 0},
  {9, By::Attach, 40, 0, 100, 16, 16, kMakersLayer, 2, 0, 0, 11, 2, 9, 0},
  {49, By::Attach, 800, 0, 100, 16, 16, kMakersLayer, 2, 0, 0, 11, 1, 49, 0},
  {114, By::Attach, 300, 0, 100, 16, 16, kMakersLayer, 2, 0, 0, 11, 2, 114, 0},
  {255, By::Attach, 250, 0, 100, 16, 16, kMakersLayer, 2, 0, 0, 11, 2, 255, 0},
  {26, By::Attach, 400, 0, 50000, 32, 32, 3, 2, 5, 0, 12, 2, 26, 0},
  {89, By::Attach, 300, 0, 10000, 32, 32, 4, 10, 5, 0, 12, 1, 89, 0},
  {90, By::Attach, 100, 0, 10000, 32, 32, 4, 10, 5, 0, 12, 2, 90, 0},
  {92, By::Attach, 1800, 0, 5000, 32, 64, 4, 10, 8, 1, 13, 2, 92, 0},
  {93, By::Attach, 1500, 0, 30000, 64, 128, 4, 10, 8, 1, 12, 1, 93, 0},
  {94, By::Attach, 600, 0, 20000, 32, 32, 4, 10, 3, 0, 12, 1, 94, 0},
  {95, By::Attach, 600, 0, 20000, 32, 32, 4, 10, 3, 0, 12, 1, 95, 0},
  {96, By::Attach, 600, 0, 5000, 32, 32, 4, 10, 3, 0, 12, 1, 96, 0},
};
// clang-format on

TEST(EnemyCatalogueTest, EveryMapKindIsRegisteredWithItsListedNumbersAndASpawnCode) {
  // Compares each registered KindStats field with its listed column, so a changed number in the
  // registration and in the table must move together.
  for (const MapListed& row : kMapListed) {
    SCOPED_TRACE(row.kind);
    const enemy::KindDef* def = enemy::findKind(row.kind);
    ASSERT_NE(def, nullptr);
    const enemy::KindStats& st = def->stats;
    EXPECT_EQ(st.hp, row.hp);
    EXPECT_EQ(st.score, row.score);
    EXPECT_EQ(st.halfW, row.halfW);
    EXPECT_EQ(st.halfH, row.halfH);
    EXPECT_EQ(st.layer, row.layer);
    EXPECT_EQ(st.hitClass, row.hitClass);
    EXPECT_EQ(st.drops, row.drops);
    EXPECT_EQ(st.dropPower, row.dropPower);
    EXPECT_EQ(st.deathSound, row.deathSound);
    EXPECT_EQ(st.startY, row.startY);
    // Every listed map kind must be flagged onMap; the loop after this one checks the converse.
    EXPECT_TRUE(def->birth.onMap);
    // Every kind the map places leads a group of its own, but the popcorn
    // flyer and the cross shooter.
    EXPECT_EQ(def->birth.leadsGroup, row.kind != 0 && row.kind != 3);
    // Scans the whole spawn code table. Any row naming this kind is enough, and once `coded` is
    // true the || stops looking at the rest.
    bool coded = false;
    for (int i = 0; i < enemy::kSpawnCodeRows; ++i) coded = coded || enemy::SpawnCodeTable[i].kind == row.kind;
    EXPECT_TRUE(coded) << "no spawn code";
  }
  // And no other kind waits for the dispatcher to give it its numbers.
  for (int32_t kind = 0; kind < enemy::kKindCount; ++kind) {
    // The converse check: a registered onMap kind without a kMapListed row would get numbers from
    // the dispatcher that no test checks.
    const enemy::KindDef* def = enemy::findKind(kind);
    if (def == nullptr || !def->birth.onMap) continue;
    bool listed = false;
    for (const MapListed& row : kMapListed) listed = listed || row.kind == kind;
    EXPECT_TRUE(listed) << "kind " << kind << " is registered as placed by the map";
  }
}

// Gives each birth check a fresh world plus helpers to soil a slot beforehand and compare its
// numbers afterwards.
class EnemyBirthWorld : public EnemyWorld {
protected:
  // With a fresh pool the first free slot after slot 10 is 11, which the made-kind test asserts.
  static constexpr int kMaker = 10;

  // A slot full of an earlier occupant's values.
  static void dirty(int slot) {
    // Writes 77 and 7, values no row in the tables expects for these fields. Any field the birth
    // code fails to overwrite then shows up as a mismatch instead of passing on a leftover. Half
    // sizes are not soiled.
    enemy::TekiPoolT& t = enemy::TekiPool;
    t.hp[slot] = t.hpMax[slot] = t.score[slot] = 77;
    t.layer[slot] = t.hitClass[slot] = t.dropCount[slot] = t.dropPower[slot] = 7;
    t.deathSound[slot] = t.gfxSet[slot] = t.phase[slot] = 7;
    t.scale[slot] = 7;
  }

  // hpMax is expected to equal hp, so every kind is born at full health. A scale of 0 stands for
  // the default 65536.
  static void expectSlot(int slot, int32_t hp, int32_t score, int32_t halfW, int32_t halfH, int32_t layer,
                         int32_t hitClass, int32_t drops, int32_t dropPower, int32_t deathSound, int32_t gfxSet,
                         int32_t scale) {
    const enemy::TekiPoolT& t = enemy::TekiPool;
    EXPECT_EQ(t.hp[slot], hp);
    EXPECT_EQ(t.hpMax[slot], hp);
    EXPECT_EQ(t.score[slot], score);
    EXPECT_EQ(t.halfW[slot], halfW);
    EXPECT_EQ(t.halfH[slot], halfH);
    EXPECT_EQ(t.layer[slot], layer);
    EXPECT_EQ(t.hitClass[slot], hitClass);
    EXPECT_EQ(t.dropCount[slot], drops);
    EXPECT_EQ(t.dropPower[slot], dropPower);
    EXPECT_EQ(t.deathSound[slot], deathSound);
    EXPECT_EQ(t.gfxSet[slot], gfxSet);
    EXPECT_EQ(t.scale[slot], scale == 0 ? 65536 : scale);
  }
};

TEST_F(EnemyBirthWorld, AMapKindsFirstUpdateGivesItsSlotItsListedNumbersBeforeItsInit) {
  // SetUp() is called again for every row, so each kind starts from a fresh world even though the
  // fixture already ran SetUp once before the body.
  for (const MapListed& row : kMapListed) {
    SCOPED_TRACE(row.kind);
    SetUp();
    placeSpawned(9, row.kind, 40 * kPx);
    // The slot is soiled after placeSpawned and before settleOnMap, so the numbers checked come
    // from settleOnMap and not from the placing.
    dirty(9);
    // Read before settling because a group leader takes the next serial. With the counter at 4,
    // for example, the slot gets group 5.
    const int32_t serials = enemy::groupCounter;
    // Calls the settle step directly instead of running an update, so no init or run step has
    // changed the slot when it is checked.
    enemy::settleOnMap(9, *enemy::findKind(row.kind));
    expectSlot(9, row.hp, row.score, row.halfW, row.halfH, row.layer, row.hitClass, row.drops, row.dropPower,
               row.deathSound, row.kind, 0);
    // The settle step sets y from the listed start height (kind 35: 608 × kPx) and leaves x at the
    // placed 40 pixels.
    EXPECT_EQ(TekiPool.y[9], row.startY * kPx);
    EXPECT_EQ(TekiPool.x[9], 40 * kPx);
    EXPECT_EQ(TekiPool.phase[9], 0);
    EXPECT_EQ(TekiPool.state[9], enemy::kEnemyCreated);
    EXPECT_EQ(TekiPool.group[9], row.kind == 0 || row.kind == 3 ? 0 : serials + 1);
  }
}

TEST_F(EnemyBirthWorld, EveryMadeKindIsBornWithItsListedNumbers) {
  // Each kind is made once with the maker's spin 0. The loop breaks after that unless the row's
  // hpPerSpin is non-zero, in which case it is also made with spin 3.
  for (const MadeListed& row : kMadeListed) {
    SCOPED_TRACE(row.kind);
    for (const int32_t spin : {0, 3}) {
      SetUp();
      // The maker is given group 7 and layer 2, so a part that takes its maker's layer can be told
      // apart from a fixed layer 3 or 4.
      placeInert(kMaker, 0, 0, 7);
      TekiPool.layer[kMaker] = 2;
      TekiPool.spin[kMaker] = spin;
      // The slot the child is expected in is soiled first, so its values must come from the birth.
      dirty(kMaker + 1);
      const int n = row.by == By::Child ? enemy::createChild(1, kMaker, row.kind, 1, 0)
                                        : enemy::attachChild(kMaker, 1, row.kind);
      // ASSERT rather than EXPECT, because every later check reads slot n and a wrong slot would
      // make them all meaningless.
      ASSERT_EQ(n, kMaker + 1);
      EXPECT_EQ(TekiPool.kind[n], row.kind);
      EXPECT_EQ(TekiPool.state[n], row.state);
      // Every made kind is expected to be born with spawnParam 255, whether created as a child or
      // attached.
      EXPECT_EQ(TekiPool.spawnParam[n], 255);
      // The kMakersLayer sentinel becomes 2, the maker's layer set above.
      expectSlot(n, row.hp + row.hpPerSpin * spin, row.score, row.halfW, row.halfH,
                 row.layer == kMakersLayer ? 2 : row.layer, row.hitClass, row.drops, row.dropPower, row.deathSound,
                 row.gfxSet, row.scale);
      // Only chain links read their maker's spin.
      if (row.hpPerSpin == 0) break;
    }
  }
}

TEST_F(EnemyBirthWorld, CreateChildMakesOnlyTheKindsListedAsMadeByIt) {
  // Tries every kind id that is not a Child row, including Attach kinds, map kinds and ids with no
  // descriptor.
  for (int32_t kind = 0; kind < enemy::kKindCount; ++kind) {
    bool listed = false;
    for (const MadeListed& row : kMadeListed) listed = listed || (row.kind == kind && row.by == By::Child);
    if (listed) continue;
    SCOPED_TRACE(kind);
    SetUp();
    placeInert(kMaker, 0, 0, 7);
    // 77 is preset so a refused call that still wrote the child entry would show up.
    TekiPool.children[1][kMaker] = 77;
    // createChild must return -1, leave the maker's child entry at 77 and take no slot, so only
    // the maker stays in use.
    EXPECT_EQ(enemy::createChild(1, kMaker, kind, 1, 0), -1);
    EXPECT_EQ(TekiPool.children[1][kMaker], 77);
    EXPECT_EQ(enemy::enemiesInUse(), 1);
  }
}

// Runs full world updates and records which kinds the pool holds, for the build tests below.
class EnemyCatalogueWorld : public EnemyWorld {
protected:
  // Kinds that were running (state 2) on at least one of `frames` frames.
  static std::vector<int32_t> kindsSeenRunning(int frames) {
    // A kind counts once it has been in kEnemyActive on any of the frames, even if it has left
    // that state by the end. Each kind is recorded once, in the order first seen.
    std::vector<int32_t> seen;
    for (int f = 0; f < frames; ++f) {
      step();
      for (int s = 0; s < enemy::enemyCapacity(); ++s) {
        if (TekiPool.state[s] != enemy::kEnemyActive) continue;
        if (std::find(seen.begin(), seen.end(), TekiPool.kind[s]) == seen.end()) seen.push_back(TekiPool.kind[s]);
      }
    }
    return seen;
  }
};

// Map rows only. Boss rows are checked by the next test with a longer watch.
TEST_F(EnemyCatalogueWorld, EveryMapKindRunsAndBringsEveryKindOfItsBuild) {
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Map) continue;
    SetUp();
    int first = 0;
    // The loop does not break, so if several spawn codes name the kind, the last one's firstSlot
    // is used. With no code the slot stays 0, though the registration test requires one.
    for (int i = 0; i < enemy::kSpawnCodeRows; ++i) {
      if (enemy::SpawnCodeTable[i].kind == row.kind) first = enemy::SpawnCodeTable[i].firstSlot;
    }
    placeSpawned(first, row.kind, 100 * kPx);
    // Four frames is enough for the kind to arrive and make its build. A part that has not reached
    // kEnemyActive by then fails the check.
    const std::vector<int32_t> seen = kindsSeenRunning(4);
    std::vector<int32_t> expected = row.makes;
    // The placed kind is added to its own list, so a kind that frees itself on its first update
    // fails here as well.
    expected.push_back(row.kind);
    for (int32_t kind : expected) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), kind), seen.end())
          << "kind " << kind << " of kind " << row.kind << "'s build never ran";
    }
  }
}

// A boss brings its parts over its first seconds (some wait out a start
// delay), so the pool is watched for five seconds, in any live state.
TEST_F(EnemyCatalogueWorld, EveryBossBringsThePartsItMakesOnArrival) {
  // Boss rows only, placed the same way as map rows at their spawn code's first slot.
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Boss) continue;
    SetUp();
    int first = 0;
    for (int i = 0; i < enemy::kSpawnCodeRows; ++i) {
      if (enemy::SpawnCodeTable[i].kind == row.kind) first = enemy::SpawnCodeTable[i].firstSlot;
    }
    placeSpawned(first, row.kind, 100 * kPx);
    std::vector<int32_t> seen;
    // 300 frames of updates, with every non-free slot's kind recorded. Parts that are still
    // waiting, created but not yet running, or dying all count as having come.
    for (int f = 0; f < 300; ++f) {
      step();
      for (int s = 0; s < enemy::enemyCapacity(); ++s) {
        if (TekiPool.state[s] == enemy::kEnemyFree) continue;
        if (std::find(seen.begin(), seen.end(), TekiPool.kind[s]) == seen.end()) seen.push_back(TekiPool.kind[s]);
      }
    }
    // As for map kinds, the boss itself must also have been seen.
    std::vector<int32_t> expected = row.makes;
    expected.push_back(row.kind);
    for (int32_t kind : expected) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), kind), seen.end())
          << "kind " << kind << " of boss " << row.kind << " never came";
    }
  }
}

TEST_F(EnemyCatalogueWorld, EveryProjectileKindFliesFromItsLaunch) {
  // Projectile rows only.
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Projectile) continue;
    SetUp();
    // Launches the kind through createProjectileEnemy. A negative slot means the launch failed,
    // which the ASSERT turns into a stop.
    const int slot = enemy::createProjectileEnemy(256, 0, 100 * kPx, 4, static_cast<core::KindId>(row.kind), 0, 10);
    ASSERT_GE(slot, 0);
    // After two updates the slot must be running and still hold the launched kind, so a slot that
    // was freed and reused by another kind also fails.
    step(2);
    EXPECT_EQ(TekiPool.state[slot], enemy::kEnemyActive) << "kind " << row.kind;
    EXPECT_EQ(TekiPool.kind[slot], row.kind);
  }
}

}  // namespace
}  // namespace enemytest
