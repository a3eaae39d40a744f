// The warship, mid-boss kind 55, and its parts: the arrival below the screen,
// the waypoint patrol and the limits lost parts put on it, the hull guns'
// first volleys, the parts that open one after another, the flank gunships of
// a lost aft deck, sailing off with the group, the fading death, and a whole
// fight on stage 6 recorded and played back. The ship never touches bossState.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "enemy/bosses/boss_framework.h"
#include "enemy/bosses/midboss_55.h"
#include "enemy/enemy_fixture.h"
#include "enemy/messages.h"
#include "enemy/midboss_fight.h"

namespace {

using enemy::TekiPool;
using enemytest::kPx;
namespace ws = enemy::warship;

// The ship is spawned into this slot, and its parts are found through childSlot from here.
constexpr int kShip = 64;  // the first slot spawn code 165 searches

// bossState is set to 2 before the spawn so any write by the warship would show. One step after
// placing lets the ship make its parts.
class WarshipTest : public enemytest::EnemyWorld {
protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    core::runState.bossState = 2;  // whatever it is, the warship leaves it alone
    placeSpawned(kShip, enemy::kWarship, 0);
    step();
  }

  static int32_t part(int index) { return enemy::childSlot(kShip, index); }
  // Slot of child `sub` of part `index`, for example the mid deck's turret or an aft deck's tower.
  static int32_t subPart(int index, int sub) { return enemy::childSlot(part(index), sub); }

  // The ship patrolling at (x, y) pixels, at rest, heading for waypoint `spin`.
  static void patrolAt(int32_t spin, int32_t x, int32_t y) {
    // Puts the ship straight into the patrol (phase 1) at its start, with zero velocity. The
    // waypoint checks then depend only on position and waypoint, not on the ship's motion.
    TekiPool.active[kShip] = 1;
    TekiPool.timer[kShip] = 0;
    TekiPool.spin[kShip] = spin;
    TekiPool.x[kShip] = x;
    TekiPool.y[kShip] = y;
    TekiPool.vx[kShip] = TekiPool.vy[kShip] = 0;
  }
};

TEST_F(WarshipTest, ArrivesBelowTheScreenArmouredWithEveryPartAndItsBanners) {
  EXPECT_EQ(TekiPool.y[kShip], 1024 * kPx);
  EXPECT_EQ(TekiPool.hp[kShip], 10000);
  EXPECT_EQ(TekiPool.hitClass[kShip], 1);
  EXPECT_EQ(TekiPool.angle[kShip], 768);
  // An angle of 768 plus 256 is 1024, which wraps to a draw angle of 0.
  EXPECT_EQ(TekiPool.drawAngle[kShip], 0) << "angle + 256";
  EXPECT_EQ(core::runState.bossState, 2);
  // Message slots 0 to 8 are taken by the banners, as with the crawler.
  EXPECT_EQ(enemy::findFreeMessage(), 9) << "the tape and three plates";
  const std::pair<int32_t, int> expected[] = {
      {enemy::kWarshipBridge, 1},    {enemy::kWarshipBow, 1},      {enemy::kWarshipMidDeck, 1},
      {enemy::kWarshipMidTurret, 1}, {enemy::kWarshipMidGun, 2},   {enemy::kWarshipAftDeck, 2},
      {enemy::kWarshipAftTower, 2},  {enemy::kWarshipAftSpray, 2}, {enemy::kWarshipAftGun, 2},
      {enemy::kWarshipTowerGun, 2},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(countKind(kind), count) << "kind " << kind;
  EXPECT_LT(part(ws::kBridge), kShip) << "searched downward, under the hull";
  EXPECT_LT(part(ws::kBow), kShip);
  // The two aft decks carry mirror values 2 and 3 and sit on opposite sides of x = 0.
  EXPECT_EQ(TekiPool.mirror[part(ws::kLeftAft)], 2);
  EXPECT_EQ(TekiPool.mirror[part(ws::kRightAft)], 3);
  EXPECT_LT(TekiPool.x[part(ws::kLeftAft)], 0);
  EXPECT_GT(TekiPool.x[part(ws::kRightAft)], 0);
  EXPECT_LT(TekiPool.x[subPart(ws::kLeftAft, 2)], TekiPool.x[part(ws::kLeftAft)]) << "guns sit outboard";
  // Every live slot, every part included, shares the ship's group, which lets sailing off free
  // them all together.
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] != enemy::kEnemyFree) {
      EXPECT_EQ(TekiPool.group[s], TekiPool.group[kShip]) << s;
    }
  }
}

