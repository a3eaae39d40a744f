// The enemies in a real stage: the first stage's map brings on every one of
// its waves as it scrolls, and the pool keeps its links consistent throughout;
// every stage keeps something on the screen all the way to its boss.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "combat/player.h"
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
  const int count = world::stageRecord.spawnList.spawnCount;
  ASSERT_GT(count, 0);
  std::set<int32_t> kindsSeen;
  int bossCursor = -1;
  int lastCursor = 0;
  int frame = 0;
  for (; frame < 12000 && world::stageRecord.spawnList.spawnCursor < count; ++frame) {
    core::runState.invulnTimer = 2;  // the ship sits out the whole stage unharmed
    stage::updateWorld();
    ASSERT_LE(world::stageRecord.spawnList.spawnCursor - lastCursor, 1) << "at most one entry a frame";
    lastCursor = world::stageRecord.spawnList.spawnCursor;
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] != enemy::kEnemyFree) kindsSeen.insert(TekiPool.kind[s]);
    }
    if (bossCursor < 0 && kindsSeen.count(enemy::kFirstBoss) != 0) bossCursor = lastCursor;
    if (frame % 50 == 0) expectConsistentPool(frame);
  }
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, count) << "after " << frame << " frames";
  EXPECT_EQ(bossCursor, count) << "the boss comes from the last entry";
  EXPECT_EQ(core::runState.bossState, 1);
  // The kinds the map places and the pieces they are built from (the spinner
  // mid-boss 91 with its parts 92..96 halfway), before the boss; the first
  // stage keeps the arm carrier (97) for later stages.
  kindsSeen.erase(kindsSeen.lower_bound(enemy::kFirstBoss), kindsSeen.end());
  EXPECT_EQ(kindsSeen, (std::set<int32_t>{0, 8, 9, 10, 11, 12, 18, 24, 25, 26, 88, 89, 90, 91, 92, 93, 94, 95, 96}));
}

// Frames in a row with no visible enemy inside the play field.
bool anyEnemyInView() {
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree || TekiPool.alpha[s] == 0) continue;
    const int32_t x = TekiPool.x[s] / 1024, y = TekiPool.y[s] / 1024;
    if (y > -32 && y < 512 && x > -232 && x < 232) return true;
  }
  return false;
}

// A ship that fires all the way (played back from a replay of the shot button)
// clears waves quickly, which is when a map's lulls show: none may last more
// than five seconds before the last entry, the boss, comes in.
class StageLulls : public ::testing::TestWithParam<int> {};

TEST_P(StageLulls, NoStretchOfMoreThanFiveSecondsWithoutAnEnemyInView) {
  stagetest::StageWorld world;
  world.startStage(GetParam(), 0, 1, true);
  std::memset(combat::replayInput, 0x10, sizeof combat::replayInput);
  const int count = world::stageRecord.spawnList.spawnCount;
  int lull = 0, longest = 0, longestEnd = 0, frame = 0;
  for (; frame < 20000 && world::stageRecord.spawnList.spawnCursor < count; ++frame) {
    core::runState.invulnTimer = 2;
    stage::updateWorld();
    lull = anyEnemyInView() ? 0 : lull + 1;
    if (lull > longest) longest = lull, longestEnd = frame;
  }
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, count) << "after " << frame << " frames";
  EXPECT_LE(longest, 300) << "the longest lull ends at frame " << longestEnd;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageLulls, ::testing::Values(1, 2, 3, 4, 5, 6, 11));

}  // namespace
