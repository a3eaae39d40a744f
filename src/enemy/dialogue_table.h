// The boss dialogue tables: data\serifu_00.txt for the first pilot and
// data\serifu_01.txt for the second (the other pilots have no dialogue).
//
// A table is CP932 text, one entry after another:
//   #ID,FACE,EXPRESSION,FACESIDE;   header: line id, portrait row and column,
//                                   +1 boss side (box from above), -1 player side
//   four text lines                 the box's lines; unused ones are empty
// and a line "#e" ends it. Line ends are CR LF (a bare LF is accepted too).
//
// Reading never fails: a missing file has no entries; a header that does not
// parse (or names an id outside 0..63) starts no entry, and its lines are
// skipped; an entry cut short by the end of the file, by "#e" or by the next
// header keeps empty lines for the ones it lacks; a line longer than 63 bytes
// is cut at 63.
#pragma once

#include <cstdint>
#include <string_view>

#include "enemy/messages.h"

namespace enemy {

constexpr int kDialoguePilots = 2;
constexpr int kDialogueIds = 64;

struct DialogueEntry {
  int32_t present;  // 1 when the table has this id
  int32_t face, expression, faceSide;
  char lines[kDialogueLines][kDialogueLineBytes];
};

struct DialogueTable {
  DialogueEntry entries[kDialogueIds];
};

// Fills `table` from the bytes of a table file.
void parseDialogueTable(std::string_view bytes, DialogueTable& table);

// Reads both tables from data\ unless they have been read already (the stage
// set-up calls it, so no file is read during play). A missing table is empty
// and read again at the next call.
void loadDialogueTables();
// Reads both tables again (tests, or after the data folder changed).
void reloadDialogueTables();
// The table of pilot 0 or 1 (read now if it has not been); null for any
// other pilot.
const DialogueTable* dialogueTable(int32_t character);

}  // namespace enemy
