// The enemy catalogue: every ordinary kind has a behaviour of its own (none
// falls through to the no-behaviour path that frees a slot on its first
// update), every map-placed kind runs when the spawner's way of placing it is
// followed, and makes the child kinds it is built from.
//
// One table for the whole catalogue: add a row for each kind a family file
// brings (air, ground or projectile), with the kinds it makes on creation.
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
};
// clang-format on

TEST(EnemyCatalogueTest, EveryKindHasItsOwnRunningAndDyingSteps) {
  for (const CatalogueRow& row : kCatalogue) {
    const enemy::KindDef* def = enemy::findKind(row.kind);
    ASSERT_NE(def, nullptr) << "kind " << row.kind << " has no descriptor";
    EXPECT_NE(def->run, nullptr) << "kind " << row.kind << " falls through to the no-behaviour path";
    EXPECT_NE(def->die, nullptr) << "kind " << row.kind << " has no death sequence";
  }
}

TEST(EnemyCatalogueTest, EveryMadeKindIsInItsMakersRowAndEveryMapKindHasASpawnCode) {
  std::vector<int32_t> made;
  for (const CatalogueRow& row : kCatalogue) made.insert(made.end(), row.makes.begin(), row.makes.end());
  for (const CatalogueRow& row : kCatalogue) {
    if (row.origin == Origin::Maker) {
      EXPECT_NE(std::find(made.begin(), made.end(), row.kind), made.end()) << "kind " << row.kind;
    }
    if (row.origin != Origin::Map) continue;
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
