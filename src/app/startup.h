// The program's entry: window question, platform start-up, every resource that
// lives for the whole process, then the screen loop.
#pragma once

#include "core/command_line.h"

namespace app {

// The start-up sequence up to the screen loop; `screen` may answer the start-up
// question in advance. Returns -1 when the platform cannot start, else 0.
int startUp(core::ScreenChoice screen = core::ScreenChoice::Ask);
// Runs the game. Returns -1 when the platform cannot start; otherwise the
// program ends through endFrame (Escape, window closed) or the title's quit entry.
int runGame(core::ScreenChoice screen = core::ScreenChoice::Ask);

}  // namespace app
