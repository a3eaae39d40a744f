// The resource archive reader on arbitrary archive bytes: header and key
// check, table block, then every file the table lists (stored or packed).
#include <cstddef>
#include <cstdint>

#include "platform/archive_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::archive;
  static const ArchiveKey key = deriveKey(buildKeyString());
  const std::vector<uint8_t> bytes(data, data + size);
  ArchiveReader reader;
  if (!reader.open(memoryReadAt(bytes), bytes.size(), key)) return 0;
  reader.table().forEach([&](const std::string&, const FileEntry& entry) {
    std::vector<uint8_t> out;
    reader.read(entry, out);
  });
  return 0;
}
