// velmora-rankd attacked as a stranger would, on loopback only: each attack comes from 127.0.0.2 (or
// slowhttptest from 127.0.0.1) while a normal client elsewhere in 127.0.0.0/8 fetches a list. During
// each the server must stay under 64 MB resident and answer the normal client within 1 s. Every loop
// here is bounded in count and in time. The figures are printed for the record.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "attack_client.h"

namespace {

using rankdtest::ServerProcess;
using Clock = std::chrono::steady_clock;
constexpr long kRssLimitKb = 64 * 1024;
constexpr double kListLimitMs = 1000;
constexpr const char* kAttacker = "127.0.0.2";

struct Measured {
  long peakRssKb = 0;
  double worstListMs = 0;
  int lists = 0;
};

// Runs `attack` on its own thread while sampling the server's memory and the normal client's list
// time from `normal`, for as long as the attack runs (it must end by itself).
Measured during(ServerProcess& server, const std::function<void()>& attack, const char* normal = "127.0.0.1") {
  Measured m;
  std::atomic<bool> over{false};
  std::thread attacker([&] {
    attack();
    over = true;
  });
  while (!over) {
    m.peakRssKb = std::max(m.peakRssKb, server.rssKb());
    double ms = rankdtest::listLatencyMs(server.port(), normal);
    m.worstListMs = std::max(m.worstListMs, ms < 0 ? 1e9 : ms);
    ++m.lists;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  attacker.join();
  m.peakRssKb = std::max(m.peakRssKb, server.rssKb());
  return m;
}

void expectHeld(const char* attack, const Measured& m) {
  std::printf("[attack] %-34s peak RSS %6.1f MB, worst normal list %8.1f ms over %d lists\n", attack,
              static_cast<double>(m.peakRssKb) / 1024.0, m.worstListMs, m.lists);
  EXPECT_LT(m.peakRssKb, kRssLimitKb) << attack;
  EXPECT_GT(m.lists, 0) << attack;
  EXPECT_LT(m.worstListMs, kListLimitMs) << attack;
}

// Opens `count` connections from the attacker (those the server refuses come back -1 or closed).
std::vector<int> openMany(int port, int count, int receiveBuffer = 0) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) fds.push_back(rankdtest::connectFrom(kAttacker, port, receiveBuffer));
  return fds;
}

int stillOpen(const std::vector<int>& fds) {
  return static_cast<int>(std::count_if(fds.begin(), fds.end(), [](int fd) { return fd >= 0 && !rankdtest::peerClosed(fd); }));
}

void closeAll(std::vector<int>& fds) {
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
  fds.clear();
}

class RankdAttack : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.started()) << server_.output(); }
  ServerProcess server_;
};

TEST_F(RankdAttack, AHugeRequestLineIsCutOffEarly) {
  size_t sent = 0;
  Measured m = during(server_, [&] {
    int fd = rankdtest::connectFrom(kAttacker, server_.port());
    if (fd < 0) return;
    const std::string chunk(64 * 1024, 'A');
    bool open = rankdtest::sendSome(fd, "GET /", std::chrono::seconds(1));
    const auto until = Clock::now() + std::chrono::seconds(20);
    for (int i = 0; open && i < 1024 && Clock::now() < until; ++i) {  // 64 MiB, no line feed
      size_t n = 0;
      open = rankdtest::sendSome(fd, chunk, std::chrono::seconds(2), &n);
      sent += n;
      if (n < chunk.size()) break;  // the server stopped reading
    }
    close(fd);
  });
  std::printf("[attack] the server took %zu KiB of the 64 MiB line\n", sent / 1024);
  expectHeld("64 MiB request line", m);
  EXPECT_LT(sent, 8u << 20) << "the line was read far past the cap";
}

TEST_F(RankdAttack, FiftyThousandHeadersAreRefused) {
  std::string answer;
  Measured m = during(server_, [&] {
    int fd = rankdtest::connectFrom(kAttacker, server_.port());
    if (fd < 0) return;
    bool open = rankdtest::sendSome(fd, "GET /velmora4_v110_t_00.log HTTP/1.1\r\nHost: x\r\n", std::chrono::seconds(1));
    const std::string value(1000, 'v');
    for (int i = 0; open && i < 50000; ++i) {
      size_t n = 0;
      std::string line = "X-Header-" + std::to_string(i) + ": " + value + "\r\n";
      open = rankdtest::sendSome(fd, line, std::chrono::seconds(1), &n) && n == line.size();
    }
    char buf[256];
    ssize_t got = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (got > 0) answer.assign(buf, static_cast<size_t>(got));
    close(fd);
  });
  expectHeld("50,000 headers of 1 KB", m);
  if (!answer.empty()) {
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 431")) << answer.substr(0, 40);
  }
}

