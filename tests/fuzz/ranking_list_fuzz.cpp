// A downloaded ranking list (a hostile server's answer) on arbitrary bytes:
// the first byte picks the viewed table, the rest is the body. At most 100
// lines are taken, and only the viewed table changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/online_ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static records::RankingStore store;
  static records::RankingStore before;
  records::clearRankingStore(store);
  const int table = data[0] % 3;
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  before = store;
  const int lines = records::parseRankingList(body, store, table);
  if (lines < 0 || lines > records::kRankingPositions) std::abort();
  for (int t = 0; t < records::kRankingTables; ++t) {
    if (t == table) continue;
    for (int p = 0; p < records::kRankingPositions; ++p) {
      const records::RankingEntry a = records::rankingEntry(store, t, p);
      const records::RankingEntry b = records::rankingEntry(before, t, p);
      if (std::memcmp(&a, &b, sizeof a) != 0) std::abort();
    }
  }
  for (int p = 0; p < lines; ++p) {
    const records::RankingEntry e = records::rankingEntry(store, table, p);
    if (std::memchr(e.name, 0, sizeof e.name) == nullptr || std::memchr(e.date, 0, sizeof e.date) == nullptr) std::abort();
  }
  return 0;
}
