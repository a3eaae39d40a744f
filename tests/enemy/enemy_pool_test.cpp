// The enemy pool: the map spawner, children, copies, parts, projectile
// enemies, group kills and removal, and body contact.
#include "enemy/birth.h"
#include "enemy/kind_registry.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

// An entry of the spawn list at map row `row`, column `column`.
void addEntry(int row, int column, int32_t code, int32_t param = 255) {
  // Appends at index spawnCount and then advances it, so the spawner meets entries in the order
  // they were added here.
  world::SpawnList& l = world::stageRecord.spawnList;
  const int e = l.spawnCount++;
  // Column 6 gives offset 0. Column 3 gives -3 x 65536 and column 9 gives +3 x 65536, which the
  // spawner test reads back as the enemy's x.
  l.offsetX[e] = (column - 6) * 65536;
  l.code[e] = code;
  // The row goes in the multiples of 65536 and the column in the remainder, so the two entries of
  // row 40 order left to right: 40 x 65536 + 3 comes before 40 x 65536 + 9.
  l.y[e] = row * 65536 + column;
  l.param[e] = param;
}

// The spawn layer scrolled so that map row `row` sits `pixels` below the top edge.
void scrollRowTo(int row, int32_t pixels) {
  // Subtracting the row's 65536-per-row position puts that row exactly `pixels` below the top
  // edge; with 0 it sits on the edge, where the spawner already takes it.
  world::stageRecord.scrollLayers.y[world::stageRecord.values.spawnLayer] = pixels * kPx - row * 65536;
}

using EnemySpawnerTest = EnemyWorld;

// Each case names the kind a code gives and the slot where its free-slot search begins. Codes 3,
// 200 and 254 have no entry of their own and fall back to kind 0 at slot 0.
TEST_F(EnemySpawnerTest, CodesMapToKindsAndFirstSlotsUnknownCodesGiveThePopcornFlyer) {
  struct Case {
    int32_t code, kind, firstSlot;
  } cases[] = {{0, 0, 0},     {1, 1, 0},     {19, 103, 128}, {115, 270, 64}, {176, 32, 96},
               {180, 42, 128}, {3, 0, 0},     {200, 0, 0},    {254, 0, 0}};
  for (const Case& c : cases) {
    const enemy::SpawnCodeEntry e = enemy::spawnCodeLookup(c.code);
    EXPECT_EQ(e.kind, c.kind) << "code " << c.code;
    EXPECT_EQ(e.firstSlot, c.firstSlot) << "code " << c.code;
  }
}

TEST_F(EnemySpawnerTest, OneEntryPerFrameOnlyOnceItsRowIsWithin128PixelsOfTheTop) {
  addEntry(40, 3, 19, 7);  // kind 103, searched from slot 128
  addEntry(40, 9, 2);
  const int layer = world::stageRecord.values.spawnLayer;
  // Exactly 128 pixels above: not yet.
  world::stageRecord.scrollLayers.y[layer] = -131072 - world::stageRecord.spawnList.y[0];
  enemy::spawnFromList();
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 0);
  EXPECT_EQ(enemy::enemiesInUse(), 0);

  ++world::stageRecord.scrollLayers.y[layer];
  enemy::spawnFromList();
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 1);
  // The entry only reaches Created here; the kind's settling and init wait for the slot's first
  // update.
  EXPECT_EQ(TekiPool.state[128], enemy::kEnemyCreated);
  EXPECT_EQ(TekiPool.kind[128], 103);
  EXPECT_EQ(TekiPool.x[128], -3 * 65536);
  EXPECT_EQ(TekiPool.y[128], 0);
  EXPECT_EQ(TekiPool.spawnParam[128], 7);
  EXPECT_EQ(enemy::childSlot(128, 0), enemy::kNoChild);  // a fresh slot names no children

  enemy::spawnFromList();  // the right-hand entry of the same row follows a frame later
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 2);
  // Code 2 with the default parameter gives kind 3 searched from slot 0, and slot 0 is the first
  // free one.
  EXPECT_EQ(TekiPool.kind[0], 3);
  EXPECT_EQ(TekiPool.x[0], 3 * 65536);
}

