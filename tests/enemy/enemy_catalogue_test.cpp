// The enemy catalogue: every ordinary kind has a behaviour of its own (none
// falls through to the no-behaviour path that frees a slot on its first
// update), every map-placed kind runs when the spawner's way of placing it is
// followed, and makes the child kinds it is built from.
//
// One table for the whole catalogue: add a row for each kind a family file
// brings (air, ground, projectile, boss or boss part), with the kinds it makes
// on creation (for a boss, the parts it has made a few seconds after arriving).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "enemy/enemy_types.h"
#include "enemy/kind_registry.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

enum class Origin {
  Map,         // placed by a spawn code
  Maker,       // made by another kind (listed in its maker's row)
  Projectile,  // launched with createProjectileEnemy
  Boss,        // a boss or mid-boss placed by a spawn code
  Later,       // made during a fight: second forms, wrecks, debris, late parts
};

struct CatalogueRow {
  int32_t kind;
  Origin origin;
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
  for (const CatalogueRow& row : kCatalogue) {
    const enemy::KindDef* def = enemy::findKind(row.kind);
    ASSERT_NE(def, nullptr) << "kind " << row.kind << " has no descriptor";
    EXPECT_NE(def->run, nullptr) << "kind " << row.kind << " falls through to the no-behaviour path";
    // The host of the two-stage mid-boss is never hit: it frees itself.
    if (row.kind == 131) continue;
    EXPECT_NE(def->die, nullptr) << "kind " << row.kind << " has no death sequence";
  }
}

const CatalogueRow* catalogueRow(int32_t kind) {
  for (const CatalogueRow& row : kCatalogue) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

bool lists(const CatalogueRow& row, int32_t kind) {
  return std::find(row.makes.begin(), row.makes.end(), kind) != row.makes.end();
}

// The builds (rows placed by the map) that bring `kind` with them.
std::vector<int32_t> buildsBringing(int32_t kind) {
  std::vector<int32_t> builds;
  for (const CatalogueRow& row : kCatalogue) {
    if ((row.origin == Origin::Map || row.origin == Origin::Boss) && lists(row, kind)) builds.push_back(row.kind);
  }
  return builds;
}

// The makers the code's own tables name for `kind`: the child table's
// (createChild) and the part table's (createPart). Empty for a kind its maker
// builds by hand.
std::vector<int32_t> codeMakers(int32_t kind) {
  std::vector<int32_t> makers;
  if (const enemy::ChildKindParams* row = enemy::findChildKind(kind)) {
    for (const int32_t m : row->madeBy) {
      if (m != 0) makers.push_back(m);
    }
  }
  for (int i = 0; i < enemy::kPartRows; ++i) {
    if (enemy::PartTable[i].kind == kind) makers.push_back(enemy::PartTable[i].madeBy);
  }
  return makers;
}

TEST(EnemyCatalogueTest, EveryKindTheCodeKnowsHasARowAndEveryMakerRowSitsInTheBuildTheCodeMakesItIn) {
  for (int32_t kind = 0; kind < enemy::kKindCount; ++kind) {
    if (enemy::findKind(kind) == nullptr) continue;
    EXPECT_NE(catalogueRow(kind), nullptr) << "kind " << kind << " has no row";
  }
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Maker) continue;
    SCOPED_TRACE(row.kind);
    // Listed in a build, so the running tests below see it come with its maker.
    const std::vector<int32_t> builds = buildsBringing(row.kind);
    ASSERT_FALSE(builds.empty()) << "no build brings it";
    // That build holds a maker the code's tables name for it.
    const std::vector<int32_t> makers = codeMakers(row.kind);
    if (makers.empty()) continue;
    bool agrees = false;
    for (const int32_t build : builds) {
      for (const int32_t maker : makers) agrees = agrees || maker == build || lists(*catalogueRow(build), maker);
    }
    EXPECT_TRUE(agrees) << "the code makes it in none of its builds";
  }
}

TEST(EnemyCatalogueTest, EveryMapKindHasASpawnCode) {
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Map && row.origin != Origin::Boss) continue;
    bool coded = false;
    for (int i = 0; i < enemy::kSpawnCodeRows; ++i) coded = coded || enemy::SpawnCodeTable[i].kind == row.kind;
    EXPECT_TRUE(coded) << "kind " << row.kind << " has no spawn code";
  }
}

class EnemyCatalogueWorld : public EnemyWorld {
protected:
  // Kinds that were running (state 2) on at least one of `frames` frames.
  static std::vector<int32_t> kindsSeenRunning(int frames) {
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

TEST_F(EnemyCatalogueWorld, EveryMapKindRunsAndBringsEveryKindOfItsBuild) {
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Map) continue;
    SetUp();
    int first = 0;
    for (int i = 0; i < enemy::kSpawnCodeRows; ++i) {
      if (enemy::SpawnCodeTable[i].kind == row.kind) first = enemy::SpawnCodeTable[i].firstSlot;
    }
    placeSpawned(first, row.kind, 100 * kPx);
    const std::vector<int32_t> seen = kindsSeenRunning(4);
    std::vector<int32_t> expected = row.makes;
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
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Boss) continue;
    SetUp();
    int first = 0;
    for (int i = 0; i < enemy::kSpawnCodeRows; ++i) {
      if (enemy::SpawnCodeTable[i].kind == row.kind) first = enemy::SpawnCodeTable[i].firstSlot;
    }
    placeSpawned(first, row.kind, 100 * kPx);
    std::vector<int32_t> seen;
    for (int f = 0; f < 300; ++f) {
      step();
      for (int s = 0; s < enemy::enemyCapacity(); ++s) {
        if (TekiPool.state[s] == enemy::kEnemyFree) continue;
        if (std::find(seen.begin(), seen.end(), TekiPool.kind[s]) == seen.end()) seen.push_back(TekiPool.kind[s]);
      }
    }
    std::vector<int32_t> expected = row.makes;
    expected.push_back(row.kind);
    for (int32_t kind : expected) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), kind), seen.end())
          << "kind " << kind << " of boss " << row.kind << " never came";
    }
  }
}

TEST_F(EnemyCatalogueWorld, EveryProjectileKindFliesFromItsLaunch) {
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin != Origin::Projectile) continue;
    SetUp();
    const int slot = enemy::createProjectileEnemy(256, 0, 100 * kPx, 4, row.kind - 480, 0, 10);
    ASSERT_GE(slot, 0);
    step(2);
    EXPECT_EQ(TekiPool.state[slot], enemy::kEnemyActive) << "kind " << row.kind;
    EXPECT_EQ(TekiPool.kind[slot], row.kind);
  }
}

}  // namespace
}  // namespace enemytest
