#pragma once
// The game's replay of an uploaded first place: POST <prefix>replay_velmora4_v110.cgi?<the upload's
// query> with the replay file as the body. Accepted only when the body is one whole replay file
// whose header agrees with the query (score, character, difficulty code = table 0..2).
//
// The replay file, as far as the server reads it (little-endian, 216068 bytes):
//   0   16  tag "velmora04v110" and three zero bytes
//   32  4   score          36  4  character          40  4  difficulty code
//   68  216000 one input byte per frame
#include <string>
#include <string_view>

#include "score_entry.h"

namespace rankd {

inline constexpr size_t kReplayFileBytes = 216068;

struct ParsedReplayUpload {
  bool ok = false;
  ScoreEntry entry;
  std::string error;  // why it was refused (the answer's body)
};

ParsedReplayUpload parseReplayUpload(std::string_view query, std::string_view body);

}  // namespace rankd
