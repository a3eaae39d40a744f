/*
 * Renders the three ranked tables as an HTML page with inline style and as JSON, both built by
 * appending strings in board order. Each name goes from CP932 bytes to UTF-8 through iconv and is
 * then escaped for HTML or JSON. Dates and rejection reasons are escaped without conversion. Both
 * outputs number ranks from 1 in the order the tables hold them, and link a replay only for
 * entries whose status is not None.
 */
#include "ranking_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace rankd {
namespace {

constexpr const char* kTableNames[kBoardCount] = {"Easy", "Normal", "Hard"};
constexpr const char* kPilots[] = {"PELLAND", "IVO", "BRIX", "SOLET", "TAMBRE", "EWA"};

// Four narrow columns, so a phone shows a whole row; pilot and date go under the name, the reason
// under the standing.
constexpr const char* kStyle =
    "body{margin:0;padding:0 .75rem 2rem;font:15px/1.4 system-ui,sans-serif;background:#10131c;color:#e8e8f0}"
    "h1{font-size:1.4rem;margin:1rem 0 .25rem}h2{font-size:1.15rem;margin:1.5rem 0 .5rem}"
    "p.note{margin:0;color:#a0a4b8;font-size:.85rem}p.empty{color:#a0a4b8}"
    ".wrap{overflow-x:auto}table{border-collapse:collapse;width:100%;max-width:46rem}"
    "th,td{padding:.35rem .4rem;text-align:left;vertical-align:top;border-bottom:1px solid #2a2f40}"
    "th{color:#a0a4b8;font-weight:600;font-size:.75rem;text-transform:uppercase}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
    "small{display:block;color:#a0a4b8;font-size:.75rem}td.name{word-break:break-all}td.name small{word-break:normal;white-space:nowrap}"
    ".s{display:inline-block;padding:0 .45rem;border-radius:.6rem;font-size:.8rem;white-space:nowrap}"
    ".s.verified{background:#1d5a34;color:#c9f5d6}.s.pending{background:#5a4b1d;color:#f5e7c9}"
    ".s.rejected{background:#6a2020;color:#f5cccc}.s.none{background:#30343f;color:#b8bccb}"
    "a{color:#8ab4ff}";

std::string pilotName(int32_t character) {
  // Indexes kPilots only for 0 through 5, its six entries; any other value, negative ones
  // included, shows "-".
  return character >= 0 && character < 6 ? kPilots[character] : "-";
}

// One relative link serves the page's download link and the JSON "replay" field, e.g. id 42 gives
// replays/42.dat.
std::string replayPath(const RankedEntry& e) { return "replays/" + std::to_string(e.id) + ".dat"; }

std::string statusLabel(ReplayStatus status) {
  switch (status) {
    case ReplayStatus::Verified: return "verified";
    case ReplayStatus::Pending: return "pending";
    case ReplayStatus::Rejected: return "rejected";
    case ReplayStatus::None: break;
  }
  return "no replay";
}

void renderTable(std::string& html, int board, const std::vector<RankedEntry>& entries) {
  html += "<section><h2>" + std::string(kTableNames[board]) + "</h2>";
  // An empty table still gets its heading, with a note in place of the table.
  if (entries.empty()) {
    html += "<p class=\"empty\">No entries yet.</p></section>";
    return;
  }
  html += "<div class=\"wrap\"><table><thead><tr><th class=\"n\">#</th><th>Name</th><th class=\"n\">Score</th>"
          "<th>Replay</th></tr></thead><tbody>";
  int rank = 0;
  for (const RankedEntry& e : entries) {
    // statusName supplies the CSS class after "s ", while statusLabel supplies the shown text, so
    // None reads "no replay".
    const std::string status(statusName(e.status));
    html += "<tr><td class=\"n\">" + std::to_string(++rank) + "</td><td class=\"name\">" +
            htmlEscape(cp932ToUtf8(e.entry.name)) + "<small>" + pilotName(e.entry.character) + " &middot; " +
            htmlEscape(e.entry.date) + "</small></td><td class=\"n\">" + groupedNumber(e.entry.score) +
            "</td><td><span class=\"s " + status + "\">" + statusLabel(e.status) + "</span>";
    if (e.status != ReplayStatus::None) html += " <a href=\"" + replayPath(e) + "\" download>replay</a>";
    // The reason shows only for rejected entries, under the status badge.
    if (e.status == ReplayStatus::Rejected && !e.reason.empty()) html += "<small>" + htmlEscape(e.reason) + "</small>";
    html += "</td></tr>";
  }
  html += "</tbody></table></div></section>";
}

// Encodes code points below 0x10000 only; callers here pass ASCII bytes or U+FFFD, which becomes
// EF BF BD.
void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string groupedNumber(int64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when a multiple of three digits follow it, but never right after
    // the sign: 1234567 gives 1,234,567, -1234 gives -1,234 and -123 stays -123.
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string cp932ToUtf8(std::string_view bytes) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // Without a CP932 converter, bytes below 0x80 pass through as they are and every other byte
  // becomes U+FFFD.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (unsigned char c : bytes) appendUtf8(out, c < 0x80 ? c : 0xFFFD);
    return out;
  }
  // iconv advances a non-const char pointer, so the input is first copied into a mutable string.
  std::string in(bytes);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // Each pass converts into the 256-byte buffer and appends its filled part. E2BIG only means
    // the buffer filled, so the loop runs again from where iconv left the input.
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // Not CP932 here (or cut short): one replacement character, then on with the next byte.
      appendUtf8(out, 0xFFFD);
      ++inPtr;
      --inLeft;
      // Resets the converter's shift state before going on after the skipped byte.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

// Escaping these five characters lets the result sit in element text or in a single- or
// double-quoted attribute.
std::string htmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string jsonEscape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string renderRankingPage(const RankedTables& tables) {
  std::string html =
      "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>Velmora4 ranking</title><style>";
  html += kStyle;
  html += "</style></head><body><h1>Velmora4 ranking</h1><p class=\"note\">A verified score was proven by "
          "playing its replay; put a downloaded replay into the game's save folder as replay_01.dat to watch it.</p>";
  for (int board = 0; board < kBoardCount; ++board) renderTable(html, board, tables[static_cast<size_t>(board)]);
  html += "</body></html>\n";
  return html;
}

std::string renderRankingJson(const RankedTables& tables) {
  std::string json = "{\"tables\":[";
  for (int board = 0; board < kBoardCount; ++board) {
    if (board > 0) json += ',';
    json += "{\"table\":" + std::to_string(board) + ",\"entries\":[";
    int rank = 0;
    for (const RankedEntry& e : tables[static_cast<size_t>(board)]) {
      // Commas go only between entries and between tables, so an empty table yields "entries":[].
      if (rank > 0) json += ',';
      json += "{\"rank\":" + std::to_string(++rank) + ",\"score\":" + std::to_string(e.entry.score) + ",\"name\":\"" +
              jsonEscape(cp932ToUtf8(e.entry.name)) + "\",\"character\":" + std::to_string(e.entry.character) +
              ",\"date\":\"" + jsonEscape(e.entry.date) + "\",\"status\":\"" + std::string(statusName(e.status)) +
              "\",\"reason\":\"" + jsonEscape(e.reason) + "\"";
      // "reason" is always written, empty when there is none, while "replay" appears only when the
      // status is not None.
      if (e.status != ReplayStatus::None) json += ",\"replay\":\"" + replayPath(e) + "\"";
      json += '}';
    }
    json += "]}";
  }
  json += "]}\n";
  return json;
}

}  // namespace rankd
