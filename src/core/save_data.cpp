/*
 * Loads, checks and writes the record held in saveData. loadSaveData accepts a file only when
 * decodeSaveData finds that the stored check value matches the sum saveDataCheckValue recomputes;
 * otherwise it resets to defaults and rewrites the file. writeSaveData recomputes the check value
 * before encoding, so a written file always passes that test. Each notice runs its own frame loop,
 * ending every frame with endFrame.
 */
#include "core/save_data.h"

#include <cstring>
#include <vector>

#include "base/bytes.h"
#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/run_state.h"
#include "core/text_draw.h"
#include "platform/platform.h"

namespace core {

SaveData saveData{};

namespace {

constexpr int32_t kFramesPerHour = 216000;

// SaveData is exactly 107 plain int32_t fields, so int i of the record is ints[i].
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

}  // namespace

SaveDataRead decodeSaveData(const std::vector<uint8_t>& bytes, SaveData& out) {
  // A file too short for the record is damaged: judging a half-read record by
  // its check value alone could accept stale values.
  if (bytes.size() < static_cast<size_t>(kSaveDataRecordBytes)) return SaveDataRead::Damaged;
  base::ByteReader reader(bytes);
  int32_t* ints = asInts(out);
  // Reads ints 0..105; int 106, the check value, is stored as text, not as four bytes.
  for (int i = 0; i < kSaveDataInts - 1; ++i) ints[i] = reader.i32();
  // White space before the check value is accepted.
  if (!reader.decimal(&out.checkValue)) return SaveDataRead::Damaged;
  return saveDataCheckValue(out) == out.checkValue ? SaveDataRead::Valid : SaveDataRead::Damaged;
}

std::vector<uint8_t> encodeSaveData(const SaveData& data) {
  std::vector<uint8_t> bytes;
  base::ByteWriter writer(bytes);
  const int32_t* ints = asInts(data);
  for (int i = 0; i < kSaveDataInts - 1; ++i) writer.i32(ints[i]);
  writer.decimal(data.checkValue);
  return bytes;
}

int32_t saveDataCheckValue(const SaveData& data) {
  const int32_t* ints = asInts(data);
  uint32_t sum = 0;
  // Unsigned addition wraps instead of overflowing a signed int.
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
  // Must precede encoding, since encodeSaveData writes checkValue as it stands.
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
  // Decoding goes into a local record, so a damaged file never reaches saveData.
  if (decodeSaveData(bytes, read) == SaveDataRead::Valid) {
    saveData = read;
  } else {
    showNotice(cp932("GAMEDATAｶﾞｺﾜﾚﾃｲﾏｽ"), cp932("ｼｮｷｶｼﾏｽ"), 120);
    resetSaveData();
    writeSaveData();
  }
  // Shown after both a good read and a repair.
  showNotice(cp932("GAMEDATAﾖﾐｺﾐｶﾝﾘｮｳ"), nullptr, 10);
}

void addPlayFrame() {
  saveData.playFrames += 1;
  // Example: 215999 frames plus one reaches 216000, adding an hour and restarting at 0.
  if (saveData.playFrames >= kFramesPerHour) {
    saveData.playHours += 1;
    saveData.playFrames = 0;
  }
}

void applyWindowTitle() {
  // Only mode 1 gets the title without the all-ages marker; every other value gets the all-ages
  // title.
  platform::setWindowTitle(activeContentMode == 1 ? cp932("Velmora４ ver 1.11 Quorvanne")
                                                  : cp932("Velmora４ ver 1.11 全年齢モード Quorvanne"));
}

}  // namespace core
