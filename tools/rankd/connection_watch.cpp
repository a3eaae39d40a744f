/*
 * Tracks every accepted socket under one mutex, so the server's polling threads and its main loop
 * may call in any order. Each Connection is allocated by opened, kept in all_, and freed only by
 * closed or by the destructor. A connection alternates between a request deadline (set on open and
 * on answered) and a send deadline (set on answerQueued); handling clears it while the handler
 * runs. expire and stopIdle end sockets through shut, which calls the shutdown function at most
 * once per connection.
 */
#include "connection_watch.h"

#include <sys/socket.h>

namespace rankd {

struct ConnectionWatch::Connection {
  int fd;
  std::string address;
  bool counted;  // holds one of its address's places
  bool inHand = false;
  bool isShut = false;
  const char* why = nullptr;       // what its deadline is for; nullptr: none
  Clock::time_point deadline;
};

ConnectionWatch::ConnectionWatch(size_t perAddress, std::chrono::milliseconds request, std::chrono::milliseconds send,
                                 std::function<void(int)> shut)
    : perAddress_(perAddress), request_(request), send_(send), shutFd_(std::move(shut)) {
  // With no function given, a socket is ended with shutdown(2) on both directions, which leaves
  // closing the descriptor to the HTTP library.
  if (!shutFd_) shutFd_ = [](int fd) { ::shutdown(fd, SHUT_RDWR); };
}

ConnectionWatch::~ConnectionWatch() {
  for (Connection* c : all_) delete c;
}

ConnectionWatch::Connection* ConnectionWatch::opened(int fd, const std::string& address, bool exempt,
                                                     Clock::time_point now) {
  std::lock_guard lock(mutex_);
  size_t& count = perAddressCount_[address];
  // A perAddress_ of 0 turns the limit off. With a limit of 16, the 17th open connection from one
  // address is refused unless exempt.
  bool refuse = !exempt && perAddress_ > 0 && count >= perAddress_;
  auto* c = new Connection{fd, address, !refuse, false, false, "request not in", now + request_};
  all_.insert(c);
  if (refuse) {
    // operator[] above may have just created a zero entry for a refused address; erasing it keeps
    // the map from growing.
    if (count == 0) perAddressCount_.erase(address);
    shut(c);
  } else {
    ++count;
  }
  // Once stopping, new connections are shut at once, but they stay tracked until closed().
  if (stopping_) shut(c);
  return c;
}

void ConnectionWatch::closed(Connection* c) {
  std::lock_guard lock(mutex_);
  // Only connections that took a place give one back, so a refused connection never lowers its
  // address's count.
  if (c->counted) {
    auto it = perAddressCount_.find(c->address);
    if (--it->second == 0) perAddressCount_.erase(it);
  }
  if (c->inHand) --inHand_;
  all_.erase(c);
  delete c;
}

void ConnectionWatch::requestRead(Connection* c) {
  std::lock_guard lock(mutex_);
  // The flag keeps a second requestRead for the same request from counting it twice.
  if (!c->inHand) ++inHand_;
  c->inHand = true;
}

void ConnectionWatch::handling(Connection* c) {
  std::lock_guard lock(mutex_);
  c->why = nullptr;
}

void ConnectionWatch::answerQueued(Connection* c, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  c->why = "answer not taken";
  c->deadline = now + send_;
}

void ConnectionWatch::answered(Connection* c, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (c->inHand) --inHand_;
  c->inHand = false;
  c->why = "request not in";
  c->deadline = now + request_;
  if (stopping_) shut(c);
}

std::vector<ConnectionWatch::Dropped> ConnectionWatch::expire(Clock::time_point now) {
  std::vector<Dropped> out;
  std::lock_guard lock(mutex_);
  for (Connection* c : all_) {
    // Already-shut connections are skipped, so each drop is reported once.
    if (c->isShut || !c->why || now < c->deadline) continue;
    out.push_back({c->address, c->why});
    shut(c);
  }
  return out;
}

void ConnectionWatch::stopIdle() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  for (Connection* c : all_) {
    if (!c->inHand) shut(c);
  }
}

size_t ConnectionWatch::inHand() const {
  std::lock_guard lock(mutex_);
  return inHand_;
}

size_t ConnectionWatch::open() const {
  std::lock_guard lock(mutex_);
  return all_.size();
}

const std::string& ConnectionWatch::address(const Connection* c) const { return c->address; }

void ConnectionWatch::shut(Connection* c) {
  if (c->isShut) return;
  c->isShut = true;
  shutFd_(c->fd);
}

}  // namespace rankd
