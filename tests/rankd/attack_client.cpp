/*
 * Gives the attack tests loopback TCP sockets and a server running as a child process. connectFrom
 * binds the socket to a chosen 127.x source address, starts a non-blocking connect and waits until
 * the socket is writable. sendSome and readUntil then move bytes within a deadline. listLatencyMs
 * chains these three into one timed GET. ServerProcess forks and execs the binary with its
 * standard output sent into a pipe, reads the port from that output, and keeps everything it reads
 * in output_. terminate and exitStatus reap the child and set pid_ to -1, so the destructor does
 * not kill it a second time.
 */
#include "attack_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

namespace rankdtest {
namespace {

using Clock = std::chrono::steady_clock;

// Port 0 as a source lets the kernel choose a free local port, and only the address then matters
// to the server's per-address count.
sockaddr_in loopback(const char* address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address, &a.sin_addr);
  return a;
}

// Appends what `fd` has to `out` until `until` or the end; true at the end.
bool readUntil(int fd, std::string& out, Clock::time_point until) {
  char buf[4096];
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    // The timeout is at least 1 ms, because a negative left would make poll wait forever and a
    // zero one would spin.
    if (poll(&p, 1, std::max(1, left)) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      // Read errors other than EAGAIN or EINTR, such as a reset, are reported as the end of the
      // stream, just like an orderly close.
      return true;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  return false;
}

}  // namespace

int connectFrom(const char* source, int port, int receiveBuffer) {
  // Non-blocking makes connect return EINPROGRESS at once, and CLOEXEC keeps the socket out of any
  // child that ServerProcess execs.
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // The receive buffer is set before connect so that it also shapes the window TCP offers; a small
  // one lets a test stop taking the server's answer after a few KiB.
  if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in from = loopback(source, 0), to = loopback("127.0.0.1", port);
  if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
    close(fd);
    return -1;
  }
  pollfd p{fd, POLLOUT, 0};
  int error = 0;
  socklen_t size = sizeof error;
  // Writability within 2 s only means the attempt has ended, and SO_ERROR then tells a completed
  // connection from a refused one.
  if (poll(&p, 1, 2000) != 1 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// With MSG_NOSIGNAL a closed peer yields an error instead of SIGPIPE killing the test. A full
// buffer (EAGAIN) waits up to 20 ms for room, and running out of patience still returns true, so
// callers compare *sent with the size.
bool sendSome(int fd, const std::string& bytes, std::chrono::milliseconds patience, size_t* sent) {
  size_t done = 0;
  const auto until = Clock::now() + patience;
  bool open = true;
  while (done < bytes.size() && Clock::now() < until) {
    ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 20);
    } else {
      open = false;
      break;
    }
  }
  if (sent) *sent = done;
  return open;
}

bool peerClosed(int fd) {
  char buf[4096];
  for (;;) {
    ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) continue;
    // EAGAIN means nothing is left to read on a live connection. End of stream (0) or any other
    // error, such as a reset, counts as closed.
    return n == 0 || (errno != EAGAIN && errno != EINTR);
  }
}

// The clock starts before connecting, so the figure covers connect, request and the whole answer.
// Connection: close makes the end of the stream mark the end of the answer.
double listLatencyMs(int port, const char* source) {
  const auto start = Clock::now();
  int fd = connectFrom(source, port);
  if (fd < 0) return -1;
  const std::string request = "GET /velmora4_v110_t_00.log HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  std::string answer;
  bool ok = sendSome(fd, request, std::chrono::seconds(3)) && readUntil(fd, answer, start + std::chrono::seconds(3));
  close(fd);
  if (!ok || !answer.starts_with("HTTP/1.1 200")) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

ServerProcess::ServerProcess(std::vector<std::string> extraArgs, const std::string& db) {
  // mkdtemp fills in the XXXXXX in place, and the folder holds the default database until the
  // destructor removes it.
  char folder[] = "/tmp/velmora-rankd-attack-XXXXXX";
  if (!mkdtemp(folder)) return;
  folder_ = folder;
  std::vector<std::string> args = {VELMORA_RANKD_BINARY, "--db", db.empty() ? folder_ + "/scores.sqlite" : db,
                                   "--port", "0", "--uploads-per-minute", "0"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // argv points into the strings in args, which stay alive until execv copies them.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  // The read end is CLOEXEC so the child does not inherit it. dup2 onto fd 1 does not carry the
  // flag, so the child's standard output survives exec.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent closes its copy of the write end so that the child's exit shows as end of stream.
  close(fds[1]);
  outFd_ = fds[0];
  // The first line names the port: "velmora-rankd listening on 127.0.0.1:PORT/ ...".
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (port_ == 0 && Clock::now() < until) {
    std::string more;
    bool ended = readUntil(outFd_, more, std::min(until, Clock::now() + std::chrono::milliseconds(50)));
    output_ += more;
    size_t at = output_.find("127.0.0.1:");
    if (at != std::string::npos && output_.find('\n', at) != std::string::npos) port_ = std::atoi(&output_[at + 10]);
    // A child that exits or fails exec (status 127) ends the stream, leaving port_ at 0 so
    // started() is false.
    if (ended) break;
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) close(outFd_);
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

// A line such as "VmRSS:  5120 kB" gives 5120: atol skips the spaces and stops at " kB". The
// result is -1 once the process is gone.
long ServerProcess::rssKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  }
  return -1;
}

int ServerProcess::exitStatus() {
  double seconds = 0;
  return terminate(seconds, false);
}

int ServerProcess::terminate(double& seconds) { return terminate(seconds, true); }

int ServerProcess::terminate(double& seconds, bool signal) {
  const auto start = Clock::now();
  if (signal) kill(pid_, SIGTERM);
  int status = -1;
  // Polls every 5 ms without blocking; after 15 s it kills the child and reaps it, so it never
  // leaves a zombie.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() - start > std::chrono::seconds(15)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  pid_ = -1;
  output();
  return status;
}

std::string ServerProcess::output() {
  // Waits only 10 ms while the child still runs, and 500 ms after it has ended so the last of its
  // output is collected.
  readUntil(outFd_, output_, Clock::now() + std::chrono::milliseconds(pid_ > 0 ? 10 : 500));
  return output_;
}

}  // namespace rankdtest
