// Pending replays as a job queue: leases, settling, and velmora-verify --db processes sharing a
// PostgreSQL queue, one of them killed mid-job.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "pg_cluster.h"
#include "score_store.h"
#include "support/harness.h"
#include "verify_fixture.h"

namespace {

using namespace std::chrono_literals;

// Starts one throwaway PostgreSQL on the first call and keeps it for the whole test program. Each
// call hands back the start error as `skip`, and a null result means there is no cluster to test
// against.
rankd::ThrowawayPostgres* cluster(std::string& skip) {
  static std::string reason;
  static std::unique_ptr<rankd::ThrowawayPostgres> pg = [] {
    bool missing = false;
    std::string error;
    auto started = rankd::ThrowawayPostgres::start(false, error, missing);
    reason = error;
    return started;
  }();
  skip = reason;
  return pg.get();
}

// A fresh store: SQLite in a temporary folder, or the emptied PostgreSQL database.
struct FreshStore {
  std::string folder, uri;
  std::unique_ptr<rankd::ScoreStore> store;
  // With PostgreSQL, both tables are dropped so each test starts empty on the shared cluster, and
  // `store` stays null when there is no cluster. With SQLite, each store gets its own new folder.
  explicit FreshStore(bool postgres) {
    std::string error;
    if (postgres) {
      std::string skip;
      rankd::ThrowawayPostgres* pg = cluster(skip);
      if (!pg) return;
      pg->execute("DROP TABLE IF EXISTS replays; DROP TABLE IF EXISTS scores");
      uri = pg->uri();
      store = rankd::openPostgresStore(uri, 2, error);
    } else {
      char dir[] = "/tmp/velmora-verify-queue-XXXXXX";
      folder = mkdtemp(dir);
      uri = folder + "/scores.sqlite";
      store = rankd::openSqliteStore(uri, error);
    }
    EXPECT_TRUE(store) << error;
  }
  ~FreshStore() {
    // The store is closed before its folder, and the database file in it, is removed.
    store.reset();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

rankd::ScoreEntry entryNamed(const std::string& name, int32_t score) {
  return {0, score, name, 0, 60, "2026/12/14"};
}

class VerifyQueue : public ::testing::TestWithParam<bool> {};

TEST_P(VerifyQueue, LeasesSettleOnceAndTheSameBytesKeepTheirStanding) {
  std::string skip;
  // Only the PostgreSQL run is skipped when no cluster started.
  if (GetParam() && !cluster(skip)) GTEST_SKIP() << skip;
  FreshStore fresh(GetParam());
  rankd::ScoreStore& s = *fresh.store;
  ASSERT_TRUE(s.add(entryNamed("A", 500)) == rankd::AddResult::Added);
  auto a = s.attachReplay(entryNamed("A", 500), "first");
  auto b = s.attachReplay(entryNamed("B", 400), "second");  // its entry is recorded with it
  ASSERT_TRUE(a && b);
  // B was never added, yet the table has two rows: attaching a replay creates its entry.
  EXPECT_EQ(s.all()->size(), 2u);

  // Jobs come out in the order they were attached, and a leased job is not handed out again while
  // its lease lasts.
  auto job1 = s.claimJob(60s), job2 = s.claimJob(60s);
  ASSERT_TRUE(job1 && job2);
  EXPECT_EQ(job1->id, *a);
  EXPECT_EQ(job1->replay, "first");
  EXPECT_EQ(job2->id, *b);
  EXPECT_FALSE(s.claimJob(60s)) << "both jobs are leased";

  EXPECT_TRUE(s.finishJob(*job1, rankd::ReplayStatus::Verified, "the replay scores 500"));
  // A settled job cannot be settled again, and no one holding another lease token can settle it.
  EXPECT_FALSE(s.finishJob(*job1, rankd::ReplayStatus::Rejected, "again")) << "settled once";
  rankd::VerifyJob stale = *job2;
  stale.lease = "not-the-lease";
  EXPECT_FALSE(s.finishJob(stale, rankd::ReplayStatus::Verified, "x"));
  EXPECT_TRUE(s.finishJob(*job2, rankd::ReplayStatus::Rejected, "the replay scores 300"));

  // The same bytes again, or other bytes for a verified replay: still verified. Other bytes for a
  // rejected one: pending again.
  EXPECT_EQ(s.attachReplay(entryNamed("A", 500), "first"), a);
  EXPECT_EQ(s.attachReplay(entryNamed("A", 500), "junk"), a);
  EXPECT_EQ(s.attachReplay(entryNamed("B", 400), "changed"), b);
  auto table = s.ranked(0, 100, false);
  ASSERT_TRUE(table && table->size() == 2);
  EXPECT_EQ((*table)[0].status, rankd::ReplayStatus::Verified);
  EXPECT_EQ((*table)[0].reason, "the replay scores 500");
  EXPECT_EQ((*table)[1].status, rankd::ReplayStatus::Pending);
  EXPECT_EQ((*table)[1].reason, "");
  // Passing true leaves only the verified row here.
  EXPECT_EQ(s.ranked(0, 100, true)->size(), 1u);
  // A verified replay keeps its stored bytes, so "junk" did not replace "first"; a rejected one
  // takes the new bytes.
  EXPECT_EQ(s.replay(*a), "first");
  EXPECT_EQ(s.replay(*b), "changed");
  // An id with no replay gives an empty result.
  EXPECT_FALSE(s.replay(*b + 100));

  // A lease that ran out is taken again, and its old holder can no longer settle it.
  auto shortLease = s.claimJob(1s);
  // Only B is pending, so this one-second lease is on B; 2.1 s later it has run out.
  ASSERT_TRUE(shortLease);
  std::this_thread::sleep_for(2100ms);
  auto retaken = s.claimJob(60s);
  ASSERT_TRUE(retaken);
  EXPECT_EQ(retaken->id, *b);
  EXPECT_FALSE(s.finishJob(*shortLease, rankd::ReplayStatus::Verified, "late"));
  EXPECT_TRUE(s.finishJob(*retaken, rankd::ReplayStatus::Verified, "on time"));
}

INSTANTIATE_TEST_SUITE_P(Stores, VerifyQueue, ::testing::Values(false, true),
                         [](const auto& each) { return each.param ? "PostgreSQL" : "SQLite"; });

// "job ID verified: ..." lines of a worker's output, by job id.
std::map<int64_t, int> jobsDone(const std::string& output) {
  std::map<int64_t, int> done;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    long long id = 0;
    // sscanf gives 1 only for a line that begins with "job" and a number, so other output is
    // skipped and a job printed twice counts 2.
    if (std::sscanf(line.c_str(), "job %lld", &id) == 1) ++done[id];
  }
  return done;
}

// A verifier in --db mode on the given store, polling every 100 ms, with the lease length under
// test.
verifytest::Program worker(const std::string& uri, int leaseSeconds) {
  return verifytest::Program({VELMORA_VERIFY_BINARY, "--db", uri, "--game", testsupport::generatedGameDir(),
                              "--lease-seconds", std::to_string(leaseSeconds), "--poll-ms", "100"});
}

// Polls (bounded) until every replay of the table is settled.
bool allSettled(rankd::ScoreStore& s, size_t count, std::chrono::seconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < end) {
    auto rows = s.ranked(0, 100, false);
    size_t settled = 0;
    // A failed read counts as nothing settled; the result is true only when the settled rows equal
    // `count` exactly.
    for (const rankd::RankedEntry& r : rows.value_or(std::vector<rankd::RankedEntry>{})) {
      settled += r.status == rankd::ReplayStatus::Verified || r.status == rankd::ReplayStatus::Rejected;
    }
    if (settled == count) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

TEST(VerifyQueuePostgres, TwoVerifiersShareTwentyJobsNoneTwiceNoneLost) {
  std::string skip;
  if (!cluster(skip)) GTEST_SKIP() << skip;
  FreshStore fresh(true);
  // Each entry claims the score shortReplay really makes, and the names differ, so each of the 20
  // attached files has its own bytes.
  const int32_t score = verifytest::headerScore(verifytest::shortReplay());
  for (int i = 0; i < 20; ++i) {
    const std::string name = "P" + std::to_string(i);
    ASSERT_TRUE(fresh.store->attachReplay(entryNamed(name, score), verifytest::shortReplayNamed(name)));
  }
  // Two workers share one store; they are stopped only after all 20 jobs are settled, so any job
  // either of them did twice shows in their output.
  verifytest::Program one = worker(fresh.uri, 120), two = worker(fresh.uri, 120);
  ASSERT_TRUE(allSettled(*fresh.store, 20, 300s));
  // Both must exit with status 0 when sent SIGTERM.
  EXPECT_EQ(one.stop(SIGTERM), 0);
  EXPECT_EQ(two.stop(SIGTERM), 0);
  std::map<int64_t, int> a = jobsDone(one.output()), b = jobsDone(two.output());
  EXPECT_GT(a.size(), 0u) << "both took jobs";
  EXPECT_GT(b.size(), 0u) << "both took jobs";
  std::set<int64_t> all;
  // Counting each id per worker and across both workers proves no job was done twice, and 20
  // distinct ids prove none was lost.
  for (const auto& done : {a, b}) {
    for (auto [id, times] : done) {
      EXPECT_EQ(times, 1) << "job " << id;
      EXPECT_TRUE(all.insert(id).second) << "job " << id << " done by both";
    }
  }
  EXPECT_EQ(all.size(), 20u);
  const auto settled = fresh.store->ranked(0, 100, false);
  ASSERT_TRUE(settled);
  for (const rankd::RankedEntry& r : *settled) {
    EXPECT_EQ(r.status, rankd::ReplayStatus::Verified) << r.reason;
  }
}

TEST(VerifyQueuePostgres, AJobOfAKilledVerifierIsTakenByAnotherOnceItsLeaseEnds) {
  std::string skip;
  if (!cluster(skip)) GTEST_SKIP() << skip;
  FreshStore fresh(true);
  const std::string& replay = verifytest::wholeRunReplay();
  const int32_t score = verifytest::headerScore(replay);
  ASSERT_TRUE(fresh.store->attachReplay(entryNamed("LONG", score), replay));
  // A 3-second lease, so the job this worker holds can be retaken soon after it dies.
  verifytest::Program first = worker(fresh.uri, 3);
  // Killed once it holds the job (the lease is set), before its verifier can finish.
  PGconn* look = PQconnectdb(fresh.uri.c_str());
  bool leased = false;
  // Up to 400 polls 50 ms apart, about 20 s in all, for a non-empty lease token in the table,
  // which shows the worker has claimed the job.
  for (int i = 0; i < 400 && !leased; ++i) {
    std::this_thread::sleep_for(50ms);
    PGresult* r = PQexec(look, "SELECT 1 FROM replays WHERE lease_token <> ''");
    leased = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    PQclear(r);
  }
  PQfinish(look);
  ASSERT_TRUE(leased);
  // Killed outright, the worker leaves its lease in place; the second worker can take the job only
  // once those 3 s have passed.
  first.stop(SIGKILL);
  verifytest::Program second = worker(fresh.uri, 120);
  ASSERT_TRUE(allSettled(*fresh.store, 1, 120s));
  second.stop(SIGTERM);
  // The killed worker printed no job line, and the job was done once, by the second worker.
  EXPECT_TRUE(jobsDone(first.output()).empty());
  EXPECT_EQ(jobsDone(second.output()).size(), 1u);
  EXPECT_EQ(fresh.store->ranked(0, 1, false)->at(0).status, rankd::ReplayStatus::Verified);
}

}  // namespace
