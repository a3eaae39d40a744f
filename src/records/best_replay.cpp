/*
 * Writes and reads back the replay kept for a table's first place. keepBestReplay fills a shared
 * scratch record from the ranking entry, the effects option and combat::replayInput, then writes
 * it. bestReplayBytes decodes the file's header into that same record and hands out the bytes only
 * when bestReplayMatches ties the header to the entry.
 */
#include "records/best_replay.h"

#include <cstdio>
#include <cstring>

#include "combat/player.h"
#include "core/save_data.h"
#include "platform/platform.h"

namespace records {

namespace {

// One record for the writer and the reader (216 KB, so not on the stack).
ReplayRecord scratch;

// The header's date as the ranking writes it.
std::string headerDate(const ReplayRecord& record) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", record.year, record.month, record.day);
  return date;
}

}  // namespace

std::string bestReplayPath(int table) {
  char path[32];
  // Table 3 gives save\best_03.dat.
  std::snprintf(path, sizeof path, "save\\best_%02d.dat", table);
  return path;
}

bool keepBestReplay(int table, const RankingEntry& entry) {
  if (table < 0 || table >= kRankingTables) return false;
  ReplayRecord& record = scratch;
  clearReplay(record);
  std::snprintf(record.name, sizeof record.name, "%s", entry.name);
  record.score = entry.score;
  record.character = entry.character;
  record.difficultyCode = table;
  record.reservedA = effectsField(core::saveData.effectsEnabled);
  // A date that does not read as three slash-separated numbers leaves 0/0/0 in the header, which
  // headerDate turns into 0000/00/00.
  if (std::sscanf(entry.date, "%d/%d/%d", &record.year, &record.month, &record.day) != 3) {
    record.year = record.month = record.day = 0;
  }
  std::memcpy(record.inputs, combat::replayInput, sizeof record.inputs);
  const std::string path = bestReplayPath(table);
  if (writeReplayFile(path.c_str(), record)) return true;
  platform::logMessage(("The replay of a first place could not be kept as " + path + ".").c_str());
  return false;
}

bool bestReplayMatches(const ReplayRecord& header, const RankingEntry& entry, int table) {
  // The date compares as text after zero-padding the header's numbers, so an entry date only
  // matches when written in that same four-two-two form.
  return std::strncmp(header.name, entry.name, sizeof header.name) == 0 && header.score == entry.score &&
         header.character == entry.character && header.difficultyCode == table &&
         headerDate(header) == entry.date;
}

bool bestReplayBytes(int table, const RankingEntry& entry, std::vector<uint8_t>& bytes) {
  const std::string path = bestReplayPath(table);
  if (!platform::readFile(path.c_str(), bytes) || bytes.size() != static_cast<size_t>(kReplayFileBytes) ||
      decodeReplayHeader(bytes, scratch) != ReplayRead::Ok || !bestReplayMatches(scratch, entry, table)) {
    // Every failed check ends here, so callers get either a whole matching file or no bytes.
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace records
