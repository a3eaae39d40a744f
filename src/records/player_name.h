// The player's name: at most 8 bytes, the starting text of every name entry
// and the name written into replays, kept in "save\name.dat" as its bytes
// with no line end.
#pragma once

#include <string>
#include <vector>

namespace records {

constexpr int kPlayerNameMax = 8;
constexpr const char* kPlayerNamePath = "save\\name.dat";
constexpr const char* kDefaultPlayerName = "Nanasi";

// NUL-terminated, at most 8 bytes.
extern char playerName[kPlayerNameMax + 1];

// The name a name file holds: its first white-space-delimited token up to a
// zero byte, cut to 8 bytes, any other byte kept as it is (the upload query
// escapes them). No token gives the empty name, which name entry never stores.
std::string nameFromFile(const std::vector<uint8_t>& bytes);
// The name entry's result as stored: an empty name and the few words that may
// not stand as a name (whole-name matches only) become "Nanasi".
std::string acceptedName(const std::string& entered);

// Start-up: playerName from the name file; when there is none, "Nanasi",
// written to a new file. A file that is there but cannot be read gives
// "Nanasi" and is not overwritten.
void loadPlayerName();
// Sets playerName (cut to 8 bytes) and rewrites the name file.
void setPlayerName(const std::string& name);
// Writes playerName to the name file.
void savePlayerName();

}  // namespace records
