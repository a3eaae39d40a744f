#include "records/player_name.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace records {

char playerName[kPlayerNameMax + 1] = "Nanasi";

namespace {

bool isSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string nameFromFile(const std::vector<uint8_t>& bytes) {
  size_t p = 0;
  while (p < bytes.size() && isSpace(bytes[p])) ++p;
  std::string token;
  // The token ends at white space; as a C string it ends at a zero byte too.
  for (; p < bytes.size() && !isSpace(bytes[p]) && bytes[p] != 0; ++p) {
    if (token.size() < static_cast<size_t>(kPlayerNameMax)) token += static_cast<char>(bytes[p]);
  }
  return token;
}

std::string acceptedName(const std::string& entered) {
  static const char* const kRefused[] = {"00000000", "SEX", "MANKO", "AHO", "BAKA", "CHINKO", "0"};
  if (entered.empty()) return kDefaultPlayerName;
  for (const char* word : kRefused) {
    if (entered == word) return kDefaultPlayerName;
  }
  return entered;
}

void loadPlayerName() {
  std::vector<uint8_t> bytes;
  const platform::FileRead read = platform::readFileChecked(kPlayerNamePath, bytes);
  if (read == platform::FileRead::Missing) {
    setPlayerName(kDefaultPlayerName);
    return;
  }
  if (read == platform::FileRead::Failed) {
    // There but unreadable: left as it is, the default name in use meanwhile.
    std::snprintf(playerName, sizeof playerName, "%s", kDefaultPlayerName);
    return;
  }
  const std::string name = nameFromFile(bytes);
  std::memset(playerName, 0, sizeof playerName);
  std::memcpy(playerName, name.data(), name.size() < kPlayerNameMax ? name.size() : kPlayerNameMax);
}

void setPlayerName(const std::string& name) {
  std::memset(playerName, 0, sizeof playerName);
  std::memcpy(playerName, name.data(), name.size() < kPlayerNameMax ? name.size() : kPlayerNameMax);
  savePlayerName();
}

void savePlayerName() {
  // A name file that cannot be written is not reported; the name stays in use.
  platform::writeFileAtomic(kPlayerNamePath, playerName, std::strlen(playerName));
}

}  // namespace records
