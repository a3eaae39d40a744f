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
    "CREATE TABLE IF NOT EXISTS replays ("
    "  entry_id BIGINT PRIMARY KEY REFERENCES scores (id) ON DELETE CASCADE,"
    "  bytes BYTEA NOT NULL,"
    "  status TEXT NOT NULL,"
    "  reason TEXT NOT NULL DEFAULT '',"
    "  lease_until TIMESTAMPTZ NOT NULL DEFAULT '-infinity',"
    "  lease_token TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS replays_queue ON replays (status, entry_id);"
    "COMMIT;";

constexpr const char* kInsert =
    "INSERT INTO scores (board, score, name, character_id, fps, date) "
    "VALUES ($1::int, $2::int, $3::bytea, $4::int, $5::int, $6::text) ON CONFLICT DO NOTHING RETURNING id";
constexpr const char* kTrim =
    "DELETE FROM scores WHERE board = $1::int AND id IN (SELECT id FROM scores WHERE board = $1::int "
    "ORDER BY score DESC, id OFFSET $2::int)";
// Inserts into one table wait for each other, so two at once cannot both keep one entry too many.
constexpr const char* kTableLock = "SELECT pg_advisory_xact_lock(4111, $1::int)";
constexpr const char* kTop =
    "SELECT board, score, encode(name, 'hex'), character_id, fps, date FROM scores WHERE board = $1::int "
    "ORDER BY score DESC, id LIMIT $2::int";
constexpr const char* kAll =
    "SELECT board, score, encode(name, 'hex'), character_id, fps, date FROM scores ORDER BY id";

// The job queue: a verifier leases the oldest pending replay that no live lease holds; SKIP LOCKED
// lets verifiers on other machines pass over a row another one is leasing at that moment.
constexpr const char* kAttach =
    "WITH added AS (INSERT INTO scores (board, score, name, character_id, fps, date) "
    "VALUES ($1::int, $2::int, $3::bytea, $4::int, $5::int, $6::text) ON CONFLICT DO NOTHING RETURNING id), "
    "entry AS (SELECT id FROM added UNION ALL SELECT id FROM scores WHERE board = $1::int AND score = $2::int "
    "AND name = $3::bytea AND character_id = $4::int AND fps = $5::int AND date = $6::text) "
    "INSERT INTO replays (entry_id, bytes, status) SELECT id, $7::bytea, 'pending' FROM entry LIMIT 1 "
    "ON CONFLICT (entry_id) DO UPDATE SET bytes = excluded.bytes, status = 'pending', reason = '', "
    "lease_until = '-infinity', lease_token = '' WHERE replays.bytes <> excluded.bytes AND replays.status = 'rejected' "
    "RETURNING entry_id";
constexpr const char* kEntryId =
    "SELECT id FROM scores WHERE board = $1::int AND score = $2::int AND name = $3::bytea AND character_id = $4::int "
    "AND fps = $5::int AND date = $6::text";
constexpr const char* kClaim =
    "UPDATE replays SET lease_until = now() + make_interval(secs => $1::int), lease_token = $2::text "
    "WHERE entry_id = (SELECT entry_id FROM replays WHERE status = 'pending' AND lease_until < now() "
    "ORDER BY entry_id LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING entry_id, encode(bytes, 'hex')";
constexpr const char* kFinish =
    "UPDATE replays SET status = $2::text, reason = $3::text, lease_until = '-infinity' "
    "WHERE entry_id = $1::bigint AND lease_token = $4::text AND status = 'pending' RETURNING entry_id";
constexpr const char* kRanked =
    "SELECT s.id, s.board, s.score, encode(s.name, 'hex'), s.character_id, s.fps, s.date, "
    "coalesce(r.status, 'none'), coalesce(r.reason, '') FROM scores s LEFT JOIN replays r ON r.entry_id = s.id "
    "WHERE s.board = $1::int AND ($3::int = 0 OR r.status = 'verified') ORDER BY s.score DESC, s.id LIMIT $2::int";
constexpr const char* kReplay = "SELECT encode(bytes, 'hex') FROM replays WHERE entry_id = $1::bigint";

