// The online ranking client: the upload query and the list format as pure
// functions, then the requests against a small HTTP server in the test
// (answers of every kind, a server that never answers, none at all).
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/headless.h"
#include "rank_server.h"
#include "score_store.h"
#include "records/best_replay.h"
#include "records/online_ranking.h"
#include "records/ranking_store.h"
#include "records/records_fixture.h"

namespace {

using records::RankingEntry;
using records::RankingStore;

// Builds an entry with every other field zeroed; snprintf cuts a long name or date to its array
// and always ends it with a zero byte.
RankingEntry entry(int32_t score, const char* name, int32_t character, int32_t fps, const char* date) {
  RankingEntry e{};
  e.score = score;
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.character = character;
  e.fps = fps;
  std::snprintf(e.date, sizeof e.date, "%s", date);
  return e;
}

// Every call returns the same static store, cleared again, so a second call wipes whatever the
// first caller put into it.
RankingStore& emptyStore() {
  static RankingStore store;
  records::clearRankingStore(store);
  return store;
}

// Only place 0 of a table goes into the query: score, name, character, fps and date, then the
// table number and a trailing 0. Place 1 of table 1 ("second") never appears.
TEST(OnlineRankingFormat, UploadQueryTakesTheFirstPlaceWithNameAndDatePercentEncoded) {
  RankingStore& store = emptyStore();
  records::setRankingEntry(store, 0, 0, entry(500, "AB", 1, 60, "2010/05/04"));
  records::setRankingEntry(store, 1, 0, entry(7, "a&b %~\x82\xa0", 5, 59, "2026/12/13"));
  records::setRankingEntry(store, 1, 1, entry(3, "second", 0, 60, "2026/12/13"));
  // The character is 0, not negative, so it still prints as "0" between the empty fields.
  records::setRankingEntry(store, 2, 0, entry(-5, "", 0, -1, ""));
  records::setRankingEntry(store, 3, 0, entry(8, "A,B", 0, 60, "20&6/1 /?"));
  EXPECT_EQ(records::uploadQuery(store, 0), "500&AB&1&60&2010%2F05%2F04&0&0");
  // '&', space and '%' become %26, %20 and %25, '~' passes unchanged, and bytes above 0x7F are
  // written as uppercase hex.
  EXPECT_EQ(records::uploadQuery(store, 1), "7&a%26b%20%25~%82%A0&5&59&2026%2F12%2F13&1&0");
  EXPECT_EQ(records::uploadQuery(store, 3), "8&A%2CB&0&60&20%266%2F1%20%2F%3F&3&0");
  EXPECT_EQ(records::uploadQuery(store, 2), "&&0&&&2&0");  // negative numbers give empty fields
  // The table number is padded to two digits.
  EXPECT_EQ(records::listFileName(2), "velmora4_v110_t_02.log");
}

// Each counted line has five comma-separated fields and ends in a line feed; the count is the
// number of rank positions filled from the top.
TEST(OnlineRankingFormat, ListLinesFillRankPositionsUntilALineIsIncomplete) {
  struct Case {
    const char* name;
    std::string body;
    int lines;
  };
  const Case cases[] = {
      {"two lines", "900,ALICE,2,60,2026/01/02\n800,BOB,3,59,2026/01/03\n", 2},
      {"a missing line feed ends the list", "900,ALICE,2,60,2026/01/02\n800,BOB,3,59,2026/01/03", 1},
      {"four fields end the list", "900,ALICE,2,60\n800,BOB,3,59,2026/01/03\n", 0},
      {"the text ends at a zero byte", std::string("900,A,2,60,d\n\0800,B,3,59,d\n", 27), 1},
      {"garbage", "<html>not a list</html>", 0},
      {"empty", "", 0},
  };
  // Each case starts from a cleared store and fills table 1.
  for (const Case& c : cases) {
    RankingStore& store = emptyStore();
    EXPECT_EQ(records::parseRankingList(c.body, store, 1), c.lines) << c.name;
  }
  RankingStore& store = emptyStore();
  // Odd fields go into table 0: a score with trailing letters, a long name, "x" for the fps, a
  // long date, and a score above 32 bits on the second line.
  records::parseRankingList("12abc,LONGNAMEXYZ,9,x,2026/01/02/extra\n99999999999,N,-1,61,d\n", store, 0);
  const RankingEntry first = records::rankingEntry(store, 0, 0);
  EXPECT_EQ(first.score, 12);                       // atoi reads the leading digits
  EXPECT_STREQ(first.name, "LONGNAME");             // cut to 8 bytes
  EXPECT_EQ(first.character, 9);                    // kept: the viewer shows no name for it
  // "x" has no leading digits, so the fps reads as 0.
  EXPECT_EQ(first.fps, 0);
  EXPECT_STREQ(first.date, "2026/01/02/");          // cut to 11 bytes
  EXPECT_EQ(records::rankingEntry(store, 0, 1).score, INT32_MAX);  // held where atoi would overflow
}

// ---------------------------------------------------------------------------
// Requests

class OnlineRankingTest : public ::testing::Test {
protected:
  // Its folder is read later through world_.folder() to get the kept replay file.
  recordstest::RecordsWorld world_;
  // Routes must be registered before serve() starts listening.
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  // Written by handlers on the server thread, so record() takes mutex_.
  std::vector<std::string> seen_;  // path?query and agent of every request

