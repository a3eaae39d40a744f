// Replay slots and the two replay screens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/run_state.h"
#include "records/player_name.h"
#include "records/records_fixture.h"
#include "records/replay_menus.h"
#include "records/replay_slots.h"

namespace {

using namespace records;

constexpr int kDown = 0x01, kUp = 0x08, kShot = 0x10, kBomb = 0x20;

// Fills the shared scratch record, so each call overwrites what an earlier call returned; every
// returned reference is the same object.
ReplayRecord& sampleRun(int32_t score, int32_t character, int32_t code) {
  ReplayRecord& r = replayScratch();
  clearReplay(r);
  std::strcpy(r.name, "RUNNER");
  r.score = score;
  r.character = character;
  r.difficultyCode = code;
  r.inputs[33] = 0x14;
  return r;
}

TEST(ReplaySlotsTest, ScanRepairsMissingDamagedTruncatedAndUnreadableSlots) {
  recordstest::RecordsWorld world;
  const auto& folder = world.folder();
  // Slot 2 is the only good file; slots 3, 4 and 5 are built from it or made unreadable, and slots
  // 1, 6, 7 and 8 are missing.
  ASSERT_TRUE(writeReplay(sampleRun(500, 3, 7), 2));
  std::vector<uint8_t> damaged = folder.read("save\\replay_02.dat");
  damaged[13] = '!';  // the tag's zero byte
  folder.write("save\\replay_03.dat", damaged);
  std::vector<uint8_t> truncated = folder.read("save\\replay_02.dat");
  truncated.resize(1000);
  folder.write("save\\replay_04.dat", truncated);
  std::filesystem::create_directory(folder.host("save\\replay_05.dat"));  // there, but unreadable

  ReplaySlotInfo slots[kReplaySlots];
  scanReplaySlots(slots);
  // Seven repairs of 30 frames each: slots 1 and 3 to 8.
  EXPECT_EQ(platform::headless::framesPresented(), 7 * 30);
  // The slots array is zero-based, so index 1 is slot 2, the one valid file.
  EXPECT_EQ(slots[1].score, 500);
  EXPECT_EQ(slots[1].character, 3);
  EXPECT_EQ(slots[1].difficultyCode, 7);
  EXPECT_STREQ(slots[1].name, "RUNNER");
  EXPECT_EQ(slots[1].year, 2026);
  // Indices 0, 2, 3, 4 and 7 are slots 1, 3, 4, 5 and 8, each rewritten as a full-size empty
  // replay.
  for (int i : {0, 2, 3, 4, 7}) {
    EXPECT_EQ(slots[i].score, 0) << i;
    EXPECT_EQ(slots[i].year, 0) << "the scan that creates a slot shows 0/0/0";
    EXPECT_STREQ(slots[i].name, "****");
    EXPECT_EQ(folder.read(replaySlotPath(i + 1)).size(), 216068u);
  }
  // What was there is kept aside; a missing slot leaves nothing behind.
  EXPECT_EQ(folder.read("save\\replay_03.dat.bad"), damaged);
  EXPECT_EQ(folder.read("save\\replay_04.dat.bad"), truncated);
  EXPECT_TRUE(std::filesystem::is_directory(folder.host("save\\replay_05.dat.bad")));
  EXPECT_FALSE(folder.exists("save\\replay_01.dat.bad"));
  // The next scan repairs nothing and shows the creation date.
  scanReplaySlots(slots);
  // An unchanged frame count means this scan rewrote no slot.
  EXPECT_EQ(platform::headless::framesPresented(), 7 * 30);
  // Slot 3 now reads its creation date instead of the 0/0/0 shown by the scan that wrote it.
  EXPECT_EQ(slots[2].year, 2026);
  EXPECT_EQ(slots[2].month, 1);
}

TEST(ReplaySlotsTest, UnreadableSlotsReadAsTheEmptyReplay) {
  recordstest::RecordsWorld world;
  ReplayRecord& r = sampleRun(900, 4, 2);
  readReplay(r, 5);  // missing: the 60-frame read failure
  EXPECT_EQ(platform::headless::framesPresented(), 60);
  EXPECT_STREQ(r.name, "****");
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.inputs[33], 0);

  std::vector<uint8_t> bytes = encodeReplay(sampleRun(900, 4, 2));
  // Changing the first tag byte makes the file damaged while keeping its full length.
  bytes[0] = 'V';
  world.folder().write("save\\replay_05.dat", bytes);
  readReplay(r, 5);  // damaged: the 60-frame damage message
  // Each failed read costs 60 frames, so two failures add up to 120.
  EXPECT_EQ(platform::headless::framesPresented(), 120);
  EXPECT_EQ(r.score, 0);
}

