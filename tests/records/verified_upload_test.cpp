// The whole chain on loopback: the game uploads its first place and sends the kept replay, the
// ranking server stores it and its verifier (velmora-verify, a process of its own) plays it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "combat/player.h"
#include "rank_server.h"
#include "records/best_replay.h"
#include "records/online_ranking.h"
#include "records/ranking_store.h"
#include "records/records_fixture.h"
#include "score_store.h"
#include "support/harness.h"
#include "verify_workers.h"

namespace {

using records::RankingEntry;

RankingEntry firstPlace(int32_t score) {
  RankingEntry e{};
  e.score = score;
  std::strcpy(e.name, "ACE");
  e.character = 0;
  e.fps = 60;
  std::strcpy(e.date, "2026/12/14");
  return e;
}

TEST(VerifiedUpload, TheGamesKeptReplayEndsVerifiedOnTheServer) {
  recordstest::RecordsWorld world;
  // mkdtemp replaces the trailing XXXXXX in place, so afterwards the array holds the path of the
  // created directory.
  char folder[] = "/tmp/velmora-verified-upload-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  std::string error;
  std::unique_ptr<rankd::ScoreStore> store = rankd::openSqliteStore(std::string(folder) + "/scores.db", error);
  ASSERT_NE(store, nullptr) << error;

  // A run without input on easy: first what it truly scores, from the verifier itself.
  std::memset(combat::replayInput, 0, sizeof combat::replayInput);
  rankd::VerifierSettings verifier;
  verifier.program = VELMORA_VERIFY_BINARY_FOR_RECORDS;
  verifier.gameDir = testsupport::generatedGameDir();
  records::clearRankingStore(records::rankingStore);
  records::setRankingEntry(records::rankingStore, 0, 0, firstPlace(1));
  // A placeholder score of 1 is enough to keep a replay whose bytes the verifier can then score.
  ASSERT_TRUE(records::keepBestReplay(0, firstPlace(1)));
  std::vector<uint8_t> probe;
  ASSERT_TRUE(records::bestReplayBytes(0, firstPlace(1), probe));
  // The verifier plays the probe replay and reports the score it reached in its reason text, which
  // the scan below parses.
  auto answer = rankd::runVerifier(verifier, std::string(probe.begin(), probe.end()), error);
  ASSERT_TRUE(answer) << error;
  int32_t trueScore = 0;
  ASSERT_EQ(std::sscanf(answer->reason.c_str(), "the replay scores %d", &trueScore), 1) << answer->reason;
  ASSERT_GT(trueScore, 0);
  ASSERT_LT(trueScore, 1000) << "the scan above reads no thousands separator";

  // That run as the first place, kept and uploaded by the game.
  records::setRankingEntry(records::rankingStore, 0, 0, firstPlace(trueScore));
  ASSERT_TRUE(records::keepBestReplay(0, firstPlace(trueScore)));
  // The workers check stored replays with the same verifier settings; the server's last callback
  // pokes them so newly stored replays get picked up.
  rankd::VerifyWorkers workers(*store, verifier, {}, nullptr, nullptr);
  rankd::ServerConfig config;
  // Port 0 lets the system choose a free port, which server.port() reports for the upload URL.
  config.port = 0;
  config.uploadsPerMinute = 0;
  rankd::RankServer server(config, *store, [](const std::string&) {}, [&workers] { workers.poke(); });
  ASSERT_TRUE(server.bind(error)) << error;
  // The server runs on its own thread while the game's upload below reaches it over loopback.
  std::thread running([&server] { server.run(); });
  workers.start();
  records::rankingBaseUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  records::scorePath = "save_velmora4_v110_t.cgi?";
  records::uploadHighScores();

  rankd::ReplayStatus status = rankd::ReplayStatus::None;
  // Polls up to 600 times at 100 ms intervals, about a minute in all, until the top row reports
  // Verified.
  for (int i = 0; i < 600 && status != rankd::ReplayStatus::Verified; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto rows = store->ranked(0, 1, false);
    if (rows && !rows->empty()) status = rows->front().status;
  }
  // The workers stop before the server, and the server thread is joined before the server, the
  // workers and the store go out of scope.
  workers.stop();
  server.stop();
  running.join();
  EXPECT_EQ(status, rankd::ReplayStatus::Verified);
  auto rows = store->ranked(0, 1, false);
  ASSERT_TRUE(rows && rows->size() == 1);
  // The stored entry keeps the score the verifier computed and the name the game sent.
  EXPECT_EQ(rows->front().entry.score, trueScore);
  EXPECT_EQ(rows->front().entry.name, "ACE");
  std::filesystem::remove_all(folder);
}

}  // namespace
