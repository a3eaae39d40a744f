// The small screens around the game: the manual, the explanation pages before
// a new run, the unlock-conditions list, the CG password and the sound mode.
#pragma once

namespace frontend {

// From the title: the manual picture; any key after a release closes it.
void runManual();
// Before a new run with the story on, easy or normal: two pages; shot turns
// a page, bomb skips the rest.
void runExplanationPages();
// From the configuration menu: the unlock conditions, left with shot.
void runUnlockList();
// From the configuration menu: the bonus pictures' password, left with shot.
void runCgPassword();
// From the configuration menu: every music piece playable; returns 2.
int runSoundMode();

// The password of the bonus picture archive, as the CG password screen shows it.
extern const char* const kCgPassword;

}  // namespace frontend
