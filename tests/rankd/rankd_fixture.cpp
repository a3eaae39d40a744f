/*
 * Helpers behind the rankd tests: building upload queries the way the game does, reading list
 * files back into entries, handing out an empty store of either backend, and running a server on a
 * background thread. Every PostgreSQL store, skip check and URI comes from one cluster held in a
 * function-local static, so the first caller starts it and later callers reuse it.
 * StoreFixture::open either makes a new temporary SQLite folder or drops the tables in the shared
 * cluster before opening a store, so each test begins empty. RunningServer binds first, then runs
 * the server on its own thread until its destructor stops and joins it.
 */
#include "rankd_fixture.h"

#include <stdlib.h>

#include <cctype>
#include <filesystem>

namespace rankdtest {
namespace {

// Set when the cluster is first started, from the `missing` flag that ThrowawayPostgres::start
// reports; it decides whether postgresSkipReason skips or lets the test fail.
bool postgresMissing = false;

// One cluster per test program, started on first use and stopped at exit.
rankd::ThrowawayPostgres* sharedCluster(std::string& skipReason) {
  static std::string reason;
  // The lambda runs once, on the first call, by the language's rule for static locals; a failed
  // start leaves a null pointer and its error in `reason`, and later calls do not retry.
  static std::unique_ptr<rankd::ThrowawayPostgres> cluster = [] {
    bool missing = false;
    std::string error;
    auto pg = rankd::ThrowawayPostgres::start(false, error, missing);
    if (!pg) reason = error;
    postgresMissing = missing;
    return pg;
  }();
  // Each caller gets a copy of the first start's error; the returned pointer is null when that
  // start failed.
  skipReason = reason;
  return cluster.get();
}

}  // namespace

std::string postgresSkipReason() {
  std::string reason;
  sharedCluster(reason);
  // A failed start that did not set `missing` yields an empty string here, so the test goes on and
  // fails in StoreFixture::open with the reason instead of being skipped.
  return postgresMissing ? "PostgreSQL backend not tested: " + reason : std::string();
}

std::string postgresUri() {
  std::string reason;
  rankd::ThrowawayPostgres* pg = sharedCluster(reason);
  return pg ? pg->uri() : std::string();
}

std::string encode(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // isalnum may accept bytes at 0x80 and above under some locales, so the range check leaves
    // only ASCII letters and digits unencoded.
    if (std::isalnum(c) && c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // Every other byte becomes %XX, the upper-case hex of its high and low nibble: a space
      // (0x20) gives %20, a byte 0x82 gives %82.
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

std::string uploadPath(const std::string& query, const std::string& prefix) {
  // With the default prefix "/", the query "500&AB" gives "/save_velmora4_v110_t.cgi?500&AB".
  return prefix + "save_velmora4_v110_t.cgi?" + query;
}

std::string queryFor(const rankd::ScoreEntry& e) {
  // Fields go out as score, name, character, fps, date, board, then a constant 0; only name and
  // date are percent-encoded, so a name "A&B" arrives as A%26B and cannot split the query.
  return std::to_string(e.score) + "&" + encode(e.name) + "&" + std::to_string(e.character) + "&" +
         std::to_string(e.fps) + "&" + encode(e.date) + "&" + std::to_string(e.board) + "&0";
}

std::vector<rankd::ScoreEntry> parseList(const std::string& text) {
  std::vector<rankd::ScoreEntry> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    EXPECT_NE(end, std::string::npos) << "every line ends with a line feed";
    if (end == std::string::npos) break;
    std::string line = text.substr(pos, end - pos);
    std::vector<std::string> f;
    size_t s = 0;
    // The first four commas split off score, name, character and fps, and the rest of the line is
    // the date; this stays aligned only while stored names hold no comma.
    for (int i = 0; i < 4; ++i) {
      size_t comma = line.find(',', s);
      f.push_back(line.substr(s, comma - s));
      s = comma + 1;
    }
    f.push_back(line.substr(s));
    // Board is left 0 because the list line does not carry it: "500,AB,1,60,2010/05/04" gives {0,
    // 500, "AB", 1, 60, "2010/05/04"}.
    out.push_back({0, std::stoi(f[0]), f[1], std::stoi(f[2]), std::stoi(f[3]), f[4]});
    pos = end + 1;
  }
  return out;
}

std::unique_ptr<rankd::ScoreStore> StoreFixture::open(Backend backend) {
  std::string error;
  std::unique_ptr<rankd::ScoreStore> store;
  if (backend == Backend::Sqlite) {
    // mkdtemp overwrites the XXXXXX in place, so the name must be a writable array; the folder is
    // kept for the destructor to remove.
    char folder[] = "/tmp/velmora-rankd-test-XXXXXX";
    if (!mkdtemp(folder)) {
      ADD_FAILURE() << "mkdtemp";
      return nullptr;
    }
    sqliteFolder_ = folder;
    store = rankd::openSqliteStore(sqliteFolder_ + "/scores.sqlite", error);
  } else {
    std::string reason;
    rankd::ThrowawayPostgres* pg = sharedCluster(reason);
    if (!pg) {
      ADD_FAILURE() << reason;
      return nullptr;
    }
    // Both tables are dropped because the cluster is shared by every test in the program, so a new
    // store would otherwise see earlier tests' rows.
    if (!pg->execute("DROP TABLE IF EXISTS replays; DROP TABLE IF EXISTS scores")) {
      ADD_FAILURE() << "cannot empty the PostgreSQL database";
      return nullptr;
    }
    store = rankd::openPostgresStore(pg->uri(), 4, error);
  }
  EXPECT_TRUE(store) << error;
  return store;
}

StoreFixture::~StoreFixture() {
  std::error_code ec;
  // The error_code overload keeps cleanup from throwing inside a destructor; a failure to remove
  // is ignored.
  if (!sqliteFolder_.empty()) std::filesystem::remove_all(sqliteFolder_, ec);
}

rankd::ServerConfig testConfig() {
  rankd::ServerConfig c;
  // Port 0 lets the server pick a free port, read back through port(); zero uploads per minute and
  // a zero list age are the settings the header describes as no rate limit and lists rebuilt only
  // on upload.
  c.port = 0;
  c.threads = 4;
  c.uploadsPerMinute = 0;
  c.listMaxAge = std::chrono::milliseconds(0);
  return c;
}

RunningServer::RunningServer(rankd::ScoreStore& store, rankd::ServerConfig config)
    : server_(std::move(config), store, [this](const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
      }) {
  std::string error;
  // A failed bind records a failure and leaves thread_ unstarted; the destructor still calls stop
  // and skips the join.
  if (!server_.bind(error)) {
    ADD_FAILURE() << error;
    return;
  }
  // The server runs on this thread until the destructor calls stop and joins it.
  thread_ = std::thread([this] { server_.run(); });
}

RunningServer::~RunningServer() {
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

httplib::Client RunningServer::client() const {
  httplib::Client c("127.0.0.1", port());
  // URL encoding is off so the request line carries the path's bytes as given, which lets tests
  // send raw '&', bad escapes and pre-encoded names.
  c.set_url_encode(false);
  // Five-second connect and read limits turn a hung server into a request with no response, which
  // callers report as -1, instead of a stuck test.
  c.set_connection_timeout(5);
  c.set_read_timeout(5);
  return c;
}

std::vector<std::string> RunningServer::logLines() {
  std::lock_guard lock(logMutex_);
  // Returns a copy taken under the lock, so the caller can read it while the server keeps logging.
  return log_;
}

}  // namespace rankdtest
