// The server over both stores: validation, round trips of awkward names, ranking order, duplicates,
// concurrency and instances sharing one database.
#include <gtest/gtest.h>

#include "rankd_fixture.h"

namespace {

using rankd::ScoreEntry;
using rankdtest::Backend;

// Each test runs once per backend with an empty store and a server using the test settings;
// members are destroyed in reverse order, so the server goes before the store it uses, and the
// store before its SQLite folder is removed.
class RankdServer : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // Only the PostgreSQL run is ever skipped, and only when postgresSkipReason gives a reason; a
    // cluster that failed for another reason still fails in open.
    if (GetParam() == Backend::Postgres) {
      std::string skip = rankdtest::postgresSkipReason();
      if (!skip.empty()) GTEST_SKIP() << skip;
    }
    store_ = stores_.open(GetParam());
    ASSERT_TRUE(store_);
    server_ = std::make_unique<rankdtest::RunningServer>(*store_, rankdtest::testConfig());
  }

  int upload(const std::string& query) {
    auto res = server_->client().Get(rankdtest::uploadPath(query).c_str());
    // -1 stands for no response at all, so it never matches an HTTP status.
    return res ? res->status : -1;
  }
  int upload(const ScoreEntry& e) { return upload(rankdtest::queryFor(e)); }
  std::string listText(int board) {
    // The board number follows a fixed 0: board 1 gives /velmora4_v110_t_01.log.
    auto res = server_->client().Get(("/velmora4_v110_t_0" + std::to_string(board) + ".log").c_str());
    EXPECT_TRUE(res && res->status == 200);
    return res ? res->body : std::string();
  }
  // A failed read gives an empty vector, which the size and equality checks then report.
  std::vector<ScoreEntry> stored() { return store_->all().value_or(std::vector<ScoreEntry>{}); }

  rankdtest::StoreFixture stores_;
  std::unique_ptr<rankd::ScoreStore> store_;
  std::unique_ptr<rankdtest::RunningServer> server_;
};

TEST_P(RankdServer, EveryMalformedUploadIsRefusedAndStoresNothing) {
  // One good entry comes first, so the final comparison shows no refused upload added or changed
  // anything.
  ASSERT_EQ(upload("500&AB&1&60&2010/05/04&0&0"), 200);
  const std::vector<ScoreEntry> before = stored();
  ASSERT_EQ(before.size(), 1u);
  const char* bad[] = {
      "",                                                     // no query
      "500&AB&1&60&2010/05/04&0",                             // six fields
      "500&AB&1&60&2010/05/04&0&0&0",                         // eight fields
      "500&A&B&1&60&2010/05/04&0&0",                          // a raw '&' in the name
      "-1&AB&1&60&2010/05/04&0&0",                            // sign
      "2147483648&AB&1&60&2010/05/04&0&0",                    // above int32
      "12345678901&AB&1&60&2010/05/04&0&0",                   // eleven digits
      "5e2&AB&1&60&2010/05/04&0&0",                           // not digits
      "%2B500&AB&1&60&2010/05/04&0&0",                        // '+' once decoded
      "500&&1&60&2010/05/04&0&0",                             // empty name with a date
      "500&123456789&1&60&2010/05/04&0&0",                    // nine bytes
      "500&%82%A0%82%A0%82%A0%82%A0%82&1&60&2010/05/04&0&0",  // nine bytes after decoding
      "500&A%2CB&1&60&2010/05/04&0&0",                        // comma
      "500&A%0AB&1&60&2010/05/04&0&0",                        // line feed
      "500&A%0DB&1&60&2010/05/04&0&0",                        // carriage return
      "500&A%00B&1&60&2010/05/04&0&0",                        // NUL
      "500&A%7FB&1&60&2010/05/04&0&0",                        // DEL
      "500&A%G1&1&60&2010/05/04&0&0",                         // bad escape
      "500&AB%4&1&60&2010/05/04&0&0",                         // cut escape
      "500&AB&6&60&2010/05/04&0&0",                           // character 6
      "500&AB&&60&2010/05/04&0&0",                            // no character
      "500&AB&1&1000&2010/05/04&0&0",                         // frame-rate figure 1000
      "500&AB&1&60&2010/13/04&0&0",                           // month 13
      "500&AB&1&60&2010/02/29&0&0",                           // not a leap year
      "500&AB&1&60&1900/02/29&0&0",                           // centuries are not leap years
      "500&AB&1&60&2010/04/31&0&0",                           // April has 30 days
      "500&AB&1&60&0000/01/01&0&0",                           // no year 0
      "500&AB&1&60&2010-05-04&0&0",                           // other separators
      "500&AB&1&60&2010/5/4&0&0",                             // no zero padding
      "500&AB&1&60&2010/05/04%20&0&0",                        // trailing byte
      "500&AB&1&60&&0&0",                                     // no date
      "500&AB&1&60&2010/05/04&3&0",                           // table 3 (score attack is never uploaded)
      "500&AB&1&60&2010/05/04&&0",                            // no table
      "500&AB&1&60&2010/05/04&0&1",                           // final field not 0
      "500&AB&1&60&2010/05/04&0&",                            // final field empty
      "0&&0&0&&3&0",                                          // empty first place of a table that does not exist
      "0&AB&1&60&2010/05/04&0&0",                             // a named entry with no score
  };
  for (const char* q : bad) {
    SCOPED_TRACE(q);
    EXPECT_EQ(upload(q), 400);
  }
  // Compared by value with the single entry stored before the refused uploads.
  EXPECT_EQ(stored(), before);
}

