#pragma once
// The HTTP side of velmora-rankd, on GNU libmicrohttpd: a pool of threads polling with epoll, each
// connection held to HttpLimits before anything is buffered past them, requests dispatched to a
// route table. Answers it gives itself: 404 no route, 405 method not allowed (with Allow), 411 / 413
// / 400 a body the route does not take, 414 request line too long, 431 headers too large or too many.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "connection_watch.h"
#include "http_limits.h"
#include "http_route.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace rankd {

// Receives one finished line per request (no line end).
using LogSink = std::function<void(const std::string&)>;

class HttpServer {
 public:
  HttpServer(std::string prefix, HttpLimits limits, std::vector<HttpRoute> routes, LogSink log);
  ~HttpServer();

  // Opens the listening socket (`port` 0: any free one); false with the reason in `error`.
  bool listen(const std::string& address, int port, std::string& error);
  int port() const { return port_; }
  // The listening socket (tests break it to see a fatal accept error handled).
  int listeningSocket() const { return listenFd_; }

  // Serves on `threads` threads until stop(): then stops accepting, answers the requests already read
  // (for at most `drain`), closes every connection and returns true. Returns false with the reason in
  // `error` when the listening socket fails for good.
  bool run(int threads, std::chrono::milliseconds drain, std::string& error);
  // Safe from any thread, before or during run().
  void stop();

 private:
  friend struct HttpCallbacks;  // the library's callbacks, in http_server.cpp
  struct Request;
  struct Link;  // one per connection: its watch entry and its current request

  bool handle(MHD_Connection* connection, Link& link, const char* uploadData, size_t* uploadSize);
  // Checks the request's size, route, method and body: false with the refusal in `reply`.
  bool admit(MHD_Connection* connection, Request& request, HttpReply& reply);
  bool queue(MHD_Connection* connection, Link& link, const HttpReply& reply);
  void logRequest(const Request& request, bool delivered);
  bool listenerBroken(std::string& error) const;

  std::string prefix_;
  HttpLimits limits_;
  std::vector<HttpRoute> routes_;
  LogSink log_;
  ConnectionWatch watch_;
  int listenFd_ = -1;
  int port_ = 0;
  MHD_Daemon* daemon_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
};

}  // namespace rankd
