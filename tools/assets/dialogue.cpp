// Boss dialogue tables: content/dialogue/dialogue.txt (UTF-8) -> one table per
// story pilot, data\serifu_00.txt (PELLAND) and data\serifu_01.txt (IVO).
//
// A table is CP932 text with CR LF line ends. Each entry is a header line
//   #ID,FACE,EXPRESSION,FACESIDE;
// followed by exactly four text lines (the box's four lines; unused ones empty),
// entries in increasing id order, and the table ends with a line "#e".
// FACE is the portrait row, EXPRESSION its column, FACESIDE +1 for a box on the
// boss side (slides down from above) and -1 on the player side.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "generators.h"
#include "story_text.h"

namespace assets {
namespace {

// The position in kPilots is the pilot index used for tables_ and for the output file order.
struct Pilot {
  const char* name;  // as the source names it
  const char* file;  // table file in data\ (without ".txt")
};
constexpr Pilot kPilots[] = {{"PELLAND", "serifu_00"}, {"IVO", "serifu_01"}};
// Must match the length of kPilots; it also sizes tables_.
constexpr int kPilotCount = 2;

constexpr int kLinesPerBox = 4;
constexpr int kMaxLineBytes = 63;     // what the box draws of a line
// A full-width CP932 character takes 2 bytes, so 15 of them use exactly 30 bytes.
constexpr int kWindowLineBytes = 30;  // 15 full-width characters at font size 24 fill the window

// Ids 13 to 15 and 23 are not dialogue. checkComplete requires every other id from 0 to 56 in both
// tables.
bool isDialogueId(int id) { return (id >= 0 && id <= 12) || (id >= 16 && id <= 22) || (id >= 24 && id <= 56); }

// side is +1 for the boss side and -1 for the player side. sourceLine lets an entry without text
// be reported at its header.
struct Entry {
  int face = 0;
  int expression = 0;
  int side = 1;
  std::vector<std::string> lines;  // CP932
  int sourceLine = 0;
};
using Table = std::map<int, Entry>;

// The whole string must be consumed, so "12a" is rejected. A sign is accepted, and callers
// range-check the result.
bool parseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  value = static_cast<int>(v);
  return true;
}

// Consecutive spaces yield empty fields, which are dropped so that words may be separated by any
// number of spaces.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  for (const std::string& w : splitFields(line, ' ')) {
    if (!w.empty()) out.push_back(w);
  }
  return out;
}

class DialogueSource {
public:
  explicit DialogueSource(std::string path) : path_(std::move(path)) {}

  // Blank lines and // lines are skipped, "speaker " lines define portrait rows, @ lines open an
  // entry, and anything else is text for the open entry. A speaker must be declared before a
  // header names it, because the lookup happens at the header.
  bool parse() {
    std::vector<SourceLine> lines;
    if (!readSourceLines(path_, lines)) return false;
    for (const SourceLine& line : lines) {
      if (line.text.empty() || line.text.rfind("//", 0) == 0) continue;
      const bool ok = line.text.rfind("speaker ", 0) == 0 ? parseSpeaker(line)
                      : line.text[0] == '@'               ? parseHeader(line)
                                                          : parseText(line);
      if (!ok) return false;
    }
    return closeEntries() && checkComplete();
  }

  // Meaningful only after parse() has returned true.
  const Table& table(int pilot) const { return tables_[pilot]; }

private:
  bool fail(int line, const std::string& message) {
    reportSourceError(path_, line, message);
    return false;
  }

  bool parseSpeaker(const SourceLine& line) {
    const std::vector<std::string> w = words(line.text);
    int row = 0;
    // The row must be 0..63. Declaring the same name again overwrites its row.
    if (w.size() != 3 || !parseInt(w[2], row) || row < 0 || row > 63) return fail(line.number, "speaker NAME ROW");
    speakers_[w[1]] = row;
    return true;
  }

