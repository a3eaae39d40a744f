// The PostgreSQL store when the database holds it up: a lock held by another session costs an upload
// about 2 s and a 503, the server is free again at once, and connections the database dropped are
// made again on the next request.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>

#include "rankd_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(RankdPostgresTimeouts, AHeldLockIsGivenUpAndALostConnectionRemade) {
  std::string skip = rankdtest::postgresSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  rankdtest::StoreFixture stores;
  std::unique_ptr<rankd::ScoreStore> store = stores.open(rankdtest::Backend::Postgres);
  ASSERT_TRUE(store);
  rankdtest::RunningServer server(*store, rankdtest::testConfig());
  auto upload = [&](int score) {
    auto res = server.client().Get(rankdtest::uploadPath(std::to_string(score) + "&AB&1&60&2010/05/04&0&0").c_str());
    return res ? res->status : -1;
  };
  ASSERT_EQ(upload(100), 200);

  PGconn* other = PQconnectdb(rankdtest::postgresUri().c_str());
  ASSERT_EQ(PQstatus(other), CONNECTION_OK);
  PQclear(PQexec(other, "BEGIN; LOCK TABLE scores IN ACCESS EXCLUSIVE MODE"));
  const auto start = Clock::now();
  EXPECT_EQ(upload(200), 503);
  const double waited = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("[postgres] an upload against a held lock: 503 after %.2f s\n", waited);
  EXPECT_GT(waited, 1.5);
  EXPECT_LT(waited, 4.0);
  auto list = server.client().Get("/velmora4_v110_t_00.log");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200) << "the cached list is served while the table is locked";
  PQclear(PQexec(other, "ROLLBACK"));
  EXPECT_EQ(upload(300), 200);

  // Every other session of the database ends, as when the database restarts.
  PQclear(PQexec(other, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                        "WHERE pid <> pg_backend_pid() AND datname = current_database()"));
  PQfinish(other);
  for (int score = 400; score < 420; ++score) EXPECT_EQ(upload(score), 200) << score;
  EXPECT_EQ(store->all().value_or(std::vector<rankd::ScoreEntry>{}).size(), 22u);
}

}  // namespace