TEST_F(EnemySpawnerTest, AFullPoolHoldsTheCursorUntilASlotFrees) {
  fillPool();
  addEntry(50, 6, 0);
  scrollRowTo(50, 0);
  step(3);
  // A full pool leaves the cursor in place, so the entry is retried every frame rather than
  // skipped.
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 0);
  EXPECT_EQ(countKind(0), 0);

  enemy::freeEnemy(300);
  step();
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 1);
  EXPECT_EQ(TekiPool.kind[300], 0);
  // Initialised in the same frame; the pool had no room for its seven copies.
  EXPECT_EQ(TekiPool.state[300], enemy::kEnemyActive);
  EXPECT_EQ(countKind(0), 1);
}

TEST_F(EnemySpawnerTest, AFirstSlotBeyondTheCapacityWaitsLikeAFullPool) {
  // Capacity 100 ends the pool below the code's first slot 128, so the search has nowhere to look.
  TekiPool.capacity = 100;
  addEntry(50, 6, 19);  // first slot 128
  scrollRowTo(50, 0);
  enemy::spawnFromList();
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 0);
}

TEST_F(EnemySpawnerTest, KindsWithoutBehaviourFreeTheirSlotInsteadOfSittingUninitialised) {
  placeSpawned(5, 14, 0);  // spawn code 132
  // Kind 14 has no behaviour, so its first update frees the slot and clears its group instead of
  // leaving a Created slot behind.
  step();
  EXPECT_EQ(TekiPool.state[5], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.group[5], 0);
}

// ---------------------------------------------------------------------------

using EnemyChildTest = EnemyWorld;

TEST_F(EnemyChildTest, UpwardSearchSkipsTheStartSlotAndNeverTakesTheLastSlot) {
  placeInert(10, 0, 0, 7);
  placeInert(11);
  // The arguments are direction, maker slot, kind, child index and an offset added to the maker's
  // slot to give the start slot. With offset 0 the start is 10; slot 11 is taken, so the child
  // lands in 12.
  EXPECT_EQ(enemy::createChild(1, 10, 98, 0, 0), 12);
  EXPECT_EQ(enemy::createChild(5, 10, 98, 1, 0), 13);  // any direction but -1 searches upward
  // Offset 40 puts the start at 50; the first slot examined is 51.
  EXPECT_EQ(enemy::createChild(1, 10, 98, 2, 40), 51);  // start slot 50 is not examined
  // From near the top: slot 511 is never reached.
  fillPool(12);
  enemy::freeEnemy(511);
  // Even with 511 freed the upward search fails. The failed call leaves the maker's entry empty.
  EXPECT_EQ(enemy::createChild(1, 10, 98, 3, 0), -1);
  EXPECT_EQ(enemy::childSlot(10, 3), enemy::kNoChild);
  // An empty entry counts as destroyed, so a maker whose child could not be made treats it as
  // already gone.
  EXPECT_TRUE(enemy::childDestroyed(10, 3));
}

TEST_F(EnemyChildTest, DownwardSearchNeverTakesSlotsZeroAndOne) {
  placeInert(10, 0, 0, 7);
  placeInert(9);
  EXPECT_EQ(enemy::createChild(-1, 10, 98, 0, 0), 8);
  fillPool(2);
  // Slots 0 and 1 are free yet the downward search still fails, since it never takes them.
  EXPECT_EQ(enemy::createChild(-1, 10, 98, 1, 0), -1);
  EXPECT_EQ(TekiPool.state[0], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[1], enemy::kEnemyFree);
  // The start slot is held inside the pool.
  enemy::freeEnemy(511 - 1);
  // Offset 5000 would put the start at 5010. It is held at 511, which is not examined, so the
  // search returns 510.
  EXPECT_EQ(enemy::createChild(-1, 10, 98, 2, 5000), 510);
}

TEST_F(EnemyChildTest, AKindOutsideTheTableCreatesNothingAndWritesNoEntry) {
  placeInert(10, 0, 0, 7);
  // children is indexed by child index first, then by slot.
  TekiPool.children[4][10] = 77;
  // Kind 3 has no child-table entry, so the call returns -1 before touching the pool or the
  // planted entry.
  EXPECT_EQ(enemy::createChild(1, 10, 3, 4, 0), -1);
  EXPECT_EQ(TekiPool.children[4][10], 77);
  EXPECT_EQ(enemy::enemiesInUse(), 1);
}

