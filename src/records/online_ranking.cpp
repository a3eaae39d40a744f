/*
 * Uploads the first place of each of the three upload tables with its kept replay, and downloads a
 * table's list. sendTo makes every upload request from rankingBaseUrl plus script plus query,
 * sorts the outcome into Sent and shows the failure note. uploadHighScores walks the tables and
 * stops at a server out of reach. A download fills a RankingStore through parseRankingList.
 */
#include "records/online_ranking.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/text_draw.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "records/best_replay.h"
#include "records/player_name.h"
#include "records/ranking_screens.h"
#include "records/records_screen.h"

namespace records {

std::string rankingBaseUrl;
std::string scorePath;

namespace {

constexpr const char* kScoreScript = "save_velmora4_v110_t.cgi?";
constexpr const char* kReplayScript = "replay_velmora4_v110.cgi?";
constexpr const char* kUploadAgent = "data_up_down";
constexpr const char* kDownloadAgent = "velmora_04_110";
constexpr int kLargeFont = 2;
constexpr int kUploadTables = 3;

// Scores, characters and frame-rate figures below zero go out as an empty field.
std::string decimal(int32_t value) { return value < 0 ? std::string() : std::to_string(value); }

std::string percentEncoded(const char* bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = bytes; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    // A space becomes %20 and a byte 0xE9 becomes %E9, each byte on its own.
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// C atoi's reading (leading blanks, a sign, digits), held to int32 where atoi
// would overflow.
int32_t atoiField(const std::string& field) {
  // "  -12x" reads as -12, "9999999999" as INT32_MAX, and text without digits as 0.
  const long long v = std::strtoll(field.c_str(), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

void copyCut(char* dst, size_t size, const std::string& src) {
  // Keeps at most size - 1 bytes and always ends in a zero, so size must be at least 1. A 12-byte
  // field into a 9-byte array keeps 8.
  const size_t n = src.size() < size - 1 ? src.size() : size - 1;
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// A line in the large font at (16, 16) for `frames` frames.
void showNote(const char* text, int frames) { showMessage(kLargeFont, frames, core::cp932(text)); }

}  // namespace

std::string listFileName(int table) { return "velmora4_v110_t_0" + std::to_string(table) + ".log"; }

std::string uploadQuery(const RankingStore& store, int table) {
  const RankingEntry e = rankingEntry(store, table, 0);
  // Score 1500, name "A B", character 2 and figure 60 on table 1 give 1500&A%20B&2&60&<encoded
  // date>&1&0, with slashes in the date sent as %2F.
  return decimal(e.score) + "&" + percentEncoded(e.name) + "&" + decimal(e.character) + "&" + decimal(e.fps) +
         "&" + percentEncoded(e.date) + "&" + decimal(table) + "&0";
}

int parseRankingList(const std::string& body, RankingStore& store, int table) {
  const std::string text = body.substr(0, std::min(body.find('\0'), body.size()));
  size_t at = 0;
  int position = 0;
  while (position < kRankingPositions) {
    std::string fields[5];
    bool complete = true;
    for (int f = 0; f < 5 && complete; ++f) {
      const size_t end = text.find(f < 4 ? ',' : '\n', at);
      const size_t lineEnd = text.find('\n', at);
      // Each of the first four fields ends at a comma on the same line.
      if (end == std::string::npos || (f < 4 && lineEnd != std::string::npos && lineEnd < end)) {
        complete = false;
        break;
      }
      fields[f] = text.substr(at, end - at);
      at = end + 1;
    }
    if (!complete) break;
    // Starting from the stored entry keeps any fields the list does not carry.
    RankingEntry e = rankingEntry(store, table, position);
    e.score = atoiField(fields[0]);
    copyCut(e.name, sizeof e.name, fields[1]);
    e.character = atoiField(fields[2]);
    e.fps = atoiField(fields[3]);
    copyCut(e.date, sizeof e.date, fields[4]);
    setRankingEntry(store, table, position, e);
    ++position;
  }
  return position;
}

std::string urlFromFile(const std::vector<uint8_t>& bytes) {
  size_t i = 0;
  while (i < bytes.size() && std::isspace(bytes[i])) ++i;
  std::string url;
  while (i < bytes.size() && !std::isspace(bytes[i]) && bytes[i] != 0) url += static_cast<char>(bytes[i++]);
  return url;
}

void loadOnlineSettings() {
  // Cleared first, so a missing or unreadable file leaves no address and every request ends as
  // Unreachable.
  rankingBaseUrl.clear();
  std::vector<uint8_t> bytes;
  if (platform::readFile(kUrlFilePath, bytes)) rankingBaseUrl = urlFromFile(bytes);
  scorePath = kScoreScript;
  loadPlayerName();
}

namespace {

// How one request of the upload went. A server's refusal concerns that table
// alone; a server out of reach ends the upload.
enum class Sent { Ok, Refused, Unreachable, NotFound };

// A request to base + script + query; the failure message for everything
// but a 404 of a replay (`quietNotFound`).
Sent sendTo(const char* script, const std::string& query, const std::vector<uint8_t>* replay, bool quietNotFound) {
  const std::string url = rankingBaseUrl + script + query;
  Sent sent;
  if (rankingBaseUrl.empty()) {
    sent = Sent::Unreachable;
  } else if (url.size() > kMaxUrlBytes) {
    // An over-long URL counts as a refusal of this table only, not as an unreachable server.
    sent = Sent::Refused;
  } else {
    const platform::HttpRequest request{.url = url, .agent = kUploadAgent};
    const platform::HttpResponse answer =
        replay ? platform::httpPost(request, *replay, "application/octet-stream") : platform::httpGet(request);
    if (answer.ok()) return Sent::Ok;
    // No connection means Unreachable. A 404 is NotFound, so the replay sender can pass over a
    // server without the replay script. Any other answer is a refusal.
    sent = !answer.reached ? Sent::Unreachable : answer.status == 404 ? Sent::NotFound : Sent::Refused;
  }
  if (!(sent == Sent::NotFound && quietNotFound)) showNote("ﾌｧｲﾙｵｰﾌﾟﾝｼｯﾊﾟｲ", 30);
  return sent;
}

// After the upload of a table's first place: its kept replay, when there is
// one for that very entry.
Sent sendBestReplay(int table, const std::string& query) {
  const RankingEntry entry = rankingEntry(rankingStore, table, 0);
  std::vector<uint8_t> replay;
  // No positive score, or no replay of this very entry, means nothing to send, which counts as
  // success.
  if (entry.score <= 0 || !bestReplayBytes(table, entry, replay)) return Sent::Ok;
  const Sent sent = sendTo(kReplayScript, query, &replay, true);
  return sent == Sent::NotFound ? Sent::Ok : sent;  // a server without replays
}

}  // namespace

int sendRankingRequest(const std::string& query) {
  return sendTo(scorePath.c_str(), query, nullptr, false) == Sent::Ok ? 0 : -1;
}

void uploadHighScores() {
  platform::clearDrawScreen();
  core::drawText(kLargeFont, 16, 16, core::cp932("ｾﾂｿﾞｸﾁｭｳ..."));
  // The waiting text is presented before the blocking requests, so it stays on screen while they
  // run.
  core::endFrame();
  bool allSent = true;
  for (int t = 0; t < kUploadTables; ++t) {
    const std::string query = uploadQuery(rankingStore, t);
    Sent sent = sendTo(scorePath.c_str(), query, nullptr, false);
    // A replay goes only after its score was taken. A refused replay marks the upload incomplete,
    // just as a refused score does.
    if (sent == Sent::Ok) sent = sendBestReplay(t, query);
    // A server out of reach skips the remaining tables and the completion note.
    if (sent == Sent::Unreachable) return;
    allSent = allSent && sent == Sent::Ok;
  }
  if (allSent) showNote("ｱｯﾌﾟﾛｰﾄﾞｶﾝﾘｮｳ!!", 60);
}

bool downloadRankingList(int table, RankingStore& store) {
  if (table < 0 || table >= kUploadTables) return false;
  const std::string url = rankingBaseUrl + listFileName(table);
  platform::HttpResponse answer;
  if (!rankingBaseUrl.empty() && url.size() <= kMaxUrlBytes) {
    // With no address or an over-long URL no request is made, and the default-constructed response
    // stands as the answer.
    answer = platform::httpGet({.url = url, .agent = kDownloadAgent, .maxBodyBytes = kMaxListBodyBytes});
  }
  if (!answer.ok()) {
    showNote("ｾﾂｿﾞｸｼｯﾊﾟｲ", 60);
    return false;
  }
  // The store is emptied only after a good answer, so a failed download keeps its earlier
  // contents.
  clearRankingStore(store);
  parseRankingList(answer.body, store, table);
  return true;
}

void runNetRankingView(int table) {
  static RankingStore downloaded;  // 258 KB: kept off the stack
  if (downloadRankingList(table, downloaded)) runRankingViewer(downloaded, table, 1);
}

}  // namespace records
