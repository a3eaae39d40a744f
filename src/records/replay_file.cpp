#include "records/replay_file.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "base/bytes.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "platform/platform.h"

namespace records {

namespace {

// The nine numbers in file order, from offset 32.
template <class Record>
auto numberFields(Record& r) {
  return std::array{&r.score, &r.character, &r.difficultyCode, &r.reservedA, &r.reservedB,
                    &r.year,  &r.month,     &r.day,            &r.reservedC};
}

// The player's effects setting while a replay's own is in force (-1: none).
int32_t effectsBeforePlayback = -1;

// The tag matches only when the bytes up to the first zero are exactly it.
bool tagMatches(const std::vector<uint8_t>& bytes) {
  const size_t tagLength = std::strlen(kReplayTag);
  return bytes.size() >= kReplayTagBytes && std::memcmp(bytes.data(), kReplayTag, tagLength) == 0 &&
         bytes[tagLength] == 0;
}

// Name and numbers; false when the file ends inside them.
bool readHeader(base::ByteReader& reader, ReplayRecord& record) {
  reader.skip(kReplayTagBytes);
  reader.text(record.name, kReplayNameBytes);
  for (int32_t* field : numberFields(record)) *field = reader.i32();
  return reader.complete();
}

}  // namespace

std::string replaySlotPath(int slot) {
  char path[32];
  std::snprintf(path, sizeof path, "save\\replay_%02d.dat", slot);
  return path;
}

void clearReplay(ReplayRecord& record) {
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.name, "****", 5);
}

std::vector<uint8_t> encodeReplay(const ReplayRecord& record) {
  std::vector<uint8_t> out;
  out.reserve(kReplayFileBytes);
  base::ByteWriter writer(out);
  writer.text(kReplayTag, kReplayTagBytes);
  writer.text(record.name, kReplayNameBytes);
  for (const int32_t* field : numberFields(record)) writer.i32(*field);
  writer.bytes(record.inputs, combat::kReplayFrames);
  return out;
}

ReplayRead decodeReplayHeader(const std::vector<uint8_t>& bytes, ReplayRecord& record) {
  if (!tagMatches(bytes)) {
    clearReplay(record);
    return ReplayRead::Damaged;
  }
  base::ByteReader reader(bytes);
  // A file cut short is useless for playback: it reads as damaged.
  if (!readHeader(reader, record) || bytes.size() < static_cast<size_t>(kReplayFileBytes)) {
    clearReplay(record);
    return ReplayRead::Short;
  }
  return ReplayRead::Ok;
}

ReplayRead decodeReplay(const std::vector<uint8_t>& bytes, ReplayRecord& record) {
  const ReplayRead result = decodeReplayHeader(bytes, record);
  if (result != ReplayRead::Ok) return result;
  std::memcpy(record.inputs, bytes.data() + kReplayHeaderBytes, combat::kReplayFrames);
  return ReplayRead::Ok;
}

void startPlayback(const ReplayRecord& record) {
  core::RunState& r = core::runState;
  r.score = 0;
  // Only a damaged file carries values outside these: it plays as character 0 on normal.
  r.character = record.character >= 0 && record.character < core::kCharacterCount ? record.character : 0;
  r.difficulty = record.difficultyCode >= 0 && record.difficultyCode <= 8 ? record.difficultyCode : 1;
  std::memcpy(combat::replayInput, record.inputs, sizeof combat::replayInput);
  int32_t& effects = core::saveData.effectsEnabled;
  if (effectsBeforePlayback < 0) effectsBeforePlayback = effects;
  effects = recordedEffects(record, effectsBeforePlayback);
}

void finishPlayback() {
  if (effectsBeforePlayback < 0) return;
  core::saveData.effectsEnabled = effectsBeforePlayback;
  effectsBeforePlayback = -1;
}

bool writeReplayFile(const char* gamePath, const ReplayRecord& record) {
  const std::vector<uint8_t> bytes = encodeReplay(record);
  return platform::writeFileAtomic(gamePath, bytes.data(), bytes.size());
}

bool readReplayFile(const char* gamePath, ReplayRecord& record, ReplayRead* result) {
  std::vector<uint8_t> bytes;
  if (!platform::readFile(gamePath, bytes)) {
    clearReplay(record);
    return false;
  }
  const ReplayRead r = decodeReplay(bytes, record);
  if (result) *result = r;
  return true;
}

}  // namespace records
