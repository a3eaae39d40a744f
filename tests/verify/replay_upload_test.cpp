// What the server accepts as the replay of an upload: one whole replay file (as the game writes
// it) whose header agrees with the upload's query.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "records/replay_file.h"
#include "replay_upload.h"

namespace {

// Builds a whole encoded replay whose header holds the name "AB" and the given score, character
// and difficulty code. Three bytes are copied, so the terminating NUL goes too. Every other field
// keeps what clearReplay set.
std::string replayFile(int32_t score, int32_t character, int32_t difficulty) {
  auto r = std::make_unique<records::ReplayRecord>();
  records::clearReplay(*r);
  std::memcpy(r->name, "AB", 3);
  r->score = score;
  r->character = character;
  r->difficultyCode = difficulty;
  const std::vector<uint8_t> bytes = records::encodeReplay(*r);
  return std::string(bytes.begin(), bytes.end());
}

TEST(ReplayUpload, OneWholeReplayFileAgreeingWithTheQuery) {
  // The server's size must equal the encoder's, or the truncated and oversize cases below would
  // test some other length.
  ASSERT_EQ(rankd::kReplayFileBytes, static_cast<size_t>(records::kReplayFileBytes));
  const std::string query = "500&AB&1&60&2010/05/04&2&0";
  // The query's 500, 1 and 2 match the header's score, character and difficulty code; the parsed
  // entry puts that 2 first and leaves out the trailing 0.
  const rankd::ParsedReplayUpload good = rankd::parseReplayUpload(query, replayFile(500, 1, 2));
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.entry, (rankd::ScoreEntry{2, 500, "AB", 1, 60, "2010/05/04"}));

  const std::string file = replayFile(500, 1, 2);
  std::string badTag = file;
  badTag[13] = '!';
  // Each case must be refused with a reason, including "score attack" and "empty first place",
  // whose queries agree with their own files.
  const struct {
    const char* what;
    std::string query, body;
  } refused[] = {
      {"truncated", query, file.substr(0, file.size() - 1)},
      {"oversize", query, file + '\0'},
      {"empty body", query, ""},
      {"not a replay", query, std::string(file.size(), 'x')},
      {"bad tag", query, badTag},
      {"higher score claimed", "1500&AB&1&60&2010/05/04&2&0", file},
      {"other character", query, replayFile(500, 2, 2)},
      {"other table", query, replayFile(500, 1, 1)},
      {"score attack", "500&AB&1&60&2010/05/04&3&0", replayFile(500, 1, 3)},
      {"empty first place", "0&&0&0&&0&0", replayFile(0, 0, 0)},
      {"bad query", "junk", file},
  };
  for (const auto& c : refused) {
    const rankd::ParsedReplayUpload r = rankd::parseReplayUpload(c.query, c.body);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

}  // namespace
