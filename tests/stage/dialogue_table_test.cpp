// Reading the boss dialogue tables: damaged or short tables give empty lines
// and missing entries, never a crash; long lines are cut without splitting a
// double-byte character.
#include <gtest/gtest.h>

#include <string>

#include "enemy/dialogue_table.h"

namespace {

using enemy::DialogueTable;
using enemy::parseDialogueTable;

// One expected entry for one id; when present is false the other fields are never checked, because
// the loop below skips to the next id.
struct Expect {
  int id;
  bool present;
  int face, expression, side;
  // Absent ids leave these as null pointers, which is harmless since they are never compared.
  const char* lines[4];
};

struct Case {
  const char* name;
  std::string bytes;
  // Two ids are checked per case, often one that must exist and one that must stay missing.
  Expect expect[2];
};

TEST(DialogueTableParse, DamagedAndShortTables) {
  // Header fields are id, face, expression and side, so "#7,32,0,0;" gives entry 7 face 32,
  // expression 0 and faceSide 1, since a side other than -1 reads as 1; a fifth text line (E) is
  // dropped, and "#6,32,0,1" without its semicolon starts nothing.
  const Case cases[] = {
      {"two whole entries",
       "#4,32,1,1;\r\nOne\r\nTwo\r\n\r\n\r\n#17,16,2,-1;\r\nHi\r\n\r\n\r\n\r\n#e\r\n",
       {{4, true, 32, 1, 1, {"One", "Two", "", ""}}, {17, true, 16, 2, -1, {"Hi", "", "", ""}}}},
      {"cut short mid-entry, bare LF, no final line end",
       "#4,32,0,1;\nOne\nTw",
       {{4, true, 32, 0, 1, {"One", "Tw", "", ""}}, {5, false, 0, 0, 0, {}}}},
      {"a header right after a header",
       "#4,32,0,1;\r\n#5,33,0,1;\r\nA\r\nB\r\nC\r\nD\r\nE\r\n",
       {{4, true, 32, 0, 1, {"", "", "", ""}}, {5, true, 33, 0, 1, {"A", "B", "C", "D"}}}},
      {"a damaged header starts no entry, its text goes nowhere",
       "#4,32,0,1;\r\nA\r\n\r\n\r\n\r\n#x,1,2,3;\r\nstray\r\n#6,32,0,1\r\nstray\r\n",
       {{4, true, 32, 0, 1, {"A", "", "", ""}}, {6, false, 0, 0, 0, {}}}},
      {"ids outside the table and sides other than -1",
       "#64,32,0,1;\r\nA\r\n#-1,32,0,1;\r\nB\r\n#7,32,0,0;\r\nC\r\n",
       {{7, true, 32, 0, 1, {"C", "", "", ""}}, {63, false, 0, 0, 0, {}}}},
      {"#e ends the table",
       "#4,32,0,1;\r\nA\r\n\r\n\r\n\r\n#e\r\n#5,32,0,1;\r\nB\r\n",
       {{4, true, 32, 0, 1, {"A", "", "", ""}}, {5, false, 0, 0, 0, {}}}},
      {"text before any header", "stray\r\n\r\n", {{0, false, 0, 0, 0, {}}, {1, false, 0, 0, 0, {}}}},
      {"empty file", "", {{0, false, 0, 0, 0, {}}, {4, false, 0, 0, 0, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogueTable table;
    parseDialogueTable(c.bytes, table);
    for (const Expect& e : c.expect) {
      // Entries are indexed straight by id, so every expected id stays inside 0..63; ids 64 and -1
      // are the ones the parser rejects.
      const enemy::DialogueEntry& entry = table.entries[e.id];
      EXPECT_EQ(entry.present != 0, e.present) << "id " << e.id;
      if (!e.present) continue;
      EXPECT_EQ(entry.face, e.face);
      EXPECT_EQ(entry.expression, e.expression);
      EXPECT_EQ(entry.faceSide, e.side);
      // EXPECT_STREQ fails on a null pointer, so missing lines must come back as real empty
      // strings.
      for (int l = 0; l < 4; ++l) EXPECT_STREQ(entry.lines[l], e.lines[l]) << "line " << l;
    }
  }
}

TEST(DialogueTableParse, LongLinesAreCutAt63BytesOnACharacterBoundary) {
  const std::string ascii(70, 'a');
  std::string straddling(62, 'b');
  straddling += "\x82\xa0\x82\xa0";  // the first double-byte character would take bytes 63 and 64
  DialogueTable table;
  parseDialogueTable("#1,16,0,-1;\r\n" + ascii + "\r\n" + straddling + "\r\n", table);
  EXPECT_EQ(std::string(table.entries[1].lines[0]), std::string(63, 'a'));
  // Keeping the first two-byte character would make 64 bytes, one over the limit, so the cut drops
  // the whole character rather than its lead byte alone.
  EXPECT_EQ(std::string(table.entries[1].lines[1]), std::string(62, 'b'));
}

}  // namespace