TEST(ReplaySlotsTest, PlaybackTakesTheRecordsRunWithDamagedValuesMadeSafe) {
  struct Case {
    int32_t character, code;
    int32_t expectedCharacter, expectedDifficulty;
  };
  // The pairs 6/9 and -1/-3 fall outside what playback accepts and become character 0 and
  // difficulty 1; the pairs 5/8 and 0/0 pass through unchanged.
  const Case cases[] = {{5, 8, 5, 8}, {0, 0, 0, 0}, {6, 9, 0, 1}, {-1, -3, 0, 1}};
  for (const Case& c : cases) {
    core::runState.score = 1234;
    ReplayRecord& r = sampleRun(77, c.character, c.code);
    // Playback returns 2, clears the score of 1234 set above, and copies the record's inputs into
    // the combat replay buffer.
    EXPECT_EQ(startReplayPlayback(r), 2);
    EXPECT_EQ(core::runState.score, 0);
    EXPECT_EQ(core::runState.character, c.expectedCharacter);
    EXPECT_EQ(core::runState.difficulty, c.expectedDifficulty);
    EXPECT_EQ(combat::replayInput[33], 0x14);
  }
}

// Writes slots 1..8 first, so the screens repair nothing.
void fillSlots() {
  // Slot n gets score n*100, character n mod 6 and code n, so slot 8 holds score 800, character 2
  // and difficulty code 8.
  for (int slot = 1; slot <= kReplaySlots; ++slot) writeReplay(sampleRun(slot * 100, slot % 6, slot), slot);
}

TEST(ReplayMenusTest, LoadScreenWrapsAndStartsTheChosenSlot) {
  recordstest::RecordsWorld world;
  fillSlots();
  // The picture count taken before the screen runs, compared after the second run to show that the
  // screen frees what it loads.
  const int pictures = platform::liveGraphCount();
  // Shot held on entry does nothing; up from the exit row is slot 8.
  recordstest::playFromNow(recordstest::padScript({{kShot, 20}, {0, 2}, {kUp, 2}, {0, 2}, {kShot, 1}}));
  EXPECT_EQ(runReplayLoad(), 2);
  // Slot 8 was filled with code 8 and character 8 mod 6 = 2.
  EXPECT_EQ(core::runState.difficulty, 8);
  EXPECT_EQ(core::runState.character, 2);
  // Down from slot 8 is the exit row.
  recordstest::playFromNow(
      recordstest::padScript({{0, 1}, {kUp, 2}, {0, 1}, {kDown, 2}, {0, 1}, {kShot, 1}}));
  EXPECT_EQ(runReplayLoad(), 0);
  EXPECT_EQ(platform::liveGraphCount(), pictures) << "the frame strips are released";
}

TEST(ReplayMenusTest, LoadingAnEmptySlotPlaysCharacterZeroOnEasyWithNoInput) {
  recordstest::RecordsWorld world;
  ReplaySlotInfo slots[kReplaySlots];
  scanReplaySlots(slots);  // all eight created empty
  // A stale input byte, so the loop below proves that loading the empty slot clears the whole
  // buffer.
  combat::replayInput[40] = 0x10;
  recordstest::playFromNow(recordstest::padScript({{0, 1}, {kDown, 1}, {0, 1}, {kShot, 1}}));
  EXPECT_EQ(runReplayLoad(), 2);
  EXPECT_EQ(core::runState.character, 0);
  EXPECT_EQ(core::runState.difficulty, 0);
  for (int i = 0; i < combat::kReplayFrames; ++i) ASSERT_EQ(combat::replayInput[i], 0) << i;
}

TEST(ReplayMenusTest, SaveScreenWritesTheRunIntoTheChosenSlot) {
  recordstest::RecordsWorld world;
  fillSlots();
  std::strcpy(playerName, "SAVER");
  core::runState.score = 4321;
  core::runState.character = 1;
  core::runState.difficulty = 5;
  // Clearing the buffer leaves frame 34 as the only nonzero input, the marker checked after the
  // save.
  std::memset(combat::replayInput, 0, sizeof combat::replayInput);
  combat::replayInput[34] = 0x21;
  // Shot with bomb does not confirm; "No" leaves without writing.
  recordstest::playFromNow(recordstest::padScript({{0, 1}, {kShot | kBomb, 3}, {0, 1}, {kShot, 1}}));
  EXPECT_EQ(runReplaySave(), 0);
  // This run writes replay_02.dat, the file read back below.
  recordstest::playFromNow(
      recordstest::padScript({{0, 1}, {kDown, 1}, {0, 1}, {kDown, 1}, {0, 1}, {kShot, 1}}));
  EXPECT_EQ(runReplaySave(), 0);
  ReplayRecord& r = replayScratch();
  ReplayRead result{};
  ASSERT_TRUE(readReplayFile("save\\replay_02.dat", r, &result));
  EXPECT_EQ(result, ReplayRead::Ok);
  EXPECT_STREQ(r.name, "SAVER");
  EXPECT_EQ(r.score, 4321);
  EXPECT_EQ(r.character, 1);
  EXPECT_EQ(r.difficultyCode, 5);
  EXPECT_EQ(r.inputs[34], 0x21);
  EXPECT_EQ(r.year, 2026);
  // The other slots keep their runs.
  ASSERT_TRUE(readReplayFile("save\\replay_01.dat", r));
  EXPECT_EQ(r.score, 100);
}

}  // namespace
