#pragma once
// What a browser or a tool reads of the rankings: the ranking page (server-made HTML and CSS, no
// script, no outside assets, narrow enough for a phone) and ranking.json. Names are stored as the
// game sends them (CP932 bytes) and shown as UTF-8, escaped.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay_status.h"
#include "score_entry.h"

namespace rankd {

using RankedTables = std::array<std::vector<RankedEntry>, kBoardCount>;

std::string renderRankingPage(const RankedTables& tables);
// {"tables":[{"table":0,"entries":[{"rank":1,"score":...,"name":"...","character":...,"date":"...",
//   "status":"verified|pending|rejected|none","reason":"...","replay":"replays/ID.dat"}]}]}
// ("replay" only when one is stored).
std::string renderRankingJson(const RankedTables& tables);

// 1203400 -> "1,203,400".
std::string groupedNumber(int64_t value);
// CP932 bytes as UTF-8; a byte sequence that is not CP932 becomes U+FFFD.
std::string cp932ToUtf8(std::string_view bytes);
std::string htmlEscape(std::string_view text);
// The inside of a JSON string (quotes, backslashes and control characters escaped).
std::string jsonEscape(std::string_view text);

}  // namespace rankd