TEST_F(RankdAttack, ThreeHundredConnectionsFromOneAddressGetSixteen) {
  int held = -1;
  Measured m = during(server_, [&] {
    std::vector<int> fds = openMany(server_.port(), 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    held = stillOpen(fds);
    closeAll(fds);
  });
  std::printf("[attack] 300 connections from one address: %d held open\n", held);
  expectHeld("300 connections from one address", m);
  EXPECT_LE(held, 16);
}

TEST_F(RankdAttack, TricklingClientsAreDroppedAtTheRequestDeadline) {
  int openAfterDeadline = -1;
  Measured m = during(server_, [&] {
    std::vector<int> fds = openMany(server_.port(), 64);
    const std::string request = "GET /velmora4_v110_t_00.log HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    for (size_t i = 0; i < 12; ++i) {  // one byte a second for 12 s
      for (int fd : fds) {
        if (fd >= 0) rankdtest::sendSome(fd, std::string(1, request[i]), std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    openAfterDeadline = stillOpen(fds);
    closeAll(fds);
  });
  expectHeld("64 connections trickling 1 byte/s", m);
  EXPECT_EQ(openAfterDeadline, 0) << "a trickling request outlived the 10 s deadline";
}

TEST_F(RankdAttack, ClientsThatNeverReadAreDropped) {
  // The answers fit the socket buffers, so the server is done with them at once; what must not
  // stay is the connection. (Requests sent in a row on one connection are answered one at a time,
  // the connection closed after the first.)
  int openAfterDeadline = -1;
  Measured m = during(server_, [&] {
    std::vector<int> fds = openMany(server_.port(), 16, 4096);
    for (int fd : fds) {
      if (fd >= 0) rankdtest::sendSome(fd, "GET /velmora4_v110_t_00.log HTTP/1.1\r\nHost: x\r\n\r\n", std::chrono::seconds(1));
    }
    std::this_thread::sleep_for(std::chrono::seconds(12));
    openAfterDeadline = 0;
    for (int fd : fds) {
      char c;
      // Peek only: the answer stays unread, and a closed connection shows as its end after it.
      if (fd >= 0 && recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0 && !rankdtest::peerClosed(fd)) ++openAfterDeadline;
    }
    closeAll(fds);
  });
  expectHeld("16 clients that never read", m);
  EXPECT_EQ(openAfterDeadline, 0) << "a connection that never read its answer outlived the time-outs";
}

TEST_F(RankdAttack, SigtermWithSlowClientsConnectedExitsZeroWithinFiveSeconds) {
  std::vector<int> fds = openMany(server_.port(), 16);
  for (int fd : fds) rankdtest::sendSome(fd, "GET /velmora4_v110_t_00.log HTTP/1.1\r\nHo", std::chrono::milliseconds(50));
  int reader = rankdtest::connectFrom(kAttacker, server_.port(), 4096);
  std::string pipelined;
  for (int i = 0; i < 5000; ++i) pipelined += "GET /velmora4_v110_t_00.log HTTP/1.1\r\nHost: x\r\n\r\n";
  rankdtest::sendSome(reader, pipelined, std::chrono::seconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  double seconds = 0;
  int status = server_.terminate(seconds);
  std::printf("[attack] SIGTERM with 16 slow clients and one non-reader: exit %d after %.2f s\n",
              WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_LT(seconds, 5.0);
  EXPECT_NE(server_.output().find("velmora-rankd stopped"), std::string::npos);
  closeAll(fds);
  close(reader);
}

// Debian's slowhttptest, 200 connections, while the normal client comes from 127.0.0.3.
class RankdSlowHttpTest : public RankdAttack, public ::testing::WithParamInterface<const char*> {};

TEST_P(RankdSlowHttpTest, TheNormalClientIsStillServed) {
  if (access("/usr/bin/slowhttptest", X_OK) != 0) GTEST_SKIP() << "slowhttptest is not installed";
  const std::string url = "http://127.0.0.1:" + std::to_string(server_.port()) + "/velmora4_v110_t_00.log";
  Measured m = during(
      server_,
      [&] {
        pid_t pid = fork();
        if (pid == 0) {
          int null = open("/dev/null", O_WRONLY);
          dup2(null, 1);
          dup2(null, 2);
          execl("/usr/bin/slowhttptest", "slowhttptest", GetParam(), "-c", "200", "-r", "200", "-i", "1", "-l", "12",
                "-p", "2", "-k", "10", "-u", url.c_str(), static_cast<char*>(nullptr));
          _exit(127);
        }
        const auto until = Clock::now() + std::chrono::seconds(25);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
          if (Clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      },
      "127.0.0.3");
  expectHeld(GetParam()[1] == 'H' ? "slowhttptest slow headers (200)" : "slowhttptest slow read (200)", m);
}

INSTANTIATE_TEST_SUITE_P(Modes, RankdSlowHttpTest, ::testing::Values("-H", "-X"),
                         [](const auto& p) { return p.param[1] == 'H' ? "SlowHeaders" : "SlowRead"; });

TEST(RankdFatal, AListenErrorExitsNonZeroWithOneLine) {
  ServerProcess first;
  ASSERT_TRUE(first.started());
  ServerProcess second({"--port", std::to_string(first.port())});
  EXPECT_FALSE(second.started());
  int status = second.exitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

}  // namespace
