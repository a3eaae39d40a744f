// Stand-ins for the ranking and replay-menu steps of the screen loop until the
// records screens exist: they keep the loop's calls in place and do nothing.
// The slot reader is whole already: the title's demonstration needs it.
#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/screens.h"
#include "core/text_draw.h"
#include "records/replay_file.h"

namespace records {

void loadOnlineSettings() {}
void loadRanking() {}
void offerRankingEntry(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void sortRankingTable(int32_t) {}
void saveRanking() {}
int runReplaySave() { return 0; }
int runReplayLoad() { return 0; }
void runRankingMenu() {}

namespace {

void showMessage(const char* line1, const char* line2) {
  for (int i = 0; i < 60; ++i) {
    core::drawText(1, 16, 16, line1);
    if (line2) core::drawText(1, 16, 32, line2);
    core::endFrame();
  }
}

}  // namespace

void readReplay(int slot, ReplayRecord& record) {
  const std::string path = replaySlotPath(slot);
  ReplayRead read = ReplayRead::Ok;
  if (!readReplayFile(path.c_str(), record, &read)) {
    showMessage(core::cp932("ﾖﾐｺﾐｼｯﾊﾟｲ"), path.c_str());
    return;
  }
  if (read != ReplayRead::Ok) showMessage(core::cp932("ﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ"), nullptr);
}

}  // namespace records
