// Stand-ins for the ranking and replay-menu steps of the screen loop until the
// records screens exist: they keep the loop's calls in place and do nothing.
#include "core/screens.h"

namespace records {

void loadOnlineSettings() {}
void loadRanking() {}
void offerRankingEntry(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void sortRankingTable(int32_t) {}
void saveRanking() {}
int runReplaySave() { return 0; }

}  // namespace records
