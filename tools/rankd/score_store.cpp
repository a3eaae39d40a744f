/*
 * Chooses the backend from the text of `db`: only the two PostgreSQL URI schemes open PostgreSQL,
 * and anything else is taken as an SQLite path, with `connections` unused.
 */
#include "score_store.h"

namespace rankd {

std::unique_ptr<ScoreStore> openScoreStore(const std::string& db, int connections, std::string& error) {
  if (db.starts_with("postgresql://") || db.starts_with("postgres://")) {
    return openPostgresStore(db, connections, error);
  }
  return openSqliteStore(db, error);
}

}  // namespace rankd