int hexNibble(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string fromHex(const char* hex) {
  std::string out;
  for (const char* p = hex; p[0] && p[1]; p += 2)
    out.push_back(static_cast<char>(hexNibble(p[0]) * 16 + hexNibble(p[1])));
  return out;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Nothing waits on the database for long: a server that does not answer, a statement that runs on,
// a lock another session holds are each given up after these, and the request is answered 503.
constexpr const char* kConnectTimeoutSeconds = "5";
constexpr const char* kSessionTimeouts = "SET statement_timeout = '5s'; SET lock_timeout = '2s'";

// Opens a connection with the time-outs set. A connect_timeout in the URI itself wins.
PGconn* connectWithTimeouts(const std::string& uri) {
  const char* keys[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {kConnectTimeoutSeconds, uri.c_str(), nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 1);
  if (PQstatus(c) == CONNECTION_OK) PQclear(PQexec(c, kSessionTimeouts));
  return c;
}

// Re-opens a lost connection (with the same parameters) and sets its time-outs again.
void reconnect(PGconn* c) {
  PQreset(c);
  if (PQstatus(c) == CONNECTION_OK) PQclear(PQexec(c, kSessionTimeouts));
}

class PostgresStore final : public ScoreStore {
 public:
  ~PostgresStore() override {
    for (PGconn* c : all_) PQfinish(c);
  }

  bool open(const std::string& uri, int connections, std::string& error) {
    for (int i = 0; i < std::max(1, connections); ++i) {
      PGconn* c = connectWithTimeouts(uri);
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

  AddResult add(const ScoreEntry& e, int keep) override {
    PGconn* c = borrow();
    AddResult added = addAndTrim(c, e, keep);
    if (added == AddResult::Failed && PQstatus(c) == CONNECTION_BAD) {
      reconnect(c);  // lost under us: once more on a new connection
      added = addAndTrim(c, e, keep);
    }
    giveBack(c);
    return added;
  }

  std::optional<int64_t> attachReplay(const ScoreEntry& e, const std::string& replay) override {
    Result r = runWithEntry(kAttach, e, &replay);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    if (PQntuples(r.get()) > 0) return std::atoll(PQgetvalue(r.get(), 0, 0));
    // The same bytes were already stored: the entry's standing stays.
    Result id = runWithEntry(kEntryId, e, nullptr);
    if (PQresultStatus(id.get()) != PGRES_TUPLES_OK || PQntuples(id.get()) == 0) return std::nullopt;
    return std::atoll(PQgetvalue(id.get(), 0, 0));
  }

  std::optional<VerifyJob> claimJob(std::chrono::seconds lease) override {
    VerifyJob job;
    job.lease = newLeaseToken();
    const std::string seconds = std::to_string(lease.count());
    const char* values[2] = {seconds.c_str(), job.lease.c_str()};
    Result r = run(kClaim, 2, values, nullptr, nullptr);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) return std::nullopt;
    job.id = std::atoll(PQgetvalue(r.get(), 0, 0));
    job.replay = fromHex(PQgetvalue(r.get(), 0, 1));
    return job;
  }

  bool finishJob(const VerifyJob& job, ReplayStatus status, const std::string& reason) override {
    const std::string id = std::to_string(job.id);
    const std::string name(statusName(status));
    const char* values[4] = {id.c_str(), name.c_str(), reason.c_str(), job.lease.c_str()};
    Result r = run(kFinish, 4, values, nullptr, nullptr);
    return PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) > 0;
  }

  std::optional<std::vector<RankedEntry>> ranked(int board, int limit, bool verifiedOnly) override {
    std::string b = std::to_string(board), l = std::to_string(limit), v = verifiedOnly ? "1" : "0";
    const char* values[3] = {b.c_str(), l.c_str(), v.c_str()};
    Result r = run(kRanked, 3, values, nullptr, nullptr);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    std::vector<RankedEntry> rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      RankedEntry e;
      e.id = std::atoll(PQgetvalue(r.get(), i, 0));
      readEntry(r.get(), i, 1, e.entry);
      e.status = statusFromName(PQgetvalue(r.get(), i, 7));
      e.reason = PQgetvalue(r.get(), i, 8);
      rows.push_back(std::move(e));
    }
    return rows;
  }

  std::optional<std::string> replay(int64_t id) override {
    const std::string text = std::to_string(id);
    const char* values[1] = {text.c_str()};
    Result r = run(kReplay, 1, values, nullptr, nullptr);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) return std::nullopt;
    return fromHex(PQgetvalue(r.get(), 0, 0));
  }

  std::optional<std::vector<ScoreEntry>> top(int board, int limit) override {
    std::string b = std::to_string(board), l = std::to_string(limit);
    const char* values[2] = {b.c_str(), l.c_str()};
    return readRows(run(kTop, 2, values, nullptr, nullptr));
  }

  std::optional<std::vector<ScoreEntry>> all() override { return readRows(run(kAll, 0, nullptr, nullptr, nullptr)); }

  std::string describe() const override { return where_; }

 private:
  // Runs one statement on a borrowed connection. A connection lost earlier is re-made first; one
  // lost during the statement is re-made and the statement tried once more (the database restarted).
  Result run(const char* sql, int n, const char* const* values, const int* lengths, const int* formats) {
    PGconn* c = borrow();
    if (PQstatus(c) == CONNECTION_BAD) reconnect(c);
    Result r(PQexecParams(c, sql, n, nullptr, values, lengths, formats, 0), PQclear);
    if (PQstatus(c) == CONNECTION_BAD) {
      reconnect(c);
      r.reset(PQexecParams(c, sql, n, nullptr, values, lengths, formats, 0));
    }
    giveBack(c);
    return r;
  }

  // One transaction on `c`: the insert and, when it added the entry, the cut to `keep` entries.
  static AddResult addAndTrim(PGconn* c, const ScoreEntry& e, int keep) {
    if (PQstatus(c) == CONNECTION_BAD) reconnect(c);
    auto ok = [](const Result& r) {
      return PQresultStatus(r.get()) == PGRES_COMMAND_OK || PQresultStatus(r.get()) == PGRES_TUPLES_OK;
    };
    std::string board = std::to_string(e.board), kept = std::to_string(keep);
    const char* trimValues[2] = {board.c_str(), kept.c_str()};
    if (!ok(Result(PQexec(c, "BEGIN"), PQclear))) return AddResult::Failed;
    AddResult added = AddResult::Failed;
    if (ok(Result(PQexecParams(c, kTableLock, 1, nullptr, trimValues, nullptr, nullptr, 0), PQclear))) {
      EntryParams p(e, nullptr);
      Result r(PQexecParams(c, kInsert, 6, nullptr, p.values, p.lengths, p.formats, 0), PQclear);
      if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) added = PQntuples(r.get()) > 0 ? AddResult::Added : AddResult::Duplicate;
    }
    if (added == AddResult::Added &&
        !ok(Result(PQexecParams(c, kTrim, 2, nullptr, trimValues, nullptr, nullptr, 0), PQclear))) {
      added = AddResult::Failed;
    }
    if (added == AddResult::Failed || !ok(Result(PQexec(c, "COMMIT"), PQclear))) {
      PQclear(PQexec(c, "ROLLBACK"));
      return AddResult::Failed;
    }
    return added;
  }

  // The entry's six fields as $1..$6 (the name binary), and `extra` as a binary $7 when given.
  struct EntryParams {
    EntryParams(const ScoreEntry& e, const std::string* extra)
        : board(std::to_string(e.board)),
          score(std::to_string(e.score)),
          character(std::to_string(e.character)),
          fps(std::to_string(e.fps)),
          values{board.c_str(),     score.c_str(), e.name.data(), character.c_str(),
                 fps.c_str(),       e.date.c_str(), extra ? extra->data() : nullptr},
          lengths{0, 0, static_cast<int>(e.name.size()), 0, 0, 0, extra ? static_cast<int>(extra->size()) : 0} {}
    std::string board, score, character, fps;
    const char* values[7];
    int lengths[7];
    int formats[7] = {0, 0, 1, 0, 0, 0, 1};
  };

  Result runWithEntry(const char* sql, const ScoreEntry& e, const std::string* extra) {
    EntryParams p(e, extra);
    return run(sql, extra ? 7 : 6, p.values, p.lengths, p.formats);
  }

  // The six entry columns of row `row` from column `first` on (the name hex-encoded).
  static void readEntry(const PGresult* r, int row, int first, ScoreEntry& e) {
    e.board = std::atoi(PQgetvalue(r, row, first));
    e.score = std::atoi(PQgetvalue(r, row, first + 1));
    e.name = fromHex(PQgetvalue(r, row, first + 2));
    e.character = std::atoi(PQgetvalue(r, row, first + 3));
    e.fps = std::atoi(PQgetvalue(r, row, first + 4));
    e.date = PQgetvalue(r, row, first + 5);
  }

  static std::optional<std::vector<ScoreEntry>> readRows(const Result& r) {
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    std::vector<ScoreEntry> rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      ScoreEntry e;
      readEntry(r.get(), i, 0, e);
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
