// The soak command (tools/soak/run_soak.sh) judged with a stand-in runner: a
// cell fails on any sanitizer report even when the runner exits 0, on a
// playback mismatch, a crash or a hang; score attack cells go through the
// screen loop; the rotating slices cover the whole matrix.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Records like the pilot (a replay, a hash log, the report lines); plays back
// as FAKE_PLAY says. Every call's arguments go to calls.txt.
constexpr const char* kFakeRunner = R"(#!/bin/sh
here=$(dirname "$0")
echo "$*" >>"$here/calls.txt"
if [ "$1" = record ]; then
  while [ $# -gt 0 ]; do
    case "$1" in --out|--hash-log) : >"$2"; shift ;; esac
    shift
  done
  echo "report: frames 40 score 0 enemies-max 0 bullets-max 0 kinds-seen - result: cleared lives-lost 0 bombs-used 0"
  exit 0
fi
case "$FAKE_PLAY" in
  clean) echo "check: all 40 frames match" ;;
  asan) echo "==77==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1" >&2 ;;
  ubsan) echo "src/stage/x.cpp:9:5: runtime error: signed integer overflow" >&2 ;;
  leak) echo "==77==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 23 ;;
  mismatch) echo "MISMATCH at frame 33: expected frame 33 hash 1, got frame 33 hash 2"; exit 1 ;;
  crash) kill -SEGV $$ ;;
  hang) sleep 30 ;;
esac
exit 0
)";

// status stays -1 when popen fails or when the shell did not exit normally, for example when it
// was killed by a signal.
struct Outcome {
  int status = -1;
  std::string output;
};

