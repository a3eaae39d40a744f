// SQLite backend: one connection shared under a mutex (SQLite runs one writer at a time anyway, and
// list reads are rare because the server caches the lists). WAL journal so readers in other processes
// never block the writer; synchronous=FULL so an answered upload survives a power cut.
#include <sqlite3.h>

#include <cstdint>
#include <mutex>

#include "score_store.h"

namespace rankd {
namespace {

// WAL and synchronous=FULL are set on each open. Foreign keys must be on per connection for ON
// DELETE CASCADE to drop an entry's replay when trimming deletes the entry. The UNIQUE constraint
// over the six entry fields lets an insert detect a resent identical entry. scores_rank serves the
// score-descending, id-ascending order of the top, trim and ranked queries, and replays_queue
// serves the claim query's search for pending rows.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA foreign_keys=ON;"
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id INTEGER PRIMARY KEY,"
    "  board INTEGER NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  character_id INTEGER NOT NULL,"
    "  fps INTEGER NOT NULL,"
    "  date TEXT NOT NULL,"
    "  uploaded_at INTEGER NOT NULL,"
    "  UNIQUE (board, score, name, character_id, fps, date));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, id);"
    // One replay per entry; lease_until is in Unix seconds, 0 when no verifier holds it.
    "CREATE TABLE IF NOT EXISTS replays ("
    "  entry_id INTEGER PRIMARY KEY REFERENCES scores (id) ON DELETE CASCADE,"
    "  bytes BLOB NOT NULL,"
    "  status TEXT NOT NULL,"
    "  reason TEXT NOT NULL DEFAULT '',"
    "  lease_until INTEGER NOT NULL DEFAULT 0,"
    "  lease_token TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS replays_queue ON replays (status, entry_id);";

// A row that breaks the six-field UNIQUE constraint is skipped silently. addHeld tells that case
// apart from an insert by the change count.
constexpr const char* kInsert =
    "INSERT INTO scores (board, score, name, character_id, fps, date, uploaded_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, strftime('%s', 'now')) ON CONFLICT DO NOTHING";
// OFFSET ?2 skips the best `keep` rows and LIMIT -1 takes all the rest. With keep 1000 and 1001
// entries, the 1001st in rank order is deleted.
constexpr const char* kTrim =
    "DELETE FROM scores WHERE board = ?1 AND id IN (SELECT id FROM scores WHERE board = ?1 "
    "ORDER BY score DESC, id ASC LIMIT -1 OFFSET ?2)";
// Ties on score go to the lower id, meaning the earlier insert.
constexpr const char* kTop =
    "SELECT board, score, name, character_id, fps, date FROM scores WHERE board = ?1 "
    "ORDER BY score DESC, id ASC LIMIT ?2";
constexpr const char* kAll = "SELECT board, score, name, character_id, fps, date FROM scores ORDER BY id";
constexpr const char* kEntryId =
    "SELECT id FROM scores WHERE board = ?1 AND score = ?2 AND name = ?3 AND character_id = ?4 AND fps = ?5 "
    "AND date = ?6";
// On conflict the row is rewritten only when the stored replay was rejected and the new bytes
// differ. Otherwise the update's WHERE is false, the statement still finishes with SQLITE_DONE,
// and the old bytes and status stay.
constexpr const char* kAttach =
    "INSERT INTO replays (entry_id, bytes, status) VALUES (?1, ?2, 'pending') ON CONFLICT (entry_id) DO UPDATE "
    "SET bytes = excluded.bytes, status = 'pending', reason = '', lease_until = 0, lease_token = '' "
    "WHERE replays.bytes <> excluded.bytes AND replays.status = 'rejected'";
// The subquery takes the lowest entry_id that is pending and whose lease_until is in the past. A
// never-leased row has 0, and an expired lease has an old time. For example, with lease 300 and
// the current time T, lease_until becomes T+300, so a second claim before then skips the row.
// RETURNING hands back the claimed row in the same statement.
constexpr const char* kClaim =
    "UPDATE replays SET lease_until = strftime('%s', 'now') + ?1, lease_token = ?2 WHERE entry_id = "
    "(SELECT entry_id FROM replays WHERE status = 'pending' AND lease_until < strftime('%s', 'now') "
    "ORDER BY entry_id LIMIT 1) RETURNING entry_id, bytes";
// Both the token and the pending status must match. An expired lease that someone else re-claimed
// carries a new token, and a settled row is no longer pending, so either case changes no row.
constexpr const char* kFinish =
    "UPDATE replays SET status = ?2, reason = ?3, lease_until = 0 WHERE entry_id = ?1 AND lease_token = ?4 "
    "AND status = 'pending'";
// The LEFT JOIN keeps entries without a replay, and coalesce gives them status 'none' and an empty
// reason. With ?3 nonzero, only rows whose replay is verified pass, and rows without a replay fail
// because r.status is NULL.
constexpr const char* kRanked =
    "SELECT s.id, s.board, s.score, s.name, s.character_id, s.fps, s.date, coalesce(r.status, 'none'), "
    "coalesce(r.reason, '') FROM scores s LEFT JOIN replays r ON r.entry_id = s.id WHERE s.board = ?1 "
    "AND (?3 = 0 OR r.status = 'verified') ORDER BY s.score DESC, s.id ASC LIMIT ?2";
constexpr const char* kReplay = "SELECT bytes FROM replays WHERE entry_id = ?1";

// A NULL column, or a zero-length blob for which SQLite returns a null pointer, becomes an empty
// string.
std::string columnBytes(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_blob(st, col);
  int n = sqlite3_column_bytes(st, col);
  return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// Every public method takes mutex_ before touching a prepared statement. The connection is opened
// with NOMUTEX, so this lock is what serialises use of the shared statements.
class SqliteStore final : public ScoreStore {
 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}
  // Finalizing a null statement is a no-op, so this also cleans up after an open() that failed
  // partway.
  ~SqliteStore() override {
    for (sqlite3_stmt* st : {insert_, trim_, top_, all_, entryId_, attach_, claim_, finish_, ranked_, replay_}) {
      sqlite3_finalize(st);
    }
    sqlite3_close_v2(db_);  // the last connection's close checkpoints the WAL into the main file
  }

  bool open(std::string& error) {
    // When the open fails, fail() reports through db_, which SQLite may still have set to a handle
    // carrying the error message.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      return fail(error);
    }
    // Waits up to 5000 ms for another process's lock instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(error);
    // All ten statements are prepared once here and reused, with a reset before each use. Any
    // failure stops the open, and the destructor finalizes those already prepared.
    for (auto [sql, st] : {std::pair{kInsert, &insert_}, {kTrim, &trim_}, {kTop, &top_}, {kAll, &all_}, {kEntryId, &entryId_},
                           {kAttach, &attach_}, {kClaim, &claim_}, {kFinish, &finish_}, {kRanked, &ranked_},
                           {kReplay, &replay_}}) {
      if (sqlite3_prepare_v2(db_, sql, -1, st, nullptr) != SQLITE_OK) return fail(error);
    }
    return true;
  }

