// The real velmora-rankd binary stopped by SIGTERM while uploads are arriving: it exits 0, and every
// upload it answered 200 is in the database afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "rankd_fixture.h"

namespace {

// A forked server process and a read stream on its standard output.
struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;  // the server's standard output
};

// Starts the real binary on port 0 with no upload limit; its standard output goes into a pipe the
// test reads.
Child startServer(const std::string& db) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // In the child, the pipe's write end becomes fd 1, and both original pipe descriptors are
    // closed so only fd 1 stays open on the pipe.
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(VELMORA_RANKD_BINARY, VELMORA_RANKD_BINARY, "--db", db.c_str(), "--port", "0", "--uploads-per-minute", "0",
          static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the atexit handlers and buffered output copied
    // from the test program by fork.
    _exit(127);
  }
  // The parent closes its write end so reads reach end of file once the child exits.
  close(pipeFds[1]);
  return {pid, fdopen(pipeFds[0], "r")};
}

std::string readLine(FILE* f) {
  char buf[1024];
  // Returns an empty string at end of file or on an error, which ends the log loop below.
  return fgets(buf, sizeof buf, f) ? std::string(buf) : std::string();
}

TEST(RankdSigterm, StopsCleanlyWithEveryAnsweredUploadStored) {
  char folder[] = "/tmp/velmora-rankd-stop-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string db = std::string(folder) + "/scores.sqlite";
  Child child = startServer(db);
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(child.out);
  const std::string banner = readLine(child.out);
  size_t colon = banner.find("127.0.0.1:");
  ASSERT_NE(colon, std::string::npos) << banner;
  const int port = std::atoi(banner.c_str() + colon + 10);

  // Two clients upload distinct entries until the server stops answering.
  std::atomic<int> answered{0};
  // Each client writes only its own vector, so it needs no lock; the atomic counter is also read
  // by the main thread.
  std::vector<std::vector<rankd::ScoreEntry>> accepted(2);
  std::vector<std::thread> clients;
  for (int t = 0; t < 2; ++t) {
    clients.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      c.set_url_encode(false);
      c.set_connection_timeout(2);
      // Board, score and name all come from t and i, so every entry is distinct; the loop ends at
      // the first request with no response.
      for (int i = 0; i < 100000; ++i) {
        rankd::ScoreEntry e{t, i, "S" + std::to_string(i), 1, 60, "2010/05/04"};
        auto res = c.Get(rankdtest::uploadPath(rankdtest::queryFor(e)).c_str());
        if (!res) break;
        if (res->status == 200) {
          accepted[t].push_back(e);
          ++answered;
        }
      }
    });
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waits for 100 answered uploads, giving up after 60 seconds, so SIGTERM arrives while uploads
  // are still being sent.
  while (answered < 100 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(answered, 100) << "the server never got going";
  kill(child.pid, SIGTERM);
  // The clients end once their requests get no response, so joining them here does not wait on the
  // child.
  for (std::thread& t : clients) t.join();
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  std::string log;
  // Reads the rest of the output until end of file, which comes once the child has exited and the
  // pipe has no writer left.
  for (std::string line; !(line = readLine(child.out)).empty();) log += line;
  fclose(child.out);
  EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos);
  EXPECT_NE(log.find("velmora-rankd stopped"), std::string::npos);

  std::string error;
  auto store = rankd::openSqliteStore(db, error);
  ASSERT_TRUE(store) << error;
  std::vector<rankd::ScoreEntry> all = store->all().value();
  for (const auto& perClient : accepted) {
    for (const rankd::ScoreEntry& e : perClient) {
      // Every upload answered 200 must be stored; the store may hold more than were answered, so
      // only inclusion and a count of at least 100 are checked.
      ASSERT_NE(std::find(all.begin(), all.end(), e), all.end()) << "lost: " << e.name;
    }
  }
  EXPECT_GE(all.size(), 100u);
  // The store is closed before its folder is removed.
  store.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
