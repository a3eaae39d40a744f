#include "records/ranking_file.h"

#include <vector>

#include "core/cp932_text.h"
#include "platform/platform.h"
#include "records/bad_file.h"
#include "records/ranking_store.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kMediumFont = 1;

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
  const platform::FileRead read = platform::readFileChecked(kRankingPath, bytes);
  if (read == platform::FileRead::Missing) {
    showMessage(kMediumFont, 240, core::cp932("RANKINGﾌｧｲﾙｶﾞｱﾘﾏｾﾝ"), core::cp932("ｻｸｾｲｼﾏｽ"));
    saveRanking();
    return;
  }
  // A file that cannot be read is as good as damaged, but kept all the same.
  if (read == platform::FileRead::Failed || !decodeRanking(bytes, rankingStore)) {
    showMessage(kMediumFont, 240, core::cp932("RANKINGﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ"), core::cp932("ｼｮｷｶｼﾏｽ"));
    resetRanking();
    if (setAsideAsBad(kRankingPath)) saveRanking();
  }
  showMessage(kMediumFont, 10, core::cp932("RANKINGDATAﾖﾐｺﾐｶﾝﾘｮｳ"));
}

}  // namespace records