TEST_F(WarshipTest, WaitsBelow240FramesThenPatrols5100AndSailsOffWithItsGroup) {
  // With the set-up frame, 238 steps make 239 frames of waiting. The next step is frame 240 and
  // starts the patrol.
  step(238);
  EXPECT_EQ(TekiPool.active[kShip], 0);
  EXPECT_EQ(TekiPool.y[kShip], 1024 * kPx) << "still while it waits";
  // A stray waypoint of 5 checks that starting the patrol resets it to 0.
  TekiPool.spin[kShip] = 5;
  step();
  EXPECT_EQ(TekiPool.active[kShip], 1);
  EXPECT_EQ(TekiPool.spin[kShip], 0) << "the patrol starts at waypoint 0";
  // From 5098, one step leaves the patrol running and the second, at 5100, moves to phase 2.
  TekiPool.timer[kShip] = 5098;
  step();
  EXPECT_EQ(TekiPool.active[kShip], 1);
  step();
  EXPECT_EQ(TekiPool.active[kShip], 2);
  int frames = 0;
  int32_t lastY = 0;
  while (TekiPool.state[kShip] != enemy::kEnemyFree && frames < 3000) {
    // lastY is taken before each step, so it ends as the last position while the ship was still
    // alive. The range 1280 to 1282 pixels pins the point where it is freed.
    lastY = TekiPool.y[kShip];
    step();
    ++frames;
  }
  ASSERT_LT(frames, 3000) << "it never left";
  EXPECT_GT(lastY, 1280 * kPx) << "leaves once 800 pixels below the bottom";
  EXPECT_LT(lastY, 1282 * kPx);
  for (int s = 0; s < enemy::enemyCapacity(); ++s) EXPECT_EQ(TekiPool.state[s], enemy::kEnemyFree) << s;
  EXPECT_EQ(core::runState.bossState, 2);
}

