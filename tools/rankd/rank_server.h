#pragma once
// velmora-rankd's routes: the game's upload request and its three list files, served by HttpServer.
//   GET <prefix>save_velmora4_v110_t.cgi?<query>   record an upload (see upload_query.h)
//   GET|HEAD <prefix>velmora4_v110_t_0N.log        list N = 0, 1, 2: top 100, best first
// and the replays that prove the uploads, with the rankings for people (replay_routes.h):
//   POST <prefix>replay_velmora4_v110.cgi?<query>  an upload's replay (429 past the upload rate)
//   GET|HEAD <prefix>, <prefix>ranking.json, <prefix>replays/<id>.dat
// Answers: 200 recorded (or already recorded, or the game's empty first place), 400 bad query,
// 414 query too long, 429 upload rate exceeded, 503 database unavailable; the HTTP layer's own
// refusals are listed in http_server.h.
#include <chrono>
#include <functional>
#include <string>

#include "http_server.h"
#include "list_cache.h"
#include "rate_limiter.h"
#include "replay_routes.h"
#include "score_store.h"

namespace rankd {

struct ServerConfig {
  std::string prefix = "/";
  std::string bind = "127.0.0.1";
  int port = 8080;  // 0: any free port, see RankServer::port()
  int threads = 8;
  int uploadsPerMinute = 12;  // per address; 0 turns the limit off
  int uploadBurst = 12;
  std::chrono::milliseconds listMaxAge{5000};
  size_t maxQueryBytes = 512;  // the game's whole URL is at most 255 bytes
  int keep = kKeptEntries;     // entries kept per table
  HttpLimits limits;
  // How long a stopping server keeps answering the requests it had already read.
  std::chrono::milliseconds drain{4000};
  // The list files hold only entries whose replay was verified (--lists verified).
  bool verifiedLists = false;
};

class RankServer {
 public:
  // `replayStored` is called after a replay was stored pending (to wake the verifiers).
  RankServer(ServerConfig config, ScoreStore& store, LogSink log, std::function<void()> replayStored = {});

  // Opens the listening socket and fills the list cache; false with the reason in `error`.
  bool bind(std::string& error);
  int port() const { return http_.port(); }
  // Serves until stop(), then answers what was already read and returns true; false with the
  // reason in `error` when serving fails for good (the listening socket broke).
  bool run(std::string& error);
  bool run() {
    std::string ignored;
    return run(ignored);
  }
  // Safe from any thread, before or during run().
  void stop() { http_.stop(); }
  HttpServer& http() { return http_; }
  // A replay was verified or rejected: lists of verified entries are read again.
  void replaySettled();

 private:
  std::vector<HttpRoute> routes();  // every address the server answers, in one place
  HttpReply upload(const HttpRequest& request);
  HttpReply list(int board);
  HttpReply replay(const HttpRequest& request);
  bool uploadAllowed(const HttpRequest& request, HttpReply& refusal);

  ServerConfig config_;
  ScoreStore& store_;
  ListCache cache_;
  RateLimiter limiter_;
  ReplayRoutes replays_;
  HttpServer http_;
};

}  // namespace rankd
