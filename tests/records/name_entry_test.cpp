// The player name: the name file and the name entry screen driven by
// scripted input.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "records/name_entry.h"
#include "records/player_name.h"
#include "records/records_fixture.h"

namespace {

using records::playerName;
using recordstest::Hold;

constexpr int kDown = 0x01, kLeft = 0x02, kRight = 0x04, kUp = 0x08, kShot = 0x10, kBomb = 0x20;

struct TooLong {};

// Runs the name entry from `start`. The first read of the pad is on frame 30
// and every action waits ten frames, so each command is held ten frames.
std::string enter(const char* start, const std::vector<int>& commands) {
  std::snprintf(playerName, sizeof playerName, "%s", start);
  std::vector<int> script = recordstest::padScript({{0, 29}});
  for (int bits : commands) script.insert(script.end(), 10, bits);
  recordstest::playFromNow(script);
  const int limit = platform::headless::framesPresented() + 3000;
  platform::headless::setFrameHook([limit](int frame) {
    if (frame > limit) throw TooLong{};
  });
  std::string name;
  try {
    name = records::runNameEntry();
  } catch (const TooLong&) {
    name = "(never ended)";
  }
  platform::headless::setFrameHook(nullptr);
  return name;
}

TEST(NameEntryTest, ScriptedEditing) {
  recordstest::RecordsWorld world;
  std::vector<int> thirteenLefts(13, kLeft);
  std::vector<int> toColumnZeroAndBeyond = thirteenLefts;
  toColumnZeroAndBeyond.insert(toColumnZeroAndBeyond.end(), {kLeft, kShot});
  struct Case {
    const char* what;
    const char* start;
    std::vector<int> commands;
    const char* expected;
  };
  const Case cases[] = {
      {"the cursor starts on the end cell", "Nanasi", {kShot}, "Nanasi"},
      {"bomb deletes the last byte", "Nanasi", {kBomb, kBomb, kShot}, "Nana"},
      {"up from the end cell types its column's character", "Z", {kUp, kShot, kDown, kShot}, "ZM"},
      {"the delete cell", "AB", {kLeft, kShot, kRight, kShot}, "A"},
      {"the eighth byte ends the entry at once", "ABCDEFG", {kDown, kShot}, "ABCDEFG="},
      {"a full name types nothing more", "ABCDEFGH", {kDown, kShot, kDown, kDown, kShot}, "ABCDEFGH"},
      {"right from column 13 of the last row stays on the end cell", "Q", {kRight, kShot}, "Q"},
      {"left from column 0 of the last row lands on the end cell", "Q", toColumnZeroAndBeyond, "Q"},
      {"an emptied name becomes Nanasi", "A", {kBomb, kBomb, kShot}, "Nanasi"},
      {"a refused word becomes Nanasi", "BAKA", {kShot}, "Nanasi"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enter(c.start, c.commands), c.expected) << c.what;
    EXPECT_STREQ(playerName, c.expected) << c.what;
    const std::vector<uint8_t> file = world.folder().read(records::kPlayerNamePath);
    EXPECT_EQ(std::string(file.begin(), file.end()), c.expected) << c.what;
  }
}

TEST(NameEntryTest, HeldKeysRepeatEveryTenFrames) {
  recordstest::RecordsWorld world;
  // Shot held from the first read, on 'M' (up from the end cell): one byte
  // per ten frames until the name is full.
  std::snprintf(playerName, sizeof playerName, "%s", "");
  recordstest::playFromNow(recordstest::padScript({{0, 29}, {kUp, 1}, {kShot, 200}}));
  const int before = platform::headless::framesPresented();
  EXPECT_EQ(records::runNameEntry(), "MMMMMMMM");
  // Eight presses ten frames apart after the move, then 30 frames of the result.
  EXPECT_EQ(platform::headless::framesPresented() - before, 30 + 10 + 70 + 30);
}

TEST(PlayerNameTest, NameFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* name;
  };
  const Case cases[] = {
      {"the first token", "  ABC DEF\n", "ABC"},
      {"a token over eight bytes is cut", "ABCDEFGHIJ", "ABCDEFGH"},
      {"an empty file gives the empty name", "", ""},
      {"white space only", " \r\n\t", ""},
      {"a control byte is part of the token", std::string("AB\x01" "C\x1B D"), "AB\x01" "C\x1B"},
      {"a zero byte ends the name", std::string("AB\0C", 4), "AB"},
      {"a zero byte first", std::string("\0AB", 3), ""},
      {"other bytes are kept", "\x82\xA0_@", "\x82\xA0_@"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records::nameFromFile(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())), c.name) << c.what;
  }
  for (const char* refused : {"", "00000000", "SEX", "MANKO", "AHO", "BAKA", "CHINKO", "0"}) {
    EXPECT_EQ(records::acceptedName(refused), "Nanasi") << refused;
  }
  for (const char* kept : {"BAKAX", "AHO_", "00", "SEXY"}) EXPECT_EQ(records::acceptedName(kept), kept);
}

TEST(PlayerNameTest, AMissingNameFileIsCreatedWithNanasi) {
  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session(folder.path());
  std::strcpy(playerName, "OTHER");
  records::loadPlayerName();
  EXPECT_STREQ(playerName, "Nanasi");
  const std::vector<uint8_t> file = folder.read(records::kPlayerNamePath);
  EXPECT_EQ(std::string(file.begin(), file.end()), "Nanasi");
  folder.write(records::kPlayerNamePath, std::string("KAZU\r\n"));
  records::loadPlayerName();
  EXPECT_STREQ(playerName, "KAZU");
  folder.write(records::kPlayerNamePath, std::string("\n"));
  records::loadPlayerName();
  EXPECT_STREQ(playerName, "");  // no token: nothing read, and the file stays
  EXPECT_EQ(folder.read(records::kPlayerNamePath).size(), 1u);

  // A name file that is there but cannot be read (a folder in its place) is
  // left alone.
  folder.remove(records::kPlayerNamePath);
  std::filesystem::create_directory(folder.host(records::kPlayerNamePath));
  records::loadPlayerName();
  EXPECT_STREQ(playerName, "Nanasi");
  EXPECT_TRUE(std::filesystem::is_directory(folder.host(records::kPlayerNamePath)));
}

}  // namespace