TEST_P(RankdServer, UploadsComeBackByteForByteInTheirOwnTables) {
  // Entries are {board, score, name, character, fps, date}; the names hold bytes the query syntax
  // uses ('&', '%', '+', spaces), which queryFor percent-encodes, so they must come back
  // unchanged.
  const std::vector<ScoreEntry> sent = {
      {0, 2147483647, "12345678", 5, 999, "2000/02/29"},  // every field at its limit
      {0, 900, "A&B", 0, 0, "2024/12/31"},
      {0, 800, "100%", 1, 60, "1999/01/01"},
      {1, 700, " a b ", 2, 59, "2010/05/04"},
      {1, 600, "\x82\xa0\x82\xa2\x83\x5c+", 3, 61, "2010/05/04"},  // CP932 with a '\' trail byte, '+'
      {2, 500, "~-._", 4, 1, "2010/05/04"},
  };
  for (const ScoreEntry& e : sent) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(upload(e), 200);
  }
  // The game's empty first place is answered as done and stores nothing.
  EXPECT_EQ(upload("0&&0&0&&2&0"), 200);
  // The empty first place added nothing, so the count is the six entries sent.
  EXPECT_EQ(stored().size(), sent.size());

  // Score 2147483647 is the best in table 0, and its line is 36 characters plus the line feed.
  EXPECT_EQ(listText(0).substr(0, 37), "2147483647,12345678,5,999,2000/02/29\n");
  for (int board = 0; board < rankd::kBoardCount; ++board) {
    std::vector<ScoreEntry> expected;
    // Taken by value so board can be set to 0, matching parseList, which cannot read it from the
    // file.
    for (ScoreEntry e : sent) {
      if (e.board != board) continue;
      e.board = 0;
      expected.push_back(e);
    }
    EXPECT_EQ(rankdtest::parseList(listText(board)), expected) << "table " << board;
  }
}

TEST_P(RankdServer, ListsRankBestFirstTiesByEarlierUploadAndHoldOneHundred) {
  // Board 1 gets two ties at 500 and two at 300; in each pair the earlier upload must list first.
  for (auto [score, name] : {std::pair{300, "A"}, {500, "B"}, {300, "C"}, {500, "D"}, {100, "E"}}) {
    ASSERT_EQ(upload(ScoreEntry{1, score, name, 0, 60, "2010/05/04"}), 200);
  }
  // 100 more entries at 200 make 105 in all, so the list of 100 drops E at 100 and the last four
  // at 200.
  for (int i = 0; i < 100; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "N%03d", i);
    ASSERT_EQ(upload(ScoreEntry{1, 200, name, 0, 60, "2010/05/04"}), 200);
  }
  std::vector<ScoreEntry> list = rankdtest::parseList(listText(1));
  ASSERT_EQ(list.size(), 100u);
  std::vector<std::string> names;
  for (const ScoreEntry& e : list) names.push_back(e.name);
  // The top four are B and D (500, in upload order), then A and C (300), then the first entry at
  // 200.
  EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 5)),
            (std::vector<std::string>{"B", "D", "A", "C", "N000"}));
  EXPECT_EQ(names.back(), "N095");  // N096..N099 and E fall off the end
  // Nothing was sent to tables 0 and 2, and an empty table is still served with status 200 and an
  // empty body.
  EXPECT_EQ(listText(0), "");
  EXPECT_EQ(listText(2), "");
}

