/*
 * Records test replays by running the game's own simulation and encoding what it recorded, keeping
 * each in a function-local static so a test program records it at most once; the long pilot run is
 * also kept on disk beside the test binary. The header helpers read and patch the name and score
 * at fixed byte offsets. Program forks a child whose standard output goes to a temporary file;
 * stop signals and reaps it, and the destructor kills a child still running and deletes the file.
 */
#include "verify_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "records/replay_file.h"
#include "sim_run.h"
#include "support/harness.h"

namespace verifytest {
namespace {

// Byte offsets into the encoded header: a 4-byte score at 32 and a 16-byte name at 16.
constexpr int kScoreOffset = 32;
constexpr int kNameOffset = 16;

std::string record(sim::RunOptions o) {
  o.gameDir = testsupport::generatedGameDir();
  o.difficultyCode = 0;
  o.draw = false;
  const sim::RunResult r = sim::runSimulation(o);
  // A failed run, or one that recorded nothing, yields an empty string rather than an error.
  if (!r.ok || r.recorded == nullptr) return {};
  const std::vector<uint8_t> bytes = records::encodeReplay(*r.recorded);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

const std::string& shortReplay() {
  static const std::string replay = [] {
    sim::RunOptions o;
    o.script.bits.assign(60000, platform::kPadButton1);
    return record(o);
  }();
  return replay;
}

std::string shortReplayNamed(const std::string& name) {
  std::string replay = shortReplay();
  // Zeroing all 16 bytes and then copying at most 15 keeps a terminating NUL; "P12" leaves 13 zero
  // bytes after it.
  std::memset(replay.data() + kNameOffset, 0, 16);
  std::memcpy(replay.data() + kNameOffset, name.data(), std::min<size_t>(name.size(), 15));
  return replay;
}

// The pilot's run costs some seconds, and every test runs in its own process: the recording is kept
// beside the test program and reused while it is newer than the program (which holds the game code).
const std::string& wholeRunReplay() {
  static const std::string replay = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path kept = self.string() + ".whole-run.dat";
    if (!ec && fs::exists(kept, ec) && fs::last_write_time(kept, ec) >= fs::last_write_time(self, ec)) {
      std::ifstream in(kept, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A kept file of any other length is ignored, and the run is recorded again.
      if (bytes.size() == static_cast<size_t>(records::kReplayFileBytes)) return bytes;
    }
    sim::RunOptions o;
    o.bot = true;
    std::string bytes = record(o);
    // Written whole under another name first: tests running side by side may both record.
    const fs::path part = kept.string() + "." + std::to_string(getpid());
    std::ofstream(part, std::ios::binary) << bytes;
    // rename replaces the kept file in one step, so a reader sees either the old file or the whole
    // new one.
    fs::rename(part, kept, ec);
    return bytes;
  }();
  return replay;
}

int32_t headerScore(const std::string& replay) {
  int32_t score = 0;
  std::memcpy(&score, replay.data() + kScoreOffset, 4);
  return score;
}

void setHeaderScore(std::string& replay, int32_t score) { std::memcpy(replay.data() + kScoreOffset, &score, 4); }

Program::Program(std::vector<std::string> argv) {
  char path[] = "/tmp/velmora-verify-test-out-XXXXXX";
  const int fd = mkstemp(path);
  outputPath_ = path;
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_ = fork();
  // In the child, standard output becomes the temporary file; 127 is the exit status if execv
  // fails.
  if (pid_ == 0) {
    dup2(fd, 1);
    execv(args[0], args.data());
    _exit(127);
  }
  close(fd);
}

Program::~Program() {
  if (pid_ > 0) stop(SIGKILL);
  unlink(outputPath_.c_str());
}

int Program::stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Cleared so that a later stop returns -1 and the destructor does not signal a reaped pid.
  pid_ = -1;
  return status;
}

std::string Program::output() const {
  std::ifstream in(outputPath_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace verifytest
