#include "records/ranking_offer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/run_state.h"
#include "platform/platform.h"
#include "records/best_replay.h"
#include "records/name_entry.h"

namespace records {

RankingEntry rankingEntryForRun(const RankedRun& run, const char* name, int year, int month, int day) {
  RankingEntry e{};
  e.score = run.score;
  e.character = run.character;
  e.fps = run.fps;
  std::snprintf(e.name, sizeof e.name, "%s", name ? name : "");
  // Out-of-range date fields would overflow the 11 characters: keep them in
  // their ranges.
  auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
  std::snprintf(e.date, sizeof e.date, "%04d/%02d/%02d", clamp(year, 9999), clamp(month, 99), clamp(day, 99));
  static_assert(kRankingStageRows <= core::kStageScoreRows && kRankingValues == core::kScoreCategories);
  std::memcpy(e.stages, core::runState.stageScores, sizeof e.stages);
  e.bombsUsed = run.bombsUsed;
  e.deaths = run.deaths;
  e.bombBonus = run.bombBonus;
  e.crabs = run.crabs;
  return e;
}

void offerRankingEntry(int32_t table, int32_t score, int32_t character, int32_t fps, int32_t bombsUsed,
                       int32_t deaths, int32_t bombBonus, int32_t crabs) {
  if (!qualifiesForRanking(rankingStore, table, score)) return;
  const std::string name = runNameEntry();
  const platform::DateTime today = platform::localDateTime();
  const RankedRun run{score, character, fps, bombsUsed, deaths, bombBonus, crabs};
  const RankingEntry entry = rankingEntryForRun(run, name.c_str(), today.year, today.month, today.day);
  // Sorted in below equal scores, the run takes first place only above the
  // current one.
  const bool firstPlace = score > rankingEntry(rankingStore, table, 0).score;
  setRankingEntry(rankingStore, table, kRankingPositions - 1, entry);
  // A run with a continue (or begun at a later stage) does not play back.
  if (firstPlace && core::runState.continuesUsed == 0) keepBestReplay(table, entry);
}

void sortRankingTable(int32_t table) {
  if (table >= 0 && table < kRankingTables) sortRankingTable(rankingStore, table);
}

}  // namespace records