  // Binds a free loopback port so tests never need a fixed one, then waits until the server runs
  // so the first request cannot arrive before it listens. Finally it points the client's base URL
  // and script path at that server.
  void serve() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    records::rankingBaseUrl = "http://127.0.0.1:" + std::to_string(port_) + "/";
    records::scorePath = "save_velmora4_v110_t.cgi?";
  }
  // A request without parameters is stored as its bare path; with a query, the whole target is
  // stored, "?" included, followed by a space and the User-Agent.
  void record(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string target = req.path;
    if (!req.params.empty()) target = req.target;
    seen_.push_back(target + " " + req.get_header_value("User-Agent"));
  }
  // Tests that never call serve() have no thread, and one test joins it early, so the thread is
  // joined only while it is still joinable.
  void TearDown() override {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  // Counts the frames the headless platform presents while action runs. The tests use this count
  // to tell which message was shown: 1 frame of "connecting", 30 for a failure, 60 for "upload
  // complete" or a failed connection.
  static int framesOf(const std::function<void()>& action) {
    const int before = platform::headless::framesPresented();
    action();
    return platform::headless::framesPresented() - before;
  }
};

TEST_F(OnlineRankingTest, UploadSendsTheThreeFirstPlacesThenSaysSo) {
  server_.Get(R"(/save_velmora4_v110_t\.cgi)", [this](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.set_content("OK", "text/plain");
  });
  serve();
  records::clearRankingStore(records::rankingStore);
  records::setRankingEntry(records::rankingStore, 0, 0, entry(500, "AB", 1, 60, "2010/05/04"));
  records::setRankingEntry(records::rankingStore, 2, 0, entry(9, "C D", 4, 58, "2026/12/13"));
  records::setRankingEntry(records::rankingStore, 3, 0, entry(1000, "SCORE", 0, 60, "2026/12/13"));
  // One frame of "connecting", then 60 of "upload complete".
  EXPECT_EQ(framesOf([] { records::uploadHighScores(); }), 61);
  // Only tables 0 to 2 are sent, so table 3's 1000 never goes up.
  ASSERT_EQ(seen_.size(), 3u);
  // Uploads send "data_up_down" as their User-Agent; the download below sends "velmora_04_110".
  EXPECT_EQ(seen_[0], "/save_velmora4_v110_t.cgi?500&AB&1&60&2010%2F05%2F04&0&0 data_up_down");
  // A cleared place has score and fps 0, which print as "0", unlike the negative values that gave
  // empty fields above.
  EXPECT_EQ(seen_[1], "/save_velmora4_v110_t.cgi?0&&0&0&&1&0 data_up_down");  // an empty table is sent too
  EXPECT_EQ(seen_[2], "/save_velmora4_v110_t.cgi?9&C%20D&4&58&2026%2F12%2F13&2&0 data_up_down");
}

TEST_F(OnlineRankingTest, DownloadFillsTheViewedTableFromTheList) {
  server_.Get(R"(/velmora4_v110_t_01\.log)", [this](const httplib::Request& req, httplib::Response& res) {
    record(req);
    // The second name's bytes must come back unchanged.
    res.set_content("900,ALICE,2,60,2026/01/02\n800,\x83\x41\x83\x43,3,59,2026/01/03\n", "text/plain");
  });
  serve();
  // Static storage starts zeroed, so the tables the list does not touch read 0 below.
  static RankingStore store;
  ASSERT_TRUE(records::downloadRankingList(1, store));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0], "/velmora4_v110_t_01.log velmora_04_110");
  EXPECT_EQ(records::rankingEntry(store, 1, 0).score, 900);
  EXPECT_STREQ(records::rankingEntry(store, 1, 1).name, "\x83\x41\x83\x43");
  EXPECT_EQ(records::rankingEntry(store, 1, 2).score, 0);  // the rest stays empty
  EXPECT_EQ(records::rankingEntry(store, 0, 0).score, 0);  // other tables too
}

