/*
 * Starts a disposable PostgreSQL cluster: it finds the newest installed server under
 * /usr/lib/postgresql, makes a temporary folder, and runs initdb and pg_ctl there through
 * runCommand. running_ tells the destructor to stop the server in immediate mode before the folder
 * is deleted. uri points libpq at the Unix socket in that folder, and execute opens a fresh
 * connection for each call.
 */
#include "pg_cluster.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace rankd {
namespace {

namespace fs = std::filesystem;

// The newest installed server's bin folder, or empty.
std::string findServerBin() {
  std::vector<fs::path> found;
  std::error_code ec;
  // Passing an error_code turns a missing /usr/lib/postgresql into an empty listing instead of an
  // exception.
  for (const auto& dir : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    if (fs::exists(dir.path() / "bin" / "initdb") && fs::exists(dir.path() / "bin" / "pg_ctl")) {
      found.push_back(dir.path() / "bin");
    }
  }
  if (found.empty()) return {};
  // Folder names are compared as numbers, so "16" sorts after "9"; a name that is not a number
  // counts as 0.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  return found.back().string();
}

// Runs argv (as `postgres` under root) with its output appended to `logFile`; true on exit code 0.
bool runCommand(std::vector<std::string> argv, const std::string& logFile) {
  // Under root the command is prefixed with runuser, so it runs as the postgres user.
  if (geteuid() == 0) argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
  // Everything is prepared before fork: the child only calls what is safe beside other threads.
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const char* logPath = logFile.c_str();
  // The argument array and log path are built before fork; the child only opens the log, redirects
  // stdout and stderr, and execs.
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int fd = open(logPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    execv(args[0], args.data());
    // If execv fails the child exits with 127, which the parent reports as false.
    _exit(127);
  }
  int status = 0;
  // waitpid is repeated while a signal interrupts it, so the real exit status is always collected.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::unique_ptr<ThrowawayPostgres> ThrowawayPostgres::start(bool durable, std::string& error, bool& missing) {
  missing = false;
  std::unique_ptr<ThrowawayPostgres> pg(new ThrowawayPostgres());
  pg->binDir_ = findServerBin();
  passwd* user = getpwnam("postgres");
  // Under root, a missing postgres user also counts as missing, since the commands must run as
  // that user.
  if (pg->binDir_.empty() || (geteuid() == 0 && !user)) {
    missing = true;
    error = "the PostgreSQL server is not installed (apt-get install postgresql)";
    return nullptr;
  }
  char folder[] = "/tmp/velmora-pg-XXXXXX";
  if (!mkdtemp(folder)) {
    error = "cannot make a temporary folder";
    return nullptr;
  }
  pg->folder_ = folder;
  // Under root the folder is handed to postgres so initdb, running as that user, can create the
  // data folder inside it.
  if (geteuid() == 0 && chown(folder, user->pw_uid, user->pw_gid) != 0) {
    error = "cannot hand the temporary folder to the postgres user";
    // Returning here destroys pg, whose destructor removes the folder; running_ is still false, so
    // no stop is attempted.
    return nullptr;
  }
  // The commands' own output goes to a file of ours; the server writes its log as `postgres`.
  std::string data = pg->folder_ + "/data", log = pg->folder_ + "/commands.log";
  std::vector<std::string> initdb = {
      pg->binDir_ + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-locale"};
  if (!durable) initdb.push_back("--no-sync");
  if (!runCommand(initdb, log)) {
    error = "initdb failed, see " + log;
    return nullptr;
  }
  // -k puts the socket in the folder, an empty listen_addresses turns off TCP, and -F turns fsync
  // off when not durable.
  std::string serverOptions = "-k " + pg->folder_ + " -c listen_addresses=''" + (durable ? "" : " -F");
  if (!runCommand(
          {pg->binDir_ + "/pg_ctl", "-D", data, "-l", pg->folder_ + "/server.log", "-w", "-o", serverOptions, "start"},
          log)) {
    error = "pg_ctl start failed, see " + log;
    return nullptr;
  }
  pg->running_ = true;
  return pg;
}

ThrowawayPostgres::~ThrowawayPostgres() {
  if (running_) {
    runCommand({binDir_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"},
               folder_ + "/commands.log");
  }
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

// A host given as a folder path makes libpq connect through the Unix socket in that folder.
std::string ThrowawayPostgres::uri() const { return "postgresql:///postgres?host=" + folder_ + "&user=postgres"; }

bool ThrowawayPostgres::execute(const std::string& sql) const {
  PGconn* c = PQconnectdb(uri().c_str());
  bool ok = PQstatus(c) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(c, sql.c_str());
    // TUPLES_OK is accepted too, so a statement that returns rows, such as SELECT, counts as
    // success.
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  PQfinish(c);
  return ok;
}

}  // namespace rankd