  AddResult add(const ScoreEntry& e, int keep) override {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so the insert and the trim commit together or
    // not at all.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return AddResult::Failed;
    AddResult added = addHeld(e);
    // A duplicate leaves the table unchanged, so trimming only follows a real insert. The new
    // entry itself can be trimmed when it ranks below `keep`, and the result still reads Added.
    if (added == AddResult::Added) {
      sqlite3_reset(trim_);
      sqlite3_bind_int(trim_, 1, e.board);
      sqlite3_bind_int(trim_, 2, keep);
      if (sqlite3_step(trim_) != SQLITE_DONE) added = AddResult::Failed;
      sqlite3_reset(trim_);
    }
    // A failed step or a failed COMMIT both end in a ROLLBACK, so nothing half-done stays in the
    // open transaction.
    if (added == AddResult::Failed || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return AddResult::Failed;
    }
    return added;
  }

  std::optional<int64_t> attachReplay(const ScoreEntry& e, const std::string& replay) override {
    std::lock_guard lock(mutex_);
    // Duplicate is the usual case here, because the entry was normally uploaded before its replay.
    // Either way the row now exists and its id is looked up by all six fields.
    if (addHeld(e) == AddResult::Failed) return std::nullopt;
    sqlite3_reset(entryId_);
    bindEntry(entryId_, e);
    if (sqlite3_step(entryId_) != SQLITE_ROW) {
      sqlite3_reset(entryId_);
      return std::nullopt;
    }
    const int64_t id = sqlite3_column_int64(entryId_, 0);
    sqlite3_reset(entryId_);
    // Whether the upsert changed the row or left it alone, the entry's id is returned. A pending
    // or verified replay resent with other bytes still yields its id unchanged.
    sqlite3_reset(attach_);
    sqlite3_bind_int64(attach_, 1, id);
    sqlite3_bind_blob(attach_, 2, replay.data(), static_cast<int>(replay.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(attach_);
    sqlite3_reset(attach_);
    if (rc != SQLITE_DONE) return std::nullopt;
    return id;
  }

  std::optional<VerifyJob> claimJob(std::chrono::seconds lease) override {
    std::lock_guard lock(mutex_);
    VerifyJob job;
    // A fresh token for every claim, so an answer carrying an earlier lease's token can no longer
    // match.
    job.lease = newLeaseToken();
    sqlite3_reset(claim_);
    sqlite3_bind_int64(claim_, 1, static_cast<int64_t>(lease.count()));
    sqlite3_bind_text(claim_, 2, job.lease.data(), static_cast<int>(job.lease.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(claim_) != SQLITE_ROW) {
      sqlite3_reset(claim_);
      return std::nullopt;
    }
    job.id = sqlite3_column_int64(claim_, 0);
    job.replay = columnBytes(claim_, 1);
    // Steps the statement to completion after the RETURNING row before resetting it.
    while (sqlite3_step(claim_) == SQLITE_ROW) {
    }
    sqlite3_reset(claim_);
    return job;
  }

  bool finishJob(const VerifyJob& job, ReplayStatus status, const std::string& reason) override {
    std::lock_guard lock(mutex_);
    const std::string_view name = statusName(status);
    sqlite3_reset(finish_);
    sqlite3_bind_int64(finish_, 1, job.id);
    sqlite3_bind_text(finish_, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(finish_, 3, reason.data(), static_cast<int>(reason.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(finish_, 4, job.lease.data(), static_cast<int>(job.lease.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(finish_);
    sqlite3_reset(finish_);
    // SQLITE_DONE alone does not prove the lease was held. Zero changed rows means a wrong token
    // or a row no longer pending.
    return rc == SQLITE_DONE && sqlite3_changes(db_) > 0;
  }

  std::optional<std::vector<RankedEntry>> ranked(int board, int limit, bool verifiedOnly) override {
    std::lock_guard lock(mutex_);
    sqlite3_reset(ranked_);
    sqlite3_bind_int(ranked_, 1, board);
    sqlite3_bind_int(ranked_, 2, limit);
    sqlite3_bind_int(ranked_, 3, verifiedOnly ? 1 : 0);
    std::vector<RankedEntry> rows;
    int rc;
    while ((rc = sqlite3_step(ranked_)) == SQLITE_ROW) {
      RankedEntry r;
      r.id = sqlite3_column_int64(ranked_, 0);
      readEntry(ranked_, 1, r.entry);
      // Column 7 holds 'none' for entries without a replay, which statusFromName maps to None.
      r.status = statusFromName(columnBytes(ranked_, 7));
      r.reason = columnBytes(ranked_, 8);
      rows.push_back(std::move(r));
    }
    sqlite3_reset(ranked_);
    // An error partway through the rows discards the partial list rather than returning a short
    // one.
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }

  std::optional<std::string> replay(int64_t id) override {
    std::lock_guard lock(mutex_);
    sqlite3_reset(replay_);
    sqlite3_bind_int64(replay_, 1, id);
    std::optional<std::string> bytes;
    // Having no row, meaning no replay for that id, and a failed step both leave the result as
    // nullopt.
    if (sqlite3_step(replay_) == SQLITE_ROW) bytes = columnBytes(replay_, 0);
    sqlite3_reset(replay_);
    return bytes;
  }

  std::optional<std::vector<ScoreEntry>> top(int board, int limit) override {
    std::lock_guard lock(mutex_);
    sqlite3_reset(top_);
    sqlite3_bind_int(top_, 1, board);
    sqlite3_bind_int(top_, 2, limit);
    return readRows(top_);
  }

  std::optional<std::vector<ScoreEntry>> all() override {
    std::lock_guard lock(mutex_);
    sqlite3_reset(all_);
    return readRows(all_);
  }

  std::string describe() const override { return "sqlite " + path_; }

 private:
  // db_ is null only when sqlite3_open_v2 could not allocate a handle.
  bool fail(std::string& error) {
    error = "sqlite " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot open");
    return false;
  }

  // The caller holds the mutex.
  AddResult addHeld(const ScoreEntry& e) {
    // Parameters are rebound on each call, so a reset is all that is needed between uses.
    sqlite3_reset(insert_);
    bindEntry(insert_, e);
    int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) return AddResult::Failed;
    // The change count of this insert separates a new row from one skipped by ON CONFLICT DO
    // NOTHING.
    return sqlite3_changes(db_) > 0 ? AddResult::Added : AddResult::Duplicate;
  }

  // The entry's six fields as parameters 1 to 6.
  static void bindEntry(sqlite3_stmt* st, const ScoreEntry& e) {
    sqlite3_bind_int(st, 1, e.board);
    sqlite3_bind_int(st, 2, e.score);
    // The name is bound as a blob to match its BLOB column, so raw CP932 bytes are stored and
    // compared byte for byte. The date is bound as text.
    sqlite3_bind_blob(st, 3, e.name.data(), static_cast<int>(e.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 4, e.character);
    sqlite3_bind_int(st, 5, e.fps);
    sqlite3_bind_text(st, 6, e.date.data(), static_cast<int>(e.date.size()), SQLITE_TRANSIENT);
  }

  // The six entry columns from column `first` on.
  static void readEntry(sqlite3_stmt* st, int first, ScoreEntry& e) {
    e.board = sqlite3_column_int(st, first);
    e.score = sqlite3_column_int(st, first + 1);
    e.name = columnBytes(st, first + 2);
    e.character = sqlite3_column_int(st, first + 3);
    e.fps = sqlite3_column_int(st, first + 4);
    e.date = columnBytes(st, first + 5);
  }

  // The caller has reset the statement and bound its parameters. This loop resets it again when
  // done, and any step error discards the rows.
  std::optional<std::vector<ScoreEntry>> readRows(sqlite3_stmt* st) {
    std::vector<ScoreEntry> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      ScoreEntry e;
      readEntry(st, 0, e);
      rows.push_back(std::move(e));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* trim_ = nullptr;
  sqlite3_stmt* top_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* entryId_ = nullptr;
  sqlite3_stmt* attach_ = nullptr;
  sqlite3_stmt* claim_ = nullptr;
  sqlite3_stmt* finish_ = nullptr;
  sqlite3_stmt* ranked_ = nullptr;
  sqlite3_stmt* replay_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

// On failure the half-opened store is destroyed here, which finalizes whatever statements were
// prepared and closes the handle.
std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, std::string& error) {
  auto store = std::make_unique<SqliteStore>(path);
  if (!store->open(error)) return nullptr;
  return store;
}

}  // namespace rankd
