#include "records/replay_file.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "core/run_state.h"
#include "core/save_data.h"
#include "platform/platform.h"

namespace records {

namespace {

void putInt(std::vector<uint8_t>& out, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t getInt(const std::vector<uint8_t>& in, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// The nine numbers in file order, from offset 32.
template <class Record>
auto numberFields(Record& r) {
  return std::array{&r.score, &r.character, &r.difficultyCode, &r.reservedA, &r.reservedB,
                    &r.year,  &r.month,     &r.day,            &r.reservedC};
}

// The player's effects setting while a replay's own is in force (-1: none).
int32_t effectsBeforePlayback = -1;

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
  std::vector<uint8_t> out(kReplayFileBytes, 0);
  std::memcpy(out.data(), kReplayTag, std::strlen(kReplayTag));
  // The name is written zero-padded and always terminated.
  for (int i = 0; i < kReplayNameBytes - 1 && record.name[i] != 0; ++i) out[16 + i] = static_cast<uint8_t>(record.name[i]);
  size_t at = 32;
  for (const int32_t* field : numberFields(record)) {
    putInt(out, at, *field);
    at += 4;
  }
  std::memcpy(out.data() + kReplayHeaderBytes, record.inputs, combat::kReplayFrames);
  return out;
}

ReplayRead decodeReplay(const std::vector<uint8_t>& bytes, ReplayRecord& record) {
  // The tag matches only when the bytes up to the first zero are exactly it.
  const size_t tagLength = std::strlen(kReplayTag);
  const bool tagOk = bytes.size() >= kReplayTagBytes && std::memcmp(bytes.data(), kReplayTag, tagLength) == 0 &&
                     bytes[tagLength] == 0;
  clearReplay(record);
  if (!tagOk) return ReplayRead::Damaged;
  if (bytes.size() < static_cast<size_t>(kReplayFileBytes)) return ReplayRead::Short;
  std::memcpy(record.name, bytes.data() + 16, kReplayNameBytes);
  record.name[kReplayNameBytes - 1] = 0;
  size_t at = 32;
  for (int32_t* field : numberFields(record)) {
    *field = getInt(bytes, at);
    at += 4;
  }
  std::memcpy(record.inputs, bytes.data() + kReplayHeaderBytes, combat::kReplayFrames);
  return ReplayRead::Ok;
}

void startPlayback(const ReplayRecord& record) {
  core::RunState& r = core::runState;
  r.score = 0;
  r.character = record.character;
  r.difficulty = record.difficultyCode;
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
