// The kind registry: one descriptor per kind, a second registration stops the
// program, and the dispatcher's created / running / dying shape.
#include "enemy/kind_registry.h"
#include "enemy/spawn_codes.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

void noop(int) {}
void noopRun(int, combat::PlayerPoolT&) {}

TEST(KindRegistryDeathTest, ASecondRegistrationOrAKindOutOfRangeStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enemy::KindDef running;
  running.run = noopRun;
  enemy::KindDef initOnly;
  initOnly.init = noop;
  EXPECT_DEATH(
      {
        enemy::KindRegistry registry;
        registry.add(enemy::kTank, running);
        registry.add(enemy::kTank, initOnly);
      },
      "enemy kind 32 registered twice");
  EXPECT_DEATH(enemy::KindRegistry().add(488, running), "enemy kind 488 registered: no such kind");
  EXPECT_DEATH(enemy::KindRegistry().add(-1, running), "enemy kind -1 registered: no such kind");
}

TEST(KindRegistryTest, TheGameRegistersItsKindsWithBehaviourAndLeavesKind14Without) {
  for (int32_t kind : {0, 1, 2, 3, 8, 9, 480, 481, 482, 487}) {
    const enemy::KindDef* def = enemy::findKind(kind);
    ASSERT_NE(def, nullptr) << "kind " << kind;
    EXPECT_NE(def->run, nullptr) << "kind " << kind;
    EXPECT_NE(def->die, nullptr) << "kind " << kind;
  }
  EXPECT_NE(enemy::findKind(enemy::kSnakeLink)->asChild, nullptr);
  EXPECT_EQ(enemy::findKind(enemy::kNoBehaviour14), nullptr);
  EXPECT_EQ(enemy::findKind(488), nullptr);
  EXPECT_EQ(enemy::findKind(-5), nullptr);
}

TEST(KindRegistryTest, TheMapCompilerRejectsOnlyCodesWhoseKindTheGameCannotRun) {
  for (int i = 0; i < enemy::kSpawnCodeRows; ++i) {
    const enemy::SpawnCodeRow& row = enemy::SpawnCodeTable[i];
    if (enemy::spawnCodeMakesEnemy(row.code)) continue;
    const enemy::KindDef* def = enemy::findKind(row.kind);
    EXPECT_TRUE(def == nullptr || def->run == nullptr) << "code " << row.code << " makes kind " << row.kind;
  }
  EXPECT_FALSE(enemy::spawnCodeMakesEnemy(40)) << "not in the table";
  EXPECT_TRUE(enemy::spawnCodeMakesEnemy(112));
}

using KindDispatchTest = EnemyWorld;

TEST_F(KindDispatchTest, InitRunsOnceThenTheFirstRunningStepInTheSameFrame) {
  placeSpawned(40, enemy::kPopcorn, 0);
  step();
  EXPECT_EQ(TekiPool.state[40], enemy::kEnemyActive);  // set by the dispatcher after init
  EXPECT_EQ(TekiPool.y[40], -128 * kPx + 1024);          // init and the first running step, same frame
  EXPECT_EQ(countKind(enemy::kPopcorn), 8);              // the file of eight, made once
  step();
  EXPECT_EQ(countKind(enemy::kPopcorn), 8);
  // A kind with no behaviour is freed on its first update.
  placeSpawned(60, enemy::kNoBehaviour14, 0);
  step();
  EXPECT_EQ(TekiPool.state[60], enemy::kEnemyFree);
}

}  // namespace
}  // namespace enemytest
