// SQLite backend: one connection shared under a mutex (SQLite runs one writer at a time anyway, and
// list reads are rare because the server caches the lists). WAL journal so readers in other processes
// never block the writer; synchronous=FULL so an answered upload survives a power cut.
#include <sqlite3.h>

#include <mutex>

#include "score_store.h"

namespace rankd {
namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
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
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, id);";

constexpr const char* kInsert =
    "INSERT INTO scores (board, score, name, character_id, fps, date, uploaded_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, strftime('%s', 'now')) ON CONFLICT DO NOTHING";
constexpr const char* kTop =
    "SELECT board, score, name, character_id, fps, date FROM scores WHERE board = ?1 "
    "ORDER BY score DESC, id ASC LIMIT ?2";
constexpr const char* kAll = "SELECT board, score, name, character_id, fps, date FROM scores ORDER BY id";

std::string columnBytes(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_blob(st, col);
  int n = sqlite3_column_bytes(st, col);
  return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

class SqliteStore final : public ScoreStore {
 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}
  ~SqliteStore() override {
    for (sqlite3_stmt* st : {insert_, top_, all_}) sqlite3_finalize(st);
    sqlite3_close_v2(db_);  // the last connection's close checkpoints the WAL into the main file
  }

  bool open(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      return fail(error);
    }
    sqlite3_busy_timeout(db_, 5000);
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(error);
    for (auto [sql, st] : {std::pair{kInsert, &insert_}, {kTop, &top_}, {kAll, &all_}}) {
      if (sqlite3_prepare_v2(db_, sql, -1, st, nullptr) != SQLITE_OK) return fail(error);
    }
    return true;
  }

  AddResult add(const ScoreEntry& e) override {
    std::lock_guard lock(mutex_);
    sqlite3_reset(insert_);
    sqlite3_bind_int(insert_, 1, e.board);
    sqlite3_bind_int(insert_, 2, e.score);
    sqlite3_bind_blob(insert_, 3, e.name.data(), static_cast<int>(e.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert_, 4, e.character);
    sqlite3_bind_int(insert_, 5, e.fps);
    sqlite3_bind_text(insert_, 6, e.date.data(), static_cast<int>(e.date.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) return AddResult::Failed;
    return sqlite3_changes(db_) > 0 ? AddResult::Added : AddResult::Duplicate;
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
  bool fail(std::string& error) {
    error = "sqlite " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot open");
    return false;
  }

  std::optional<std::vector<ScoreEntry>> readRows(sqlite3_stmt* st) {
    std::vector<ScoreEntry> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      ScoreEntry e;
      e.board = sqlite3_column_int(st, 0);
      e.score = sqlite3_column_int(st, 1);
      e.name = columnBytes(st, 2);
      e.character = sqlite3_column_int(st, 3);
      e.fps = sqlite3_column_int(st, 4);
      e.date = columnBytes(st, 5);
      rows.push_back(std::move(e));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* top_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, std::string& error) {
  auto store = std::make_unique<SqliteStore>(path);
  if (!store->open(error)) return nullptr;
  return store;
}

}  // namespace rankd
