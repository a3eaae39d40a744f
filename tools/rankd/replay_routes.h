#pragma once
// The server's answers about replays and the rankings for people, apart from how HTTP carries them:
//   POST <prefix>replay_velmora4_v110.cgi?<query>   the replay of an uploaded first place (replay_upload.h)
//   GET  <prefix>                                  the ranking page
//   GET  <prefix>ranking.json                      the same for tools
//   GET  <prefix>replays/<id>.dat                  a stored replay
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "score_store.h"

namespace rankd {

inline constexpr std::string_view kReplayPath = "replay_velmora4_v110.cgi";
inline constexpr std::string_view kRankingJsonPath = "ranking.json";
inline constexpr std::string_view kReplaysFolder = "replays/";

struct RouteAnswer {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
  std::string disposition;  // Content-Disposition when not empty
};

class ReplayRoutes {
 public:
  // `stored` is called after a replay was stored pending (to wake the verifiers); `keep` is the
  // number of entries a table keeps, as for plain uploads.
  ReplayRoutes(ScoreStore& store, int keep, std::function<void()> stored)
      : store_(store), keep_(keep), stored_(std::move(stored)) {}

  RouteAnswer postReplay(std::string_view query, std::string_view body);
  RouteAnswer page();
  RouteAnswer json();
  // `name` is what follows "replays/": "<id>.dat".
  RouteAnswer replayFile(std::string_view name);

 private:
  bool tables(std::array<std::vector<RankedEntry>, kBoardCount>& out);

  ScoreStore& store_;
  int keep_;
  std::function<void()> stored_;
};

}  // namespace rankd
