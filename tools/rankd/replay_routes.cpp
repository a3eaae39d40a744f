/*
 * Serves the replay side. A posted replay is parsed, its entry is added to the store, and then the
 * replay is attached to it. The page and the JSON read the first kListLength rows of every board
 * from the store on each request. Any store failure answers 503, and a replay file is looked up by
 * the numeric id in its name.
 */
#include "replay_routes.h"

#include <charconv>

#include "ranking_page.h"
#include "replay_upload.h"

namespace rankd {
namespace {

RouteAnswer unavailable() { return {503, "text/plain", "database unavailable\n", ""}; }

}  // namespace

RouteAnswer ReplayRoutes::postReplay(std::string_view query, std::string_view body) {
  ParsedReplayUpload upload = parseReplayUpload(query, body);
  if (!upload.ok) return {400, "text/plain", upload.error + "\n", ""};
  // Record the entry as an upload would, cutting the table to its kept entries first: a replay
  // sent for an entry that was never uploaded must not let a table grow past the bound.
  if (store_.add(upload.entry, keep_) == AddResult::Failed) return unavailable();
  std::optional<int64_t> id = store_.attachReplay(upload.entry, std::string(body));
  if (!id) return unavailable();
  // The callback is optional and runs only after the replay was attached.
  if (stored_) stored_();
  return {200, "text/plain", "stored replays/" + std::to_string(*id) + ".dat\n", ""};
}

bool ReplayRoutes::tables(std::array<std::vector<RankedEntry>, kBoardCount>& out) {
  for (int board = 0; board < kBoardCount; ++board) {
    auto rows = store_.ranked(board, kListLength, false);
    // One unreadable board fails the whole answer, so the page and the JSON never show a partial
    // set.
    if (!rows) return false;
    out[static_cast<size_t>(board)] = std::move(*rows);
  }
  return true;
}

RouteAnswer ReplayRoutes::page() {
  RankedTables t;
  if (!tables(t)) return unavailable();
  return {200, "text/html; charset=utf-8", renderRankingPage(t), ""};
}

RouteAnswer ReplayRoutes::json() {
  RankedTables t;
  if (!tables(t)) return unavailable();
  return {200, "application/json", renderRankingJson(t), ""};
}

RouteAnswer ReplayRoutes::replayFile(std::string_view name) {
  const RouteAnswer missing{404, "text/plain", "not found\n", ""};
  if (!name.ends_with(".dat")) return missing;
  const std::string_view digits = name.substr(0, name.size() - 4);
  int64_t id = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // from_chars accepts a leading minus, so the id check also turns away "-3.dat". "42.dat" gives
  // id 42, while ".dat", "0.dat" and "4x.dat" answer 404.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || id <= 0) return missing;
  std::optional<std::string> bytes = store_.replay(id);
  if (!bytes) return missing;
  return {200, "application/octet-stream", std::move(*bytes),
          "attachment; filename=\"velmora4_" + std::to_string(id) + ".dat\""};
}

}  // namespace rankd
