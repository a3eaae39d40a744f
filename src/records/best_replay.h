// The replay of each local table's first place, "save\best_TT.dat" (TT the
// table 00..08, the replay file format): kept when a run takes first place,
// and sent after that place's upload as the proof of its score. Its header
// holds the ranking entry's name, score, character, date and the table as the
// difficulty code, and the effects option the run was played with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/ranking_store.h"
#include "records/replay_file.h"

namespace records {

// "save\best_TT.dat".
std::string bestReplayPath(int table);

// After the run that made `entry` the first place of `table`: writes the
// replay of that run (replayInput and the current effects option)
// crash-safely. False when it could not be written.
bool keepBestReplay(int table, const RankingEntry& entry);

// True when a replay header belongs to `entry` of `table`: the same name,
// score, character and date, and the table as its difficulty code.
bool bestReplayMatches(const ReplayRecord& header, const RankingEntry& entry, int table);

// The file bytes of the kept replay of `entry` of `table`; false (and no
// bytes) when there is none, it is damaged or it belongs to another run.
bool bestReplayBytes(int table, const RankingEntry& entry, std::vector<uint8_t>& bytes);

}  // namespace records
