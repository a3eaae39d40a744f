// PostgreSQL backend over libpq: a small pool of connections, one borrowed per call, so requests on
// different server threads run side by side. Names are bytea (CP932 bytes are not valid UTF-8), sent
// as a binary parameter and read back hex-encoded. Several server instances may share the database.
#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "score_store.h"

namespace rankd {
namespace {

// The advisory lock keeps two instances starting together from racing on CREATE TABLE.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(4110);"
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id BIGSERIAL PRIMARY KEY,"
    "  board INTEGER NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  name BYTEA NOT NULL,"
    "  character_id INTEGER NOT NULL,"
    "  fps INTEGER NOT NULL,"
    "  date TEXT NOT NULL,"
    "  uploaded_at TIMESTAMPTZ NOT NULL DEFAULT now(),"
    "  UNIQUE (board, score, name, character_id, fps, date));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, id);"
    "COMMIT;";

constexpr const char* kInsert =
    "INSERT INTO scores (board, score, name, character_id, fps, date) "
    "VALUES ($1::int, $2::int, $3::bytea, $4::int, $5::int, $6::text) ON CONFLICT DO NOTHING RETURNING id";
constexpr const char* kTop =
    "SELECT board, score, encode(name, 'hex'), character_id, fps, date FROM scores WHERE board = $1::int "
    "ORDER BY score DESC, id LIMIT $2::int";
constexpr const char* kAll =
    "SELECT board, score, encode(name, 'hex'), character_id, fps, date FROM scores ORDER BY id";

int hexNibble(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string fromHex(const char* hex) {
  std::string out;
  for (const char* p = hex; p[0] && p[1]; p += 2)
    out.push_back(static_cast<char>(hexNibble(p[0]) * 16 + hexNibble(p[1])));
  return out;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PostgresStore final : public ScoreStore {
 public:
  ~PostgresStore() override {
    for (PGconn* c : all_) PQfinish(c);
  }

  bool open(const std::string& uri, int connections, std::string& error) {
    for (int i = 0; i < std::max(1, connections); ++i) {
      PGconn* c = PQconnectdb(uri.c_str());
      all_.push_back(c);
      if (PQstatus(c) != CONNECTION_OK) {
        error = std::string("postgresql: ") + PQerrorMessage(c);
        return false;
      }
      free_.push_back(c);
    }
    where_ = std::string("postgresql database ") + PQdb(all_[0]) + " on " + PQhost(all_[0]);
    Result r(PQexec(all_[0], kSchema), PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      error = std::string("postgresql schema: ") + PQerrorMessage(all_[0]);
      return false;
    }
    return true;
  }

  AddResult add(const ScoreEntry& e) override {
    std::string board = std::to_string(e.board), score = std::to_string(e.score),
                character = std::to_string(e.character), fps = std::to_string(e.fps);
    const char* values[6] = {board.c_str(),     score.c_str(), e.name.data(),
                             character.c_str(), fps.c_str(),   e.date.c_str()};
    int lengths[6] = {0, 0, static_cast<int>(e.name.size()), 0, 0, 0};
    int formats[6] = {0, 0, 1, 0, 0, 0};
    Result r = run(kInsert, 6, values, lengths, formats);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return AddResult::Failed;
    return PQntuples(r.get()) > 0 ? AddResult::Added : AddResult::Duplicate;
  }

  std::optional<std::vector<ScoreEntry>> top(int board, int limit) override {
    std::string b = std::to_string(board), l = std::to_string(limit);
    const char* values[2] = {b.c_str(), l.c_str()};
    return readRows(run(kTop, 2, values, nullptr, nullptr));
  }

  std::optional<std::vector<ScoreEntry>> all() override { return readRows(run(kAll, 0, nullptr, nullptr, nullptr)); }

  std::string describe() const override { return where_; }

 private:
  // Runs one statement on a borrowed connection; a connection found broken is reset and the
  // statement tried once more (the database restarted under us).
  Result run(const char* sql, int n, const char* const* values, const int* lengths, const int* formats) {
    PGconn* c = borrow();
    Result r(PQexecParams(c, sql, n, nullptr, values, lengths, formats, 0), PQclear);
    if (PQstatus(c) == CONNECTION_BAD) {
      PQreset(c);
      r.reset(PQexecParams(c, sql, n, nullptr, values, lengths, formats, 0));
    }
    giveBack(c);
    return r;
  }

  static std::optional<std::vector<ScoreEntry>> readRows(const Result& r) {
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    std::vector<ScoreEntry> rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      ScoreEntry e;
      e.board = std::atoi(PQgetvalue(r.get(), i, 0));
      e.score = std::atoi(PQgetvalue(r.get(), i, 1));
      e.name = fromHex(PQgetvalue(r.get(), i, 2));
      e.character = std::atoi(PQgetvalue(r.get(), i, 3));
      e.fps = std::atoi(PQgetvalue(r.get(), i, 4));
      e.date = PQgetvalue(r.get(), i, 5);
      rows.push_back(std::move(e));
    }
    return rows;
  }

  PGconn* borrow() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !free_.empty(); });
    PGconn* c = free_.back();
    free_.pop_back();
    return c;
  }

  void giveBack(PGconn* c) {
    {
      std::lock_guard lock(mutex_);
      free_.push_back(c);
    }
    available_.notify_one();
  }

  std::vector<PGconn*> all_;
  std::vector<PGconn*> free_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::string where_;
};

}  // namespace

std::unique_ptr<ScoreStore> openPostgresStore(const std::string& uri, int connections, std::string& error) {
  auto store = std::make_unique<PostgresStore>();
  if (!store->open(uri, connections, error)) return nullptr;
  return store;
}

}  // namespace rankd
