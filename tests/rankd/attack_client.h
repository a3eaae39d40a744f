// Raw loopback sockets for attacking a velmora-rankd process, and that process itself. Every socket
// connects to 127.0.0.1 only; the source address is picked within 127.0.0.0/8 so the server's
// per-address limit tells the attacker (127.0.0.2) from the normal client (127.0.0.1).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace rankdtest {

// A blocking-free TCP socket from `source` to 127.0.0.1:`port`; -1 when the connection fails within 2 s.
int connectFrom(const char* source, int port, int receiveBuffer = 0);
// Sends what the socket takes within `patience`; false once the peer has closed or reset.
bool sendSome(int fd, const std::string& bytes, std::chrono::milliseconds patience, size_t* sent = nullptr);
// True when the peer has closed the connection (reads and drops what is waiting).
bool peerClosed(int fd);

// One list download by the normal client from `source`: its time in milliseconds, or -1 when no
// 200 answer came within 3 s.
double listLatencyMs(int port, const char* source = "127.0.0.1");

// The real server binary in a child process, on a fresh SQLite file and a free port.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> extraArgs = {}, const std::string& db = "");
  ~ServerProcess();
  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Resident memory in KiB (VmRSS).
  long rssKb() const;
  // Sends SIGTERM and waits (at most 15 s); the exit status and how long it took.
  int terminate(double& seconds);
  // Waits for the process to end by itself (at most 15 s); its exit status.
  int exitStatus();
  // Everything the process wrote on standard output so far (after terminate: all of it).
  std::string output();

 private:
  int terminate(double& seconds, bool signal);
  pid_t pid_ = -1;
  int port_ = 0;
  int outFd_ = -1;
  std::string folder_;
  std::string output_;
};

}  // namespace rankdtest