TEST_F(EnemyChildTest, LinkedChildTakesParentGroupAndEntryExceptionsStayOutsideTheGroup) {
  placeInert(10, 5 * kPx, 6 * kPx, 7);
  TekiPool.angle[10] = 100;
  TekiPool.mirror[10] = 1;
  // Kind 99 is an ordinary linked child. It takes parent, group, child index and position from the
  // maker and stays Created, so its init runs on a later update.
  const int linked = enemy::createChild(1, 10, 99, 3, 0);
  EXPECT_EQ(TekiPool.parent[linked], 10);
  EXPECT_EQ(TekiPool.group[linked], 7);
  EXPECT_EQ(TekiPool.childIndex[linked], 3);
  EXPECT_EQ(enemy::childSlot(10, 3), linked);
  EXPECT_EQ(TekiPool.mirror[linked], 1);  // kind 99 copies the maker's mirror
  EXPECT_EQ(TekiPool.x[linked], 5 * kPx);
  EXPECT_EQ(TekiPool.y[linked], 6 * kPx);
  EXPECT_EQ(TekiPool.state[linked], enemy::kEnemyCreated);
  EXPECT_EQ(TekiPool.hp[linked], 200);
  EXPECT_EQ(TekiPool.hpMax[linked], 200);
  EXPECT_EQ(TekiPool.deathSound[linked], 13);
  EXPECT_FALSE(enemy::childDestroyed(10, 3));

  // Kind 212 is made without a link: group and parent stay 0, the child index is kept in workB,
  // and the maker's angle is copied.
  const int wreck = enemy::createChild(1, 10, 212, 5, 0);
  EXPECT_EQ(TekiPool.group[wreck], 0);
  EXPECT_EQ(TekiPool.parent[wreck], 0);
  EXPECT_EQ(TekiPool.workB[wreck], 5);
  EXPECT_EQ(TekiPool.angle[wreck], 100);
  EXPECT_EQ(enemy::childSlot(10, 5), enemy::kNoChild);

  // Kind 50 gets the fixed group 9999 and the fixed angle 192, whatever the maker has.
  const int debris = enemy::createChild(1, 10, 50, 6, 0);
  EXPECT_EQ(TekiPool.group[debris], 9999);
  EXPECT_EQ(TekiPool.angle[debris], 192);
  EXPECT_EQ(enemy::childSlot(10, 6), enemy::kNoChild);  // the maker keeps no link

  const int32_t before = enemy::groupCounter;
  // Kind 66 opens a group of its own by advancing groupCounter. It starts Active at a fixed
  // position rather than the maker's.
  const int flanker = enemy::createChild(1, 10, 66, 6, 0);
  EXPECT_EQ(TekiPool.group[flanker], before + 1);
  EXPECT_EQ(TekiPool.state[flanker], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.x[flanker], 500 * kPx);
  EXPECT_EQ(TekiPool.anchorX[flanker], -100 * kPx);
  EXPECT_EQ(TekiPool.angle[flanker], 256);
}

TEST_F(EnemyChildTest, BlockPiecesLeaveTowardTheCentreOneEvery15Frames) {
  placeInert(100, 200 * kPx, 100 * kPx, 3);
  TekiPool.x[100] = 32 * kPx;  // pieces at x -32, 32, 96 pixels
  int32_t timers[9];
  for (int c = 0; c < 9; ++c) {
    // Each search runs downward from slot 110 (maker 100 plus offset 10). Every piece is Active at
    // once and belongs to no group.
    const int s = enemy::createChild(-1, 100, 13, c, 10);
    ASSERT_GE(s, 2);
    EXPECT_EQ(TekiPool.state[s], enemy::kEnemyActive);
    EXPECT_EQ(TekiPool.group[s], 0);
    // The column is c % 3: x is the maker's 32 plus 64 (c % 3) - 64 pixels.
    EXPECT_EQ(TekiPool.x[s], (32 + 64 * (c % 3) - 64) * kPx);
    EXPECT_EQ(TekiPool.angle[s], TekiPool.x[s] >= 0 ? 512 : 0) << "piece " << c;
    timers[c] = TekiPool.timer[s];
  }
  // Right of the centre: 15 x (2 row + column); left of it: 15 x (2 row - column + 3).
  const int32_t expected[9] = {45, 15, 30, 75, 45, 60, 105, 75, 90};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(timers[c], expected[c]) << "piece " << c;
}

