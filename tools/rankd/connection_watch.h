#pragma once
// The open connections, what each is doing and until when it may do it. The HTTP library closes
// connections that go quiet; this closes those that keep trickling (a request that is not in whole by
// its deadline, an answer the client will not take) and those past the per-address limit, by shutting
// their socket down so the library sees the end and cleans up. Also counts the requests in hand, so a
// stopping server knows when every request it read has been answered.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rankd {

class ConnectionWatch {
 public:
  using Clock = std::chrono::steady_clock;
  struct Connection;  // one per open socket, owned by the watch between opened() and closed()

  // `shut` ends a socket (shutdown(2) by default; tests record instead).
  ConnectionWatch(size_t perAddress, std::chrono::milliseconds request, std::chrono::milliseconds send,
                  std::function<void(int fd)> shut = {});
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // A socket was accepted. Past `perAddress` open ones from `address` (unless `exempt`) it is shut at once.
  Connection* opened(int fd, const std::string& address, bool exempt, Clock::time_point now);
  void closed(Connection* c);
  // The request's headers are in: it counts as in hand until answered.
  void requestRead(Connection* c);
  // The handler runs: no deadline until the answer is queued.
  void handling(Connection* c);
  void answerQueued(Connection* c, Clock::time_point now);
  // The answer went out (or failed): the connection waits for its next request.
  void answered(Connection* c, Clock::time_point now);

  struct Dropped {
    std::string address;
    const char* why;
  };
  // Shuts every connection past its deadline; says which (each once).
  std::vector<Dropped> expire(Clock::time_point now);
  // Stopping: shuts every connection without a request in hand, and each one once its answer is out.
  void stopIdle();
  size_t inHand() const;
  size_t open() const;
  const std::string& address(const Connection* c) const;

 private:
  void shut(Connection* c);

  const size_t perAddress_;
  const std::chrono::milliseconds request_, send_;
  std::function<void(int)> shutFd_;
  mutable std::mutex mutex_;
  std::unordered_set<Connection*> all_;
  std::unordered_map<std::string, size_t> perAddressCount_;
  size_t inHand_ = 0;
  bool stopping_ = false;
};

}  // namespace rankd
