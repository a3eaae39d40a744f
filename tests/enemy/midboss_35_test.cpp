// The crawler, mid-boss kind 35: its arrival from below with its parts, the
// phases that stop and resume the scroll, the immunity its parts carry, the
// volleys, its death with the wreck 41, and a whole fight on stage 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "enemy/bosses/boss_framework.h"
#include "enemy/dialogue_table.h"
#include "enemy/enemy_fixture.h"
#include "enemy/messages.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;

// The body is placed in this slot by SetUp, and every test, helper and the fight watcher reads its
// phase, timer and state from here.
constexpr int kBoss = 128;  // the first slot spawn code 179 searches
// Child index of the turret under the body; part(kTurret) gives the turret's slot, and its two
// barrels are children 0 and 1 of that slot.
constexpr int kTurret = 2;

// Every test starts from a world with the crawler spawned in slot 128 and two frames run, so all
// parts exist, including the turret's barrels. Table-driven tests call SetUp again for each case
// to get back to that state.
class CrawlerTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    placeSpawned(kBoss, enemy::kCrawler, 0);
    step(2);  // the turret's barrels, below it, start a frame later
  }

  // Slot of the body's child `index`, found through enemy::childSlot; partOf does the same for any
  // parent slot, which is how guns, barrels and sub-barrels are reached.
  static int32_t part(int index) { return enemy::childSlot(kBoss, index); }
  static int32_t partOf(int32_t slot, int index) { return enemy::childSlot(slot, index); }
  // Writes the body's phase (kept in `active`) and its timer directly, skipping everything before
  // it. Tests pass a large negative timer, such as -5000, so a phase never reaches the point where
  // it would act or move on.
  static void toPhase(int32_t phase, int32_t timer = 0) {
    TekiPool.active[kBoss] = phase;
    TekiPool.timer[kBoss] = timer;
  }
  // Frees the side units with their guns, so only the centre fires.
  static void dropSideUnits() {
    // Walks every slot up to enemyCapacity() and frees the three side-unit kinds, so bullet and
    // missile counts come only from the centre parts.
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      const int32_t k = TekiPool.kind[s];
      if (k == enemy::kCrawlerSideUnit || k == enemy::kCrawlerSideGun || k == enemy::kCrawlerSideBarrel) {
        enemy::freeEnemy(s);
      }
    }
  }
  // Runs until the body's phase is `phase`; the frames it took, or -1.
  static int stepUntilPhase(int32_t phase, int limit) {
    // Counts from 1 and checks after each step, so a return of 178 means the phase changed on the
    // 178th call; -1 means `limit` steps passed without it.
    for (int frames = 1; frames <= limit; ++frames) {
      step();
      if (TekiPool.active[kBoss] == phase) return frames;
    }
    return -1;
  }
};

