/*
 * Turns the game's upload query into a checked ScoreEntry. The raw query is split on '&' into
 * exactly seven pieces, each piece is percent-decoded, and then the table, the final "0", the
 * character and the frame-rate figure are checked before the empty-first-place case is recognised.
 * Only then are the score, name and date checked. formatListLine writes an accepted entry back as
 * one comma-separated list line.
 */
#include "upload_query.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rankd {
namespace {

constexpr size_t kFieldCount = 7;
constexpr size_t kMaxNameBytes = 8;

// Returns -1 for any character that is not a hex digit, which percentDecode treats as a bad
// escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Plain decimal digits (at most ten, so no overflow before the range check) within 0..max.
std::optional<int64_t> parseDigits(std::string_view s, int64_t max) {
  // An empty field is refused here, and so are signs, spaces and more than ten digits. Leading
  // zeros are accepted, so "007" gives 7.
  if (s.empty() || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > max) return std::nullopt;
  return v;
}

// Control bytes, DEL and comma are refused, and bytes 0x80 and up pass for CP932. Line feed is
// below 0x20, so a formatted list line can never hold an extra comma or line break from a name.
bool isNameByte(unsigned char c) { return c >= 0x20 && c != 0x7F && c != ','; }

// Splitting stops once more than seven pieces are collected, so a long query is not split to its
// end. For example, "a&b" gives two pieces and "a&" gives "a" and an empty last piece.
std::vector<std::string_view> splitFields(std::string_view q) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t amp = q.find('&', start);
    out.push_back(q.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start));
    if (amp == std::string_view::npos || out.size() > kFieldCount) return out;
    start = amp + 1;
  }
}

ParsedUpload refuse(std::string why) {
  ParsedUpload p;
  p.error = std::move(why);
  return p;
}

}  // namespace

// '+' and every other byte outside an escape pass through unchanged. For example, "%41" gives "A",
// while "%4" and "%zz" return false.
bool percentDecode(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out.push_back(in[i]);
      continue;
    }
    // The check needs both hex digits inside the string. For "%41", at i=0, i+2 is 2, which is
    // below the size of 3, so the escape is read.
    if (i + 2 >= in.size()) return false;
    int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// The day is first bounded by 31 and then by the month's real length. For example, 2000/02/29
// passes because 2000 is divisible by 400, while 1900/02/29 fails because 1900 is divisible by 100
// but not by 400. Year 0 and month 0 are refused.
bool isCalendarDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '/' || d[7] != '/') return false;
  auto year = parseDigits(d.substr(0, 4), 9999), month = parseDigits(d.substr(5, 2), 12),
       day = parseDigits(d.substr(8, 2), 31);
  if (!year || !month || !day || *year < 1 || *month < 1 || *day < 1) return false;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
  int last = kDays[*month - 1] + (*month == 2 && leap ? 1 : 0);
  return *day <= last;
}

ParsedUpload parseUploadQuery(std::string_view query) {
  std::vector<std::string_view> raw = splitFields(query);
  if (raw.size() != kFieldCount) return refuse("expected 7 fields");
  std::array<std::string, kFieldCount> f;
  for (size_t i = 0; i < kFieldCount; ++i) {
    if (!percentDecode(raw[i], f[i])) return refuse("bad percent escape");
  }
  const std::string &score = f[0], &name = f[1], &character = f[2], &fps = f[3], &date = f[4], &board = f[5];
  // The table index must be 0 to kBoardCount-1, so anything past 2 is refused.
  auto boardValue = parseDigits(board, kBoardCount - 1);
  if (!boardValue) return refuse("bad table");
  if (f[6] != "0") return refuse("bad final field");
  auto characterValue = parseDigits(character, 5);
  if (!characterValue) return refuse("bad character");
  auto fpsValue = parseDigits(fps, 999);
  if (!fpsValue) return refuse("bad frame-rate figure");

  ParsedUpload p;
  p.entry.board = static_cast<int>(*boardValue);
  p.entry.character = static_cast<int32_t>(*characterValue);
  p.entry.fps = static_cast<int32_t>(*fpsValue);
  // An empty local table still sends its first place; it is answered as done so the game's
  // remaining tables go through, and nothing is stored.
  if (name.empty() && date.empty() && (score.empty() || score == "0")) {
    p.kind = UploadKind::Empty;
    return p;
  }
  // The limit INT32_MAX keeps the later cast to int32 exact.
  auto scoreValue = parseDigits(score, INT32_MAX);
  if (!scoreValue) return refuse("bad score");
  if (name.empty() || name.size() > kMaxNameBytes) return refuse("bad name length");
  for (unsigned char c : name) {
    if (!isNameByte(c)) return refuse("bad name byte");
  }
  if (!isCalendarDate(date)) return refuse("bad date");
  p.kind = UploadKind::Entry;
  p.entry.score = static_cast<int32_t>(*scoreValue);
  p.entry.name = name;
  p.entry.date = date;
  return p;
}

// There is no escaping here, which relies on the parser having kept commas and line feeds out of
// names and dates.
std::string formatListLine(const ScoreEntry& e) {
  std::string line = std::to_string(e.score);
  line += ',';
  line += e.name;
  line += ',';
  line += std::to_string(e.character);
  line += ',';
  line += std::to_string(e.fps);
  line += ',';
  line += e.date;
  line += '\n';
  return line;
}

}  // namespace rankd