TEST_F(EnemyChildTest, ChainsCountThroughTheMakersSpin) {
  placeInert(10, 0, 0, 4);
  TekiPool.spin[10] = 10;  // kind 291 starts the chain with spin 10
  int maker = 10;
  int32_t hp[10];
  for (int i = 0; i < 10; ++i) {
    // Each link is made from the previous one and takes the maker's spin less one; angle and
    // fireTimer follow from that spin.
    const int link = enemy::createChild(1, maker, 292, 0, 0);
    ASSERT_GT(link, 0);
    hp[i] = TekiPool.hp[link];
    EXPECT_EQ(TekiPool.spin[link], 9 - i);
    // Spin 9 gives angle 17 x 32 = 544 and fireTimer 144.
    EXPECT_EQ(TekiPool.angle[link], (TekiPool.spin[link] + 8) * 32);
    EXPECT_EQ(TekiPool.fireTimer[link], 16 * TekiPool.spin[link]);
    maker = link;
  }
  // HP falls with the spin, from 710 at spin 9 to 350 at spin 0.
  EXPECT_EQ(hp[0], 710);
  EXPECT_EQ(hp[9], 350);
}

TEST_F(EnemyChildTest, MirrorRulesFollowTheChildIndex) {
  placeInert(10, 0, 0, 4);
  TekiPool.mirror[10] = 1;
  struct Case {
    int32_t kind, cidx, mirror;
  } cases[] = {{28, 1, 1}, {60, 2, 1}, {48, 4, 2}, {256, 3, 0}, {259, 6, 1},
               {236, 3, 1}, {46, 0, 0}, {46, 1, 1}, {273, 1, 0}, {117, 3, 0}};
  // Each child is freed again, so every case starts from the same pool. Kind 46 shows the result
  // can hang on the child index alone.
  for (const Case& c : cases) {
    const int s = enemy::createChild(1, 10, c.kind, c.cidx, 0);
    ASSERT_GT(s, 0);
    EXPECT_EQ(TekiPool.mirror[s], c.mirror) << "kind " << c.kind << " cidx " << c.cidx;
    enemy::freeEnemy(s);
  }
}

// ---------------------------------------------------------------------------

using EnemyCreatorTest = EnemyWorld;

TEST_F(EnemyCreatorTest, CloneCopiesTheListedFieldsAndStartsOthersFromTheDefaults) {
  enemy::TekiPoolT& t = TekiPool;
  placeInert(10, 3 * kPx, 4 * kPx, 9);
  t.kind[10] = 0;
  t.hp[10] = 77;
  t.workD[10] = 5;
  t.workE[10] = 6;  // not copied
  t.reach[10] = 8;  // not copied
  t.fireTimer[10] = 128;
  t.workE[20] = 99;  // an earlier occupant's value
  // The arguments are destination, source, n and interval. The timer becomes n x interval, 3 x 24
  // = 72, which is the copy's start delay, as in the popcorn flyer's copies.
  enemy::cloneEnemy(20, 10, 3, 24);
  EXPECT_EQ(t.state[20], enemy::kEnemyActive);
  EXPECT_EQ(t.hp[20], 77);
  EXPECT_EQ(t.hpMax[20], 77);
  EXPECT_EQ(t.timer[20], 72);
  EXPECT_EQ(t.x[20], 3 * kPx);
  EXPECT_EQ(t.workD[20], 5);
  EXPECT_EQ(t.fireTimer[20], 128);
  // Fields the clone does not copy are reset, so the earlier occupant's 99 is gone.
  EXPECT_EQ(t.workE[20], 0);
  EXPECT_EQ(t.reach[20], 0);
  EXPECT_EQ(t.group[20], 0);  // a copy joins a group only when its maker says so
}

