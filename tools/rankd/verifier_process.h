#pragma once
// One replay through the verifier program (velmora-verify), in a process of its own so that a
// hostile file can take nothing down but that process. The program limits its own CPU time and
// memory before it reads a byte (see velmora-verify --help); the caller adds a wall-clock deadline,
// since time spent blocked counts against no CPU limit.
#include <optional>
#include <string>

#include "replay_status.h"

namespace rankd {

struct VerifierSettings {
  std::string program;   // the velmora-verify executable
  std::string gameDir;   // the generated game folder it plays with
  int cpuSeconds = 60;   // a whole hour of play takes well under a tenth of this
  int memoryMb = 1024;
};

struct VerifierAnswer {
  ReplayStatus status = ReplayStatus::Rejected;  // Verified or Rejected
  std::string reason;
};

// nullopt when the verifier itself could not work (no program, no game data): the job is then left
// for a later try instead of being rejected. `error` says why.
std::optional<VerifierAnswer> runVerifier(const VerifierSettings& settings, const std::string& replay,
                                          std::string& error);

// The line velmora-verify prints for one replay, and its reading back.
std::string formatVerifierLine(const VerifierAnswer& answer);
std::optional<VerifierAnswer> parseVerifierLine(const std::string& line);

// A program beside the running program's own executable (or, in the build tree, in tools/verify).
std::string siblingProgram(const std::string& name);

}  // namespace rankd
