/*
 * Keeps one shared replay record and moves it between the slot files and memory. writeReplay
 * stamps the date and writes the file, and readReplay reads one slot and shows its failure
 * messages. scanReplaySlots decodes the header of each slot into that same record to build the
 * summaries, and rebuilds slots that are bad. startReplayPlayback hands a record to startPlayback.
 * The scan decodes into the shared record, so callers fill it only after scanning, as both replay
 * menus do.
 */
#include "records/replay_slots.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/cp932_text.h"
#include "core/run_state.h"
#include "platform/platform.h"
#include "records/bad_file.h"
#include "records/records_screen.h"

namespace records {

namespace {

// Shared by the callers of replayScratch and by scanReplaySlots. A scan overwrites its header
// fields, and its inputs keep their earlier contents unless a slot is rebuilt.
ReplayRecord scratch;

constexpr int kMediumFont = 1;

void showReadFailure(const std::string& path) {
  showMessage(kMediumFont, 60, core::cp932("ﾖﾐｺﾐｼｯﾊﾟｲ"), path.c_str());
}

}  // namespace

ReplayRecord& replayScratch() { return scratch; }

bool writeReplay(ReplayRecord& record, int slot) {
  const platform::DateTime now = platform::localDateTime();
  record.year = now.year;
  record.month = now.month;
  record.day = now.day;
  const std::string path = replaySlotPath(slot);
  // The date is stamped even when the write then fails, so the caller's record carries today's
  // date either way.
  if (writeReplayFile(path.c_str(), record)) return true;
  showReadFailure(path);
  return false;
}

void readReplay(ReplayRecord& record, int slot) {
  const std::string path = replaySlotPath(slot);
  ReplayRead result = ReplayRead::Ok;
  if (!readReplayFile(path.c_str(), record, &result)) {
    showReadFailure(path);
    return;
  }
  // readReplayFile has already left the record empty for a damaged or truncated file, so only the
  // message remains to show.
  if (result != ReplayRead::Ok) showMessage(kMediumFont, 60, core::cp932("ﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ"));
}

void scanReplaySlots(ReplaySlotInfo (&slots)[kReplaySlots]) {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    ReplaySlotInfo& info = slots[slot - 1];
    std::memset(&info, 0, sizeof info);
    std::memcpy(info.name, "****", 5);
    const std::string path = replaySlotPath(slot);
    std::vector<uint8_t> bytes;
    ReplayRecord& record = scratch;
    const platform::FileRead read = platform::readFileChecked(path.c_str(), bytes);
    const bool missing = read == platform::FileRead::Missing;
    // Missing, unreadable, damaged and truncated files all take this branch, so info keeps its
    // zeros and "****".
    if (missing || read == platform::FileRead::Failed || decodeReplayHeader(bytes, record) != ReplayRead::Ok) {
      showMessage(kMediumFont, 30, path.c_str(), core::cp932(missing ? "ﾃﾞｰﾀｶﾞｱﾘﾏｾﾝ" : "ﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ"),
                  core::cp932("ｼﾝｷｻｸｾｲｼﾏｽ"));
      // What is there, damaged or unreadable, is kept before the slot is made anew.
      if (missing || setAsideAsBad(path)) {
        // Reached when the file is missing or was set aside. When setting it aside fails, the slot
        // file is left as it is.
        clearReplay(record);
        writeReplay(record, slot);
      }
      continue;
    }
    info.score = record.score;
    info.character = record.character;
    info.difficultyCode = record.difficultyCode;
    info.year = record.year;
    info.month = record.month;
    info.day = record.day;
    std::memcpy(info.name, record.name, kReplayNameBytes);
  }
}

int startReplayPlayback(const ReplayRecord& record) {
  startPlayback(record);
  return 2;
}

}  // namespace records
