// The two boss dialogue tables (data\serifu_00.txt for the first pilot,
// data\serifu_01.txt for the second): every line id the bosses show, at most
// 63 bytes a line, portraits from the rows the dialogue pieces hold, and the
// player's own lines on the player side.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content_files.h"

namespace {

// One entry: the three numbers after the id in its header, and the four text lines that follow the
// header, empty ones included.
struct Entry {
  int face = 0, expression = 0, side = 0;
  std::vector<std::string> lines;
};
using Table = std::map<int, Entry>;

// Reads a table: "#ID,FACE,EXPRESSION,SIDE;" then four lines per entry, "#e" last.
bool readTable(const std::string& bytes, Table& table, std::string& why) {
  std::vector<std::string> lines;
  // Any line end other than CR LF fails the whole table, including a last line with no line end at
  // all.
  if (!contenttest::splitCrLf(bytes, lines)) {
    why = "lines must end with CR LF";
    return false;
  }
  size_t i = 0;
  while (i < lines.size() && lines[i] != "#e") {
    int id = 0;
    Entry entry;
    char end = 0;
    // All five conversions must succeed and the fifth, read with %c and so not skipping spaces,
    // must be ';' right after the side: "#7,32,1,-1;" gives id 7, face 32, expression 1, side -1,
    // while a header without the semicolon converts only four.
    if (std::sscanf(lines[i].c_str(), "#%d,%d,%d,%d%c", &id, &entry.face, &entry.expression, &entry.side, &end) !=
            5 ||
        end != ';') {
      why = "bad header: " + lines[i];
      return false;
    }
    // Lines i + 1 to i + 4 must all exist; the #e check after the loop catches a table that stops
    // right after them.
    if (i + 4 >= lines.size()) {
      why = "entry cut short";
      return false;
    }
    entry.lines.assign(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(i) + 5);
    // emplace keeps the first entry and reports false for a repeated id.
    if (!table.emplace(id, entry).second) {
      why = "id given twice";
      return false;
    }
    i += 5;
  }
  // The loop leaves i on the #e line or past the end; i + 1 == size holds only when #e is there
  // and is the very last line.
  if (i + 1 != lines.size()) {
    why = "the table must end with one #e line";
    return false;
  }
  return true;
}

std::set<int> allIds() {
  std::set<int> ids;
  // Ids 0 to 56 without 13, 14, 15 and 23: 13 + 7 + 33 = 53 ids.
  for (int id = 0; id <= 56; ++id) {
    if (id <= 12 || (id >= 16 && id <= 22) || id >= 24) ids.insert(id);
  }
  return ids;
}

// Ids where the pilot speaks or is addressed; only these may differ between the tables.
const std::set<int> kPilotIds = {0, 1, 2, 16, 17, 18, 40};
// Lines the pilot speaks.
const std::set<int> kPilotSpeaks = {1, 17, 40};
// The final conversation's player-side lines.
const std::set<int> kFinalPlayerSide = {40, 42, 45, 48, 51, 52, 53};

class DialogueTables : public ::testing::Test {
protected:
  void SetUp() override {
    for (int pilot = 0; pilot < 2; ++pilot) {
      const std::string bytes = contenttest::generatedFile("data\\serifu_0" + std::to_string(pilot) + ".txt");
      ASSERT_FALSE(bytes.empty()) << "table " << pilot << " was not generated";
      std::string why;
      ASSERT_TRUE(readTable(bytes, tables[pilot], why)) << why;
    }
  }
  Table tables[2];
};

TEST_F(DialogueTables, HoldExactlyTheFiftyThreeIds) {
  for (const Table& table : tables) {
    std::set<int> ids;
    for (const auto& [id, entry] : table) ids.insert(id);
    EXPECT_EQ(ids, allIds());
    EXPECT_EQ(ids.size(), 53u);
  }
}

TEST_F(DialogueTables, LinesFitTheBox) {
  for (const Table& table : tables) {
    for (const auto& [id, entry] : table) {
      int shown = 0;
      for (const std::string& line : entry.lines) {
        // Bytes, not characters: a double-byte CP932 character counts 2.
        EXPECT_LE(line.size(), 63u) << "id " << id << ": " << line;
        EXPECT_TRUE(contenttest::isCp932(line)) << "id " << id;
        shown += line.empty() ? 0 : 1;
      }
      // At least one line must hold text, and the text must start on the first line; later lines
      // may be empty.
      EXPECT_GE(shown, 1) << "id " << id;
      EXPECT_FALSE(entry.lines[0].empty()) << "id " << id << " starts with an empty line";
    }
  }
}

TEST_F(DialogueTables, PortraitsAndSidesFollowTheSpeaker) {
  for (int pilot = 0; pilot < 2; ++pilot) {
    // Pilot 0 speaks with portrait row 16 and pilot 1 with row 17, the two pilot rows among the
    // allowed faces.
    const int pilotRow = 16 + pilot;
    for (const auto& [id, entry] : tables[pilot]) {
      SCOPED_TRACE("pilot " + std::to_string(pilot) + ", id " + std::to_string(id));
      EXPECT_TRUE(entry.face == 16 || entry.face == 17 || (entry.face >= 32 && entry.face <= 36));
      EXPECT_GE(entry.expression, 0);
      EXPECT_LE(entry.expression, 3);
      EXPECT_TRUE(entry.side == 1 || entry.side == -1);
      if (kPilotSpeaks.count(id)) {
        EXPECT_EQ(entry.face, pilotRow) << "the pilot speaks with their own portrait";
        EXPECT_EQ(entry.side, -1);
      } else {
        // With faces limited to 16, 17 and 32..36 above, this rules out both pilot rows for every
        // other speaker.
        EXPECT_GE(entry.face, 32) << "only the pilot uses a pilot portrait";
      }
      if (id == 0 || id == 2 || id == 16 || id == 18) {
        EXPECT_EQ(entry.side, 1);
      }
      if (id >= 40 && id <= 53) {
        // Id 40 is both a pilot line and a final player-side line; both checks ask for side -1.
        EXPECT_EQ(entry.side, kFinalPlayerSide.count(id) ? -1 : 1);
      }
      if (id >= 54) {
        EXPECT_EQ(entry.side, 1);
      }
    }
  }
}

TEST_F(DialogueTables, DifferOnlyWhereThePilotTakesPart) {
  int differing = 0;
  for (const auto& [id, entry] : tables[0]) {
    // at throws if the second table lacks the id, which fails the test.
    const Entry& other = tables[1].at(id);
    const bool same = entry.face == other.face && entry.expression == other.expression &&
                      entry.side == other.side && entry.lines == other.lines;
    if (!kPilotIds.count(id)) {
      EXPECT_TRUE(same) << "id " << id << " is the same for both pilots";
    } else {
      differing += same ? 0 : 1;
    }
  }
  // Every one of the seven pilot ids must differ in at least one field, not just be allowed to.
  EXPECT_EQ(differing, static_cast<int>(kPilotIds.size())) << "each pilot has their own lines there";
}

}  // namespace
