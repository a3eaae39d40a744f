// What the server refuses or limits around the game's requests, its paths and its log.
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "rankd_fixture.h"
#include "rate_limiter.h"

namespace {

using rankdtest::Backend;
using Clock = rankd::RateLimiter::Clock;

TEST(RankdRateLimiter, BurstThenRefillPerAddress) {
  // The refused call at 9 s takes nothing. By 19 s nearly two intervals have refilled since t0,
  // enough for one upload but not two.
  rankd::RateLimiter limiter(6, 3);  // one upload every 10 s, three at once
  const Clock::time_point t0{};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("10.0.0.1", t0)) << i;
  EXPECT_FALSE(limiter.allow("10.0.0.1", t0));
  EXPECT_TRUE(limiter.allow("10.0.0.2", t0)) << "other addresses keep their own bucket";
  EXPECT_FALSE(limiter.allow("10.0.0.1", t0 + std::chrono::seconds(9)));
  EXPECT_TRUE(limiter.allow("10.0.0.1", t0 + std::chrono::seconds(19)));
  EXPECT_FALSE(limiter.allow("10.0.0.1", t0 + std::chrono::seconds(19)));
  // A long pause refills to the burst, not beyond.
  const Clock::time_point later = t0 + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("10.0.0.1", later)) << i;
  EXPECT_FALSE(limiter.allow("10.0.0.1", later));

  // A rate of 0 means no limit: a hundred uploads at the same instant all pass.
  rankd::RateLimiter unlimited(0, 1);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(unlimited.allow("10.0.0.1", t0));
}

class RankdLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = stores_.open(Backend::Sqlite);
    ASSERT_TRUE(store_);
  }
  // When a server is already running, the new one is built before the old one is destroyed.
  void start(rankd::ServerConfig config) { server_ = std::make_unique<rankdtest::RunningServer>(*store_, config); }
  // A method other than GET or HEAD is sent as a POST with the body "x", and -1 stands for no
  // response at all.
  int status(const std::string& path, const char* method = "GET") {
    httplib::Client c = server_->client();
    const std::string m = method;
    auto res = m == "GET" ? c.Get(path.c_str()) : m == "HEAD" ? c.Head(path.c_str()) : c.Post(path.c_str(), "x", "text/plain");
    return res ? res->status : -1;
  }
  // A failed read of the store counts as zero entries.
  size_t storedCount() { return store_->all().value_or(std::vector<rankd::ScoreEntry>{}).size(); }

  rankdtest::StoreFixture stores_;
  std::unique_ptr<rankd::ScoreStore> store_;
  std::unique_ptr<rankdtest::RunningServer> server_;
};

TEST_F(RankdLimits, UploadsPastTheAddressRateAreRefusedButListsStillServe) {
  rankd::ServerConfig config = rankdtest::testConfig();
  config.uploadsPerMinute = 1;
  config.uploadBurst = 3;
  start(config);
  for (int board = 0; board < 3; ++board) {
    EXPECT_EQ(status(rankdtest::uploadPath("500&AB&1&60&2010/05/04&" + std::to_string(board) + "&0")), 200);
  }
  EXPECT_EQ(status(rankdtest::uploadPath("600&AB&1&60&2010/05/04&0&0")), 429);
  EXPECT_EQ(status(rankdtest::uploadPath("bad")), 429) << "refused uploads count too";
  EXPECT_EQ(storedCount(), 3u);
  // The limiter applies to uploads only, so the same address can still fetch a list.
  EXPECT_EQ(status("/velmora4_v110_t_00.log"), 200);
}