TEST_F(OnlineRankingTest, MisbehavingServersGiveTheFailureMessageAndNeverHang) {
  server_.Get(R"(/save_velmora4_v110_t\.cgi)", [](const httplib::Request& req, httplib::Response& res) {
    // Either status counts as a failure.
    res.status = req.get_param_value("0").empty() ? 500 : 404;
  });
  server_.Get(R"(/velmora4_v110_t_00\.log)", [](const httplib::Request&, httplib::Response& res) {
    // The body is 20000 bytes, well past the 8191-byte cut.
    res.set_content(std::string(20000, 'x'), "text/plain");  // garbage, and too long
  });
  server_.Get(R"(/velmora4_v110_t_02\.log)", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
  });
  serve();
  // A 404 or 500 is the "file open failed" message (30 frames).
  EXPECT_EQ(framesOf([] { EXPECT_EQ(records::sendRankingRequest("1&A&0&60&d&0&0"), -1); }), 30);
  static RankingStore store;
  // Any answer counts as a success for the download, even one that fills no line.
  EXPECT_TRUE(records::downloadRankingList(0, store));  // an answer, cut at 8191 bytes, no lines
  EXPECT_EQ(records::rankingEntry(store, 0, 0).score, 0);
  // A 500 on a download gives the 60-frame connection message and false.
  EXPECT_EQ(framesOf([] { EXPECT_FALSE(records::downloadRankingList(2, store)); }), 60);

  // A URL over 255 bytes is refused without a request, with the same message.
  const std::string base = records::rankingBaseUrl;
  // 240 more bytes on top of the roughly 23-byte base, the script name and the query take the URL
  // past 255.
  records::rankingBaseUrl = base + std::string(240, 'a') + "/";
  EXPECT_EQ(framesOf([] { EXPECT_EQ(records::sendRankingRequest("1&A&0&60&d&0&0"), -1); }), 30);
  // The real base is restored so the following requests reach a server again.
  records::rankingBaseUrl = base;

  // Nobody listening: the upload's failure message too, and the upload ends
  // there rather than waiting on the next two tables.
  server_.stop();
  // Joined here, so TearDown's joinable check skips the thread.
  thread_.join();
  EXPECT_EQ(framesOf([] { EXPECT_EQ(records::sendRankingRequest("1&A&0&60&d&0&0"), -1); }), 30);
  // One "connecting" frame plus one failure message: the first table's failure ends the upload.
  EXPECT_EQ(framesOf([] { records::uploadHighScores(); }), 1 + 30);
  // A download from nowhere says the connection failed (60 frames).
  EXPECT_EQ(framesOf([] { EXPECT_FALSE(records::downloadRankingList(2, store)); }), 60);
}

// The kernel completes the connection, but nothing ever reads it, so the client can only give up
// by its own time-out.
TEST_F(OnlineRankingTest, ASilentServerCostsAtMostTheTimeOut) {
  // Accepts connections and never answers.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Binding to port 0 lets the system choose a port, which getsockname then reads back into
  // address.
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  // Only the base URL matters here; a download does not use the script path.
  records::rankingBaseUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  const auto start = std::chrono::steady_clock::now();
  static RankingStore store;
  EXPECT_FALSE(records::downloadRankingList(1, store));
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(seconds.count(), 30);  // the 10 s time-out, with room for a loaded machine
  ::close(listener);
}

