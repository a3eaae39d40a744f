// The verdict on a replay: the run is played with the game's own code and only its true score
// passes; a changed input, a raised claim or bytes that are no replay never do.
#include <gtest/gtest.h>

#include <random>

#include "ranking_page.h"
#include "records/replay_file.h"
#include "replay_check.h"
#include "support/harness.h"
#include "verify_fixture.h"

namespace {

// Each check plays the bytes against the generated game folder, so the verdicts depend on that
// folder's resources.
verify::ReplayCheck check(const std::string& bytes) {
  return verify::checkReplay(bytes, testsupport::generatedGameDir());
}

TEST(VerifyReplay, TheTrueScoreIsVerifiedAndAHigherClaimRejected) {
  const std::string& replay = verifytest::shortReplay();
  // A size mismatch would make the fixture itself unusable, since the last test expects truncated
  // and oversize files to be rejected unplayed.
  ASSERT_EQ(replay.size(), static_cast<size_t>(records::kReplayFileBytes));
  const int32_t score = verifytest::headerScore(replay);
  ASSERT_GT(score, 0);
  const verify::ReplayCheck honest = check(replay);
  EXPECT_EQ(honest.verdict, verify::Verdict::Verified) << honest.reason;
  EXPECT_EQ(honest.scored, score);

  std::string raised = replay;
  verifytest::setHeaderScore(raised, score + 1000);
  const verify::ReplayCheck claim = check(raised);
  EXPECT_EQ(claim.verdict, verify::Verdict::Rejected);
  // The reason reports the score the replay actually reaches, grouped by rankd::groupedNumber,
  // never the raised claim.
  EXPECT_EQ(claim.reason, "the replay scores " + rankd::groupedNumber(score));
}

TEST(VerifyReplay, AChangedInputByteNeverPassesWithAScoreItDidNotMake) {
  // One byte of the run's inputs (frame 200) replaced by another.
  for (uint8_t input : {uint8_t{0x20}, uint8_t{0x02}}) {
    std::string changed = verifytest::shortReplay();
    // The header size plus 33 is taken as the start of the inputs, so adding 200 reaches frame
    // 200's byte. The file size is unchanged.
    changed[records::kReplayHeaderBytes + 33 + 200] = static_cast<char>(input);
    const verify::ReplayCheck c = check(changed);
    ASSERT_TRUE(c.played) << c.reason;
    // A changed input may still reach the claimed score, so either verdict passes as long as
    // verdict, score and reason agree.
    if (c.verdict == verify::Verdict::Verified) {
      EXPECT_EQ(c.scored, c.claimed);
    } else {
      EXPECT_NE(c.scored, c.claimed);
      EXPECT_EQ(c.reason, "the replay scores " + rankd::groupedNumber(c.scored));
    }
  }
}

TEST(VerifyReplay, BytesThatAreNoWholeReplayFileAreRejectedUnplayed) {
  const std::string& replay = verifytest::shortReplay();
  std::mt19937 random(7);
  std::string noise(replay.size(), '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string badTag = replay, badCharacter = replay;
  // Both single-byte edits keep the length right, so they can only be caught by checks on the
  // content.
  badTag[13] = 'x';
  badCharacter[36] = 9;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""},           {"truncated", replay.substr(0, replay.size() - 1)},
               {"oversize", replay + "x"}, {"random", noise},
               {"bad tag", badTag},     {"character 9", badCharacter}};
  for (const auto& c : cases) {
    const verify::ReplayCheck r = check(c.bytes);
    EXPECT_EQ(r.verdict, verify::Verdict::Rejected) << c.what;
    // Every case must be refused before any play starts, with the same reason.
    EXPECT_FALSE(r.played) << c.what;
    EXPECT_EQ(r.reason, "not a replay file") << c.what;
  }
}

}  // namespace
