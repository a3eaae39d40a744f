#include "rank_server.h"

#include <httplib.h>

#include <ctime>
#include <thread>

#include "upload_query.h"

namespace rankd {
namespace {

constexpr const char* kUploadFile = "save_velmora4_v110_t.cgi";
constexpr const char* kListFiles[kBoardCount] = {"velmora4_v110_t_00.log", "velmora4_v110_t_01.log",
                                                 "velmora4_v110_t_02.log"};
constexpr size_t kLoggedTargetBytes = 300;

void answer(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body, "text/plain");
}

std::string utcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

std::string loggableTarget(const std::string& target) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : target) {
    if (out.size() >= kLoggedTargetBytes) {
      out += "...";
      break;
    }
    if (c > 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

RankServer::RankServer(ServerConfig config, ScoreStore& store, LogSink log)
    : config_(std::move(config)),
      store_(store),
      log_(std::move(log)),
      cache_(store, config_.listMaxAge),
      limiter_(config_.uploadsPerMinute, config_.uploadBurst),
      http_(std::make_unique<httplib::Server>()) {
  installRoutes();
}

RankServer::~RankServer() = default;

void RankServer::installRoutes() {
  size_t threads = static_cast<size_t>(std::max(1, config_.threads));
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // Nothing the game sends has a body; the request line and headers are capped by the library (8 KiB).
  http_->set_payload_max_length(1024);
  http_->set_read_timeout(5);
  http_->set_write_timeout(5);
  http_->set_keep_alive_timeout(2);
  http_->set_keep_alive_max_count(100);
  http_->set_tcp_nodelay(true);  // answers are one small write: send at once
  http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    log_(utcNow() + " " + req.remote_addr + " " + req.method + " " + loggableTarget(req.target) + " " +
         std::to_string(res.status) + " " + std::to_string(res.body.size()));
  });

  http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string& path = req.path;
    if (path == config_.prefix + kUploadFile) {
      // The raw query: fields are split on '&' before any percent-decoding.
      size_t mark = req.target.find('?');
      std::string_view query =
          mark == std::string::npos ? std::string_view() : std::string_view(req.target).substr(mark + 1);
      if (query.size() > config_.maxQueryBytes) return answer(res, 414, "query too long\n");
      if (!limiter_.allow(req.remote_addr, RateLimiter::Clock::now())) {
        res.set_header("Retry-After", "60");
        return answer(res, 429, "too many uploads, try again later\n");
      }
      ParsedUpload up = parseUploadQuery(query);
      if (up.kind == UploadKind::Invalid) return answer(res, 400, "refused: " + up.error + "\n");
      if (up.kind == UploadKind::Empty) return answer(res, 200, "nothing to record\n");
      switch (store_.add(up.entry)) {
        case AddResult::Failed:
          return answer(res, 503, "database unavailable\n");
        case AddResult::Duplicate:
          return answer(res, 200, "already recorded\n");
        case AddResult::Added:
          cache_.rebuild(up.entry.board);
          return answer(res, 200, "recorded\n");
      }
    }
    for (int board = 0; board < kBoardCount; ++board) {
      if (path != config_.prefix + kListFiles[board]) continue;
      std::shared_ptr<const std::string> text = cache_.get(board);
      if (!text) return answer(res, 503, "database unavailable\n");
      res.set_header("Cache-Control", "no-store");
      res.set_content(*text, "text/plain; charset=Shift_JIS");
      return;
    }
    answer(res, 404, "not found\n");
  });
}

bool RankServer::bind(std::string& error) {
  if (config_.prefix.empty() || config_.prefix[0] != '/') {
    error = "the prefix must start with '/'";
    return false;
  }
  if (config_.port == 0) {
    port_ = http_->bind_to_any_port(config_.bind);
  } else if (http_->bind_to_port(config_.bind, config_.port)) {
    port_ = config_.port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on " + config_.bind + ":" + std::to_string(config_.port);
    return false;
  }
  for (int board = 0; board < kBoardCount; ++board) {
    if (!cache_.rebuild(board)) {
      error = "cannot read the rankings from the database";
      return false;
    }
  }
  return true;
}

void RankServer::run() {
  runStarted_ = true;
  if (!stopRequested_) http_->listen_after_bind();
  runOver_ = true;
}

void RankServer::stop() {
  stopRequested_ = true;
  if (!runStarted_) return;  // run() will see the request and not start listening
  // The library ignores a stop before its accept loop is up, so wait for that (or for run's end).
  while (!runOver_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  http_->stop();
}

}  // namespace rankd