TEST_F(EnemyCreatorTest, PartsSitOnTheirAnchorAndAKind49PartStartsUninitialised) {
  placeInert(10, 50 * kPx, 60 * kPx, 5);
  TekiPool.layer[10] = 3;
  // The part takes the first free slot above the maker and shares its layer and group; hit class,
  // hp, size and angle come from kind 114.
  EXPECT_EQ(enemy::attachChild(10, 2, 114, {0, -56}), 11);  // the first free slot after the maker
  EXPECT_EQ(TekiPool.state[11], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.layer[11], 3);
  EXPECT_EQ(TekiPool.hitClass[11], 2);
  EXPECT_EQ(TekiPool.hp[11], 300);
  EXPECT_EQ(TekiPool.halfW[11], 16);
  EXPECT_EQ(TekiPool.angle[11], 256);
  EXPECT_EQ(TekiPool.group[11], 5);
  EXPECT_EQ(enemy::childSlot(10, 2), 11);
  // The offset is in pixels from the maker: 60 - 56 = 4.
  EXPECT_EQ(TekiPool.y[11], 4 * kPx);
  // Kind 49 is left Created, so its own init runs on a later update.
  EXPECT_EQ(enemy::attachChild(10, 0, 49), 12);
  EXPECT_EQ(TekiPool.state[12], enemy::kEnemyCreated);
}

TEST_F(EnemyCreatorTest, ProjectileEnemiesAreRefusedOutsideTheBandOrAtTheBottom) {
  // The camera centre follows the ship only up to 120 pixels from the middle.
  combat::PlayerPool.x[0] = 300 * kPx;
  EXPECT_EQ(enemy::createProjectileEnemy(256, 0, 479 * kPx, 4, enemy::kHomingMissile, 0, 30), 128);
  EXPECT_EQ(enemy::createProjectileEnemy(256, 0, 480 * kPx, 4, enemy::kHomingMissile, 0, 30), -1);
  // The band is 200 pixels either side of the camera centre. Both 320 and -80 are refused, while
  // one unit inside 320 passes.
  EXPECT_EQ(enemy::createProjectileEnemy(256, 320 * kPx, 0, 4, enemy::kHomingMissile, 0, 30), -1);  // 120 + 200
  EXPECT_EQ(enemy::createProjectileEnemy(256, 320 * kPx - 1, 0, 4, enemy::kHomingMissile, 0, 30), 129);
  EXPECT_EQ(enemy::createProjectileEnemy(256, -80 * kPx, 0, 4, enemy::kHomingMissile, 0, 30), -1);
  const int s = 128;
  EXPECT_EQ(TekiPool.kind[s], 487);
  EXPECT_EQ(TekiPool.gfxSet[s], 487);
  EXPECT_EQ(TekiPool.hitClass[s], 10);
  EXPECT_EQ(TekiPool.score[s], 1000);
  // vy is the table value for the angle times the speed 4, with no further scaling.
  EXPECT_EQ(TekiPool.vy[s], core::SinTable[256] * 4);
  // Projectile enemies start their search at slot 128, so capacity 128 leaves them no slot.
  TekiPool.capacity = 128;
  EXPECT_EQ(enemy::createProjectileEnemy(256, 0, 0, 4, enemy::kHomingMissile, 0, 30), -1);
}

TEST_F(EnemyCreatorTest, ProjectileAnglesReduceIntoOneTurnForAnyInteger) {
  struct Case {
    int32_t angle, reduced;
  } cases[] = {{0, 0},           {1023, 1023},        {1024, 0},       {-1, 1023},          {-8192, 0},
               {-8193, 1023},    {-100000, 352},      {INT32_MIN, 0},  {INT32_MAX, 1023},   {2000000001, 1}};
  // Reduction is modulo 1024 into 0..1023 for negatives and the int32 extremes too. -100000 = -98
  // x 1024 + 352, and 2000000001 = 1953125 x 1024 + 1.
  for (const Case& c : cases) {
    // The pool is reset per case so the missile always lands in slot 128.
    enemy::resetEnemyPool();
    const int s = enemy::createProjectileEnemy(c.angle, 0, 0, 4, enemy::kStraightMissile, 0, 30);
    ASSERT_EQ(s, 128) << c.angle;
    EXPECT_EQ(TekiPool.angle[s], c.reduced) << c.angle;
    EXPECT_EQ(TekiPool.vx[s], core::CosTable[c.reduced] * 4) << c.angle;
  }
}

