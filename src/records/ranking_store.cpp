/*
 * Keeps the local ranking as 100 position records, each holding that position's entry for every
 * table in parallel arrays; rankingEntry gathers one table's entry and setRankingEntry scatters it
 * back. Sorting works through those accessors, swapping whole entries within one table.
 * encodeRanking writes the records field by field in layout order with zeroed reserve bytes and
 * appends the integrity sum as text. decodeRanking reads the same order back and accepts the store
 * only when that sum matches.
 */
#include "records/ranking_store.h"

#include <cstring>

#include "base/bytes.h"

namespace records {

RankingStore rankingStore{};

namespace {

// Accepts slot 9 too, which qualifiesForRanking rejects.
bool inRange(int table, int position) {
  return table >= 0 && table < kRankingSlots && position >= 0 && position < kRankingPositions;
}

void swapEntries(RankingStore& store, int table, int a, int b) {
  const RankingEntry first = rankingEntry(store, table, a);
  setRankingEntry(store, table, a, rankingEntry(store, table, b));
  setRankingEntry(store, table, b, first);
}

// Integrity term of one record: its scores and counters, with the frame-rate
// figures, characters and breakdown values reduced modulo 97. Wrapping sums.
uint32_t recordTerm(const RankingRecord& r) {
  uint32_t term = 0;
  for (int t = 0; t < kRankingSlots; ++t) {
    term += static_cast<uint32_t>(r.score[t]) + static_cast<uint32_t>(r.bombsUsed[t]) +
            static_cast<uint32_t>(r.deaths[t]) + static_cast<uint32_t>(r.bombBonus[t]) +
            static_cast<uint32_t>(r.crabs[t]);
    // Example: fps 130 adds 33, and character 2 adds 6.
    term += static_cast<uint32_t>(r.fps[t] % 97) + 3u * static_cast<uint32_t>(r.character[t] % 97);
    for (const auto& row : r.stages[t]) {
      for (int32_t v : row) term += static_cast<uint32_t>(v % 97);
    }
  }
  return term;
}

}  // namespace

RankingEntry rankingEntry(const RankingStore& store, int table, int position) {
  RankingEntry e{};
  if (!inRange(table, position)) return e;
  const RankingRecord& r = store.records[position];
  e.score = r.score[table];
  e.character = r.character[table];
  e.fps = r.fps[table];
  std::memcpy(e.name, r.name[table], kRankingNameBytes);
  std::memcpy(e.date, r.date[table], kRankingDateBytes);
  std::memcpy(e.stages, r.stages[table], sizeof e.stages);
  e.bombsUsed = r.bombsUsed[table];
  e.deaths = r.deaths[table];
  e.bombBonus = r.bombBonus[table];
  e.crabs = r.crabs[table];
  return e;
}

void setRankingEntry(RankingStore& store, int table, int position, const RankingEntry& e) {
  if (!inRange(table, position)) return;
  RankingRecord& r = store.records[position];
  r.score[table] = e.score;
  r.character[table] = e.character;
  r.fps[table] = e.fps;
  std::memcpy(r.name[table], e.name, kRankingNameBytes);
  // The last byte is forced to zero, so a stored name or date always ends there.
  r.name[table][kRankingNameBytes - 1] = 0;
  std::memcpy(r.date[table], e.date, kRankingDateBytes);
  r.date[table][kRankingDateBytes - 1] = 0;
  std::memcpy(r.stages[table], e.stages, sizeof e.stages);
  r.bombsUsed[table] = e.bombsUsed;
  r.deaths[table] = e.deaths;
  r.bombBonus[table] = e.bombBonus;
  r.crabs[table] = e.crabs;
}

void clearRankingStore(RankingStore& store) { std::memset(&store, 0, sizeof store); }

bool qualifiesForRanking(const RankingStore& store, int table, int32_t score) {
  if (table < 0 || table >= kRankingTables) return false;
  // A tie with position 100 qualifies: a run of 5000 against a 5000 there enters.
  return score >= store.records[kRankingPositions - 1].score[table];
}

void sortRankingTable(RankingStore& store, int table) {
  if (table < 0 || table >= kRankingSlots) return;
  // Position i ends with the lowest score of 0..i; the strict test keeps an
  // entry below the older ones it ties with.
  for (int i = kRankingPositions - 1; i >= 0; --i) {
    for (int j = i; j >= 0; --j) {
      // Together the two loops make 5050 comparisons per sort.
      if (store.records[j].score[table] < store.records[i].score[table]) swapEntries(store, table, i, j);
    }
  }
}

int32_t rankingIntegrity(const RankingStore& store) {
  uint32_t sum = 0;
  for (const RankingRecord& r : store.records) sum += recordTerm(r);
  return static_cast<int32_t>(sum);
}

std::vector<uint8_t> encodeRanking(const RankingStore& store) {
  std::vector<uint8_t> out;
  // Room for the records plus the longest signed decimal value, which is 11 characters.
  out.reserve(kRankingFileRecordsBytes + 12);
  base::ByteWriter w(out);
  auto ints = [&w](const int32_t (&values)[kRankingSlots]) {
    for (int32_t v : values) w.i32(v);
  };
  for (const RankingRecord& r : store.records) {
    // Offsets 0, 124, 494 and 2576 of each record are written as zeros, and decoding skips them.
    w.zeros(4);
    ints(r.score);
    ints(r.character);
    ints(r.fps);
    w.zeros(160);
    for (const auto& name : r.name) w.text(name, kRankingNameBytes);
    for (const auto& date : r.date) w.text(date, kRankingDateBytes);
    w.zeros(2);
    for (const auto& table : r.stages) {
      for (const auto& row : table) {
        for (int32_t v : row) w.i32(v);
      }
    }
    ints(r.bombsUsed);
    ints(r.deaths);
    ints(r.bombBonus);
    ints(r.crabs);
    w.zeros(4);
  }
  w.decimal(rankingIntegrity(store));
  return out;
}

// Fills the store as it reads, so after false the store holds partial data; loadRanking resets it
// in that case.
bool decodeRanking(const std::vector<uint8_t>& bytes, RankingStore& store) {
  base::ByteReader rd(bytes);
  auto ints = [&rd](int32_t (&values)[kRankingSlots]) {
    for (int32_t& v : values) v = rd.i32();
  };
  for (RankingRecord& r : store.records) {
    rd.skip(4);
    ints(r.score);
    ints(r.character);
    ints(r.fps);
    rd.skip(160);
    for (auto& name : r.name) rd.text(name, kRankingNameBytes);
    for (auto& date : r.date) rd.text(date, kRankingDateBytes);
    rd.skip(2);
    for (auto& table : r.stages) {
      for (auto& row : table) {
        for (int32_t& v : row) v = rd.i32();
      }
    }
    ints(r.bombsUsed);
    ints(r.deaths);
    ints(r.bombBonus);
    ints(r.crabs);
    rd.skip(4);
  }
  int32_t stored = 0;
  // The value must follow at once: "-" and digits, and nothing after them.
  if (!rd.complete() || rd.remaining() == 0) return false;
  // Only '-' or a digit may open the value; a space or '+' before it fails here.
  const uint8_t first = bytes[rd.position()];
  if (first != '-' && (first < '0' || first > '9')) return false;
  if (!rd.decimal(&stored)) return false;
  // A trailing byte, such as a line end, fails the file.
  if (rd.remaining() != 0) return false;
  // The sum is recomputed from the decoded store, so a changed score or breakdown value makes this
  // check fail.
  return stored == rankingIntegrity(store);
}

}  // namespace records
