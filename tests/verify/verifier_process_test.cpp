// velmora-verify as the server's workers run it: its own process, its answer line, its limits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "support/harness.h"
#include "verifier_process.h"
#include "verify_fixture.h"

namespace {

// Settings for the built verifier binary and the generated game data, with `cpuSeconds` as the CPU
// limit of each run.
rankd::VerifierSettings settings(int cpuSeconds) {
  rankd::VerifierSettings s;
  s.program = VELMORA_VERIFY_BINARY;
  s.gameDir = testsupport::generatedGameDir();
  s.cpuSeconds = cpuSeconds;
  return s;
}

TEST(VerifierProcess, AnswersWithItsVerdictAndReason) {
  std::string replay = verifytest::shortReplay();
  std::string error;
  // An empty result with `error` set means the verifier run itself failed; a verdict on the replay
  // comes back as an answer.
  auto honest = rankd::runVerifier(settings(60), replay, error);
  ASSERT_TRUE(honest) << error;
  EXPECT_EQ(honest->status, rankd::ReplayStatus::Verified) << honest->reason;

  // The recorded play is unchanged, so a header claiming 1000 more points no longer matches it.
  verifytest::setHeaderScore(replay, verifytest::headerScore(replay) + 1000);
  auto raised = rankd::runVerifier(settings(60), replay, error);
  ASSERT_TRUE(raised) << error;
  EXPECT_EQ(raised->status, rankd::ReplayStatus::Rejected);

  // Bytes that are not a replay still get an answer, not a failure of the run.
  auto noise = rankd::runVerifier(settings(60), std::string(5000, 'x'), error);
  ASSERT_TRUE(noise) << error;
  EXPECT_EQ(noise->reason, "not a replay file");
}

TEST(VerifierProcess, ARunLongerThanTheCpuLimitIsStoppedAndRejected) {
  // The pilot's whole run needs more than one second of CPU time: under a one-second limit it
  // stands for a replay that would play for ever.
  std::string error;
  // Running out of CPU time is reported as a rejection with its own reason, not as a failed run.
  auto answer = rankd::runVerifier(settings(1), verifytest::wholeRunReplay(), error);
  ASSERT_TRUE(answer) << error;
  EXPECT_EQ(answer->status, rankd::ReplayStatus::Rejected);
  EXPECT_EQ(answer->reason, "the replay runs past the time limit");
}

TEST(VerifierProcess, NoGameDataIsTheVerifiersFaultNotTheReplays) {
  rankd::VerifierSettings s = settings(60);
  s.gameDir = "/nonexistent";
  std::string error;
  EXPECT_FALSE(rankd::runVerifier(s, verifytest::shortReplay(), error));
  // Missing game data makes the verifier exit with status 2, which runVerifier reports as an error
  // with no answer.
  EXPECT_NE(error.find("exited with 2"), std::string::npos) << error;
}

TEST(VerifierProcess, AnswerLinesReadBack) {
  for (auto status : {rankd::ReplayStatus::Verified, rankd::ReplayStatus::Rejected}) {
    const rankd::VerifierAnswer a{status, "the replay scores 1,203,400"};
    // A formatted line, with its newline added, reads back to the same status and reason, commas
    // in the reason included.
    auto back = rankd::parseVerifierLine(rankd::formatVerifierLine(a) + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, status);
    EXPECT_EQ(back->reason, a.reason);
  }
  // A line not in the answer format reads back as nothing.
  EXPECT_FALSE(rankd::parseVerifierLine("velmora-verify: no game data"));
}

}  // namespace