// ---------------------------------------------------------------------------

using EnemyGroupTest = EnemyWorld;

TEST_F(EnemyGroupTest, KillGroupTakesOnlyActiveMembersWithoutScoreOrItems) {
  placeInert(3, 0, 0, 6);
  placeInert(4, 0, 0, 6);
  placeInert(5, 0, 0, 7);
  placeInert(6, 0, 0, 6);
  TekiPool.state[6] = enemy::kEnemyDying;
  TekiPool.deathTimer[6] = 40;
  TekiPool.score[4] = 5000;
  TekiPool.dropCount[4] = 3;
  // The argument is a slot. The call acts on that slot's group 6, so slot 5 in group 7 is spared.
  enemy::killGroup(3);
  EXPECT_EQ(TekiPool.state[3], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.state[4], enemy::kEnemyDying);
  // Members killed this way lose their score and drops, so a group kill pays nothing, and their
  // death timer restarts at 0.
  EXPECT_EQ(TekiPool.score[4], 0);
  EXPECT_EQ(TekiPool.dropCount[4], 0);
  EXPECT_EQ(TekiPool.deathTimer[4], 0);
  EXPECT_EQ(TekiPool.state[5], enemy::kEnemyActive);
  EXPECT_EQ(TekiPool.deathTimer[6], 40);  // already dying: untouched
  // One draw per member, in slot order: seed 1 gives 41, 18467.
  EXPECT_EQ(TekiPool.spin[3], 41 % 8 - 4);
  EXPECT_EQ(TekiPool.spin[4], 18467 % 8 - 4);
}

TEST_F(EnemyGroupTest, RemoveGroupFreesEveryMemberAndUngroupedOnlyItself) {
  placeInert(3, 0, 0, 6);
  placeInert(4, 0, 0, 6);
  TekiPool.state[4] = enemy::kEnemyDying;
  placeInert(5, 0, 0, 0);
  placeInert(6, 0, 0, 0);
  // Every slot in slot 3's group is freed, dying ones included, and its group is cleared.
  enemy::removeGroup(3);
  EXPECT_EQ(TekiPool.state[3], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[4], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.group[4], 0);
  // Group 0 means no group, so only slot 5 goes and slot 6, also group 0, stays.
  enemy::removeGroup(5);
  EXPECT_EQ(TekiPool.state[5], enemy::kEnemyFree);
  EXPECT_EQ(TekiPool.state[6], enemy::kEnemyActive);
}

// ---------------------------------------------------------------------------

using EnemyContactTest = EnemyWorld;

TEST_F(EnemyContactTest, BodyContactIsStrictOnBothAxes) {
  // Half sizes 32 + 4: 36 pixels apart does not hurt, one Fix10 unit less does.
  struct Case {
    int32_t dx, dy;
    bool hits;
  } cases[] = {{36 * kPx, 0, false}, {36 * kPx - 1, 0, true}, {0, -36 * kPx, false},
               {35 * kPx, 35 * kPx, true}, {-36 * kPx + 1, 36 * kPx - 1, true}};
  // Each axis must be strictly under 36 pixels. (35, 35) still hits though it is about 49.5 pixels
  // away on the diagonal, so the check is a box, not a circle.
  for (const Case& c : cases) {
    // SetUp runs again so each case starts from an empty world with the miss count at 0.
    SetUp();
    placeInert(7, c.dx, 400 * kPx + c.dy);
    TekiPool.hitClass[7] = 10;
    step();
    EXPECT_EQ(core::runState.missCount, c.hits ? 1 : 0) << c.dx << ", " << c.dy;
  }
}

