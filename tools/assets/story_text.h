// Text handling shared by the story scripts and the dialogue tables: the sources
// under content/ are UTF-8 with LF (or CR LF) line ends; the game reads CP932.
#pragma once

#include <string>
#include <vector>

namespace assets {

// One source line with its 1-based line number, for error messages.
struct SourceLine {
  int number;
  std::string text;  // UTF-8, without its line end
};

// Reads a UTF-8 text file into lines (a leading byte-order mark and the CR of
// CR LF are dropped). False, after printing why, when it cannot be read.
bool readSourceLines(const std::string& path, std::vector<SourceLine>& lines);

// Converts UTF-8 to CP932. False when the text is not valid UTF-8 or holds a
// character that CP932 cannot express.
bool utf8ToCp932(const std::string& utf8, std::string& cp932);

// Half-width ASCII (space to '~') in `utf8` becomes its full-width form
// (U+3000, U+FF01..U+FF5E), so that a line typed with ASCII letters and digits
// still reads as double-byte text; every other character is kept.
std::string toFullWidth(const std::string& utf8);

// True when `cp932` consists of double-byte characters only (every lead byte in
// 0x81..0x9F or 0xE0..0xFC, followed by its trail byte).
bool isAllDoubleByte(const std::string& cp932);

// Splits `text` at every `separator`.
std::vector<std::string> splitFields(const std::string& text, char separator);

// Reports a content error in the "file:line: message" form.
void reportSourceError(const std::string& path, int line, const std::string& message);

}  // namespace assets
