#pragma once
// velmora-rankd's HTTP side: the game's upload request and its three list files.
//   GET <prefix>save_velmora4_v110_t.cgi?<query>   record an upload (see upload_query.h)
//   GET <prefix>velmora4_v110_t_0N.log             list N = 0, 1, 2: top 100, best first
// Answers: 200 recorded (or already recorded, or the game's empty first place), 400 bad query,
// 404 anything else, 414 query too long, 429 upload rate exceeded, 503 database unavailable.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "list_cache.h"
#include "rate_limiter.h"
#include "score_store.h"

namespace httplib {
class Server;
}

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
};

// Receives one finished line per request (no line end).
using LogSink = std::function<void(const std::string&)>;

class RankServer {
 public:
  RankServer(ServerConfig config, ScoreStore& store, LogSink log);
  ~RankServer();

  // Binds the listening socket and fills the list cache; false with the reason in `error`.
  bool bind(std::string& error);
  int port() const { return port_; }
  // Serves until stop(); returns once every request already accepted has been answered.
  void run();
  // Safe from any thread, before or during run(); run() then returns promptly.
  void stop();

 private:
  void installRoutes();

  ServerConfig config_;
  ScoreStore& store_;
  LogSink log_;
  ListCache cache_;
  RateLimiter limiter_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> runStarted_{false};
  std::atomic<bool> runOver_{false};
};

// The request line as it goes in a log line: bytes outside printable ASCII as %XX, cut at 300 bytes.
std::string loggableTarget(const std::string& target);

}  // namespace rankd