TEST_F(CrawlerTest, ArrivesImmuneBelowTheScreenWithItsPartsAndBannersWithoutStoppingTheScroll) {
  EXPECT_EQ(TekiPool.hp[kBoss], 2000);
  // The 4-pixel margin allows for movement during the two set-up frames.
  EXPECT_GT(TekiPool.y[kBoss], 608 * kPx - 4 * kPx) << "608 pixels down, riding the map";
  EXPECT_EQ(TekiPool.layer[kBoss], 3);
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  EXPECT_EQ(core::runState.bossState, 0);
  // A first free message slot of 9 means slots 0 to 8 are taken by the arrival's banners.
  EXPECT_EQ(enemy::findFreeMessage(), 9) << "the tape and three plates at once";
  EXPECT_EQ(enemy::MessagePool.image[6], 5);
  // Kind and expected count pairs; the wreck count of 0 checks that it appears only on death.
  const std::pair<int32_t, int> expected[] = {
      {enemy::kCrawlerSideUnit, 2}, {enemy::kCrawlerSideGun, 6}, {enemy::kCrawlerSideBarrel, 6},
      {enemy::kCrawlerTurret, 1},   {enemy::kCrawlerBarrel, 2},  {enemy::kCrawlerWreck, 0},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_GT(part(kTurret), kBoss + 16) << "the turret is searched from 16 slots up";
  EXPECT_LT(partOf(part(kTurret), 0), part(kTurret)) << "its barrels are searched downward";
  // The side guns hang at -64, 0, 64 pixels on their unit, their barrels'
  // cycles staggered 0, 8, 16 (still while they wait).
  const int unit = part(1);
  // The unit sits 108 pixels to the side of the body before it slides out (see the drive test,
  // where this becomes 167).
  EXPECT_EQ(TekiPool.x[unit] - TekiPool.x[kBoss], 108 * kPx);
  for (int i = 0; i < 3; ++i) {
    const int gun = partOf(unit, i);
    // For i = 0, 1, 2 the offsets are -64, 0 and 64 pixels, all 32 pixels out in x.
    EXPECT_EQ(TekiPool.y[gun] - TekiPool.y[unit], (64 * i - 64) * kPx) << "gun " << i;
    EXPECT_EQ(TekiPool.x[gun] - TekiPool.x[unit], 32 * kPx) << "gun " << i;
    EXPECT_EQ(TekiPool.fireTimer[partOf(gun, 0)], 8 * i) << "barrel " << i;
  }
}

TEST_F(CrawlerTest, DrivesInStopsTheScrollSettlesAttacksForItsTimeAndDrivesOffWithItsGroup) {
  // Adding the two set-up frames gives 178 + 2 = 180 frames spent below the screen in phase 0.
  ASSERT_EQ(stepUntilPhase(1, 200), 178) << "180 frames below the screen (two ran in set-up)";
  EXPECT_EQ(core::runState.bossState, 0);
  ASSERT_GT(stepUntilPhase(2, 400), 0);
  EXPECT_LT(TekiPool.y[kBoss], 64 * kPx);
  EXPECT_EQ(core::runState.bossState, 1) << "the scroll stops once it is in";
  ASSERT_GT(stepUntilPhase(3, 1000), 0);
  // The settling is only checked to within 16 pixels of 128, so the exact stop point is recorded
  // in settledAt instead.
  EXPECT_LT(std::abs(TekiPool.y[kBoss] - 128 * kPx), 16 * kPx);
  const int32_t settledAt = TekiPool.y[kBoss];
  EXPECT_EQ(stepUntilPhase(4, 200), 180);
  EXPECT_EQ(TekiPool.y[kBoss], settledAt) << "it stands still";
  EXPECT_EQ(TekiPool.x[part(1)] - TekiPool.x[kBoss], (108 + 59) * kPx) << "the side units slid out";
  // Phase 4, the attack, lasts exactly 3000 frames before the body turns to leaving.
  EXPECT_EQ(stepUntilPhase(5, 3100), 3000);
  int frames = 0;
  // The 2000-frame cap keeps a body that never leaves from hanging the test; the checks below then
  // fail instead.
  while (TekiPool.state[kBoss] == enemy::kEnemyActive && frames < 2000) {
    step();
    ++frames;
  }
  EXPECT_EQ(core::runState.bossState, 0) << "the scroll resumes";
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    // Missiles launched by the barrels are skipped, since they are separate enemies and may still
    // be flying.
    if (TekiPool.kind[s] != enemy::kSpittingMissile) {
      EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << "slot " << s;
    }
  }
}

TEST_F(CrawlerTest, SpeaksAsItDrivesInAndAgainWhileItBurns) {
  folder_.copyFromGenerated("data\\serifu_00.txt");
  enemy::reloadDialogueTables();
  core::saveData.storyEnabled = 1;
  core::runState.character = 0;
  const enemy::DialogueTable* lines = enemy::dialogueTable(0);
  ASSERT_NE(lines, nullptr);
  // The box of line `id` is the newest message, made on this very frame.
  const auto saysNow = [&](int32_t id) {
    const int m = enemy::findFreeMessage() - 1;
    return m >= 0 && enemy::MessagePool.msgType[m] == 16 && enemy::MessagePool.msgSubState[m] == 0 &&
           std::memcmp(enemy::MessagePool.lines[m], lines->entries[id].lines, sizeof lines->entries[id].lines) == 0;
  };
  // Starting the timer at 119, the first step leaves no box and the second makes one, which is the
  // frame the message calls timer 120.
  toPhase(1, 119);
  step();
  EXPECT_FALSE(saysNow(8));
  step();
  EXPECT_TRUE(saysNow(8)) << "at timer 120 of the drive in";
  enemy::clearMessages();
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  // The dying body follows the same pattern on deathTimer, going from 119 to the box on the second
  // frame.
  TekiPool.deathTimer[kBoss] = 119;
  step();
  EXPECT_FALSE(saysNow(9));
  step();
  EXPECT_TRUE(saysNow(9)) << "at deathTimer 120";
}

