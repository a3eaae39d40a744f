// The local ranking file's reader on arbitrary bytes. A store it accepts must
// come back from the writer as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "records/ranking_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static records::RankingStore store;
  const std::vector<uint8_t> bytes(data, data + size);
  if (!records::decodeRanking(bytes, store)) return 0;
  const std::vector<uint8_t> written = records::encodeRanking(store);
  static records::RankingStore again;
  if (!records::decodeRanking(written, again) || records::encodeRanking(again) != written) std::abort();
  return 0;
}