class SoakCommand : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the name must be a writable array. A failed ASSERT
    // in SetUp ends the test before any run.
    char folder[] = "/tmp/velmora_soak_test_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
    fs::create_directories(dir_ / "game");
    std::ofstream(dir_ / "fake-sim") << kFakeRunner;
    // owner_all includes execute, so run_soak.sh can run the script directly through its shebang.
    fs::permissions(dir_ / "fake-sim", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // FAKE_PLAY is set as a prefix on the shell command, so only this call's runner sees it. 2>&1
  // puts sanitizer reports written to stderr into the captured output. fgets reads in 512-byte
  // pieces, and appending them keeps long lines whole.
  Outcome run(const std::string& playMode, const std::string& options) const {
    const std::string command = "FAKE_PLAY=" + playMode + " " + testsupport::sourceDir() +
                                "/tools/soak/run_soak.sh --sim " + (dir_ / "fake-sim").string() + " --game " +
                                (dir_ / "game").string() + " --out " + (dir_ / "out").string() + " " + options +
                                " 2>&1";
    Outcome o;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) o.output += buffer;
    const int raw = ::pclose(pipe);
    // WEXITSTATUS is read only when WIFEXITED holds.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
  }

  // Returns every runner call so far, one argument line each, or an empty string if the runner was
  // never called.
  std::string calls() const {
    std::ifstream in(dir_ / "calls.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

// The asan and ubsan modes print a report but exit 0, leak exits 23, crash kills itself with SEGV,
// and hang sleeps past its 1-second limit. Each of these must fail the one cell, and only clean
// passes. The out folder is shared across cases, so the replay check also shows that a passing
// cell removes what an earlier failing case left there.
TEST_F(SoakCommand, JudgesEachCellByWhatThePlaybackShows) {
  struct Case {
    const char* mode;
    bool passes;
    const char* reason;
  };
  const Case cases[] = {
      {"clean", true, "ok"},
      {"asan", false, "AddressSanitizer: heap-buffer-overflow"},  // exit 0 all the same
      {"ubsan", false, "runtime error: signed integer overflow"},
      {"leak", false, "LeakSanitizer"},
      {"mismatch", false, "MISMATCH at frame 33"},
      {"crash", false, "play: exit"},
      {"hang", false, "hung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Only the hang needs the short limit; the others get room to start on a loaded machine.
    const std::string timeout = std::string(c.mode) == "hang" ? "1" : "60";
    // One cell, stage 2, difficulty 1, character 4, whose replay is named s2-d1-c4.rep.
    const Outcome o = run(c.mode, "--stages 2 --difficulties 1 --characters 4 --frames 40 --timeout " + timeout);
    EXPECT_EQ(o.status, c.passes ? 0 : 1) << o.output;
    EXPECT_NE(o.output.find(c.reason), std::string::npos) << o.output;
    EXPECT_NE(o.output.find(c.passes ? "1 passed, 0 failed" : "0 passed, 1 failed"), std::string::npos) << o.output;
    // A failing cell keeps its replay for reproducing the fault; a passing one is cleaned away.
    EXPECT_EQ(fs::exists(dir_ / "out" / "s2-d1-c4.rep"), !c.passes);
  }
}

// Stage 3 at difficulty 1 records as a normal stage with --stage 3. At difficulty 3 it records
// with --difficulty 5 and no --stage at all.
TEST_F(SoakCommand, ScoreAttackCellsRunTheScreenLoopWithTheStageInTheDifficultyCode) {
  const Outcome o = run("clean", "--stages 3 --difficulties 1,3 --characters 5 --frames 40");
  ASSERT_EQ(o.status, 0) << o.output;
  const std::string log = calls();
  EXPECT_NE(log.find("record --bot --stage 3 --difficulty 1 --character 5 --frames 40 --debug-lives"), std::string::npos)
      << log;
  EXPECT_NE(log.find("record --bot --difficulty 5 --character 5 --frames 40 --debug-lives"), std::string::npos) << log;
  // The playback repeats the frame cap and the lives key, or the hashes could not match.
  EXPECT_NE(log.find("--difficulty 5 --frames 40 --debug-lives"), std::string::npos) << log;
  // The table row for stage 3 shows the attack cell with dashes in the other columns and its ok.
  EXPECT_NE(o.output.find("3     attack     --   --   --   --   --   ok"), std::string::npos) << o.output;
}

// With seed 7 and --whole-run 3, the whole run records difficulty 3 with character 1 and keeps it
// as run-d3-c1.rep. It is counted with the single cell, which gives 2 passed. A sanitizer report
// during its playback fails it the same way as a cell.
TEST_F(SoakCommand, AWholeRunFollowsTheCellsUndrawnWithoutAFrameCapAndIsJudgedLikeThem) {
  Outcome o = run("clean", "--stages 1 --difficulties 1 --characters 0 --frames 40 --seed 7 --whole-run 3");
  ASSERT_EQ(o.status, 0) << o.output;
  const std::string log = calls();
  EXPECT_NE(log.find("record --bot --difficulty 3 --character 1 --debug-lives --no-draw --game"), std::string::npos)
      << log;
  const std::string playback = "play --replay " + (dir_ / "out" / "run-d3-c1.rep").string();
  EXPECT_NE(log.find(playback + " --difficulty 3 --debug-lives --no-draw"), std::string::npos) << log;
  EXPECT_NE(o.output.find("run-d3-c1  run    ok"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("2 passed, 0 failed"), std::string::npos) << o.output;

  o = run("ubsan", "--stages 1 --difficulties 1 --characters 0 --frames 40 --seed 7 --whole-run 3");
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("run-d3-c1  run    FAIL  play: "), std::string::npos) << o.output;

  // The single quotes pass each bad value to the script as one word. Each bad value is refused
  // with status 2 rather than 1.
  for (const char* bad : {"9", "x", "-1"}) {
    EXPECT_EQ(run("clean", std::string("--whole-run '") + bad + "'").status, 2) << bad;
  }
}

// 24 seeds from 24 to 47, each listing a slice of 6 cells, give 144 lines. Equal sizes for the
// multiset and the set mean no cell was listed twice, so the slices cover 144 distinct cells once
// each.
TEST_F(SoakCommand, SuccessiveRotatingSlicesCoverTheWholeMatrixOnce) {
  std::multiset<std::string> seen;
  for (int seed = 24; seed < 48; ++seed) {
    const Outcome o = run("clean", "--list --rotate 6 --seed " + std::to_string(seed));
    ASSERT_EQ(o.status, 0) << o.output;
    std::istringstream lines(o.output);
    std::set<int> stagesInSlice;
    for (std::string line; std::getline(lines, line);) {
      seen.insert(line);
      // Each listed line starts with its stage digit.
      stagesInSlice.insert(line[0] - '0');
    }
    EXPECT_GE(stagesInSlice.size(), 3u) << "a slice should mix stages: " << o.output;
  }
  EXPECT_EQ(seen.size(), 144u);
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 144u);
}

// Each option must be refused with status 2, which is kept apart from 1, the status for a failed
// cell.
TEST_F(SoakCommand, RefusesBadOptions) {
  for (const char* options : {"--stages 7", "--difficulties 4", "--characters 1-9", "--frames 0", "--rotate x",
                              "--bogus"}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(run("clean", options).status, 2);
  }
}

}  // namespace
