/*
 * Wires the game's upload and list addresses and the replay addresses into one HttpServer, and
 * routes() holds every handler. Uploads and replay posts both pass uploadAllowed, so they share
 * one per-client rate limit, and then write through the ScoreStore. A newly added entry rebuilds
 * its board's cached list, which the list routes serve. bind() opens the socket and fills the
 * cache for every board before run() serves.
 */
#include "rank_server.h"

#include "replay_upload.h"
#include "upload_query.h"

namespace rankd {
namespace {

constexpr const char* kUploadFile = "save_velmora4_v110_t.cgi";
constexpr const char* kListFiles[kBoardCount] = {"velmora4_v110_t_00.log", "velmora4_v110_t_01.log",
                                                 "velmora4_v110_t_02.log"};

// Sets only status and body; every other reply field keeps its default.
HttpReply text(int status, std::string body) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// Turns a ReplayRoutes answer into a reply, adding a Content-Disposition header only when the
// answer carries one, as replay downloads do.
HttpReply fromRoute(RouteAnswer a) {
  HttpReply r = text(a.status, std::move(a.body));
  r.contentType = std::move(a.contentType);
  if (!a.disposition.empty()) r.headers.emplace_back("Content-Disposition", std::move(a.disposition));
  return r;
}

}  // namespace

// Members are built in declaration order, so config_ is filled before the others read it, and
// http_ comes last because routes() captures this for handlers that use cache_, limiter_, store_
// and replays_.
RankServer::RankServer(ServerConfig config, ScoreStore& store, LogSink log, std::function<void()> replayStored)
    : config_(std::move(config)),
      store_(store),
      cache_(store, config_.listMaxAge, config_.verifiedLists),
      limiter_(config_.uploadsPerMinute, config_.uploadBurst),
      replays_(store, config_.keep, std::move(replayStored)),
      http_(config_.prefix, config_.limits, routes(), std::move(log)) {}

std::vector<HttpRoute> RankServer::routes() {
  std::vector<HttpRoute> out;
  out.push_back({kUploadFile, {"GET"}, 0, [this](const HttpRequest& r) { return upload(r); }});
  for (int board = 0; board < kBoardCount; ++board) {
    out.push_back({kListFiles[board], {"GET", "HEAD"}, 0, [this, board](const HttpRequest&) { return list(board); }});
  }
  out.push_back({std::string(kReplayPath), {"POST"}, kReplayFileBytes, [this](const HttpRequest& r) { return replay(r); }});
  out.push_back({"", {"GET", "HEAD"}, 0, [this](const HttpRequest&) { return fromRoute(replays_.page()); }});
  out.push_back({std::string(kRankingJsonPath), {"GET", "HEAD"}, 0,
                 [this](const HttpRequest&) { return fromRoute(replays_.json()); }});
  // The replay name passed on is the request file with its first kReplaysFolder.size() characters
  // dropped.
  out.push_back({std::string(kReplaysFolder), {"GET", "HEAD"}, 0, [this](const HttpRequest& r) {
                   return fromRoute(replays_.replayFile(r.file.substr(kReplaysFolder.size())));
                 }});
  return out;
}

bool RankServer::uploadAllowed(const HttpRequest& request, HttpReply& refusal) {
  // Checked before the limiter, so an overlong query is refused without taking a token from the
  // client's bucket.
  if (request.query.size() > config_.maxQueryBytes) {
    refusal = text(414, "query too long\n");
    return false;
  }
  if (!limiter_.allow(std::string(request.client), RateLimiter::Clock::now())) {
    refusal = text(429, "too many uploads, try again later\n");
    refusal.headers.emplace_back("Retry-After", "60");
    return false;
  }
  return true;
}

// Goes through the same uploadAllowed as upload(), so replay posts and score uploads draw from one
// bucket per client address.
HttpReply RankServer::replay(const HttpRequest& request) {
  HttpReply refusal;
  if (!uploadAllowed(request, refusal)) return refusal;
  return fromRoute(replays_.postReplay(request.query, request.body));
}

void RankServer::replaySettled() {
  // The settled replay's board is not known here, so every board is rebuilt, and only when lists
  // hold verified entries.
  if (!config_.verifiedLists) return;
  for (int board = 0; board < kBoardCount; ++board) cache_.rebuild(board);
}

HttpReply RankServer::upload(const HttpRequest& request) {
  // The raw query: fields are split on '&' before any percent-decoding.
  HttpReply refusal;
  if (!uploadAllowed(request, refusal)) return refusal;
  ParsedUpload up = parseUploadQuery(request.query);
  if (up.kind == UploadKind::Invalid) return text(400, "refused: " + up.error + "\n");
  if (up.kind == UploadKind::Empty) return text(200, "nothing to record\n");
  // The game never sends a named entry with no score.
  if (up.entry.score == 0) return text(400, "refused: score 0\n");
  // A duplicate still answers 200 and leaves the cache as it is; only a new entry rebuilds its
  // board's list.
  switch (store_.add(up.entry, config_.keep)) {
    case AddResult::Failed:
      return text(503, "database unavailable\n");
    case AddResult::Duplicate:
      return text(200, "already recorded\n");
    case AddResult::Added:
      cache_.rebuild(up.entry.board);
      return text(200, "recorded\n");
  }
  return text(503, "database unavailable\n");
}

HttpReply RankServer::list(int board) {
  std::shared_ptr<const std::string> listed = cache_.get(board);
  // A null list from the cache answers 503 rather than an empty list.
  if (!listed) return text(503, "database unavailable\n");
  HttpReply r = text(200, *listed);
  r.contentType = "text/plain; charset=Shift_JIS";
  return r;
}

bool RankServer::bind(std::string& error) {
  if (config_.prefix.empty() || config_.prefix[0] != '/') {
    error = "the prefix must start with '/'";
    return false;
  }
  // Listening comes before the cache fill, and a single unreadable board makes the whole bind
  // fail.
  if (!http_.listen(config_.bind, config_.port, error)) return false;
  for (int board = 0; board < kBoardCount; ++board) {
    if (!cache_.rebuild(board)) {
      error = "cannot read the rankings from the database";
      return false;
    }
  }
  return true;
}

bool RankServer::run(std::string& error) { return http_.run(config_.threads, config_.drain, error); }

}  // namespace rankd
