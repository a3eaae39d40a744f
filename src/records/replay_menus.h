// The two replay screens: loading a slot for playback (from the title) and
// saving the finished run into a slot (after a run that may be saved). Both
// list the eight slots under an exit row.
#pragma once

#include "records/replay_slots.h"

namespace records {

// 0 when the player backs out; 2 when playback of the chosen slot is set up.
int runReplayLoad();
// Writes the current run (player name, run state, replayInput) into the
// chosen slot, or nothing on the exit row. Always 0.
int runReplaySave();
// The two-line summary of every slot; the highlighted row (1..8) at full
// opacity.
void drawSlotSummaries(const ReplaySlotInfo (&slots)[kReplaySlots], int x, int y, int highlighted);

}  // namespace records
