#include "records/ranking_file.h"

#include <vector>

#include "core/cp932_text.h"
#include "platform/platform.h"
#include "records/ranking_store.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kMediumFont = 1;

// Keeps the damaged bytes beside the file so no player's records vanish
// without a trace.
void keepDamagedFile(const std::vector<uint8_t>& bytes) {
  if (platform::writeFileAtomic(kDamagedRankingPath, bytes.data(), bytes.size())) {
    platform::logMessage("The ranking file was damaged; it was kept as save/rank_list2.dat.bad and replaced.");
  } else {
    platform::logMessage("The ranking file was damaged and could not be kept; it was replaced.");
  }
}

}  // namespace

void resetRanking() { clearRankingStore(rankingStore); }

void saveRanking() {
  const std::vector<uint8_t> bytes = encodeRanking(rankingStore);
  // A failed write (read-only folder, full disk) is not reported.
  platform::writeFileAtomic(kRankingPath, bytes.data(), bytes.size());
}

void loadRanking() {
  resetRanking();
  std::vector<uint8_t> bytes;
  if (!platform::readFile(kRankingPath, bytes)) {
    showMessage(kMediumFont, 240, core::cp932("RANKINGﾌｧｲﾙｶﾞｱﾘﾏｾﾝ"), core::cp932("ｻｸｾｲｼﾏｽ"));
    saveRanking();
    return;
  }
  if (!decodeRanking(bytes, rankingStore)) {
    showMessage(kMediumFont, 240, core::cp932("RANKINGﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ"), core::cp932("ｼｮｷｶｼﾏｽ"));
    keepDamagedFile(bytes);
    resetRanking();
    saveRanking();
  }
  showMessage(kMediumFont, 10, core::cp932("RANKINGDATAﾖﾐｺﾐｶﾝﾘｮｳ"));
}

}  // namespace records
