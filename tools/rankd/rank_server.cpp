#include "rank_server.h"

#include "upload_query.h"

namespace rankd {
namespace {

constexpr const char* kUploadFile = "save_velmora4_v110_t.cgi";
constexpr const char* kListFiles[kBoardCount] = {"velmora4_v110_t_00.log", "velmora4_v110_t_01.log",
                                                 "velmora4_v110_t_02.log"};

HttpReply text(int status, std::string body) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

}  // namespace

RankServer::RankServer(ServerConfig config, ScoreStore& store, LogSink log)
    : config_(std::move(config)),
      store_(store),
      cache_(store, config_.listMaxAge),
      limiter_(config_.uploadsPerMinute, config_.uploadBurst),
      http_(config_.prefix, config_.limits, routes(), std::move(log)) {}

std::vector<HttpRoute> RankServer::routes() {
  std::vector<HttpRoute> out;
  out.push_back({kUploadFile, {"GET"}, 0, [this](const HttpRequest& r) { return upload(r); }});
  for (int board = 0; board < kBoardCount; ++board) {
    out.push_back({kListFiles[board], {"GET", "HEAD"}, 0, [this, board](const HttpRequest&) { return list(board); }});
  }
  return out;
}

HttpReply RankServer::upload(const HttpRequest& request) {
  // The raw query: fields are split on '&' before any percent-decoding.
  if (request.query.size() > config_.maxQueryBytes) return text(414, "query too long\n");
  if (!limiter_.allow(std::string(request.client), RateLimiter::Clock::now())) {
    HttpReply r = text(429, "too many uploads, try again later\n");
    r.headers.emplace_back("Retry-After", "60");
    return r;
  }
  ParsedUpload up = parseUploadQuery(request.query);
  if (up.kind == UploadKind::Invalid) return text(400, "refused: " + up.error + "\n");
  if (up.kind == UploadKind::Empty) return text(200, "nothing to record\n");
  // The game never sends a named entry with no score.
  if (up.entry.score == 0) return text(400, "refused: score 0\n");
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
