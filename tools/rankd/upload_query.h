#pragma once
// The game's upload request: the query of "save_velmora4_v110_t.cgi?<query>" holds seven fields joined
// by '&': score, name, character, frame-rate figure, date, table, and a final "0". Each field may be
// percent-encoded (the game encodes every name byte outside A-Z a-z 0-9 - . _ ~), so fields are split
// on the raw '&' first and decoded after; '+' is an ordinary byte, not a space.
#include <string>
#include <string_view>

#include "score_entry.h"

namespace rankd {

enum class UploadKind {
  Entry,    // a valid entry to record
  Empty,    // the game's empty first place (score 0, no name, no date): accepted, nothing to record
  Invalid,  // anything else: answered 400
};

struct ParsedUpload {
  UploadKind kind = UploadKind::Invalid;
  ScoreEntry entry;
  std::string error;  // why an Invalid query was refused, for the log and the answer body
};

ParsedUpload parseUploadQuery(std::string_view query);

// Percent-decodes one field; false when a '%' is not followed by two hex digits.
bool percentDecode(std::string_view in, std::string& out);

// True for "YYYY/MM/DD" naming a real Gregorian date from year 1 to 9999.
bool isCalendarDate(std::string_view date);

// One line of a list file: "score,name,character,fps,date\n".
std::string formatListLine(const ScoreEntry& e);

}  // namespace rankd
