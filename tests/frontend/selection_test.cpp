// The difficulty, character and stage selects: the choice each scripted visit
// returns with the unlock flags given, and when each picks by itself.
#include <gtest/gtest.h>

#include <initializer_list>

#include "frontend/frontend_fixture.h"
#include "frontend/selection_screens.h"

namespace {

using namespace fronttest;

// An empty pad script means no input at all, so such a case ends on the screen's own countdown.
struct SelectCase {
  const char* name;
  std::initializer_list<int> flags;  // unlock flags set to 1
  Segments pad;
  int result;
  int frames;  // frames presented before it returned
};

// A new FrontEnd per case resets the save data, so unlock flags from one case never reach the
// next; the flags are set after it for the same reason.
void runCases(int (*screen)(), std::initializer_list<SelectCase> cases) {
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    for (int flag : c.flags) core::saveData.unlockFlags[flag] = 1;
    EXPECT_EQ(fe.run(screen, c.pad), c.result);
    EXPECT_EQ(fe.frames(), c.frames);
  }
}

// Rows are easy 0, normal 1 and hard 2, plus score attack 3 when flag 0 is set, and the cursor
// starts on normal. In the last case the move after 300 idle frames (normal to hard) restarts the
// countdown, so it ends 600 frames later, at 900.
TEST(DifficultySelect, ScriptedChoices) {
  // clang-format off
  runCases(frontend::runDifficultySelect, {
    {"normal first, taken after 600 frames", {},  {},                                        1, 600},
    {"up to easy",                           {},  {{1, 0}, {1, kUp}, {1, 0}, {1, kShot}},     0, 3},
    {"down twice wraps to easy",             {},  {{1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kShot}}, 0, 5},
    {"score attack offered with flag 0",     {0}, {{1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kShot}}, 3, 5},
    {"up twice wraps to hard",               {},  {{1, 0}, {1, kUp}, {1, 0}, {1, kUp}, {1, 0}, {1, kShot}},     2, 5},
    {"a move restarts the countdown",        {},  {{300, 0}, {1, kDown}},                     2, 300 + 600},
  });
  // clang-format on
}

// Only a flag of exactly 1 adds score attack: with 2 the list keeps three rows, so up twice from
// normal wraps to hard, not to score attack.
TEST(DifficultySelect, FlagHoldingTwoDoesNotOfferScoreAttack) {
  FrontEnd fe;
  core::saveData.unlockFlags[0] = 2;
  EXPECT_EQ(fe.run(frontend::runDifficultySelect, {{1, 0}, {1, kUp}, {1, 0}, {1, kUp}, {1, 0}, {1, kShot}}), 2);
}

// Left from the first pilot wraps to the last pilot on offer, which with flag 3 alone is 5; with
// no flags two rights return to 0, and with all four flags four rights reach 4.
TEST(CharacterSelect, ScriptedChoices) {
  // clang-format off
  runCases(frontend::runCharacterSelect, {
    {"first pilot after 1200 frames",       {},        {},                                              0, 1200},
    {"two pilots alternate",                {},        {{1, 0}, {1, kRight}, {1, 0}, {1, kRight}, {1, 0}, {1, kShot}}, 0, 5},
    {"up and down do not move",             {},        {{1, 0}, {1, kDown}, {1, 0}, {1, kShot}},         0, 3},
    {"flag 3 alone adds EWA only",          {3},       {{1, 0}, {1, kLeft}, {1, 0}, {1, kShot}},         5, 3},
    {"time-out takes the highlighted EWA",  {3},       {{1, 0}, {1, kLeft}},                             5, 1201},
    {"all unlocked: right four times",      {0, 1, 2, 3}, {{1, 0}, {1, kRight}, {1, 0}, {1, kRight}, {1, 0}, {1, kRight}, {1, 0}, {1, kRight}, {1, 0}, {1, kShot}}, 4, 9},
  });
  // clang-format on
}

// Stages run 1 to 6 and the 300-frame countdown never restarts, so two moves leave the cursor on 3
// when it ends at frame 300.
TEST(StageSelect, ScriptedChoices) {
  // clang-format off
  runCases(frontend::runStageSelect, {
    {"stage 1 after 300 frames",            {}, {},                                          1, 300},
    {"down once, shot",                     {}, {{1, 0}, {1, kDown}, {1, 0}, {1, kShot}},     2, 3},
    {"up wraps to stage 6",                 {}, {{1, 0}, {1, kUp}, {1, 0}, {1, kShot}},       6, 3},
    {"moves do not restart the countdown",  {}, {{100, 0}, {1, kDown}, {100, 0}, {1, kDown}}, 3, 300},
  });
  // clang-format on
}

}  // namespace
