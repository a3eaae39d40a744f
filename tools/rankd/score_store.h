#pragma once
// Where uploaded entries live. Two backends: SQLite (one file, the default) and PostgreSQL
// (several server instances can share one database). Every statement is parameterised.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "score_entry.h"

namespace rankd {

enum class AddResult { Added, Duplicate, Failed };

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Records an entry, committed before it returns. An entry equal in every field to a stored one
  // (the game sending the same first place again) is not stored twice.
  virtual AddResult add(const ScoreEntry& entry) = 0;
  // The best `limit` entries of a table: higher score first, ties by earlier upload.
  // nullopt when the database cannot be read.
  virtual std::optional<std::vector<ScoreEntry>> top(int board, int limit) = 0;
  // Every stored entry of every table, in upload order (tests and maintenance).
  virtual std::optional<std::vector<ScoreEntry>> all() = 0;
  // Which backend and what it opened, for the start-up line (no password).
  virtual std::string describe() const = 0;
};

// `db` is a PostgreSQL connection URI ("postgresql://..." or "postgres://...") or an SQLite file path.
// Creates the schema when missing. On failure returns nullptr and puts the reason in `error`.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& db, int connections, std::string& error);

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, std::string& error);
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& uri, int connections, std::string& error);

}  // namespace rankd
