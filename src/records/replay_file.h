// The replay file "save\replay_NN.dat": the run's header and one input byte
// per frame for one hour of play, 216068 bytes in all, little-endian.
//
// | Offset | Size   | Field                                                   |
// |--------|--------|---------------------------------------------------------|
// | 0      | 16     | tag "velmora04v110", then three zero bytes              |
// | 16     | 16     | name, NUL-terminated, zero-padded                       |
// | 32     | 4      | score                                                   |
// | 36     | 4      | character 0..5                                          |
// | 40     | 4      | difficulty code 0..2, or 3..8 score attack stage 1..6   |
// | 44     | 4      | reservedA: the effects option + 1 (0: not recorded)     |
// | 48     | 4      | reservedB (0)                                           |
// | 52     | 4      | year of writing                                         |
// | 56     | 4      | month                                                   |
// | 60     | 4      | day                                                     |
// | 64     | 4      | reservedC (0)                                           |
// | 68     | 216000 | inputs: replayInput, indexed by frame counter           |
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/player.h"

namespace records {

constexpr int kReplayTagBytes = 16;
constexpr int kReplayNameBytes = 16;
constexpr int kReplayHeaderBytes = 68;
constexpr int kReplayFileBytes = kReplayHeaderBytes + combat::kReplayFrames;
constexpr const char* kReplayTag = "velmora04v110";

struct ReplayRecord {
  char name[kReplayNameBytes];  // NUL-terminated; "****" for an empty slot
  int32_t score;
  int32_t character;       // 0..5
  int32_t difficultyCode;  // 0..2, or 3..8 score attack on stages 1..6
  int32_t reservedA;       // the effects option + 1 (see recordedEffects)
  int32_t reservedB;
  int32_t year, month, day;  // local date of writing
  int32_t reservedC;
  uint8_t inputs[combat::kReplayFrames];  // replayInput, indexed by frame counter
};

// "save\replay_NN.dat".
std::string replaySlotPath(int slot);

// An empty replay: name "****", every number and every input 0.
void clearReplay(ReplayRecord& record);

// The file bytes of a record.
std::vector<uint8_t> encodeReplay(const ReplayRecord& record);

enum class ReplayRead { Ok, Damaged, Short };
// Fills `record` from file bytes. A wrong tag gives Damaged and an empty
// record. A file whose tag matches but that ends early gives Short: it is
// treated as damaged too, and the record is cleared.
ReplayRead decodeReplay(const std::vector<uint8_t>& bytes, ReplayRecord& record);
// Just the header fields (everything before the inputs, which stay as they
// are): enough for the slot summaries. Same results as decodeReplay.
ReplayRead decodeReplayHeader(const std::vector<uint8_t>& bytes, ReplayRecord& record);

// The effects option (save data int 4) changes the random sequence, so a
// replay keeps the one it was played with in reservedA, as option + 1. A 0
// there, as in files written before it was kept, plays back with the current
// setting.
constexpr int32_t effectsField(int32_t effectsOption) { return effectsOption + 1; }
constexpr int32_t recordedEffects(const ReplayRecord& record, int32_t currentOption) {
  return record.reservedA > 0 ? record.reservedA - 1 : currentOption;
}

// Starting playback (the title's demonstration, the replay-load menu): score
// 0, the record's character and difficulty code in the run state, its inputs
// in replayInput, and its effects option in force until finishPlayback.
void startPlayback(const ReplayRecord& record);
// After the run: the player's own effects setting back in the save data.
// Does nothing when no playback changed it.
void finishPlayback();

// Writes the record to a game path crash-safely (a failed write leaves the old
// file as it was). Returns false when the file could not be written.
bool writeReplayFile(const char* gamePath, const ReplayRecord& record);
// Reads a game path; false when the file cannot be opened.
bool readReplayFile(const char* gamePath, ReplayRecord& record, ReplayRead* result = nullptr);

}  // namespace records
