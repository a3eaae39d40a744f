#include "frontend/story_script.h"

#include <cstring>

namespace frontend {

namespace {

constexpr int kCharsBeforeCut = 20;
constexpr int kPictureCountLimit = 127;

// The closing marks that may stand as the 21st character of a stored line:
// ！「」。、… in CP932.
bool keptAsTwentyFirst(uint8_t a, uint8_t b) {
  if (a != 0x81) return false;
  return b == 0x49 || b == 0x75 || b == 0x76 || b == 0x42 || b == 0x41 || b == 0x63;
}

void append(StoryScript& s, int line, uint8_t byte) {
  if (s.length[line] >= kStoryLineBytes) return;
  s.lines[line][s.length[line]++] = static_cast<char>(byte);
  s.lines[line][s.length[line]] = '\0';
}

// Decimal digits after leading blanks, up to the first non-digit; 0 without
// digits. Stops growing past nine digits rather than overflow.
int32_t leadingNumber(const char* field, const char* end) {
  while (field < end && *field == ' ') ++field;
  int32_t value = 0;
  for (int digits = 0; field < end && *field >= '0' && *field <= '9'; ++field) {
    if (++digits <= 9) value = value * 10 + (*field - '0');
  }
  return value;
}

}  // namespace

void readStoryScript(const uint8_t* bytes, size_t size, StoryScript& out) {
  std::memset(&out, 0, sizeof out);
  int line = 0;
  int placed = 0;  // bytes of text on the current stored line
  size_t i = 0;
  while (i + 1 < size && line < kStoryStoredLines) {
    const uint8_t a = bytes[i], b = bytes[i + 1];
    i += 2;
    if (a == '\r' && b == '\n') {
      ++line;
      placed = 0;
      continue;
    }
    if (a == '#') {
      // The tag and the rest of its physical line, without the line end.
      append(out, line, a);
      append(out, line, b);
      int rest = 0;
      while (i < size && bytes[i] != '\n') {
        const uint8_t c = bytes[i++];
        const bool lineEnd = c == '\r' && i < size && bytes[i] == '\n';
        if (!lineEnd && rest < kStoryTagRestBytes) {
          append(out, line, c);
          ++rest;
        }
      }
      if (i < size) ++i;  // the LF
      ++line;
      placed = 0;
      if (b == 'e') break;
      continue;
    }
    placed += 2;
    if (placed > 2 * kCharsBeforeCut && !(placed == 2 * kCharsBeforeCut + 2 && keptAsTwentyFirst(a, b))) {
      ++line;
      placed = 2;
      if (line >= kStoryStoredLines) break;
    }
    append(out, line, a);
    append(out, line, b);
  }
  // A last line without its CR LF still belongs to the scene.
  out.storedCount = line;
  if (line < kStoryStoredLines && out.length[line] > 0) out.storedCount = line + 1;
}

bool parseStoryPictureLine(const char* line, StoryPictureLine& out) {
  out = StoryPictureLine{};
  const size_t length = std::strlen(line);
  if (length > static_cast<size_t>(kStoryPictureLineBytes) || std::strncmp(line, "#g", 2) != 0) return false;
  const char* end = std::strchr(line, ';');
  if (end == nullptr) return false;
  // Fields between commas, up to the ";".
  const char* field[4] = {line, nullptr, nullptr, nullptr};
  const char* fieldEnd[4] = {end, end, end, end};
  int count = 1;
  for (const char* p = line; p < end && count < 4; ++p) {
    if (*p != ',') continue;
    fieldEnd[count - 1] = p;
    field[count++] = p + 1;
  }
  if (count < 2 || fieldEnd[1] == field[1]) return false;
  const size_t pathBytes = static_cast<size_t>(fieldEnd[1] - field[1]);
  std::memcpy(out.path, field[1], pathBytes);
  out.path[pathBytes] = '\0';
  out.x = count > 2 ? leadingNumber(field[2], fieldEnd[2]) : 0;
  out.y = count > 3 ? leadingNumber(field[3], fieldEnd[3]) : 0;
  return true;
}

bool isStoryTag(const StoryScript& script, int i, char tag) {
  return script.length[i] >= 2 && script.lines[i][0] == '#' && script.lines[i][1] == tag;
}

bool assembleStoryPage(const StoryScript& script, StoryCursor& cursor, StoryPage& page) {
  page = StoryPage{};
  bool complete = false;
  int next = cursor.pageStart;
  while (!complete && next < script.storedCount) {
    const int i = next++;
    cursor.linesConsumed = next;
    if (std::memchr(script.lines[i], '#', static_cast<size_t>(script.length[i])) == nullptr) {
      page.line[page.lineCount++] = i;
      complete = page.lineCount == kStoryPageLines;
    } else if (isStoryTag(script, i, 'e')) {
      cursor.sceneEnded = true;
      complete = true;
    } else if (isStoryTag(script, i, 'w')) {
      complete = true;
    } else if (isStoryTag(script, i, 'g')) {
      if (cursor.pictureCount < kPictureCountLimit) ++cursor.pictureCount;
    } else if (isStoryTag(script, i, 'c')) {
      cursor.firstShownPicture = cursor.pictureCount;
    }
  }
  if (cursor.sceneEnded) return false;
  if (!complete) {
    // Past the last stored line without "#e": what was gathered is the last page.
    cursor.linesConsumed = script.storedCount;
    if (page.lineCount == 0) cursor.sceneEnded = true;
  }
  return !cursor.sceneEnded;
}

}  // namespace frontend
