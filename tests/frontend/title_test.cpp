// The title: what each scripted visit returns, and the demonstration after
// 480 idle frames from the cursor's replay slot.
#include <gtest/gtest.h>

#include <cstring>

#include "app/title.h"
#include "combat/player.h"
#include "core/cp932_text.h"
#include "frontend/frontend_fixture.h"
#include "records/replay_file.h"
#include "records/replay_slots.h"

namespace {

using namespace fronttest;

struct TitleCase {
  const char* name;
  Segments pad;
  int result;
};

TEST(Title, ScriptedVisits) {
  // clang-format off
  const TitleCase cases[] = {
    {"shot starts a run",                    {{2, 0}, {1, kShot}},                                  1},
    {"shot held on entry waits for release", {{5, kShot}, {1, 0}, {1, kShot}},                      1},
    {"shot with bomb does nothing",          {{1, 0}, {1, kShot | kBomb}, {1, 0}, {1, kShot}},      1},
    // Replay, then back out of the replay screen: the title stays, cursor home.
    // (In the replay screen shot on its first row, "back", returns; the title
    // then takes input once everything has been released a few frames.)
    {"replay backed out",                    {{1, 0}, {1, kDown}, {1, 0}, {1, kShot}, {1, 0}, {1, kShot},
                                              {6, 0}, {1, kShot}}, 1},
  };
  // clang-format on
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    // The replay slots exist, as after a first visit (a visit to a fresh save
    // folder first shows a 30-frame notice for each slot it creates).
    records::ReplaySlotInfo slots[records::kReplaySlots];
    records::scanReplaySlots(slots);
    EXPECT_EQ(fe.run(app::runTitle, c.pad), c.result);
    EXPECT_LT(fe.frames(), 20);
  }
}

TEST(Title, ManualReturnsWithTheCursorOnStart) {
  FrontEnd fe;
  // Four downs to the manual, open it, any key closes it, then shot starts.
  Segments pad = {{1, 0}};
  for (int i = 0; i < 4; ++i) pad.insert(pad.end(), {{1, kDown}, {1, 0}});
  pad.insert(pad.end(), {{1, kShot}, {2, 0}, {1, kLeft}, {1, 0}, {1, kShot}});
  EXPECT_EQ(fe.run(app::runTitle, pad), 1);
  EXPECT_EQ(fe.frames(), 15);
}

TEST(Title, QuitEndsTheProgram) {
  FrontEnd fe;
  platform::headless::setPadScript(padScript({{1, 0}, {1, kUp}, {1, 0}, {1, kShot}}));
  try {
    app::runTitle();
    FAIL() << "the title returned";
  } catch (const platform::headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}

records::ReplayRecord& demoRecord(int character, int difficulty) {
  static records::ReplayRecord record;
  records::clearReplay(record);
  record.character = character;
  record.difficultyCode = difficulty;
  for (int i = 0; i < combat::kReplayFrames; ++i) record.inputs[i] = static_cast<uint8_t>(i * 7);
  return record;
}

TEST(TitleDemonstration, StartsOnThe481stIdleFrameFromSlotZero) {
  FrontEnd fe;
  ASSERT_TRUE(records::writeReplayFile(records::replaySlotPath(0).c_str(), demoRecord(3, 2)));
  core::runState.score = 1234;
  std::memset(combat::replayInput, 0, sizeof combat::replayInput);
  EXPECT_EQ(fe.run(app::runTitle, {}), 2);
  // Frames 1..480 end normally; the 481st starts the demonstration.
  EXPECT_EQ(fe.frames(), 481);
  EXPECT_EQ(core::runState.score, 0);
  EXPECT_EQ(core::runState.character, 3);
  EXPECT_EQ(core::runState.difficulty, 2);
  EXPECT_EQ(combat::replayInput[1000], static_cast<uint8_t>(7000));
}

TEST(TitleDemonstration, PlaysTheCursorsSlotCountedFromTheLastInput) {
  FrontEnd fe;
  ASSERT_TRUE(records::writeReplayFile(records::replaySlotPath(3).c_str(), demoRecord(4, 1)));
  // Three downs to the ranking item; the last press is held on frame 7.
  const Segments pad = {{1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, kDown}};
  EXPECT_EQ(fe.run(app::runTitle, pad), 2);
  EXPECT_EQ(fe.frames(), 7 + 480);
  EXPECT_EQ(core::runState.character, 4);
}

TEST(TitleDemonstration, MissingSlotShowsTheFailureAndPlaysNothing) {
  FrontEnd fe;
  core::runState.character = 5;
  core::runState.difficulty = 2;
  std::memset(combat::replayInput, 0x11, sizeof combat::replayInput);
  bool messageSeen = false;
  auto lookForMessage = [&](int frame) {
    // The failure display: glyphs of the medium font near (16, 16).
    if (frame != 500) return;
    for (int y = 16; y < 32 && !messageSeen; ++y) {
      for (int x = 16; x < 120 && !messageSeen; ++x) messageSeen = platform::headless::lastFramePixel(x, y) != 0;
    }
  };
  EXPECT_EQ(fe.run(app::runTitle, {}, lookForMessage), 2);
  EXPECT_EQ(fe.frames(), 480 + 60 + 1);
  EXPECT_TRUE(messageSeen);
  EXPECT_EQ(core::runState.character, 0);
  EXPECT_EQ(core::runState.difficulty, 0);
  EXPECT_EQ(combat::replayInput[100], 0);
}

}  // namespace
