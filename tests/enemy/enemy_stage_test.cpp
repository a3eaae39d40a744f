// The enemies in a real stage: the first stage's map brings on every one of
// its waves as it scrolls, and the pool keeps its links consistent throughout.
#include <gtest/gtest.h>

#include <set>

#include "enemy/enemy_pool.h"
#include "enemy/kind_ids.h"
#include "stage/stage_fixture.h"

namespace {

using enemy::TekiPool;

// Every live enemy's group is a serial of this stage (or the debris serial),
// and every child entry of a live enemy names a slot inside the pool or none.
void expectConsistentPool(int frame) {
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree) {
      ASSERT_EQ(TekiPool.group[s], 0) << "free slot " << s << " at frame " << frame;
      continue;
    }
    const int32_t g = TekiPool.group[s];
    ASSERT_TRUE(g == 9999 || (g >= 0 && g <= enemy::groupCounter)) << "slot " << s << " at frame " << frame;
    for (int i = 0; i < enemy::kChildEntries; ++i) {
      const int32_t c = TekiPool.children[i][s];
      ASSERT_TRUE(c == enemy::kNoChild || (c >= 0 && c < enemy::enemyCapacity()))
          << "slot " << s << " child " << i << " at frame " << frame;
    }
  }
}

// The waves and, from the very last entry, the boss.
TEST(EnemyStageTest, TheFirstStageBringsOnItsWholeSpawnListInOrderWithTheBossLast) {
  stagetest::StageWorld world;
  world.startStage(1);
  const int count = stage::spawnList.spawnCount;
  ASSERT_GT(count, 0);
  std::set<int32_t> kindsSeen;
  int bossCursor = -1;
  int lastCursor = 0;
  int frame = 0;
  for (; frame < 12000 && stage::spawnList.spawnCursor < count; ++frame) {
    core::runState.invulnTimer = 2;  // the ship sits out the whole stage unharmed
    stage::updateWorld();
    ASSERT_LE(stage::spawnList.spawnCursor - lastCursor, 1) << "at most one entry a frame";
    lastCursor = stage::spawnList.spawnCursor;
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] != enemy::kEnemyFree) kindsSeen.insert(TekiPool.kind[s]);
    }
    if (bossCursor < 0 && kindsSeen.count(enemy::kFirstBoss) != 0) bossCursor = stage::spawnList.spawnCursor;
    if (frame % 50 == 0) expectConsistentPool(frame);
  }
  EXPECT_EQ(stage::spawnList.spawnCursor, count) << "after " << frame << " frames";
  EXPECT_EQ(bossCursor, count) << "the boss comes from the last entry";
  EXPECT_EQ(core::bossState, 1);
  // The kinds the map places and the pieces they are built from (the spinner
  // mid-boss 91 with its parts 92..96 halfway), before the boss; the first
  // stage keeps the arm carrier (97) for later stages.
  kindsSeen.erase(kindsSeen.lower_bound(enemy::kFirstBoss), kindsSeen.end());
  EXPECT_EQ(kindsSeen, (std::set<int32_t>{0, 8, 9, 10, 11, 12, 18, 24, 25, 26, 88, 89, 90, 91, 92, 93, 94, 95, 96}));
}

}  // namespace