TEST_F(EnemyContactTest, OnlyActiveContactClassEnemiesHurtAVulnerableShip) {
  placeInert(7, 0, 400 * kPx);
  TekiPool.hitClass[7] = 8;  // hittable, no contact damage
  step();
  EXPECT_EQ(core::runState.missCount, 0);
  TekiPool.hitClass[7] = 10;
  // A nonzero invulnTimer blocks the hit even for contact class 10.
  core::runState.invulnTimer = 5;
  step();
  EXPECT_EQ(core::runState.missCount, 0);
  core::runState.invulnTimer = 0;
  TekiPool.state[7] = enemy::kEnemyDying;
  TekiPool.kind[7] = kInertKind;
  step();
  EXPECT_EQ(core::runState.missCount, 0);
  // Between this step and the last only the state differs, so Active is what turns the hit on.
  TekiPool.state[7] = enemy::kEnemyActive;
  step();
  EXPECT_EQ(core::runState.missCount, 1);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

using EnemySpawnedKindTest = EnemyWorld;

// The dispatcher's first update of a kind the map placed: the reset and the
// registered stats, then the kind's init with its few extras of its own.
TEST_F(EnemySpawnedKindTest, TheFirstUpdateTakesTheRegisteredStatsThenTheInitsExtras) {
  struct Case {
    int32_t kind, spawnX;
    int32_t x, y, hp, hpMax, halfW, layer, hitClass, dropPower, sound, phase;
    // Most kinds keep the spawn x and start at y -128 pixels. Kind 42 moves 32 pixels left and 32
    // up. Kind 51 starts at x -512, y 0 whatever its spawn x. Kind 131 leaves hpMax at 0 and
    // starts its phase at 768.
    bool grouped;
  } cases[] = {
      {0, 64 * kPx, 64 * kPx, -128 * kPx, 10, 10, 32, 4, 10, 0, 11, 1, false},  // the leader starts at once
      {3, 64 * kPx, 64 * kPx, -128 * kPx, 100, 100, 32, 4, 10, 0, 11, 0, false},
      {42, 64 * kPx, 32 * kPx, -160 * kPx, 1000, 1000, 100, 4, 2, 1, 13, 0, true},
      {51, -3 * kPx, -512 * kPx, 0, 400, 400, 64, 4, 10, 1, 13, 0, true},
      {66, 0, 0, 0, 800, 800, 64, 4, 10, 1, 13, 0, true},
      {131, 5 * kPx, 5 * kPx, 240 * kPx, 10000, 0, 32, 4, 1, 0, 13, 768, true},
      {55, 0, 0, 1024 * kPx, 10000, 10000, 96, 4, 1, 1, 14, 0, true},
  };
  for (const Case& c : cases) {
    enemy::TekiPoolT& t = enemy::TekiPool;
    SetUp();
    // settleOnMap and init are called directly instead of step(), so the checks see exactly what
    // those two calls write and no movement on top.
    placeSpawned(9, c.kind, c.spawnX);
    t.group[9] = 0;
    t.phase[9] = 5;  // an earlier occupant's register
    // A grouped kind draws the next serial, so its group must come out as this value plus one.
    const int32_t serials = enemy::groupCounter;
    const enemy::KindDef& def = *enemy::findKind(c.kind);
    enemy::settleOnMap(9, def);
    def.init(9);
    EXPECT_EQ(t.x[9], c.x) << "kind " << c.kind;
    EXPECT_EQ(t.y[9], c.y) << "kind " << c.kind;
    EXPECT_EQ(t.hp[9], c.hp) << "kind " << c.kind;
    EXPECT_EQ(t.hpMax[9], c.hpMax) << "kind " << c.kind;
    EXPECT_EQ(t.halfW[9], c.halfW) << "kind " << c.kind;
    EXPECT_EQ(t.layer[9], c.layer) << "kind " << c.kind;
    EXPECT_EQ(t.hitClass[9], c.hitClass) << "kind " << c.kind;
    EXPECT_EQ(t.dropPower[9], c.dropPower) << "kind " << c.kind;
    EXPECT_EQ(t.deathSound[9], c.sound) << "kind " << c.kind;
    EXPECT_EQ(t.phase[9], c.phase) << "kind " << c.kind;
    // gfxSet starts equal to the kind in every case here.
    EXPECT_EQ(t.gfxSet[9], c.kind);
    EXPECT_EQ(t.group[9], c.grouped ? serials + 1 : 0) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace enemytest