TEST_F(RankdLimits, PathsPrefixSizesAndMethods) {
  rankd::ServerConfig config = rankdtest::testConfig();
  config.prefix = "/rank/";
  start(config);
  const std::string longName(600, 'A');
  struct Case {
    std::string path;
    const char* method;
    int status;
  } cases[] = {
      {"/rank/velmora4_v110_t_02.log", "GET", 200},
      {"/rank/save_velmora4_v110_t.cgi?500&AB&1&60&2010/05/04&0&0", "GET", 200},
      {"/velmora4_v110_t_00.log", "GET", 404},  // outside the prefix
      {"/save_velmora4_v110_t.cgi?500&AB&1&60&2010/05/04&0&0", "GET", 404},
      {"/rank/velmora4_v110_t_03.log", "GET", 404},  // score-attack tables are not served
      {"/rank/velmora4_v110_t_00.log/", "GET", 404},
      {"/rank/", "GET", 200},  // the ranking page
      {"/rank/replays/1.dat", "GET", 404},  // no replay stored
      {"/rank/save_velmora4_v110_t.cgi?500&" + longName + "&1&60&2010/05/04&0&0", "GET", 414},
      {"/rank/save_velmora4_v110_t.cgi?" + std::string(9000, 'A'), "GET", 414},  // past the request line cap
      {"/rank/velmora4_v110_t_01.log", "HEAD", 200},
      {"/rank/save_velmora4_v110_t.cgi?600&AB&1&60&2010/05/04&0&0", "HEAD", 405},  // nothing stored
      {"/rank/save_velmora4_v110_t.cgi?600&AB&1&60&2010/05/04&0&0", "POST", 405},
      {"/rank/velmora4_v110_t_01.log", "POST", 405},
      {"/rank/nothing.log", "POST", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 80));
    EXPECT_EQ(status(c.path, c.method), c.status);
  }
  // Only the second case is a well-formed GET upload under the prefix; every other upload was
  // refused before storing.
  EXPECT_EQ(storedCount(), 1u);
}

TEST_F(RankdLimits, OversizedHeadersAndBodiesAreRefusedAndNothingStored) {
  start(rankdtest::testConfig());
  const std::string upload = rankdtest::uploadPath("500&AB&1&60&2010/05/04&0&0");
  httplib::Headers many, big;
  for (int i = 0; i < 101; ++i) many.emplace("X-H" + std::to_string(i), "v");
  big.emplace("X-Big", std::string(8200, 'b'));
  httplib::Client c = server_->client();
  auto tooMany = c.Get(upload.c_str(), many);
  auto tooBig = server_->client().Get(upload.c_str(), big);
  auto withBody = server_->client().Post(upload.c_str(), "x", "text/plain");
  httplib::Request getWithBody;
  getWithBody.method = "GET";
  getWithBody.path = upload;
  getWithBody.body = "x";
  auto bodyOnGet = server_->client().send(getWithBody);
  // Each oversized request must get an answer with a status, not a dropped connection.
  ASSERT_TRUE(tooMany && tooBig && withBody && bodyOnGet);
  EXPECT_EQ(bodyOnGet->status, 413);
  EXPECT_EQ(tooMany->status, 431);
  EXPECT_EQ(tooBig->status, 431);
  EXPECT_EQ(withBody->status, 405);
  EXPECT_EQ(withBody->get_header_value("Allow"), "GET");
  EXPECT_EQ(storedCount(), 0u);
}