TEST_F(CrawlerTest, PartsBecomeHittableAfterTheirWaits) {
  struct Case {
    int32_t kind;
    int frames;  // running frames before the part can be hurt
  };
  // The turret and its barrels wait 601 running frames, and the side barrels 481.
  for (const Case c : {Case{enemy::kCrawlerTurret, 601}, Case{enemy::kCrawlerBarrel, 601},
                       Case{enemy::kCrawlerSideBarrel, 481}}) {
    SCOPED_TRACE(c.kind);
    // Re-runs the fixture so each case counts frames from a newly spawned crawler.
    SetUp();
    int s = 0;
    while (TekiPool.kind[s] != c.kind || TekiPool.state[s] == enemy::kEnemyFree) ++s;
    // The barrels are made a frame after the turret and side barrels, so they have run one frame,
    // not two. Stepping c.frames - ran leaves each part one frame short of its wait.
    const int ran = c.kind == enemy::kCrawlerBarrel ? 1 : 2;  // frames since its creation
    step(c.frames - ran);
    EXPECT_EQ(TekiPool.hitClass[s], 1);
    step();
    EXPECT_EQ(TekiPool.hitClass[s], 2);
  }
}

TEST_F(CrawlerTest, TheBodyOpensTheFrameAfterTheTurretFallsAndTheTurretFiresOnlyWithoutBarrels) {
  combat::PlayerPool.y[0] = 3000 * kPx;  // far from every gun
  dropSideUnits();
  TekiPool.y[kBoss] = 128 * kPx;
  // Phase 3 with a timer of -5000 holds the body still and silent while the parts age.
  toPhase(3, -5000);  // holds still without firing
  // 650 frames passes the 601-frame wait of the turret and its barrels, so they can be hurt and
  // the barrels fire.
  step(650);
  const int turret = part(kTurret);
  ASSERT_EQ(TekiPool.active[turret], 1);
  enemy::killPart(partOf(turret, 0));
  step(40);  // the other barrel's first missile is 80 frames off
  EXPECT_EQ(TekiPool.active[turret], 1) << "one barrel still stands";
  enemy::killPart(partOf(turret, 1));
  step();
  EXPECT_EQ(TekiPool.active[turret], 2);
  const int before = bullets();
  TekiPool.fireTimer[turret] = 127;
  step();
  // With the turret's fireTimer at 127, the next frame fires 128 bullets: eight rings of sixteen.
  EXPECT_EQ(bullets() - before, 128) << "eight rings from sixteen guns";
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  enemy::killPart(turret);
  // killPart alone does not open the body; it opens on the next update, when the body finds the
  // turret gone.
  EXPECT_EQ(TekiPool.hitClass[kBoss], 1);
  step();
  EXPECT_EQ(TekiPool.hitClass[kBoss], 2);
}

TEST_F(CrawlerTest, ASideUnitWakesItsGunsWhenTheirBarrelsFallAndOpensWhenTheGunsAreGone) {
  const int unit = part(0);
  std::vector<int> guns;
  for (int i = 0; i < 3; ++i) guns.push_back(partOf(unit, i));
  // Only the barrels of guns 0 and 1 are killed, so gun 2 still sleeps and holds the unit shut.
  for (int i = 0; i < 2; ++i) enemy::killPart(partOf(guns[i], 0));
  step();
  EXPECT_EQ(TekiPool.phase[guns[0]], 1);
  EXPECT_EQ(TekiPool.active[guns[0]], 1) << "a woken gun starts";
  EXPECT_EQ(TekiPool.phase[unit], 0) << "not while one gun still sleeps";
  EXPECT_EQ(TekiPool.hitClass[guns[0]], 1);
  enemy::killPart(partOf(guns[2], 0));
  // One frame wakes gun 2; the unit, updated earlier in the same frame, only notices it on the
  // frame after.
  step(2);  // the unit, updated before its guns, sees them awake a frame later
  EXPECT_EQ(TekiPool.phase[unit], 1);
  for (const int g : guns) EXPECT_EQ(TekiPool.hitClass[g], 2);
  EXPECT_EQ(TekiPool.hitClass[unit], 1);
  for (const int g : guns) enemy::killPart(g);
  step();
  EXPECT_EQ(TekiPool.hitClass[unit], 2);
  EXPECT_EQ(TekiPool.hitClass[part(1)], 1) << "the other unit is untouched";
}

