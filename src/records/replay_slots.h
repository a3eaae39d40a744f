// The eight replay slots the menus offer: writing a run into a slot, reading
// one back with its failure messages, the slot summaries with the repair of
// missing or damaged slot files, and starting playback.
#pragma once

#include <cstdint>

#include "records/replay_file.h"

namespace records {

constexpr int kReplaySlots = 8;  // slots 1..8; the title's demonstration also reads 0..5

// What the menus show of one slot.
struct ReplaySlotInfo {
  int32_t score;
  int32_t character;
  int32_t difficultyCode;
  int32_t year, month, day;
  char name[kReplayNameBytes];
};

// One record for the screens to fill and write (216 KB, so not on the stack).
ReplayRecord& replayScratch();

// Stamps today's local date into the record, then writes it to the slot file.
// When the file cannot be written: the read-failure message, nothing written,
// false.
bool writeReplay(ReplayRecord& record, int slot);
// Fills the record from the slot file. A file that cannot be opened shows the
// read-failure message, a damaged or truncated one the damage message; in both
// cases the record is the empty replay.
void readReplay(ReplayRecord& record, int slot);
// The summaries of slots 1..8 (entry 0 is slot 1). A missing slot file is
// created empty; a damaged, truncated or unreadable one is set aside as
// replay_NN.dat.bad and made anew empty; each after its message. Such a slot
// shows all zeros and "****" during this scan.
void scanReplaySlots(ReplaySlotInfo (&slots)[kReplaySlots]);
// Sets the run up to play the record back: score 0, its character and
// difficulty code, its inputs in replayInput. Returns 2, the title's playback
// result. A character outside 0..5 plays as 0 and a difficulty code outside
// 0..8 as normal (1): such values come only from a damaged file.
int startReplayPlayback(const ReplayRecord& record);

}  // namespace records
