// The ranking server's query parser on arbitrary query strings. An accepted
// upload formats as a list line.
#include <cstddef>
#include <cstdint>

#include "upload_query.h"

using namespace rankd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  const ParsedUpload parsed = parseUploadQuery(query);
  if (parsed.kind != UploadKind::Invalid) formatListLine(parsed.entry);
  std::string decoded;
  percentDecode(query, decoded);
  return 0;
}
