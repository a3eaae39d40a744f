/*
 * Checks a replay upload against its query before anything is stored. The query is parsed as a
 * plain upload, and then the body must be exactly one replay file carrying the tag and a header
 * whose score, character and difficulty code equal the query's. The first failing check fills
 * `error` and returns with `ok` false.
 */
#include "replay_upload.h"

#include <cstdint>
#include <cstring>

#include "base/bytes.h"
#include "upload_query.h"

namespace rankd {
namespace {

// The literal fills 13 bytes, and the array's remaining bytes are zero, so the 16-byte compare
// also checks the zero padding.
constexpr char kTag[16] = "velmora04v110";  // the rest zero

// Callers pass offsets inside a body already checked to be kReplayFileBytes long. The unsigned
// read is reinterpreted as signed to compare against the entry's int32 fields.
int32_t readInt(std::string_view bytes, size_t offset) {
  return static_cast<int32_t>(base::readU32(reinterpret_cast<const uint8_t*>(bytes.data()) + offset));
}

}  // namespace

ParsedReplayUpload parseReplayUpload(std::string_view query, std::string_view body) {
  ParsedReplayUpload out;
  ParsedUpload upload = parseUploadQuery(query);
  // An Empty query gets its own message because an empty first place has no replay to attach.
  if (upload.kind != UploadKind::Entry) {
    out.error = upload.kind == UploadKind::Empty ? "an empty first place has no replay" : upload.error;
    return out;
  }
  if (body.size() != kReplayFileBytes) {
    out.error = "the body is not one replay file (" + std::to_string(body.size()) + " bytes)";
    return out;
  }
  if (std::memcmp(body.data(), kTag, sizeof kTag) != 0) {
    out.error = "the body is not a replay file";
    return out;
  }
  const ScoreEntry& e = upload.entry;
  // The table index doubles as the difficulty code. For example, a query with score 12345 over a
  // header holding 12300 is refused here.
  if (readInt(body, 32) != e.score || readInt(body, 36) != e.character || readInt(body, 40) != e.board) {
    out.error = "the replay's header does not match the query";
    return out;
  }
  out.ok = true;
  out.entry = std::move(upload.entry);
  return out;
}

}  // namespace rankd
