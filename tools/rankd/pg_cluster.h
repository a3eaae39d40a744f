#pragma once
// A throw-away PostgreSQL cluster for the server's tests and benchmark: initdb and pg_ctl from
// Debian's postgresql package in a fresh temporary folder, listening only on a Unix socket there.
// PostgreSQL refuses to run as root, so under root the commands run as the package's `postgres` user.
#include <memory>
#include <string>

namespace rankd {

class ThrowawayPostgres {
 public:
  // nullptr on failure. `missing` is set when the PostgreSQL server package is not installed (callers
  // skip then); otherwise `error` says what failed. `durable` false turns fsync off (tests).
  static std::unique_ptr<ThrowawayPostgres> start(bool durable, std::string& error, bool& missing);
  ~ThrowawayPostgres();

  // A libpq connection URI for the cluster's "postgres" database.
  std::string uri() const;
  // Runs SQL without parameters (test set-up only); false on error.
  bool execute(const std::string& sql) const;

 private:
  ThrowawayPostgres() = default;
  std::string folder_;
  std::string binDir_;
  bool running_ = false;
};

}  // namespace rankd
