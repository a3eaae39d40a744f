// A velmora-rankd served in-process on a free loopback port, over either store, and a plain HTTP
// client that sends exactly the bytes it is given.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "rank_server.h"
#include "score_store.h"

namespace rankdtest {

enum class Backend { Sqlite, Postgres };
inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~, as the game does for the name.
std::string encode(const std::string& bytes);
// The upload path for a query.
std::string uploadPath(const std::string& query, const std::string& prefix = "/");
// The query the game sends for an entry (name and date encoded).
std::string queryFor(const rankd::ScoreEntry& e);
// Splits a list file's text into entries (board left 0).
std::vector<rankd::ScoreEntry> parseList(const std::string& text);

// Non-empty when the PostgreSQL server package is missing: the PostgreSQL runs are skipped with it.
std::string postgresSkipReason();
// The shared throw-away cluster's connection URI (empty when it could not start).
std::string postgresUri();

// A fresh, empty store of the given backend.
class StoreFixture {
 public:
  // Returns nullptr after recording a failure.
  std::unique_ptr<rankd::ScoreStore> open(Backend backend);
  ~StoreFixture();

 private:
  std::string sqliteFolder_;
};

// A running server over `store`; stops and joins on destruction.
class RunningServer {
 public:
  RunningServer(rankd::ScoreStore& store, rankd::ServerConfig config);
  ~RunningServer();
  int port() const { return server_.port(); }
  httplib::Client client() const;
  std::vector<std::string> logLines();

 private:
  std::mutex logMutex_;
  std::vector<std::string> log_;
  rankd::RankServer server_;
  std::thread thread_;
};

// The server settings the tests start from: any port, no rate limit, lists rebuilt only on upload.
rankd::ServerConfig testConfig();

}  // namespace rankdtest
