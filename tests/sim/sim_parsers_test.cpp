// The simulator's input scripts and hash logs.
#include <gtest/gtest.h>

#include "input_script.h"
#include "sim_run.h"

namespace {

// The script expands to one pad value per frame: "2 none" gives two frames of 0, "3 shot+left"
// gives three of 0x12, and "1 0x21" gives one. Comment lines, the trailing "# strafe" and the
// blank line add nothing, so there are 6 entries. Frame 33 reads the first entry. Frames 35 to 37
// read 0x12, frame 38 reads 0x21, and frame 39 falls past the last entry.
TEST(SimInputScript, ParsesCountsNamesAndNumbers) {
  sim::InputScript script;
  std::string error;
  ASSERT_TRUE(sim::parseInputScript("# warm-up\n2 none\n3 shot+left  # strafe\n\n1 0x21\n", script, error)) << error;
  ASSERT_EQ(script.bits.size(), 6u);
  EXPECT_EQ(script.padAt(32), 0) << "before the first updated frame";
  EXPECT_EQ(script.padAt(33), 0);
  EXPECT_EQ(script.padAt(35), 0x12);
  EXPECT_EQ(script.padAt(38), 0x21);
  EXPECT_EQ(script.padAt(39), 0) << "past the end the pad is released";
}

TEST(SimInputScript, RejectsMalformedLinesNamingThem) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"1 shot\nx shot\n", "line 2"},         // count not a number
      {"1 shoot\n", "line 1"},                // unknown button
      {"1 shot extra\n", "line 1"},           // trailing word
      {"-4 shot\n", "line 1"},                // negative count
      {"1 0x1000\n", "line 1"},               // bits beyond the pad's buttons
      {"216000 none\n1 shot\n", "line 2"},    // longer than an hour of input
      {"99999999999999 none\n", "line 1"},
  };
  for (const Case& c : cases) {
    sim::InputScript script;
    std::string error;
    EXPECT_FALSE(sim::parseInputScript(c.text, script, error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
  }
}

// formatHashLine output parses back with frame and hash intact and in order. A line that is not a
// hash line is skipped, not an error, but a text with no hash line at all makes parseHashLog
// return false.
TEST(SimHashLog, RoundTripsAndSkipsNoise) {
  const sim::FrameHash a{33, 0x0123456789abcdefULL}, b{34, 0xfedcba9876543210ULL};
  const std::string text = sim::formatHashLine(a) + "\ngarbage line\n" + sim::formatHashLine(b) + "\n";
  std::vector<sim::FrameHash> parsed;
  ASSERT_TRUE(sim::parseHashLog(text, parsed));
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[1].frame, 34);
  EXPECT_EQ(parsed[1].hash, b.hash);
  EXPECT_FALSE(sim::parseHashLog("nothing here\n", parsed));
}

}  // namespace