  bool parseHeader(const SourceLine& line) {
    // The previous entry must have text before the next header opens a new one.
    if (!closeEntries()) return false;
    const std::vector<std::string> w = words(line.text.substr(1));
    int id = 0;
    Entry entry;
    entry.sourceLine = line.number;
    if (w.size() < 4 || w.size() > 5 || !parseInt(w[0], id)) {
      return fail(line.number, "entry header is @ID SIDE SPEAKER EXPRESSION [PILOT]");
    }
    if (!isDialogueId(id)) return fail(line.number, "no dialogue id " + w[0]);
    if (w[1] != "boss" && w[1] != "player") return fail(line.number, "side must be boss or player");
    entry.side = w[1] == "boss" ? 1 : -1;
    const auto speaker = speakers_.find(w[2]);
    if (speaker == speakers_.end()) return fail(line.number, "unknown speaker " + w[2]);
    entry.face = speaker->second;
    if (!parseInt(w[3], entry.expression) || entry.expression < 0 || entry.expression > 3) {
      return fail(line.number, "expression must be 0..3");
    }
    open_.clear();
    for (int p = 0; p < kPilotCount; ++p) {
      // A header with four words feeds both pilots. A fifth word feeds only the pilot with that
      // name, so open_ holds {1} for a header ending in IVO.
      if (w.size() == 4 || w[4] == kPilots[p].name) open_.push_back(p);
    }
    if (open_.empty()) return fail(line.number, "unknown pilot " + w[4]);
    for (int p : open_) {
      // Duplicates are checked per pilot. The same id may be given once for PELLAND and once for
      // IVO, but a shared entry conflicts with either.
      if (tables_[p].count(id) != 0) return fail(line.number, "id " + w[0] + " given twice");
      tables_[p][id] = entry;
    }
    // parseText appends to this id in every pilot listed in open_.
    openId_ = id;
    return true;
  }

  bool parseText(const SourceLine& line) {
    if (open_.empty()) return fail(line.number, "text outside an entry");
    std::string bytes;
    // The text is converted to CP932 first, so the width limit counts CP932 bytes.
    if (!utf8ToCp932(line.text, bytes)) return fail(line.number, "text has characters outside CP932");
    // A line starting with # would read as an entry header or the end marker in the output table.
    if (bytes[0] == '#') return fail(line.number, "a text line cannot start with #");
    // 15 full-width characters use 30 bytes and fit; a 16th character makes 32 bytes and fails.
    if (static_cast<int>(bytes.size()) > kMaxLineBytes || static_cast<int>(bytes.size()) > kWindowLineBytes) {
      return fail(line.number, "line wider than the dialogue window (15 full-width characters)");
    }
    for (int p : open_) {
      std::vector<std::string>& target = tables_[p][openId_].lines;
      // Counted per pilot, so a fifth line fails whichever table it would go into.
      if (static_cast<int>(target.size()) == kLinesPerBox) return fail(line.number, "more than four lines");
      target.push_back(bytes);
    }
    return true;
  }

  bool closeEntries() {
    // With no entry open, as at the first header, this loop has nothing to check and succeeds.
    for (int p : open_) {
      const Entry& entry = tables_[p][openId_];
      if (entry.lines.empty()) return fail(entry.sourceLine, "entry without text");
    }
    open_.clear();
    return true;
  }

  bool checkComplete() {
    for (int p = 0; p < kPilotCount; ++p) {
      // 56 is the highest dialogue id, so this range covers every id that isDialogueId accepts.
      for (int id = 0; id <= 56; ++id) {
        if (isDialogueId(id) && tables_[p].count(id) == 0) {
          std::fprintf(stderr, "%s: id %d missing for %s\n", path_.c_str(), id, kPilots[p].name);
          return false;
        }
      }
    }
    return true;
  }

  std::string path_;
  std::map<std::string, int> speakers_;
  std::array<Table, kPilotCount> tables_;
  std::vector<int> open_;  // pilots whose table receives the current entry's lines
  int openId_ = 0;
};

std::string encodeTable(const Table& table) {
  std::string out;
  // std::map iterates in ascending key order, which gives the table its increasing ids.
  for (const auto& [id, entry] : table) {
    char header[64];
    std::snprintf(header, sizeof header, "#%d,%d,%d,%d;\r\n", id, entry.face, entry.expression, entry.side);
    out += header;
    for (int i = 0; i < kLinesPerBox; ++i) {
      // Entries with fewer than four lines are padded with empty lines, so every entry is five
      // lines long.
      if (i < static_cast<int>(entry.lines.size())) out += entry.lines[i];
      out += "\r\n";
    }
  }
  out += "#e\r\n";
  return out;
}

}  // namespace

bool generateDialogue(const GeneratorContext& ctx) {
  DialogueSource source(ctx.contentDir + "/dialogue/dialogue.txt");
  if (!source.parse()) return false;
  for (int p = 0; p < kPilotCount; ++p) {
    const std::string path = ctx.gameDir + "/data/" + kPilots[p].file + ".txt";
    // Returns at the first failed write; tables after it are not written.
    if (!writeIfChanged(path, encodeTable(source.table(p)))) return false;
    if (ctx.verbose) std::printf("  data\\%s.txt: %zu entries\n", kPilots[p].file, source.table(p).size());
  }
  return true;
}

}  // namespace assets
