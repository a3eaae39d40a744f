#include "enemy/dialogue_table.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "core/cp932_text.h"
#include "platform/platform.h"

namespace enemy {

namespace {

constexpr const char* kTableFiles[kDialoguePilots] = {"data\\serifu_00.txt", "data\\serifu_01.txt"};

DialogueTable tables[kDialoguePilots];
bool loaded = false;

// The next line of `rest` without its CR LF (or LF); advances `rest`.
std::string_view nextLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Reads a signed decimal number followed by `separator`; advances `text`.
bool readField(std::string_view& text, char separator, int32_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || end == last || *end != separator) return false;
  text.remove_prefix(static_cast<size_t>(end - first) + 1);
  return true;
}

// "#ID,FACE,EXPRESSION,FACESIDE;" with nothing after the semicolon.
bool parseHeader(std::string_view line, int32_t& id, DialogueEntry& entry) {
  if (line.empty() || line[0] != '#') return false;
  line.remove_prefix(1);
  return readField(line, ',', id) && readField(line, ',', entry.face) && readField(line, ',', entry.expression) &&
         readField(line, ';', entry.faceSide) && line.empty() && id >= 0 && id < kDialogueIds;
}

// At most 63 bytes, never ending on half of a double-byte character.
void copyLine(std::string_view line, char (&out)[kDialogueLineBytes]) {
  size_t n = 0;
  while (n < line.size()) {
    const size_t width = core::isCp932LeadByte(static_cast<unsigned char>(line[n])) ? 2 : 1;
    if (n + width > kDialogueLineBytes - 1 || n + width > line.size()) break;
    n += width;
  }
  std::memset(out, 0, sizeof out);
  std::memcpy(out, line.data(), n);
}

// False when the file could not be read (the table is then empty).
bool readTable(const char* path, DialogueTable& table) {
  std::vector<uint8_t> bytes;
  const bool read = platform::readResource(path, bytes);
  if (!read) bytes.clear();
  parseDialogueTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), table);
  return read;
}

}  // namespace

void parseDialogueTable(std::string_view bytes, DialogueTable& table) {
  std::memset(&table, 0, sizeof table);
  DialogueEntry* open = nullptr;  // the entry receiving text lines
  int filled = 0;
  while (!bytes.empty()) {
    const std::string_view line = nextLine(bytes);
    if (line == "#e") break;
    if (!line.empty() && line[0] == '#') {
      // A header; text lines never start with '#'.
      int32_t id = 0;
      DialogueEntry entry{};
      open = nullptr;
      if (!parseHeader(line, id, entry)) continue;
      entry.present = 1;
      // A side other than -1 counts as the boss side, so a box always has a
      // direction to slide in.
      entry.faceSide = entry.faceSide < 0 ? -1 : 1;
      table.entries[id] = entry;
      open = &table.entries[id];
      filled = 0;
      continue;
    }
    if (open == nullptr || filled == kDialogueLines) continue;
    copyLine(line, open->lines[filled++]);
  }
}

void loadDialogueTables() {
  if (loaded) return;
  // A table that could not be read is tried again at the next stage.
  loaded = true;
  for (int p = 0; p < kDialoguePilots; ++p) loaded = readTable(kTableFiles[p], tables[p]) && loaded;
}

void reloadDialogueTables() {
  loaded = false;
  loadDialogueTables();
}

const DialogueTable* dialogueTable(int32_t character) {
  if (character < 0 || character >= kDialoguePilots) return nullptr;
  loadDialogueTables();
  return &tables[character];
}

}  // namespace enemy