TEST_F(RankdLimits, ForwardedForCountsOnlyBehindATrustedProxy) {
  rankd::ServerConfig config = rankdtest::testConfig();
  config.uploadsPerMinute = 1;
  config.uploadBurst = 1;
  config.limits.trustedProxies = {"127.0.0.1"};
  start(config);
  auto send = [&](const char* forwarded, int score) {
    httplib::Headers h{{"X-Forwarded-For", forwarded}};
    auto res = server_->client().Get(
        rankdtest::uploadPath(std::to_string(score) + "&AB&1&60&2010/05/04&0&0").c_str(), h);
    return res ? res->status : -1;
  };
  // Only the last entry of the header counts as the client, so one shared first entry does not
  // merge two clients.
  EXPECT_EQ(send("10.0.0.9, 203.0.113.1", 1), 200);
  EXPECT_EQ(send("10.0.0.9, 203.0.113.1", 2), 429) << "the same client behind the proxy";
  EXPECT_EQ(send("203.0.113.1, 203.0.113.2", 3), 200) << "another client: the last entry counts";
  // A header that is not an address falls back to the peer itself, which gets its own bucket.
  EXPECT_EQ(send("not an address", 4), 200) << "the proxy itself";
  EXPECT_EQ(send("not an address", 5), 429);

  rankd::ServerConfig direct = rankdtest::testConfig();
  direct.uploadsPerMinute = 1;
  direct.uploadBurst = 1;
  start(direct);
  EXPECT_EQ(send("198.51.100.1", 6), 200);
  EXPECT_EQ(send("198.51.100.2", 7), 429) << "an untrusted peer cannot pick its address";
  std::vector<std::string> lines;
  // Waits at most 2 s, in 10 ms steps, for both log lines, which name the peer and not the
  // forwarded value.
  for (int wait = 0; wait < 200 && (lines = server_->logLines()).size() < 2; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (const std::string& line : lines) EXPECT_NE(line.find(" 127.0.0.1 GET "), std::string::npos) << line;
}

TEST(RankdListener, ABrokenListeningSocketEndsRunWithAnError) {
  rankdtest::StoreFixture stores;
  std::unique_ptr<rankd::ScoreStore> store = stores.open(Backend::Sqlite);
  ASSERT_TRUE(store);
  rankd::RankServer server(rankdtest::testConfig(), *store, [](const std::string&) {});
  std::string error;
  ASSERT_TRUE(server.bind(error)) << error;
  bool served = true;
  std::atomic<bool> over{false};
  // run blocks on its own thread; this test expects it to return false with an error once accept
  // fails.
  std::thread running([&] {
    served = server.run(error);
    over = true;
  });
  // Break the socket only once the server answers, so a slow start cannot race the break.
  httplib::Client probe("127.0.0.1", server.port());
  bool answering = false;
  // Probes for at most 10 s (200 tries, 50 ms apart).
  for (int i = 0; i < 200 && !answering; ++i) {
    answering = static_cast<bool>(probe.Get("/velmora4_v110_t_00.log"));
    if (!answering) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!answering) {
    // The thread must be joined before FAIL returns, or destroying a joinable std::thread would
    // end the program.
    server.stop();
    running.join();
    FAIL() << "the server never answered";
  }
  ::shutdown(server.http().listeningSocket(), SHUT_RDWR);  // accept() fails with EINVAL from now on
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!over && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!over) server.stop();  // it did not notice: end the test anyway
  running.join();
  EXPECT_FALSE(served);
  EXPECT_NE(error.find("listening socket"), std::string::npos) << error;
}

TEST_F(RankdLimits, OneLogLinePerRequestWithHostileBytesEscaped) {
  start(rankdtest::testConfig());
  status(rankdtest::uploadPath("500&%82%A0&1&60&2010/05/04&0&0"));
  // The raw 0x82, 0xA0 and escape bytes go straight into the query, next to a percent-encoded copy
  // of the first two.
  status(rankdtest::uploadPath("500&\x82\xa0\x1b[2J&1&60&2010/05/04&0&0"));  // raw bytes and an escape sequence
  status("/velmora4_v110_t_00.log");
  status("/nothing");
  // A line is written just after its answer goes out: give the last one a moment.
  std::vector<std::string> lines;
  for (int wait = 0; wait < 200 && (lines = server_->logLines()).size() < 4; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(lines.size(), 4u);
  // Each line is written as its own answer leaves, on the pool's threads, so
  // two lines may land in either order: sort them by the request they name.
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    // Comparing from " GET " onward ignores whatever comes before it on each line.
    return a.substr(a.find(" GET ")) < b.substr(b.find(" GET "));
  });
  const char* statuses[] = {" 404 ", " 400 ", " 200 ", " 200 "};  // /nothing, the upload, the two lists
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find(" 127.0.0.1 GET /"), std::string::npos);
    EXPECT_NE(lines[i].find(statuses[i]), std::string::npos);
    // Every byte written must be printable ASCII, so no control byte from a request can reach a
    // terminal showing the log.
    for (unsigned char c : lines[i]) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
  }
  // Bytes that are not printable become an uppercase %XX, while the printable "[2J" stays as it
  // was.
  EXPECT_NE(lines[1].find("%82%A0%1B[2J"), std::string::npos);
}

}  // namespace
