// Replays for the verifier's tests, recorded here with the game's own code, and the programs run
// as a server runs them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace verifytest {

// A short run on easy: the ship holds the shot button in place until its lives are gone.
// `name` goes into the header only (it does not change play).
const std::string& shortReplay();
std::string shortReplayNamed(const std::string& name);
// The autoplay pilot's whole run on easy, recorded once per test program (some seconds).
const std::string& wholeRunReplay();

// The replay's header fields.
int32_t headerScore(const std::string& replay);
void setHeaderScore(std::string& replay, int32_t score);

// A child process with its standard output kept in a file.
class Program {
 public:
  explicit Program(std::vector<std::string> argv);
  ~Program();  // SIGKILL if still running
  pid_t pid() const { return pid_; }
  // SIGTERM (or `signal`) and wait; the exit status as waitpid gives it.
  int stop(int signal);
  std::string output() const;

 private:
  pid_t pid_ = -1;
  std::string outputPath_;
};

}  // namespace verifytest
