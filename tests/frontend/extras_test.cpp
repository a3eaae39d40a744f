// The extras: how each page closes, and the sound mode's pieces.
#include <gtest/gtest.h>

#include "frontend/extras.h"
#include "frontend/frontend_fixture.h"

namespace {

using namespace fronttest;

struct PageCase {
  const char* name;
  void (*screen)();
  Segments pad;
  int frames;  // presented before it returned
};

TEST(Extras, PagesCloseAsScripted) {
  // clang-format off
  const PageCase cases[] = {
    {"manual: a key held on entry waits", frontend::runManual,           {{3, kShot}, {2, 0}, {1, kDown}},              5},
    {"manual: a direction closes it",     frontend::runManual,           {{1, 0}, {1, kLeft}},                          1},
    {"pages: bomb skips both",            frontend::runExplanationPages, {{1, 0}, {1, kBomb}},                          1},
    {"pages: shot turns each page",       frontend::runExplanationPages, {{1, 0}, {1, kShot}, {1, 0}, {1, kShot}},      3},
    {"pages: shot held turns one page",   frontend::runExplanationPages, {{1, 0}, {5, kShot}, {1, 0}, {1, kShot}},      7},
    {"conditions: shot after a release",  frontend::runUnlockList,       {{2, kShot}, {1, 0}, {1, kDown}, {1, kShot}},  4},
    {"password: shot with bomb stays",    frontend::runCgPassword,       {{2, 0}, {1, kShot | kBomb}, {1, kShot}},      3},
  };
  // clang-format on
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEnd fe;
    fe.run(c.screen, c.pad);
    EXPECT_EQ(fe.frames(), c.frames);
  }
}

TEST(Extras, SoundModePlaysEachRowsPiece) {
  FrontEnd fe;
  // Row 9 is the first stage's piece (16); the last row leaves.
  Segments pad = {{1, 0}};
  for (int i = 0; i < 9; ++i) pad.insert(pad.end(), {{1, kDown}, {1, 0}});
  pad.insert(pad.end(), {{1, kShot}, {1, 0}, {1, kUp}, {1, 0}, {1, kUp}, {1, 0}, {1, kShot}, {1, 0}});
  pad.insert(pad.end(), {{1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}});
  pad.insert(pad.end(), {{1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kDown}, {1, 0}, {1, kShot}});
  EXPECT_EQ(fe.run(frontend::runSoundMode, pad), 2);
  // Row 7 (staff roll, 7) was the last piece chosen; it keeps playing.
  EXPECT_EQ(core::currentMusic, core::MusicTable[7].handle);
  EXPECT_NE(core::currentMusic, -1);
}

}  // namespace
