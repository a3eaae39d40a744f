#pragma once
// Where uploaded entries live. Two backends: SQLite (one file, the default) and PostgreSQL
// (several server instances can share one database). Every statement is parameterised.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "replay_status.h"
#include "score_entry.h"

namespace rankd {

enum class AddResult { Added, Duplicate, Failed };

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Records an entry, committed before it returns. An entry equal in every field to a stored one
  // (the game sending the same first place again) is not stored twice. In the same transaction the
  // table is cut to its best `keep` entries (the new one too may fall off at once).
  virtual AddResult add(const ScoreEntry& entry, int keep = kKeptEntries) = 0;
  // The best `limit` entries of a table: higher score first, ties by earlier upload.
  // nullopt when the database cannot be read.
  virtual std::optional<std::vector<ScoreEntry>> top(int board, int limit) = 0;
  // Every stored entry of every table, in upload order (tests and maintenance).
  virtual std::optional<std::vector<ScoreEntry>> all() = 0;
  // Replays. The replay of an entry (the entry is recorded too when missing) is stored and marked
  // pending. Only a rejected replay is replaced by other bytes: a pending or verified one stays as it
  // stands, so nobody can knock a proven entry back by sending junk in its name. The entry's id,
  // nullopt on failure.
  virtual std::optional<int64_t> attachReplay(const ScoreEntry& entry, const std::string& replay) = 0;
  // Leases the oldest pending replay that no live lease holds; nullopt when there is none (or on failure).
  virtual std::optional<VerifyJob> claimJob(std::chrono::seconds lease) = 0;
  // Settles a leased job as verified or rejected; false when the lease is no longer the job's.
  virtual bool finishJob(const VerifyJob& job, ReplayStatus status, const std::string& reason) = 0;
  // A table's best `limit` entries with their replay standing, in the order of top(); with
  // `verifiedOnly` only entries whose replay was verified.
  virtual std::optional<std::vector<RankedEntry>> ranked(int board, int limit, bool verifiedOnly) = 0;
  // A stored replay's bytes; nullopt when the entry has none (or on failure).
  virtual std::optional<std::string> replay(int64_t id) = 0;

  // Which backend and what it opened, for the start-up line (no password).
  virtual std::string describe() const = 0;
};

// `db` is a PostgreSQL connection URI ("postgresql://..." or "postgres://...") or an SQLite file path.
// Creates the schema when missing. On failure returns nullptr and puts the reason in `error`.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& db, int connections, std::string& error);

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, std::string& error);
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& uri, int connections, std::string& error);

}  // namespace rankd
