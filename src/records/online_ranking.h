// The online ranking: the server's address from "save\url.txt", the upload of
// the first places of the easy, normal and hard tables, and the download of a
// table's list into the ranking viewer. Requests go through platform::httpGet
// and httpPost (connect within 5 s, the whole request within 10 s) while the
// frame before them stays on screen.
//
// Upload query, one request per table t = 0, 1, 2, its fields joined by "&":
//   score & name & character & frame-rate figure & date & t & 0
// Numbers are decimal digits (a negative number an empty field); the name and
// the date are percent-encoded (every byte but A-Z a-z 0-9 - . _ ~), since a
// name from the name file may hold any byte. A table whose first place the
// server took (2xx) then sends the replay kept of that place, when there is
// one (best_replay.h): POST replay_velmora4_v110.cgi?<the same query>, the
// replay file's bytes as an application/octet-stream body; a server without
// that address (404) is not reported.
//
// A list file holds up to 100 lines of
//   score,name,character,fps,date\n
// read into rank positions 0.. of the viewed table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/ranking_store.h"

namespace records {

// The server's base address (the first token of "save\url.txt"; empty when
// the file is missing) and the upload script appended to it.
extern std::string rankingBaseUrl;
extern std::string scorePath;
constexpr const char* kUrlFilePath = "save\\url.txt";
constexpr size_t kMaxUrlBytes = 255;
constexpr size_t kMaxListBodyBytes = 8191;

// Start-up: the server address, then the player name.
void loadOnlineSettings();
// Sends the first place of the easy, normal and hard tables, each with its
// replay. A table the server refuses shows the failure message and the others
// still go; a server out of reach ends the upload at its message. "Upload
// complete" only when everything went.
void uploadHighScores();
// Downloads table 0..2 from the server and shows it in the viewer.
void runNetRankingView(int table);
// The download alone: `store` emptied and filled from the server's list of
// table 0..2. False (after the failure message) when nothing arrived.
bool downloadRankingList(int table, RankingStore& store);
// One upload request: 0 when the server answered 2xx, -1 after the failure
// message ("file open failed", 30 frames) otherwise, also when there is no
// address or the URL would exceed 255 bytes.
int sendRankingRequest(const std::string& query);

// --- The formats, as pure functions -------------------------------------------

// The server address a url file holds: its first white-space-delimited token
// (up to a zero byte); empty when there is none.
std::string urlFromFile(const std::vector<uint8_t>& bytes);
// The query of the first place of `table` in `store`.
std::string uploadQuery(const RankingStore& store, int table);
// The list file name of table 0..2 ("velmora4_v110_t_0N.log").
std::string listFileName(int table);
// Fills rank positions 0.. of `table` in `store` (left otherwise as it is)
// from a list body: the text ends at its first zero byte, a line without its
// five fields ends the list, names are cut to 8 bytes and dates to 11.
// Returns the number of lines read.
int parseRankingList(const std::string& body, RankingStore& store, int table);

}  // namespace records
