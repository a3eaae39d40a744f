// The autoplay pilot: its decisions on small hand-made screens, and a run of
// it on the real first stage that records and plays back frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bot_pilot.h"
#include "bot_sight.h"
#include "combat/combat_pools.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_pool.h"
#include "combat/player_shots.h"
#include "core/fixed_math.h"
#include "sim_run.h"
#include "support/harness.h"

namespace {

using namespace sim::bot;

using core::kPx;

View shipAt(int32_t x, int32_t y) {
  View v;
  v.ship.x = x * kPx;
  v.ship.y = y * kPx;
  v.ship.bombs = 3;
  return v;
}

// A bullet `frames` frames away from (x, y), falling at `speed` pixels a frame.
BulletView fallingAt(int32_t x, int32_t y, int32_t frames, int32_t speed) {
  return {x * kPx, (y - frames * speed) * kPx, 0, speed * kPx, 2, 0};
}

// Sixteen bullets closing in on (x, y) from every side, arriving next frame.
void ringAround(View& v, int32_t x, int32_t y) {
  static const int32_t dirs[16][2] = {{8, 0},  {8, 3},  {6, 6},  {3, 8},  {0, 8},   {-3, 8}, {-6, 6}, {-8, 3},
                                      {-8, 0}, {-8, -3}, {-6, -6}, {-3, -8}, {0, -8}, {3, -8}, {6, -6}, {8, -3}};
  for (const auto& d : dirs) {
    v.bullets.push_back({(x + 3 * d[0]) * kPx, (y + 3 * d[1]) * kPx, -3 * d[0] * kPx, -3 * d[1] * kPx, 2, 0});
  }
}

uint8_t directions(uint8_t input) { return input & combat::kInputDirections; }

TEST(BotDanger, PendingBulletsWaitTheirDelayAndABlinkingShipIsSafe) {
  const struct {
    int32_t delay, invulnerable;
    int expectHit;
  } cases[] = {
      {0, 0, 1},       // flies on the first frame: on the ship at once
      {3, 0, 4},       // waits three frames, then one step
      {0, 2, kNoHit},  // it passes while the ship still blinks
      {1, 2, 2},       // it arrives on the first frame the ship can be hit
  };
  for (const auto& c : cases) {
    View v = shipAt(0, 400);
    v.ship.invulnerable = c.invulnerable;
    v.bullets.push_back({0, 392 * kPx, 0, 8 * kPx, 2, c.delay});
    DangerMap danger;
    danger.build(v);
    const PathRisk risk = danger.assess(walkPath(v.ship, 0, 1, 0));
    EXPECT_EQ(risk.certainHit, c.expectHit) << "delay " << c.delay << " blinking " << c.invulnerable;
  }
}

TEST(BotDanger, BodiesKeepTheirChangeOfSpeedAndImmuneHullsAreAvoidedNotFeared) {
  View v = shipAt(0, 400);
  // At rest 60 pixels above, but speeding up by 4 pixels a frame, every frame:
  // 4, 12, 24, 40, 60 pixels down after frames 1..5.
  v.enemies.push_back({0, 340 * kPx, 0, 0, 0, 4 * kPx, 16, 16, true, true});
  DangerMap danger;
  danger.build(v);
  EXPECT_EQ(danger.assess(walkPath(v.ship, 0, 1, 0)).certainHit, 5);
  // A boss's immune hull over the ship does not hurt yet, but staying costs.
  View hull = shipAt(0, 400);
  hull.enemies.push_back({0, 380 * kPx, 0, 0, 0, 0, 64, 64, false, false});
  danger.build(hull);
  const PathRisk inside = danger.assess(walkPath(hull.ship, 0, 1, 0));
  EXPECT_EQ(inside.certainHit, kNoHit);
  EXPECT_GT(inside.closeness, 0);
}

TEST(BotPilot, StepsAsideFromABulletFallingOntoTheShip) {
  View v = shipAt(0, 400);
  v.bullets.push_back(fallingAt(0, 400, 6, 8));
  const Decision d = Pilot().decide(v);
  EXPECT_TRUE(d.input & (combat::kInputLeft | combat::kInputRight)) << int(d.input);
  EXPECT_FALSE(d.input & combat::kInputBomb);
  EXPECT_EQ(d.risk.firstHit, kNoHit);
}

TEST(BotPilot, BombsOnlyWhenEveryWayOutIsHitAndItCan) {
  const struct {
    const char* name;
    int32_t bombs, invulnerable;
    bool bombActive, expectBomb;
  } cases[] = {
      {"trapped with bombs", 2, 0, false, true},
      {"no bombs left", 0, 0, false, false},
      {"still blinking", 2, 30, false, false},
      {"a bomb already running", 2, 0, true, false},
  };
  for (const auto& c : cases) {
    View v = shipAt(0, 300);
    v.ship.bombs = c.bombs;
    v.ship.invulnerable = c.invulnerable;
    v.ship.bombActive = c.bombActive;
    ringAround(v, 0, 300);
    EXPECT_EQ((Pilot().decide(v).input & combat::kInputBomb) != 0, c.expectBomb) << c.name;
  }
  // An escape by one free frame is enough not to bomb.
  View open = shipAt(0, 300);
  open.bullets.push_back(fallingAt(0, 300, 3, 8));
  EXPECT_FALSE(Pilot().decide(open).input & combat::kInputBomb);
}

TEST(BotPilot, LinesUpUnderAnEnemyAndKeepsFiring) {
  View v = shipAt(0, kHomeY);
  v.enemies.push_back({100 * kPx, 120 * kPx, 0, 0, 0, 0, 16, 16, true, true});
  const Decision d = Pilot().decide(v);
  EXPECT_EQ(directions(d.input), combat::kInputRight);
  EXPECT_TRUE(d.input & combat::kInputRapid);
  EXPECT_EQ(d.aim.x, 100 * kPx);
  // An enemy immune to shots is no target: the ship stays where it is.
  v.enemies[0].shootable = false;
  EXPECT_EQ(directions(Pilot().decide(v).input), 0);
}

TEST(BotTarget, ShieldsAreNoTargetAndATargetBehindOneLosesOut) {
  View v = shipAt(0, kHomeY);
  EnemyView shield{0, 200 * kPx, 0, 0, 0, 0, 24, 24, false, true};
  shield.shield = true;
  shield.id = 1;
  EnemyView behind{0, 100 * kPx, 0, 0, 0, 0, 16, 16, false, true};
  behind.id = 2;
  EnemyView aside{120 * kPx, 100 * kPx, 0, 0, 0, 0, 16, 16, false, true};
  aside.id = 3;
  v.enemies = {shield, behind};
  EXPECT_EQ(chooseAim(v, Aim{}).targetId, 2) << "the shield itself is never lined up on";
  v.enemies.push_back(aside);
  EXPECT_EQ(chooseAim(v, Aim{}).targetId, 3) << "a target in the open beats one behind the shield";
}

TEST(BotTarget, GivesUpForAWhileOnATargetThatNeverWeakens) {
  View v = shipAt(0, kHomeY);
  EnemyView a{0, 100 * kPx, 0, 0, 0, 0, 16, 16, false, true};
  a.id = 7;
  a.gauge = 500;
  EnemyView b{60 * kPx, 100 * kPx, 0, 0, 0, 0, 16, 16, false, true};
  b.id = 8;
  b.gauge = 500;
  v.enemies = {a, b};
  GiveUps giveUps;
  Aim aim;
  aim.targetId = 7;
  // Lined up on each in turn, neither weakening: both are given up.
  for (int f = 0; f < 600 && !(giveUps.skips(7) && giveUps.skips(8)); ++f) {
    aim.targetId = f % 2 == 0 ? 7 : 8;
    giveUps.follow(v, aim);
  }
  EXPECT_TRUE(giveUps.skips(7));
  EXPECT_TRUE(giveUps.skips(8));
  EXPECT_TRUE(chooseAim(v, Aim{}, giveUps).hasTarget) << "with nothing else to shoot it tries again";
  EnemyView far{-300 * kPx, 60 * kPx, 0, 0, 0, 0, 16, 16, false, true};
  far.id = 9;
  v.enemies.push_back(far);
  EXPECT_EQ(chooseAim(v, Aim{}, giveUps).targetId, 9) << "any other target goes first, however far";
  // One whose gauge keeps going down is never given up.
  GiveUps fair;
  aim.targetId = 7;
  for (int f = 0; f < 2000; ++f) {
    v.enemies[0].gauge = 100000 - f;
    fair.follow(v, aim);
  }
  EXPECT_FALSE(fair.skips(7));
}

TEST(BotTarget, ShortLivedShotsBringTheShipWithinTheirReach) {
  View v = shipAt(0, kHomeY);
  v.enemies.push_back({0, 100 * kPx, 0, 0, 0, 0, 16, 16, false, true});
  EXPECT_EQ(chooseAim(v, Aim{}).y, kHomeY * kPx) << "shots that leave the screen: the ship stays low";
  v.ship.shotReach = 120;
  EXPECT_EQ(chooseAim(v, Aim{}).y, (100 + 90) * kPx) << "three quarters of the reach below it";
  // A body that hurts still keeps its distance.
  v.enemies[0].hurtsOnContact = true;
  EXPECT_EQ(chooseAim(v, Aim{}).y, (100 + 16 + 96) * kPx);
}

TEST(BotView, ShotReachIsTheFadingShotsHeightHeldBetweenVolleys) {
  // The ship at 400; each frame lists its flying shots as (y, age): age 0 is
  // a shot that flies on (an option's), any other one that fades out.
  struct Frame {
    std::vector<std::pair<int32_t, int32_t>> shots;
    int32_t reach;
    const char* why;
  };
  const Frame frames[] = {
      {{{300, 0}}, 0, "shots that fly on say nothing of the reach"},
      {{{20, 0}, {320, 5}}, 80, "an option's shot at the top does not hide a short volley"},
      {{}, 80, "between volleys the reach stands"},
      {{{20, 0}, {388, 1}}, 79, "a young shot does not cut it short: it is let down a pixel a frame"},
      {{{310, 9}}, 90, "a longer flight raises it at once"},
      {{{20, 9}}, 0, "fading shots that reach the top: no limit"},
      {{{350, 3}}, 50, "a short volley again"},
  };
  combat::resetCombatPools();
  combat::PlayerPool.y[combat::kShipSlot] = 400 * kPx;
  ViewReader reader;
  View v;
  for (const Frame& f : frames) {
    combat::resetCombatPools();
    int slot = 0;
    for (const auto& [y, age] : f.shots) {
      combat::JTamaPool.state[slot] = 1;
      combat::JTamaPool.y[slot] = y * kPx;
      combat::JTamaPool.age[slot] = age;
      ++slot;
    }
    reader.read(v);
    EXPECT_EQ(v.ship.shotReach, f.reach) << f.why;
  }
  combat::resetCombatPools();
}

// A short volley and a target high up, with a loose field of bullets between:
// the ship has to come up through the gaps to hurt it at all.
TEST(BotPilot, ClosesInThroughLooseBulletsWhenItsShotsFallShort) {
  View v = shipAt(0, 440);
  v.ship.shotReach = 90;
  v.enemies.push_back({0, 100 * kPx, 0, 0, 0, 0, 64, 64, true, true, false, 1, 5000});
  for (int32_t y = 320; y <= 400; y += 80) {
    for (int32_t x = -288; x <= 288; x += 96) v.bullets.push_back({(x + y % 3 * 24) * kPx, y * kPx, 0, 0, 4, 0});
  }
  const Aim aim = chooseAim(v, Aim{});
  ASSERT_TRUE(aim.closeIn);
  Pilot pilot;
  int32_t highest = v.ship.y;
  for (int f = 0; f < 120; ++f) {
    const uint8_t d = directions(pilot.decide(v).input);
    const ShipPath step = walkPath(v.ship, d, 1, d);
    v.ship.x = step.x[1];
    v.ship.y = step.y[1];
    highest = std::min(highest, v.ship.y);
  }
  EXPECT_LE(highest, aim.y + 4 * kPx) << "it came up to the aim, as close as its body gap lets it";
}

TEST(BotPilot, LetsGoOfFireToPullItemsInWhenNothingIsLeftToShoot) {
  View v = shipAt(0, 400);
  v.items.push_back({40 * kPx, 200 * kPx, 0, 1024, combat::kItemPower});
  const Decision d = Pilot().decide(v);
  EXPECT_FALSE(d.input & (combat::kInputRapid | combat::kInputShot));
  // With a target on the screen it keeps firing.
  v.enemies.push_back({0, 100 * kPx, 0, 0, 0, 0, 16, 16, false, true});
  EXPECT_TRUE(Pilot().decide(v).input & combat::kInputRapid);
}

TEST(BotPilot, KeepsOutOfTheSpaceAboveABodyThatHurts) {
  // An item just over an immune hull that hurts: fetching it would take the
  // ship above the hull, where it gets shut in.
  const auto fly = [](bool withHull) {
    View v = shipAt(150, 240);
    v.items.push_back({60 * kPx, 280 * kPx, 0, 0, combat::kItemPower});
    if (withHull) v.enemies.push_back({0, 330 * kPx, 0, 0, 0, 0, 64, 32, true, false});
    Pilot pilot;
    bool above = false;
    for (int f = 0; f < 60; ++f) {
      const uint8_t d = directions(pilot.decide(v).input);
      const ShipPath step = walkPath(v.ship, d, 1, d);
      v.ship.x = step.x[1];
      v.ship.y = step.y[1];
      above = above || (std::abs(v.ship.x / kPx) < 64 + 48 && v.ship.y < 330 * kPx);
    }
    return std::make_pair(above, v.ship.x / kPx);
  };
  EXPECT_LT(std::abs(fly(false).second - 60), 8) << "with nothing in the way it fetches the item";
  EXPECT_FALSE(fly(true).first) << "it never crosses over the hull's upper half";
}

TEST(BotPilot, PathsStopAtTheBandEdgeAndSlowDownWhileCharging) {
  ShipView ship;
  ship.x = 333 * kPx;
  ship.y = 19 * kPx;
  const ShipPath path = walkPath(ship, combat::kInputRight | combat::kInputUp, 2, 0);
  EXPECT_EQ(path.x[1], ship.x) << "the move would leave the band: the axis stays put";
  EXPECT_EQ(path.y[1], ship.y);
  ship.x = 0;
  ship.y = 400 * kPx;
  ship.holdTimer = combat::kChargeHold + 1;
  const ShipPath slow = walkPath(ship, combat::kInputLeft | combat::kInputRight, 1, 0);
  EXPECT_EQ(slow.x[1], ship.slowSpeed) << "right wins over left, at the charging speed";
  EXPECT_EQ(slow.x[2], ship.slowSpeed);
}

TEST(BotSight, ThreatsAreSeenLateButCarriedAlongTheirPaths) {
  DelayedSight now(0);
  View v = shipAt(0, 400);
  EXPECT_EQ(&now.perceive(v), &v) << "no reaction time: the view itself";

  constexpr int kReaction = 6;
  DelayedSight late(kReaction);
  View first = shipAt(0, 400);
  first.bullets.push_back({10 * kPx, 0, 0, 3 * kPx, 2, 0});           // falling straight
  first.bullets.push_back({-50 * kPx, 100 * kPx, 0, 4 * kPx, 2, 4});  // pending for 4 frames
  first.enemies.push_back({0, 50 * kPx, 2 * kPx, 0, kPx, 0, 16, 16, true, true});
  first.items.push_back({0, 200 * kPx, 0, kPx, 1});
  late.perceive(first);
  for (int f = 1; f < kReaction; ++f) {
    View mid = shipAt(f, 400);
    mid.bullets.push_back({100 * kPx, 300 * kPx, 0, 0, 2, 0});  // fired since: not seen yet
    late.perceive(mid);
  }
  View last = shipAt(30, 380);
  last.bullets.push_back({100 * kPx, 300 * kPx, 0, 0, 2, 0});
  const View& seen = late.perceive(last);
  EXPECT_EQ(seen.ship.x, 30 * kPx) << "its own ship where it is now";
  EXPECT_EQ(seen.ship.y, 380 * kPx);
  ASSERT_EQ(seen.bullets.size(), 2u) << "the bullet fired since comes late";
  EXPECT_EQ(seen.bullets[0].y, 18 * kPx) << "six frames down its line";
  EXPECT_EQ(seen.bullets[1].y, 108 * kPx) << "flying for two frames after its delay";
  EXPECT_EQ(seen.bullets[1].delay, 0);
  ASSERT_EQ(seen.enemies.size(), 1u);
  EXPECT_EQ(seen.enemies[0].x, (12 + 21) * kPx) << "six frames at 2 px, speeding up by 1 px a frame";
  EXPECT_EQ(seen.enemies[0].vx, 8 * kPx);
  EXPECT_EQ(seen.items[0].y, 206 * kPx);

  View next = shipAt(30, 380);
  EXPECT_EQ(late.perceive(next).bullets.size(), 1u) << "a frame later it has seen the new one";
}

TEST(BotRun, ARecordedRunPlaysBackFrameByFrame) {
  std::unique_ptr<records::ReplayRecord> instant;
  for (const int reaction : {0, 12}) {
    sim::RunOptions rec;
    rec.gameDir = testsupport::generatedGameDir();
    rec.stage = 1;
    rec.draw = false;
    rec.maxFrames = 900;
    rec.bot = true;
    rec.reaction = reaction;
    rec.hashAllFrames = true;
    const sim::RunResult recorded = sim::runSimulation(rec);
    ASSERT_TRUE(recorded.ok) << recorded.error;
    EXPECT_NE(recorded.report.find(" result: frame-limit lives-lost "), std::string::npos) << recorded.report;
    EXPECT_NE(recorded.report.find(" bombs-used "), std::string::npos) << recorded.report;
    auto replay = std::make_unique<records::ReplayRecord>(*recorded.recorded);
    int moved = 0;
    for (int f = 33; f < 33 + 900; ++f) moved += (replay->inputs[f] & combat::kInputDirections) != 0;
    EXPECT_GT(moved, 0) << "the pilot flew, reaction " << reaction;

    sim::RunOptions play = rec;
    play.bot = false;
    play.playback = true;
    play.replay = replay.get();
    const sim::RunResult played = sim::runSimulation(play);
    ASSERT_TRUE(played.ok) << played.error;
    ASSERT_EQ(played.hashes.size(), recorded.hashes.size());
    for (size_t i = 0; i < played.hashes.size(); ++i) {
      ASSERT_EQ(played.hashes[i].hash, recorded.hashes[i].hash) << "reaction " << reaction << ", frame " << i;
    }
    if (reaction == 0) {
      instant = std::move(replay);
    } else {
      EXPECT_NE(std::memcmp(instant->inputs, replay->inputs, sizeof replay->inputs), 0)
          << "a pilot that reacts late flies otherwise";
    }
  }
}

}  // namespace
