#include "core/save_data.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/text_draw.h"
#include "platform/platform.h"

namespace core {

SaveData saveData{};

namespace {

constexpr int32_t kFramesPerHour = 216000;

const int32_t* asInts(const SaveData& data) { return reinterpret_cast<const int32_t*>(&data); }
int32_t* asInts(SaveData& data) { return reinterpret_cast<int32_t*>(&data); }

// A notice of one or two lines in the medium font, shown for `frames` frames.
void showNotice(const char* line1, const char* line2, int frames) {
  for (int i = 0; i < frames; ++i) {
    drawText(1, 16, 16, line1);
    if (line2) drawText(1, 16, 32, line2);
    endFrame();
  }
}

// The check value text after the record: leading white space, an optional
// sign, digits. Returns false when there are no digits.
bool parseCheckText(const std::vector<uint8_t>& bytes, size_t pos, int32_t* value) {
  while (pos < bytes.size() && (bytes[pos] == ' ' || (bytes[pos] >= '\t' && bytes[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < bytes.size() && (bytes[pos] == '-' || bytes[pos] == '+')) negative = bytes[pos++] == '-';
  uint32_t magnitude = 0;
  bool digits = false;
  while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
    magnitude = magnitude * 10u + static_cast<uint32_t>(bytes[pos++] - '0');
    digits = true;
  }
  if (!digits) return false;
  *value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

}  // namespace

SaveDataRead decodeSaveData(const std::vector<uint8_t>& bytes, SaveData& out) {
  // A file too short for the record is damaged: judging a half-read record by
  // its check value alone could accept stale values.
  if (bytes.size() < static_cast<size_t>(kSaveDataRecordBytes)) return SaveDataRead::Damaged;
  int32_t* ints = asInts(out);
  for (int i = 0; i < kSaveDataInts - 1; ++i) {
    const uint8_t* b = bytes.data() + 4 * i;
    ints[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                   static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  if (!parseCheckText(bytes, kSaveDataRecordBytes, &out.checkValue)) return SaveDataRead::Damaged;
  return saveDataCheckValue(out) == out.checkValue ? SaveDataRead::Valid : SaveDataRead::Damaged;
}

std::vector<uint8_t> encodeSaveData(const SaveData& data) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kSaveDataRecordBytes + 12);
  const int32_t* ints = asInts(data);
  for (int i = 0; i < kSaveDataInts - 1; ++i) {
    const uint32_t v = static_cast<uint32_t>(ints[i]);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  const std::string check = std::to_string(data.checkValue);
  bytes.insert(bytes.end(), check.begin(), check.end());
  return bytes;
}

int32_t saveDataCheckValue(const SaveData& data) {
  const int32_t* ints = asInts(data);
  uint32_t sum = 0;
  for (int i = 0; i <= 7; ++i) sum += static_cast<uint32_t>(ints[i]);
  for (int i = 32; i <= 105; ++i) sum += static_cast<uint32_t>(ints[i]);
  return static_cast<int32_t>(sum);
}

void resetSaveData() {
  std::memset(&saveData, 0, sizeof saveData);
  saveData.storyEnabled = 1;
  saveData.contentMode = 0;
  saveData.seVolume = 32;
  saveData.bgmVolume = 192;
  saveData.effectsEnabled = 1;
}

void writeSaveData() {
  saveData.checkValue = saveDataCheckValue(saveData);
  const std::vector<uint8_t> bytes = encodeSaveData(saveData);
  // A failed write (read-only folder, full disk) is not reported.
  platform::writeFileAtomic(kSaveDataPath, bytes.data(), bytes.size());
}

void loadSaveData() {
  std::vector<uint8_t> bytes;
  if (!platform::readFile(kSaveDataPath, bytes)) {
    showNotice(cp932("GAMEDATAﾌｧｲﾙｶﾞｱﾘﾏｾﾝ"), cp932("ｻｸｾｲｼﾏｽ"), 120);
    resetSaveData();
    writeSaveData();
    return;
  }
  SaveData read{};
  if (decodeSaveData(bytes, read) == SaveDataRead::Valid) {
    saveData = read;
  } else {
    showNotice(cp932("GAMEDATAｶﾞｺﾜﾚﾃｲﾏｽ"), cp932("ｼｮｷｶｼﾏｽ"), 120);
    resetSaveData();
    writeSaveData();
  }
  showNotice(cp932("GAMEDATAﾖﾐｺﾐｶﾝﾘｮｳ"), nullptr, 10);
}

void addPlayFrame() {
  saveData.playFrames += 1;
  if (saveData.playFrames >= kFramesPerHour) {
    saveData.playHours += 1;
    saveData.playFrames = 0;
  }
}

}  // namespace core
