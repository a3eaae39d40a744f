// The program's entry: window question, platform start-up and the screens.
#pragma once

namespace core {

// Runs the game. Returns -1 when the platform cannot start; otherwise the
// program ends through endFrame (Escape, window closed) or the title's quit entry.
int runGame();

}  // namespace core
