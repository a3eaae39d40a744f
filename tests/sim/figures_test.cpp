// The difficulty figures (tools/sim/figures.sh) built from a stand-in runner:
// every pilot, difficulty, reaction and stage is one run with its reaction
// passed on, the tables show what each stage cost and the hits what ran then,
// runs already logged are not run again, and a failed run fails the command.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Stage 2 ends in a game over after two hits, stage 1 is cleared with one
// bomb used; FAKE_FAIL makes stage 1 of pilot 1 fail. Calls go to calls.txt.
constexpr const char* kFakeRunner = R"(#!/bin/sh
here=$(dirname "$0")
echo "$*" >>"$here/calls.txt"
stage=0 character=0
while [ $# -gt 0 ]; do
  case "$1" in
    --stage) stage=$2; shift ;;
    --character) character=$2; shift ;;
    --out) : >"$2"; shift ;;
  esac
  shift
done
if [ "$FAKE_FAIL" = 1 ] && [ "$stage$character" = 11 ]; then echo "velmora-sim: run failed" >&2; exit 3; fi
if [ "$stage" = 2 ]; then
  echo "loss: frame 700 life bullets 12 kinds 131,132"
  echo "loss: frame 900 life bullets 40 kinds 270"
  echo "report: frames 960 score 5 enemies-max 1 bullets-max 9 kinds-seen 131 result: game-over lives-lost 2 bombs-used 0"
else
  echo "report: frames 7200 score 5 enemies-max 1 bullets-max 9 kinds-seen 0 result: cleared lives-lost 0 bombs-used 1"
fi
)";

struct Outcome {
  int status = -1;
  std::string output;
};

class FiguresCommand : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[] = "/tmp/velmora_figures_test_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
    std::ofstream(dir_ / "fake-sim") << kFakeRunner;
    fs::permissions(dir_ / "fake-sim", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome run(const std::string& env, const std::string& options) const {
    const std::string command = env + " " + testsupport::sourceDir() + "/tools/sim/figures.sh --sim " +
                                (dir_ / "fake-sim").string() + " --out " + (dir_ / "out").string() + " " + options +
                                " 2>&1";
    Outcome o;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) o.output += buffer;
    const int raw = ::pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
  }

  int callCount() const {
    std::ifstream in(dir_ / "calls.txt");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) ++n;
    return n;
  }

  fs::path dir_;
};

constexpr const char* kMatrix = "--stages 1-2 --difficulties 1 --reactions 0,12 --characters 0-1";

TEST_F(FiguresCommand, EveryRunIsTabledWithItsCostAndEveryHitWithWhatRanThen) {
  const Outcome o = run("FAKE_FAIL=0", kMatrix);
  ASSERT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(callCount(), 8);
  EXPECT_NE(o.output.find("[8/8] "), std::string::npos) << o.output;
  std::ifstream calls(dir_ / "calls.txt");
  std::stringstream log;
  log << calls.rdbuf();
  EXPECT_NE(log.str().find("record --bot --no-draw --stage 2 --difficulty 1 --character 1 --reaction 12 "),
            std::string::npos)
      << log.str();

  // Stage 1 cleared in two minutes with a bomb; stage 2 over at frame 960;
  // the mean counts the lives of the game over too.
  EXPECT_NE(o.output.find("difficulty 1, reaction 12 frames (200 ms)"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("0      0/1 2.0    G@960      \n"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("mean   0.00       2.00       \n"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("d1 r12 c1 s2: frame 700 life bullets 12 kinds 131,132\n"), std::string::npos) << o.output;
  const std::string hits = o.output.substr(o.output.find("Hits:"));
  EXPECT_EQ(std::count(hits.begin(), hits.end(), '\n'), 9) << hits;

  const Outcome again = run("FAKE_FAIL=0", kMatrix);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(callCount(), 8) << "the logged runs are reused";
  EXPECT_EQ(again.output.substr(again.output.find("Each stage")), o.output.substr(o.output.find("Each stage")));
  run("FAKE_FAIL=0", std::string(kMatrix) + " --fresh");
  EXPECT_EQ(callCount(), 16);
}

TEST_F(FiguresCommand, AFailedRunFailsTheCommandAndShowsInItsCell) {
  const Outcome o = run("FAKE_FAIL=1", "--stages 1 --difficulties 2 --reactions 6 --characters 0-1");
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("1      fail       \n"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("stage 1: run failed"), std::string::npos) << o.output;

  EXPECT_EQ(run("", "--jobs 0").status, 2);
  EXPECT_EQ(run("", "--stages x").status, 2);
}

}  // namespace
