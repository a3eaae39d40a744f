// The autoplay pilot at the controls of a simulator run (velmora-sim record
// --bot): before each updated frame it reads the screen and holds the pad a
// player would hold for its decision, so the game records the frame's input
// exactly as it records a player's.
#pragma once

namespace sim {

// A fresh pilot for a new run, deciding on what it saw `reaction` frames ago
// (bot_sight.h; 0: on what is on the screen now).
void startBotRun(int reaction = 0);
// The pad state for the frame about to be updated.
int botPad();

}  // namespace sim
