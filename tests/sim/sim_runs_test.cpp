// Whole simulator runs over the generated game: one kind alone through the
// spawner, the closing report, and the debug lives key kept identical between
// a recording that pauses and its playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "enemy/enemy_pool.h"
#include "records/replay_file.h"
#include "run_report.h"
#include "sim_run.h"
#include "spawn_run.h"
#include "support/harness.h"
#include "world/stage_state.h"

namespace {

// Each test starts from stage 1 with drawing off and a cap on frames, then changes only what it
// checks.
sim::RunOptions baseOptions(int frames) {
  sim::RunOptions o;
  o.gameDir = testsupport::generatedGameDir();
  o.stage = 1;
  o.draw = false;
  o.maxFrames = frames;
  return o;
}

// Kinds without their own spawn code map to -1. Kind 2 is one of these; the next test sees it come
// in through kind 1 instead.
TEST(SimSpawn, KindsFindTheirSpawnCodesBossesIncluded) {
  const struct {
    int kind, code;
  } cases[] = {{0, 0}, {3, 2}, {8, 128}, {16, 134}, {32, 176}, {200, 112}, {300, 117}, {2, -1}, {480, -1}};
  for (const auto& c : cases) EXPECT_EQ(sim::spawnCodeOfKind(c.kind), c.code) << c.kind;
}

// One frame is enough for the requested spawn to come in. The spawn list holds exactly that one
// entry, and its cursor has already moved past it.
TEST(SimSpawn, TheKindComesInThroughTheSpawnerAtThePointAsked) {
  sim::RunOptions o = baseOptions(1);
  o.spawn.kind = 3;
  o.spawn.x = -100;
  o.spawn.hasY = true;
  o.spawn.y = 50;
  const sim::RunResult r = sim::runSimulation(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(world::stageRecord.spawnList.spawnCount, 1);
  EXPECT_EQ(world::stageRecord.spawnList.spawnCursor, 1);
  int found = 0;
  for (int s = 0; s < enemy::kEnemyPoolSlots; ++s) {
    if (enemy::TekiPool.state[s] == enemy::kEnemyFree) continue;
    ++found;
    EXPECT_EQ(enemy::TekiPool.kind[s], 3);
    // Positions are kept times 1024, so the asked y of 50 is stored as 51200.
    EXPECT_EQ(enemy::TekiPool.y[s], 50 * 1024);
    EXPECT_EQ(enemy::TekiPool.spawnParam[s], 255);
  }
  EXPECT_EQ(found, 1) << "the map placed nothing else";
  EXPECT_EQ(r.report, "report: frames 1 score 0 enemies-max 1 bullets-max 0 kinds-seen 3");
}

// A spawned kind 1 runs for 300 frames. kinds-seen lists every kind that ran, in ascending order,
// including kind 2 that kind 1 brings in.
TEST(SimSpawn, TheReportListsEveryKindThatRanAscending) {
  sim::RunOptions o = baseOptions(300);
  o.spawn.kind = 1;  // the snake leader makes its links (kind 2)
  const sim::RunResult r = sim::runSimulation(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.updatedFrames, 300);
  EXPECT_NE(r.report.find("report: frames 300 score "), std::string::npos) << r.report;
  EXPECT_EQ(r.report.substr(r.report.find(" kinds-seen ")), " kinds-seen 1,2");
  EXPECT_TRUE(r.timeline.empty()) << "only when asked for";

  o.timeline = true;
  const sim::RunResult timed = sim::runSimulation(o);
  ASSERT_TRUE(timed.ok) << timed.error;
  // The leader runs from the first frame, its links after it; each line gives
  // the first and last frame the kind was running.
  ASSERT_EQ(timed.timeline.rfind("timeline: kind 1 frames 1-", 0), 0u) << timed.timeline;
  // Looking for the newline before the second entry checks that kind 2 has its own line after kind
  // 1. With the trailing newline and the count of two, there are exactly two complete lines.
  const size_t links = timed.timeline.find("\ntimeline: kind 2 frames ");
  ASSERT_NE(links, std::string::npos) << timed.timeline;
  EXPECT_EQ(timed.timeline.back(), '\n');
  EXPECT_EQ(std::count(timed.timeline.begin(), timed.timeline.end(), '\n'), 2);
}

// Debug lives add one life per updated frame, so 150 updated frames take the ship from 3 to 153
// lives. The paused passes are drawn but not updated, and they must not add lives in the recording
// or get lost in playback.
TEST(SimDebugLives, ARecordingThatPausesAndItsPlaybackGainTheSameLives) {
  sim::RunOptions rec = baseOptions(150);
  rec.draw = true;
  rec.debugLives = true;
  rec.hashAllFrames = true;
  std::string error;
  // The pause key held for two frames pauses the recording for 30 passes.
  ASSERT_TRUE(sim::parseInputScript("40 shot\n2 pause\n100 left+shot\n", rec.script, error)) << error;
  const sim::RunResult recorded = sim::runSimulation(rec);
  ASSERT_TRUE(recorded.ok) << recorded.error;
  ASSERT_GT(recorded.drawnFrames, recorded.updatedFrames) << "the recording paused";
  EXPECT_EQ(combat::PlayerPool.lives[combat::kShipSlot], 3 + 150) << "one life per updated frame";
  // The recorded replay is copied into its own object before the second run, which uses it as
  // playback input.
  auto replay = std::make_unique<records::ReplayRecord>(*recorded.recorded);

  sim::RunOptions play = baseOptions(150);
  play.playback = true;
  play.replay = replay.get();
  play.debugLives = true;
  play.hashAllFrames = true;
  const sim::RunResult played = sim::runSimulation(play);
  ASSERT_TRUE(played.ok) << played.error;
  ASSERT_EQ(played.hashes.size(), recorded.hashes.size());
  // The hashes are compared frame by frame, and the first frame that differs stops the test with
  // its index.
  for (size_t i = 0; i < played.hashes.size(); ++i) ASSERT_EQ(played.hashes[i].hash, recorded.hashes[i].hash) << i;
}

// A report is built from hand-set pool and run state. The life lost on frame 2 and the bomb on
// frame 4 are each listed. The bomb count rise on frame 3 is not a hit. Each listed hit names the
// active kinds sorted by kind, 18 before 131, even though 131 sits in the lower slot.
TEST(SimReport, EveryHitIsListedWithWhatWasRunningThen) {
  enemy::initEnemyPool();
  core::resetPool(enemy::TekiPool);
  enemy::TekiPool.state[3] = enemy::kEnemyActive;
  enemy::TekiPool.kind[3] = 131;
  enemy::TekiPool.state[7] = enemy::kEnemyActive;
  enemy::TekiPool.kind[7] = 18;
  core::RunState& r = core::runState;
  r.missCount = 0;
  r.bombsUsedTotal = 0;
  r.invulnTimer = 0;
  r.dyingTimer = 0;
  sim::RunReport report;
  report.observeFrame();
  r.missCount = 1;  // a life lost on frame 2
  r.invulnTimer = 479;
  report.observeFrame();
  r.bombsUsedTotal = 1;  // a bomb pressed on frame 3: no hit
  r.invulnTimer = 419;
  report.observeFrame();
  r.bombsUsedTotal = 2;  // easy's emergency bomb took a hit on frame 4
  r.invulnTimer = 239;
  report.observeFrame();
  // A frame with no change adds no line.
  report.observeFrame();
  const std::string bullets = " bullets " + std::to_string(combat::enemyBulletsInUse());
  EXPECT_EQ(report.losses(), "loss: frame 2 life" + bullets + " kinds 18,131\n" + "loss: frame 4 bomb" + bullets +
                                 " kinds 18,131\n");
  // The enemy pool and run state are shared globals, so they are put back for the tests that run
  // after this one.
  core::resetPool(enemy::TekiPool);
  r.missCount = 0;
  r.bombsUsedTotal = 0;
  r.invulnTimer = 0;
}

}  // namespace
