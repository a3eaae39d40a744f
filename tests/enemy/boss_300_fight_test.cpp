// The final boss on the real stage 6: the arrival talk and the last lines
// with their speakers' sides, the final piece of music, and a whole fight
// through the stage frame to the clear, played back frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <vector>

#include "combat/bombs.h"
#include "combat/combat_pools.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player_shots.h"
#include "core/sound_resources.h"
#include "enemy/dialogue_table.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "enemy/midboss_fight.h"

namespace {

using combat::PlayerPool;
using enemy::TekiPool;

constexpr int kBoss = 64;  // the first slot spawn code 117 searches

// Starts stage 6 with its spawn list emptied, so no stage enemy joins, and leaves the final boss
// in slot 64 as just created at the origin. The next updateEnemies call runs its arrival.
void placeBossOnStage6(stagetest::StageWorld& world) {
  world.startStage(6);
  world::stageRecord.spawnList.spawnCount = 0;
  TekiPool.state[kBoss] = enemy::kEnemyCreated;
  TekiPool.kind[kBoss] = enemy::kFinalBoss;
  TekiPool.x[kBoss] = 0;
  TekiPool.y[kBoss] = 0;
  TekiPool.spawnParam[kBoss] = 255;
}

// A dialogue box's line id, found by its text in the first pilot's table.
int32_t lineIdOf(int box) {
  // Only pilot 0's table is searched, which matches the runState.character = 0 that the talk test
  // sets.
  const enemy::DialogueTable* table = enemy::dialogueTable(0);
  for (int32_t id = 0; id < enemy::kDialogueIds; ++id) {
    const enemy::DialogueEntry& e = table->entries[id];
    // The whole lines array of a present entry must equal the box's text byte for byte. The first
    // match wins, and -1 means the text is in no present entry.
    if (e.present == 1 && std::memcmp(e.lines, enemy::MessagePool.lines[box], sizeof e.lines) == 0) return id;
  }
  return -1;
}

struct Line {
  int32_t timer, id, side;
  bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << "{timer " << l.timer << ", line " << l.id << ", side " << l.side << "}";
}

// The dialogue boxes phase `phase` creates in its first `frames` frames (or
// until it ends): when, which line, from which side.
std::vector<Line> talkOfPhase(int32_t phase, int32_t frames) {
  // Each frame, the free message slot is looked up before the update, so a box made in that frame
  // lands in that slot and is caught. At most one new box per frame is recorded.
  std::vector<Line> talk;
  // Only phase and timer are overwritten; position, hit points and fireTimer carry over from
  // earlier frames.
  TekiPool.active[kBoss] = phase;
  TekiPool.timer[kBoss] = 0;
  for (int32_t timer = 0; timer < frames; ++timer) {
    const int box = enemy::findFreeMessage();
    ++core::frameCounter;
    enemy::updateEnemies(PlayerPool);
    const enemy::MessageFields& m = enemy::MessagePool;
    if (box < enemy::kMessageSlots && m.msgActive[box] == 1 && m.msgType[box] == enemy::kMessageDialogue) {
      // A box above the screen (msgY below 0) is reported as side -128 and any other as side 608.
      talk.push_back({timer, lineIdOf(box), m.msgY[box] < 0 ? -128 : 608});
    }
    // The boss's timer counts up each frame and a phase change resets it, so a zero after a frame
    // means the phase just changed.
    if (TekiPool.timer[kBoss] == 0) break;  // the phase ended
  }
  return talk;
}

// Story mode and pilot 0 make the boss speak from that pilot's table. The arrival frame runs first
// and its boxes are cleared, so only phase 1's lines are counted.
TEST(FinalBossTalkTest, SpeaksLines40To53Every20FramesFromTimer320AndTheLastThreeInPhase5) {
  stagetest::StageWorld world;
  placeBossOnStage6(world);
  enemy::reloadDialogueTables();
  core::saveData.storyEnabled = 1;
  core::runState.character = 0;
  ++core::frameCounter;
  enemy::updateEnemies(PlayerPool);
  enemy::clearMessages();

  const int32_t sides[] = {608, -128, 608, -128, -128, 608, -128, -128, 608, -128, -128, 608, 608, 608};
  std::vector<Line> expected;
  for (int32_t i = 0; i < 14; ++i) expected.push_back({320 + 20 * i, 40 + i, sides[i]});
  // 601 frames cover timers 0 to 600.
  EXPECT_EQ(talkOfPhase(1, 601), expected);
  enemy::clearMessages();
  // In phase 5 the last three lines, 54 to 56, come 60 frames apart from timer 120, all from the
  // -128 side. 301 frames reach timer 300.
  const std::vector<Line> late = {{120, 54, -128}, {180, 55, -128}, {240, 56, -128}};
  EXPECT_EQ(talkOfPhase(5, 301), late);
}

TEST(FinalBossMusicTest, Phase2StartsTheFinalPieceAtTimer60) {
  stagetest::StageWorld world;
  // Without this call bossMusic stays -1 and the ASSERT_NE below fails.
  core::loadSoundEffects();  // opens the boss music
  core::loadMusicTable();
  placeBossOnStage6(world);
  ++core::frameCounter;
  enemy::updateEnemies(PlayerPool);
  ASSERT_NE(core::bossMusic, -1);
  EXPECT_EQ(core::currentMusic, core::bossMusic);
  // Timers 0 to 59 of phase 2 leave the arrival's boss music playing, and the single frame after
  // them switches to the Boss02 table entry.
  talkOfPhase(2, 60);
  EXPECT_EQ(core::currentMusic, core::bossMusic);
  ++core::frameCounter;
  enemy::updateEnemies(PlayerPool);
  EXPECT_NE(core::currentMusic, -1);
  EXPECT_EQ(core::currentMusic, core::MusicTable[core::kMusicBoss02].handle);
}

// The fields are static, so they outlive one fight. reset() must run before each runFight or
// replay, or else over() is already true and the counters continue from the last run.
struct FinalFightWatch {
  static inline std::set<int32_t> phases;
  static inline int frames = 0;
  static inline int deathStart = -1;
  static inline int cleared = -1;

