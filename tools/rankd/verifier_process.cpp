/*
 * Runs the external verifier on one replay and reduces its outcome to a VerifierAnswer.
 * runVerifier forks a child whose stdin is a socket carrying the replay bytes and whose stdout is
 * a pipe. The parent writes the whole replay, closes its end, reads output until EOF or a
 * wall-clock deadline, and then reaps the child. A kill for time or a crash becomes a rejection, a
 * first line in the verified/rejected format is taken as the answer, and anything else is an
 * error. formatVerifierLine and parseVerifierLine are the two sides of that one-line format.
 */
#include "verifier_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

namespace rankd {

namespace {

constexpr const char* kVerifiedPrefix = "verified: ";
constexpr const char* kRejectedPrefix = "rejected: ";

// Owns one descriptor and closes it on scope exit. close() may be called early and is then a no-op
// at destruction.
struct Fd {
  int fd = -1;
  ~Fd() { close(); }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Writes all of `data` unless the reader went away (a socket, so that brings no SIGPIPE).
void writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A zero or negative result other than EINTR ends the write quietly. The verifier's own answer
    // then decides the outcome.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string formatVerifierLine(const VerifierAnswer& answer) {
  // Any status other than Verified is written with the rejected prefix.
  return (answer.status == ReplayStatus::Verified ? kVerifiedPrefix : kRejectedPrefix) + answer.reason;
}

std::optional<VerifierAnswer> parseVerifierLine(const std::string& line) {
  // Only the first line counts. Text after the prefix, up to that line break, becomes the reason,
  // so "verified: ok\nmore" gives reason "ok".
  std::string text = line.substr(0, line.find('\n'));
  for (auto [prefix, status] : {std::pair{kVerifiedPrefix, ReplayStatus::Verified}, {kRejectedPrefix, ReplayStatus::Rejected}}) {
    if (text.starts_with(prefix)) return VerifierAnswer{status, text.substr(std::string(prefix).size())};
  }
  return std::nullopt;
}

std::string siblingProgram(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // When the executable's path cannot be read, the bare name is returned as it stands.
  if (ec) return name;
  // Installed, the programs share a folder; in the build tree each has its tool's folder.
  const fs::path beside = self.parent_path() / name, built = self.parent_path().parent_path() / "verify" / name;
  // The sibling beside the executable wins unless it is missing and the build-tree copy exists.
  // For example, from /x/bin/rankd the candidates are /x/bin/<name> and /x/verify/<name>.
  return fs::exists(beside, ec) || !fs::exists(built, ec) ? beside.string() : built.string();
}

std::optional<VerifierAnswer> runVerifier(const VerifierSettings& settings, const std::string& replay,
                                          std::string& error) {
  // Everything the child needs is made before fork: it only calls what is safe beside other threads.
  std::vector<std::string> argv = {settings.program, "--game", settings.gameDir, "--cpu-seconds",
                                   std::to_string(settings.cpuSeconds), "--memory-mb",
                                   std::to_string(settings.memoryMb), "-"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  int in[2], out[2];
  // Both pairs are made close-on-exec. dup2 clears that flag on descriptors 0 and 1 in the child,
  // so only those two survive the exec.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return error = "socketpair failed", std::nullopt;
  if (pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return error = "pipe failed", std::nullopt;
  }
  Fd toChild{in[1]}, fromChild{out[0]};
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The verifier dies with whoever started it, so a killed worker leaves no orphan playing on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, the child would already have a new parent and
    // no death signal would come, so it exits at once.
    if (getppid() != parent) _exit(127);
    dup2(in[0], 0);
    dup2(out[1], 1);
    execv(args[0], args.data());
    _exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The child's ends are closed in the parent before this check. Without that, the read below
  // would never see EOF after the child exits.
  if (pid < 0) return error = "fork failed", std::nullopt;

  writeAll(toChild.fd, replay);
  // Closing the socket gives the verifier end-of-input on its stdin.
  toChild.close();
  // Blocked time is not CPU time: past twice the CPU limit and a margin the run is stopped outright.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2 * settings.cpuSeconds + 10);
  std::string output;
  bool overDeadline = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      overDeadline = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{fromChild.fd, POLLIN, 0};
    // Each wait is capped at one second, so the deadline is rechecked at least that often.
    const int ready = poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(fromChild.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A read of zero bytes is EOF, meaning the child closed stdout, usually by exiting.
    if (n <= 0) break;
    // Output stops being kept once 65536 bytes are held, but reading continues so the child never
    // blocks on a full pipe.
    if (output.size() < 65536) output.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // SIGXCPU comes from the CPU limit given to the verifier, and SIGKILL comes from the deadline
  // kill above. Both are reported as running too long.
  if (overDeadline || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))) {
    return VerifierAnswer{ReplayStatus::Rejected, "the replay runs past the time limit"};
  }
  if (WIFSIGNALED(status)) {
    return VerifierAnswer{ReplayStatus::Rejected, "the replay stops the verifier (signal " +
                                                      std::to_string(WTERMSIG(status)) + ")"};
  }
  // A clean exit without a valid answer line is an error rather than a verdict, and the exit code
  // and the first 200 bytes of output go into `error`.
  if (std::optional<VerifierAnswer> answer = parseVerifierLine(output)) return answer;
  error = "velmora-verify (" + settings.program + ") exited with " + std::to_string(WEXITSTATUS(status)) + ": " +
          output.substr(0, 200);
  return std::nullopt;
}

}  // namespace rankd