// Each case sets phase 4's timer just past one threshold (300, 1200 or 2100) and puts fireTimer
// one step before a volley, then counts the body's bullets on that frame.
TEST_F(CrawlerTest, VolleysOpenWithTheirBulletCounts) {
  struct Case {
    const char* name;
    int32_t phase, timer, fireTimer;
    int bullets;  // fired by the body on the next frame
  };
  const Case cases[] = {
      {"the ring after 300 frames", 4, 301, 159, 32},
      {"no ring before", 4, 300, 159, 0},
      {"aimed threes after 1200", 4, 1201, 31, 3},
      {"the 32-gun storm after 2100, with a three", 4, 2101, 127, 160 + 3},
      {"still while holding", 3, 0, 159, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A ship at 470 pixels gives the aimed threes a target below the body.
    combat::PlayerPool.y[0] = 470 * kPx;
    TekiPool.y[kBoss] = 128 * kPx;
    toPhase(c.phase, c.timer);
    TekiPool.fireTimer[kBoss] = c.fireTimer;
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(CrawlerTest, ABarrelLaunchesAMissileAndKicksBack) {
  combat::PlayerPool.y[0] = 3000 * kPx;
  dropSideUnits();
  TekiPool.y[kBoss] = 128 * kPx;
  toPhase(3, -5000);
  // 620 frames passes the barrels' 601-frame wait, so the barrel fires on cue.
  step(620);
  const int barrel = partOf(part(kTurret), 0);
  TekiPool.fireTimer[barrel] = 127;
  step();
  EXPECT_EQ(countKind(enemy::kSpittingMissile), 1);
  // The barrel's phase is set to 128 on launch and then falls off frame by frame as the recoil.
  EXPECT_EQ(TekiPool.phase[barrel], 128);
  step();
  EXPECT_LT(TekiPool.phase[barrel], 128) << "the recoil";
}

TEST_F(CrawlerTest, DeathResumesTheScrollLeavesAnUngroupedWreckAndTakesThePartsWithoutScore) {
  TekiPool.y[kBoss] = 128 * kPx;
  core::runState.bossState = 1;
  TekiPool.state[kBoss] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(core::runState.bossState, 0);
  // On the first dying frame the scroll resumes but the wreck is not made yet; it comes on the
  // second.
  EXPECT_EQ(countKind(enemy::kCrawlerWreck), 0);
  step();
  const int wreck = midbosstest::slotOf(enemy::kCrawlerWreck);
  ASSERT_GE(wreck, 0) << "the wreck on the second dying frame";
  // Group 0 keeps the wreck out of the body's group, so freeing the group does not take it.
  EXPECT_EQ(TekiPool.group[wreck], 0);
  EXPECT_EQ(TekiPool.state[wreck], enemy::kEnemyDying) << "it is a wreck already";
  step(3);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    // Skips the body and the wreck; every other live slot must be a part that is dying with no
    // score.
    if (TekiPool.state[s] == enemy::kEnemyFree || s == kBoss || s == wreck) continue;
    EXPECT_EQ(TekiPool.state[s], enemy::kEnemyDying) << "slot " << s;
    EXPECT_EQ(TekiPool.score[s], 0) << "slot " << s;
  }
}

// ---------------------------------------------------------------------------
// The whole fight through the real stage frame on stage 2: the ship breaks the
// turret's barrels, the turret, then the body.

struct CrawlerWatch {
  // These are static, so the flags carry over from the live run into the replay; only frames is
  // reset between the two.
  static inline bool stopped = false;  // bossState was 1 while it ran
  static inline bool wreck = false;
  static inline int frames = 0;

  static int target() {
    // Targets are tried in order: barrels first, then the turret, then the body. This matches the
    // order in which the crawler's parts open.
    return midbosstest::openTarget({enemy::kCrawlerBarrel, enemy::kCrawlerTurret, enemy::kCrawler});
  }
  static void watch() {
    ++frames;
    stopped = stopped || core::runState.bossState == 1;
    wreck = wreck || midbosstest::slotOf(enemy::kCrawlerWreck) >= 0;
  }
  // The frames > 10 guard keeps a slot that is still empty at the start of the run from ending the
  // fight at once.
  static bool over() { return TekiPool.state[kBoss] == enemy::kEnemyFree && frames > 10; }
};

constexpr midbosstest::Fight kCrawlerFight = {
    .stage = 2, .slot = kBoss, .kind = enemy::kCrawler, .target = CrawlerWatch::target,
    .watch = CrawlerWatch::watch, .over = CrawlerWatch::over, .frameLimit = 8000};

// runFight plays the stage with the ship aiming at target(), and its result is later fed to
// expectReplayMatches. Its size is compared with the 8000-frame limit to show the fight ended.
TEST(CrawlerFightTest, FoughtToItsDeathScrollingStopsThenResumesAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kCrawlerFight, false);
  EXPECT_TRUE(CrawlerWatch::stopped);
  EXPECT_TRUE(CrawlerWatch::wreck) << "destroyed, not driven off";
  ASSERT_LT(recorded.size(), 8000U) << "the body never went";
  EXPECT_EQ(core::runState.bossState, 0);
  // Resets the frame count so over() again waits past ten frames during the replay.
  CrawlerWatch::frames = 0;
  midbosstest::expectReplayMatches(world, kCrawlerFight, recorded);
}

}  // namespace