  static int target() {
    return midbosstest::openTarget({enemy::kFinalBossCore, enemy::kFinalBossTorso, enemy::kFinalBoss});
  }
  static void watch() {
    // frames counts every watched frame, including those before the boss has arrived, so
    // deathStart and cleared are on one clock.
    ++frames;
    if (TekiPool.kind[kBoss] != enemy::kFinalBoss) return;
    if (TekiPool.state[kBoss] == enemy::kEnemyActive) phases.insert(TekiPool.active[kBoss]);
    // deathTimer 1 marks the first dying frame, so deathStart is set once, at the death.
    const bool firstDyingFrame = TekiPool.state[kBoss] == enemy::kEnemyDying && TekiPool.deathTimer[kBoss] == 1;
    if (deathStart < 0 && firstDyingFrame) deathStart = frames;
    if (cleared < 0 && core::runState.bossState == core::kBossStateCleared) cleared = frames;
  }
  static bool over() { return cleared >= 0; }
  static void reset() {
    phases.clear();
    frames = 0;
    deathStart = cleared = -1;
  }
};

// The fight gives up after 40000 frames, and the ASSERT_GE on cleared then reports the frame
// count.
constexpr midbosstest::Fight kFinalFight = {
    .stage = 6, .slot = kBoss, .kind = enemy::kFinalBoss, .target = FinalFightWatch::target,
    .watch = FinalFightWatch::watch, .over = FinalFightWatch::over, .frameLimit = 40000};

TEST(FinalBossFightTest, FoughtThroughEveryPhaseItClearsTheStage480FramesOnAndTheReplayMatches) {
  stagetest::StageWorld world;
  FinalFightWatch::reset();
  const std::vector<uint64_t> recorded = midbosstest::runFight(world, kFinalFight, false);
  ASSERT_GE(FinalFightWatch::cleared, 0) << "not cleared in " << recorded.size() << " frames";
  EXPECT_EQ(FinalFightWatch::phases, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // The stage clear comes exactly 480 frames after the first dying frame.
  EXPECT_EQ(FinalFightWatch::cleared - FinalFightWatch::deathStart, 480);
  // Without this reset, over() would be true from the first replayed frame.
  FinalFightWatch::reset();
  midbosstest::expectReplayMatches(world, kFinalFight, recorded);
}

}  // namespace