// The game's client against the real ranking server: the three first places
// go up, and the normal table comes back into the viewer.
TEST_F(OnlineRankingTest, UploadsReachTheRankingServerAndComeBackInItsList) {
  // mkdtemp replaces the X's in place, so the name must be a writable array.
  char folder[] = "/tmp/velmora-client-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  std::string error;
  // On failure the store is null and error holds the text.
  std::unique_ptr<rankd::ScoreStore> store = rankd::openSqliteStore(std::string(folder) + "/scores.db", error);
  ASSERT_NE(store, nullptr) << error;
  rankd::ServerConfig config;
  // Port 0 lets bind pick a free port, read back with port() below.
  config.port = 0;
  config.uploadsPerMinute = 0;
  config.listMaxAge = std::chrono::milliseconds(0);
  // The callback given does nothing with the strings it receives.
  rankd::RankServer rankServer(config, *store, [](const std::string&) {});
  ASSERT_TRUE(rankServer.bind(error)) << error;
  // The server runs on its own thread until stop(), then joins before the folder is removed.
  std::thread running([&rankServer] { rankServer.run(); });
  records::rankingBaseUrl = "http://127.0.0.1:" + std::to_string(rankServer.port()) + "/";
  records::scorePath = "save_velmora4_v110_t.cgi?";

  records::clearRankingStore(records::rankingStore);
  records::setRankingEntry(records::rankingStore, 0, 0, entry(1200, "EASY", 0, 60, "2026/12/01"));
  records::setRankingEntry(records::rankingStore, 1, 0, entry(34500, "a&b %\x82\xa0", 3, 59, "2026/12/13"));
  records::setRankingEntry(records::rankingStore, 2, 0, entry(99000, "HARD", 5, 60, "2026/12/02"));
  // 61 frames means no failure message interrupted the upload.
  EXPECT_EQ(framesOf([] { records::uploadHighScores(); }), 61);  // all three accepted

  static RankingStore list;
  ASSERT_TRUE(records::downloadRankingList(1, list));
  const RankingEntry first = records::rankingEntry(list, 1, 0);
  EXPECT_EQ(first.score, 34500);
  // The name's special and high bytes survive the upload encoding and the list line unchanged.
  EXPECT_STREQ(first.name, "a&b %\x82\xa0");
  EXPECT_EQ(first.character, 3);
  EXPECT_EQ(first.fps, 59);
  EXPECT_STREQ(first.date, "2026/12/13");
  // Only one entry went into table 1, so its second place stays empty.
  EXPECT_EQ(records::rankingEntry(list, 1, 1).score, 0);

  // The viewer shows the downloaded table until shot is pressed.
  recordstest::playFromNow(recordstest::padScript({{0, 40}, {0x10, 5}, {0, 5}}));
  // VELMORA_CLIENT_SHOT=FILE.bmp keeps a picture of the viewer there.
  if (const char* shot = std::getenv("VELMORA_CLIENT_SHOT")) {
    // The hook fires once, 30 frames after now, which lies inside the 40 idle frames before shot
    // is pressed.
    const int at = platform::headless::framesPresented() + 30;
    const std::string target = shot;
    platform::headless::setFrameHook([at, target](int frame) {
      // Called every frame; it does nothing on other frames or when the screen cannot be saved.
      // The error_code overload keeps a failed copy from throwing.
      if (frame != at || !platform::saveDrawScreen(0, 0, 640, 480, "save\\viewer.bmp")) return;
      std::error_code ec;
      std::filesystem::copy_file(platform::hostPath("save\\viewer.bmp"), target,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    });
  }
  // The viewer runs until the scripted shot, so the frame count should land between the 40 idle
  // frames and a generous upper bound.
  const int shots = framesOf([] { records::runNetRankingView(1); });
  // Cleared so the hook and its captured target do not reach later frames.
  platform::headless::setFrameHook(nullptr);
  EXPECT_GT(shots, 30);
  EXPECT_LT(shots, 200);
  rankServer.stop();
  running.join();
  std::filesystem::remove_all(folder);
}

TEST_F(OnlineRankingTest, TheAddressIsTheUrlFilesFirstToken) {
  // Leading white space is skipped, and the address ends at the first white space after it.
  const std::string text = "  http://rank.example/velmora/ trailing words\n";
  ASSERT_TRUE(platform::writeFileAtomic(records::kUrlFilePath, text.data(), text.size()));
  records::loadOnlineSettings();
  EXPECT_EQ(records::rankingBaseUrl, "http://rank.example/velmora/");
  // With only an address in the file, the script path comes out as this name.
  EXPECT_EQ(records::scorePath, "save_velmora4_v110_t.cgi?");
}

TEST_F(OnlineRankingTest, NoAddressFailsEveryRequestAtOnce) {
  // With an empty base URL, each request fails at once with the failure message.
  records::rankingBaseUrl.clear();
  EXPECT_EQ(framesOf([] { EXPECT_EQ(records::sendRankingRequest("1&A&0&60&d&0&0"), -1); }), 30);
  EXPECT_EQ(framesOf([] { records::uploadHighScores(); }), 1 + 30);
  static RankingStore store;
  EXPECT_FALSE(records::downloadRankingList(0, store));
}

TEST_F(OnlineRankingTest, ATableTheServerRefusesDoesNotStopTheOthers) {
  server_.Get(R"(/save_velmora4_v110_t\.cgi)", [this](const httplib::Request& req, httplib::Response& res) {
    record(req);
    // A name with a comma has no place in a list line.
    res.status = req.target.find("%2C") != std::string::npos ? 400 : 200;
  });
  serve();
  records::clearRankingStore(records::rankingStore);
  records::setRankingEntry(records::rankingStore, 0, 0, entry(500, "A,B", 1, 60, "2010/05/04"));
  records::setRankingEntry(records::rankingStore, 1, 0, entry(600, "CD", 1, 60, "2010/05/04"));
  // The failure message for the refused table, no "upload complete".
  EXPECT_EQ(framesOf([] { records::uploadHighScores(); }), 1 + 30);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_NE(seen_[1].find("600&CD&"), std::string::npos);
}

// After a first place is taken, its kept replay follows as a POST with the
// same query; where the server has moved, the requests follow it.
TEST_F(OnlineRankingTest, AnUploadedFirstPlaceIsFollowedByItsReplay) {
  // The POST handler holds this by reference, so each case sets the replay's answer before the
  // upload runs.
  long replayStatus = 200;
  std::string body, contentType;
  server_.Get(R"(/new/save_velmora4_v110_t\.cgi)", [this](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.set_content("OK", "text/plain");
  });
  server_.Post(R"(/new/replay_velmora4_v110\.cgi)", [&, this](const httplib::Request& req, httplib::Response& res) {
    record(req);
    body = req.body;
    contentType = req.get_header_value("Content-Type");
    res.status = static_cast<int>(replayStatus);
  });
  // Sends the script name and its query on to /new/ with a 301, for both GET and POST.
  auto moved = [](const httplib::Request& req, httplib::Response& res) {
    res.set_redirect("/new/" + req.matches[1].str() + "?" + req.target.substr(req.target.find('?') + 1), 301);
  };
  server_.Get(R"(/old/(.*))", moved);
  server_.Post(R"(/old/(.*))", moved);
  serve();
  const std::string server = records::rankingBaseUrl;

  records::clearRankingStore(records::rankingStore);
  const RankingEntry first = entry(1500, "ACE", 2, 60, "2026/12/14");
  records::setRankingEntry(records::rankingStore, 0, 0, first);
  // One non-zero input byte gives the kept replay file some content to compare.
  std::memset(combat::replayInput, 0, sizeof combat::replayInput);
  combat::replayInput[50] = 0x33;
  ASSERT_TRUE(records::keepBestReplay(0, first));
  // The exact bytes the replay POST must carry.
  const std::vector<uint8_t> file = world_.folder().read(records::bestReplayPath(0));
  // Table 1's kept replay belongs to an older first place: not sent.
  records::setRankingEntry(records::rankingStore, 1, 0, entry(700, "OLD", 1, 60, "2026/12/14"));
  ASSERT_TRUE(records::keepBestReplay(1, records::rankingEntry(records::rankingStore, 1, 0)));
  // Table 1 now has a new first place whose kept replay still belongs to OLD.
  records::setRankingEntry(records::rankingStore, 1, 0, entry(800, "NEW", 1, 60, "2026/12/14"));
  // Table 0's query is shared by its GET and its replay POST.
  const std::string query = records::uploadQuery(records::rankingStore, 0);

  struct Case {
    const char* what;
    const char* folder;
    long replayStatus;
    int frames;
  };
  const Case cases[] = {
      {"accepted", "new/", 200, 1 + 60},
      {"a server without replays (404) says nothing", "new/", 404, 1 + 60},
      {"a refused replay is a failure", "new/", 500, 1 + 30},
      {"a server moved elsewhere (301) gets the same POST", "old/", 200, 1 + 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records::rankingBaseUrl = server + c.folder;
    replayStatus = c.replayStatus;
    seen_.clear();
    body.clear();
    EXPECT_EQ(framesOf([] { records::uploadHighScores(); }), c.frames);
    // Four requests: table 0's GET, its replay POST, then table 1's GET with no replay, and table
    // 2's GET.
    ASSERT_EQ(seen_.size(), 4u);
    // Only the final handler records requests, so even the "old/" case shows /new/ paths here.
    EXPECT_EQ(seen_[0], "/new/save_velmora4_v110_t.cgi?" + query + " data_up_down");
    EXPECT_EQ(seen_[1], "/new/replay_velmora4_v110.cgi?" + query + " data_up_down");
    EXPECT_EQ(seen_[2].rfind("/new/save_velmora4_v110_t.cgi?800&NEW&", 0), 0u);
    EXPECT_EQ(contentType, "application/octet-stream");
    EXPECT_TRUE(body == std::string(file.begin(), file.end()));
  }
}

// hop/2 takes three redirects (2 to 1, 1 to 0, 0 to the script) and succeeds; hop/3 would need a
// fourth and fails, and elsewhere/ points at an ftp URL and fails.
TEST_F(OnlineRankingTest, RequestsFollowThreeRedirectsToHttpOnlyAndNoProxy) {
  server_.Get(R"(/save_velmora4_v110_t\.cgi)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("OK", "text/plain");
  });
  // /hop/N/ sends on to /hop/N-1/, and /hop/0/ to the script itself.
  server_.Get(R"(/hop/(\d+)/(.*))", [](const httplib::Request& req, httplib::Response& res) {
    const int n = std::stoi(req.matches[1].str());
    // The rest of the path is rebuilt with the original query after a "?".
    const std::string rest = req.matches[2].str() + "?" + req.target.substr(req.target.find('?') + 1);
    res.set_redirect(n == 0 ? "/" + rest : "/hop/" + std::to_string(n - 1) + "/" + rest, 302);
  });
  server_.Get(R"(/elsewhere/(.*))", [this](const httplib::Request&, httplib::Response& res) {
    // The port is the test server's own; only the scheme is not HTTP.
    res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/", 302);
  });
  serve();
  const std::string server = records::rankingBaseUrl;
  const char* const kQuery = "1&A&0&60&d&0&0";
  struct Case {
    const char* folder;
    int result;
  };
  for (const Case& c : {Case{"hop/2/", 0}, Case{"hop/3/", -1}, Case{"elsewhere/", -1}}) {
    records::rankingBaseUrl = server + c.folder;
    EXPECT_EQ(records::sendRankingRequest(kQuery), c.result) << c.folder;
  }

  // Proxies named by the environment are not used: the request goes straight
  // to the server.
  records::rankingBaseUrl = server;
  // Each variable names a loopback proxy on port 9; a request that went through it would not reach
  // the test server.
  const char* const kProxyVariables[] = {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"};
  for (const char* variable : kProxyVariables) ::setenv(variable, "http://127.0.0.1:9/", 1);
  ::unsetenv("NO_PROXY");
  ::unsetenv("no_proxy");
  // NO_PROXY and no_proxy are unset beforehand so they cannot exempt the address.
  const int result = records::sendRankingRequest(kQuery);
  // The variables are removed before the check, so later tests never see them even if it fails.
  for (const char* variable : kProxyVariables) ::unsetenv(variable);
  EXPECT_EQ(result, 0);
}

}  // namespace