TEST_F(WarshipTest, TheWaypointAdvancesOnlyWithin24PixelsOnBothAxesAndLostPartsMoveIt) {
  struct Case {
    const char* what;
    int32_t lost, spin, x, y;  // x, y in Fix10
    int32_t nextSpin;
  };
  // The cases place waypoint 1 at (200, 640) pixels: 23 pixels off on both axes still advances,
  // and 24 on either axis does not. The lost bits limit a waypoint: without the prow, waypoint 0's
  // y is out of reach at -1100 pixels but reached at 700 units. A lost left aft caps x at 400
  // units, and a lost right aft floors it at -400.
  const Case cases[] = {
      {"on waypoint 1", 0, 1, 200 * kPx, 640 * kPx, 2},
      {"23 px off on both axes", 0, 1, 177 * kPx, 663 * kPx, 2},
      {"24 px off in x", 0, 1, 176 * kPx, 640 * kPx, 1},
      {"24 px off in y", 0, 1, 200 * kPx, 616 * kPx, 1},
      {"waypoint 7 wraps to 0", 0, 7, -500 * kPx, -640 * kPx, 0},
      {"above the top: out of reach without the prow", ws::kLostBow, 0, 0, -1100 * kPx, 0},
      {"... now 700 units down", ws::kLostBow, 0, 0, 700, 1},
      {"a low waypoint is kept without the prow", ws::kLostBow, 1, 200 * kPx, 640 * kPx, 2},
      {"left aft lost: x at most 400 units", ws::kLostLeftAft, 3, 400, -640 * kPx, 4},
      {"... not the waypoint's own x", ws::kLostLeftAft, 3, 500 * kPx, -640 * kPx, 3},
      {"right aft lost: x at least -400 units", ws::kLostRightAft, 7, -400, -640 * kPx, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world with no SetUp between them; patrolAt and workF overwrite all the
    // state the check reads.
    patrolAt(c.spin, c.x, c.y);
    TekiPool.workF[kShip] = c.lost;
    step();
    EXPECT_EQ(TekiPool.spin[kShip], c.nextSpin);
  }
}

TEST_F(WarshipTest, LostPartsAreNotedForGoodAndTheHullOpensWithoutItsBridge) {
  patrolAt(0, 0, 700 * kPx);
  step();
  EXPECT_EQ(TekiPool.workF[kShip], 0);
  enemy::killPart(part(ws::kMidDeck));
  // The loss is noted on the frame after killPart, and losing the mid deck alone leaves the hull
  // armoured.
  step();
  EXPECT_EQ(TekiPool.workF[kShip], ws::kLostMidDeck);
  EXPECT_EQ(TekiPool.hitClass[kShip], 1);
  enemy::killPart(part(ws::kBridge));
  step();
  EXPECT_EQ(TekiPool.workF[kShip], ws::kLostMidDeck | ws::kLostBridge);
  EXPECT_EQ(TekiPool.hitClass[kShip], 2) << "hittable, no contact damage";
  step(150);  // the parts have fallen and their slots are free again
  // After 150 frames the dead parts' slots are free, yet workF still holds both bits.
  EXPECT_EQ(TekiPool.workF[kShip], ws::kLostMidDeck | ws::kLostBridge) << "bits are never cleared";
}

TEST_F(WarshipTest, HullGunsFirstVolleysFromTheBowGuns) {
  struct Case {
    const char* what;
    int32_t y;          // pixels
    int32_t fireTimer;  // before the frame
    int bullets;
  };
  // A cycle start (1023) gives each bow gun a 5-shot fan and a 16-shot ring, 42 in all. A
  // fireTimer of 3 gives only the fans. 4 and 35 give nothing, and a ship 400 pixels above the top
  // stays silent.
  const Case cases[] = {
      {"cycle start: fans and rings from both guns", 700, 1023, 2 * 5 + 2 * 16},
      {"every 4 frames early in the cycle: fans", 700, 3, 2 * 5},
      {"between fans", 700, 4, 0},
      {"late in the cycle", 700, 35, 0},
      {"400 pixels above the top: silent", -400, 1023, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Re-running set-up keeps the parts inside their arrival wait, so only the hull's guns are
    // counted.
    SetUp();  // the parts are still armoured and silent
    patrolAt(1, 0, c.y * kPx);
    TekiPool.fireTimer[kShip] = c.fireTimer;
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(WarshipTest, ALostAftDeckCallsUpAFlankGunshipFromItsSideEvery512Frames) {
  struct Case {
    int32_t lost, fireTimer;  // before the frame
    int32_t x;                // pixels; 0: none
  };
  // The lost left aft deck calls a gunship at -500 pixels when the timer is at 511, and the right
  // one at +500 when it is at 255. The opposite timer, or no loss, calls none.
  const Case cases[] = {
      {ws::kLostLeftAft, 511, -500}, {ws::kLostLeftAft, 255, 0},  {ws::kLostRightAft, 255, 500},
      {ws::kLostRightAft, 511, 0},   {0, 511, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lost " << c.lost << " timer " << c.fireTimer);
    SetUp();
    patrolAt(1, 0, 700 * kPx);
    TekiPool.workF[kShip] = c.lost;
    TekiPool.fireTimer[kShip] = c.fireTimer;
    step();
    const int escort = midbosstest::slotOf(enemy::kFlankGunship);
    if (c.x == 0) {
      EXPECT_EQ(escort, -1);
      continue;
    }
    ASSERT_GT(escort, kShip);
    EXPECT_EQ(TekiPool.state[escort], enemy::kEnemyActive);
    // Whole pixels are compared, so any fraction below a pixel is dropped.
    EXPECT_EQ(TekiPool.x[escort] / kPx, c.x);
    EXPECT_NE(TekiPool.group[escort], TekiPool.group[kShip]) << "a group of its own";
    EXPECT_EQ(TekiPool.active[escort], 1) << "no start delay";
  }
}

TEST_F(WarshipTest, PartsStayArmouredThroughTheArrivalThenOpenFrontToBack) {
  // With the set-up frame this is 240 frames, and the bow is still armoured. Two more steps end
  // the arrival wait for the parts listed below.
  step(239);
  EXPECT_EQ(TekiPool.hitClass[part(ws::kBow)], 1);
  step(2);
  struct Opens {
    int32_t slot;
    bool open;
  };
  const int32_t towerGun = enemy::childSlot(subPart(ws::kLeftAft, 0), 0);
  const Opens first[] = {
      {part(ws::kBow), true},           {subPart(ws::kMidDeck, 0), true}, {subPart(ws::kMidDeck, 1), true},
      {subPart(ws::kLeftAft, 1), true}, {subPart(ws::kLeftAft, 2), true}, {towerGun, true},
      {part(ws::kMidDeck), false},      {part(ws::kBridge), false},       {part(ws::kLeftAft), false},
      {subPart(ws::kLeftAft, 0), false},
  };
  for (const Opens& o : first) EXPECT_EQ(TekiPool.hitClass[o.slot], o.open ? 2 : 1) << "kind " << TekiPool.kind[o.slot];

  // The mid deck needs its turret gone (its side guns do not matter); then
  // the bridge opens.
  const int32_t deck = part(ws::kMidDeck);
  // The mid deck's side guns (subs 1 and 2) are killed first to show they do not hold the deck
  // shut; only the turret (sub 0) does.
  for (const int sub : {1, 2}) enemy::killPart(subPart(ws::kMidDeck, sub));
  step();
  EXPECT_EQ(TekiPool.hitClass[deck], 1) << "the turret still stands";
  enemy::killPart(subPart(ws::kMidDeck, 0));
  step();
  EXPECT_EQ(TekiPool.hitClass[deck], 2);
  enemy::killPart(deck);
  // One frame for the ship to set the lost bit, and one more for the bridge, which updates before
  // the ship, to read it.
  step(2);  // the ship notes the loss, the bridge (updated first) sees it next frame
  EXPECT_EQ(TekiPool.hitClass[part(ws::kBridge)], 2);

  // The tower opens without its gun, the aft deck without tower, spray and gun.
  const int32_t aft = part(ws::kLeftAft);
  const int32_t tower = subPart(ws::kLeftAft, 0);
  enemy::killPart(enemy::childSlot(tower, 0));
  step();
  EXPECT_EQ(TekiPool.hitClass[tower], 2);
  EXPECT_EQ(TekiPool.hitClass[aft], 1);
  // Kills the tower, spray and gun together; the aft deck opens only once all three are gone.
  for (const int sub : {0, 1, 2}) enemy::killPart(subPart(ws::kLeftAft, sub));
  step();
  EXPECT_EQ(TekiPool.hitClass[aft], 2);
  EXPECT_EQ(TekiPool.hitClass[part(ws::kRightAft)], 1) << "the other deck is untouched";
}

TEST_F(WarshipTest, EachPartsFirstVolley) {
  struct Case {
    const char* what;
    int32_t (*slot)();
    int32_t period;  // its fire cycle: the volley comes as the cycle wraps
    int bullets;
  };
  const Case cases[] = {
      {"prow ring", [] { return part(ws::kBow); }, 160, 16},
      {"mid deck triple", [] { return part(ws::kMidDeck); }, 96, 3},
      {"turret burst shot", [] { return subPart(ws::kMidDeck, 0); }, 128, 1},
      {"side gun", [] { return subPart(ws::kMidDeck, 2); }, 48, 1},
      {"aft deck pair", [] { return part(ws::kRightAft); }, 120, 2},
      {"tower", [] { return subPart(ws::kRightAft, 0); }, 64, 1},
      {"spray sweep", [] { return subPart(ws::kRightAft, 1); }, 160, 12},
      {"aft gun", [] { return subPart(ws::kRightAft, 2); }, 72, 1},
      {"tower gun ring", [] { return enemy::childSlot(subPart(ws::kRightAft, 0), 0); }, 128, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // After 242 frames every part is past its wait. Setting every fireTimer to 40 then keeps any
    // volley from coming on the next frame.
    step(242);  // every part has waited out the arrival
    for (int s = 0; s < enemy::enemyCapacity(); ++s) TekiPool.fireTimer[s] = 40;  // nothing due
    const int32_t p = c.slot();
    // The part at (0, 240 px), in view.
    patrolAt(1, TekiPool.x[kShip] - TekiPool.x[p], 240 * kPx - (TekiPool.y[p] - TekiPool.y[kShip]));
    // Starting one below the period makes the timer wrap on the next frame, which fires the part's
    // volley.
    TekiPool.fireTimer[p] = c.period - 1;
    ASSERT_EQ(bullets(), 0);
    step();
    EXPECT_EQ(bullets(), c.bullets);
  }
}

TEST_F(WarshipTest, APartFallsWithItsMakerAndTheTurretBurnsLongest) {
  const int32_t deck = part(ws::kMidDeck);
  const int32_t turret = subPart(ws::kMidDeck, 0);
  const int32_t gun = subPart(ws::kMidDeck, 1);
  TekiPool.state[deck] = enemy::kEnemyDying;
  // The turret starts dying on the frame after its deck does, and gives no score.
  step();
  EXPECT_EQ(TekiPool.state[turret], enemy::kEnemyDying);
  EXPECT_EQ(TekiPool.score[turret], 0);
  // After 32 frames in all, the gun from dieFalling(30) has been freed while the turret from
  // dieFalling(120) still burns. The bridge, not made by the deck, stays active.
  step(31);
  EXPECT_EQ(TekiPool.state[gun], enemy::kEnemyFree) << "dieFalling(30)";
  EXPECT_EQ(TekiPool.state[turret], enemy::kEnemyDying) << "dieFalling(120)";
  EXPECT_EQ(TekiPool.state[part(ws::kBridge)], enemy::kEnemyActive);
}

TEST_F(WarshipTest, DiesFadingTakesItsPartsButNotItsEscortsAndLeavesBossStateAlone) {
  patrolAt(1, 0, 700 * kPx);
  TekiPool.workF[kShip] = ws::kLostLeftAft;
  // The left aft loss with fireTimer 511 calls a gunship on the next frame (see the flank test),
  // giving an escort to outlive the ship.
  TekiPool.fireTimer[kShip] = 511;
  step();
  const int escort = midbosstest::slotOf(enemy::kFlankGunship);
  ASSERT_GE(escort, 0);
  TekiPool.state[kShip] = enemy::kEnemyDying;
  step();
  // Alpha drops by 8 a frame: 247 after one dying frame, 167 after eleven. After 36 it would be
  // below zero and is held at 0.
  EXPECT_EQ(TekiPool.alpha[kShip], 255 - 8);
  for (int i = 0; i < ws::kTrackedParts; ++i) EXPECT_EQ(TekiPool.score[part(i)], 0) << "part " << i;
  step(10);
  EXPECT_EQ(TekiPool.alpha[kShip], 255 - 88);
  step(25);
  EXPECT_EQ(TekiPool.alpha[kShip], 0) << "held at 0";
  step(100);
  EXPECT_EQ(TekiPool.state[kShip], enemy::kEnemyFree);
  EXPECT_EQ(countKind(enemy::kWarshipAftDeck), 0);
  // The escort is in a group of its own, so the ship's death leaves it flying.
  EXPECT_NE(TekiPool.state[escort], enemy::kEnemyFree) << "the escort flies on";
  EXPECT_EQ(core::runState.bossState, 2);
}

// ---------------------------------------------------------------------------
// The whole fight on stage 6: the ship sits under whichever part of the way
// to the hull is open and on screen (the mid deck's guns, the deck, the
// bridge, then the hull), holding the shot.

bool onScreen(int s) {
  // A slot counts as on screen when its box overlaps x within 180 pixels of the centre plus its
  // half width. Its bottom edge must lie below 16 pixels and its top edge above 420 pixels.
  const enemy::TekiPoolT& t = TekiPool;
  return std::abs(t.x[s]) < (180 + t.halfW[s]) * kPx && t.y[s] + t.halfH[s] * kPx > 16 * kPx &&
         t.y[s] - t.halfH[s] * kPx < 420 * kPx;
}

struct WarshipWatch {
  static inline std::set<int32_t> phases;
  // Set if bossState is non-zero on any watched frame, including frames before the ship exists.
  static inline bool bossStateTouched = false;
  static inline bool hullOpened = false;
  static inline int frames = 0;

  // Returns the first open, active, on-screen slot, trying kinds from the mid deck's turret and
  // guns through the deck and bridge to the hull, or -1 when none qualifies.
  static int target() {
    for (const int32_t kind : {enemy::kWarshipMidTurret, enemy::kWarshipMidGun, enemy::kWarshipMidDeck,
                               enemy::kWarshipBridge, enemy::kWarship}) {
      for (int s = 0; s < enemy::enemyCapacity(); ++s) {
        if (TekiPool.state[s] == enemy::kEnemyActive && TekiPool.kind[s] == kind && TekiPool.hitClass[s] != 1 &&
            onScreen(s)) {
          return s;
        }
      }
    }
    return -1;
  }
  static void watch() {
    ++frames;
    bossStateTouched = bossStateTouched || core::runState.bossState != 0;
    // Phases and the hull's opening are recorded only while slot 64 holds the live warship, so
    // other enemies in that slot are ignored.
    if (TekiPool.kind[kShip] != enemy::kWarship || TekiPool.state[kShip] != enemy::kEnemyActive) return;
    phases.insert(TekiPool.active[kShip]);
    hullOpened = hullOpened || TekiPool.hitClass[kShip] == 2;
  }
  // As with the crawler, the frames > 10 guard stops an empty slot at the start from ending the
  // fight.
  static bool over() { return TekiPool.state[kShip] == enemy::kEnemyFree && frames > 10; }
};

constexpr midbosstest::Fight kWarshipFight = {
    .stage = 6, .slot = kShip, .kind = enemy::kWarship, .target = WarshipWatch::target,
    .watch = WarshipWatch::watch, .over = WarshipWatch::over, .frameLimit = 6000};

TEST(WarshipFightTest, FoughtToItsDeathWithoutTouchingBossStateAndTheReplayMatches) {
  stagetest::StageWorld world;
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kWarshipFight, false);
  EXPECT_TRUE(WarshipWatch::hullOpened);
  EXPECT_FALSE(WarshipWatch::bossStateTouched);
  // Only phases 0 and 1 were seen, so the hull fell during the patrol before it could sail off.
  EXPECT_EQ(WarshipWatch::phases, (std::set<int32_t>{0, 1})) << "destroyed during its patrol";
  ASSERT_LT(recorded.size(), 6000U) << "the hull was never destroyed";
  EXPECT_EQ(core::runState.bossState, 0);
  // Only the frame count is reset; the other flags keep their values from the live run while the
  // replay is checked.
  WarshipWatch::frames = 0;
  midbosstest::expectReplayMatches(world, kWarshipFight, recorded);
}

}  // namespace