TEST_P(RankdServer, EachTableKeepsOnlyItsBestEntries) {
  rankd::ServerConfig config = rankdtest::testConfig();
  // A second server over the same store keeps three entries per table; the uploads go through its
  // own client.
  config.keep = 3;
  rankdtest::RunningServer small(*store_, config);
  auto send = [&](int board, int score, const char* name) {
    auto res = small.client().Get(rankdtest::uploadPath(rankdtest::queryFor({board, score, name, 0, 60, "2010/05/04"})).c_str());
    return res ? res->status : -1;
  };
  // Board 1 gets 300, 500, 300, 100 and 400, so the three kept are B (500), E (400) and A (300),
  // which beats C at the same score by coming first.
  for (auto [score, name] : {std::pair{300, "A"}, {500, "B"}, {300, "C"}, {100, "D"}, {400, "E"}}) {
    ASSERT_EQ(send(1, score, name), 200) << name;
  }
  EXPECT_EQ(send(1, 50, "F"), 200) << "an entry below the kept ones is answered, and falls off at once";
  // Board 2 is counted on its own, so G's low score is kept there.
  EXPECT_EQ(send(2, 10, "G"), 200);
  std::vector<std::string> kept;
  // The board prefix keeps entries of different tables apart after sorting.
  for (const ScoreEntry& e : stored()) kept.push_back(std::to_string(e.board) + e.name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"1A", "1B", "1E", "2G"}));  // C ties A but came later
}

TEST_P(RankdServer, TheSameFirstPlaceSentAgainIsStoredOnce) {
  EXPECT_EQ(upload("500&AB&1&60&2010/05/04&0&0"), 200);
  EXPECT_EQ(upload("500&AB&1&60&2010%2F05%2F04&0&0"), 200);  // the same entry, encoded otherwise
  EXPECT_EQ(stored().size(), 1u);
  EXPECT_EQ(upload("500&AB&1&60&2010/05/05&0&0"), 200);  // another day's run
  EXPECT_EQ(upload("500&AB&1&60&2010/05/04&1&0"), 200);  // another table
  EXPECT_EQ(stored().size(), 3u);
  // Table 0 lists the original and the other day's run; the table 1 copy is not in its list.
  EXPECT_EQ(rankdtest::parseList(listText(0)).size(), 2u);
}

TEST_P(RankdServer, ConcurrentUploadsAreAllStoredAndListed) {
  std::vector<std::thread> clients;
  std::atomic<int> ok{0};
  // Four threads each send 25 entries through their own client; thread t uploads to board t % 3
  // with scores 1000*t+1 to 1000*t+25.
  for (int t = 0; t < 4; ++t) {
    clients.emplace_back([&, t] {
      httplib::Client c = server_->client();
      for (int i = 0; i < 25; ++i) {
        // Thread 3 goes to board 0 with scores 3001 to 3025, and thread 0 to board 0 with 1 to 25.
        ScoreEntry e{t % 3, 1000 * t + i + 1, "T" + std::to_string(t) + "_" + std::to_string(i), t, 60, "2010/05/04"};
        auto res = c.Get(rankdtest::uploadPath(rankdtest::queryFor(e)).c_str());
        if (res && res->status == 200) ++ok;
      }
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(ok, 100);
  EXPECT_EQ(stored().size(), 100u);
  std::vector<ScoreEntry> list = rankdtest::parseList(listText(0));  // threads 0 and 3
  ASSERT_EQ(list.size(), 50u);
  // Board 0 holds threads 0 and 3, 50 entries in all: the best is 3025 and the lowest is 1.
  EXPECT_EQ(list.front().score, 3025);
  EXPECT_EQ(list.back().score, 1);
}

TEST_P(RankdServer, AnInstanceSharingTheDatabaseSeesOtherUploadsOnceItsListAges) {
  rankd::ServerConfig config = rankdtest::testConfig();
  // The second instance caches its list for 100 ms, while the test's own server has a zero age.
  config.listMaxAge = std::chrono::milliseconds(100);
  rankdtest::RunningServer other(*store_, config);
  auto otherList = [&] { return other.client().Get("/velmora4_v110_t_00.log")->body; };
  // This first read fills the second instance's cache with the empty list.
  EXPECT_EQ(otherList(), "");
  ASSERT_EQ(upload("500&AB&1&60&2010/05/04&0&0"), 200);
  EXPECT_EQ(listText(0), "500,AB,1,60,2010/05/04\n");  // the receiving instance at once
  // 250 ms is more than the 100 ms age, so the next read rebuilds the list from the shared store.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(otherList(), "500,AB,1,60,2010/05/04\n");
}

// The name generator gives readable test names ending in Sqlite or Postgres instead of a parameter
// index.
INSTANTIATE_TEST_SUITE_P(Stores, RankdServer, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& p) { return p.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
