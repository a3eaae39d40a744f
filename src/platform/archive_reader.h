// Opening an archive and reading its files, whatever holds its bytes (the
// game's reader: a file; the packer and the tests: memory). Pure: the bytes
// come through a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/archive_key.h"
#include "platform/archive_table.h"

namespace platform::archive {

// Fills `out` with `size` bytes from absolute offset `offset` of the archive.
// The reader asks only for ranges inside the archive's size.
using ReadAt = std::function<bool(uint64_t offset, uint64_t size, std::vector<uint8_t>& out)>;

class ArchiveReader {
public:
  // Reads the header (with `key`, or else the second key), then the table
  // block, and checks the table. False when this is not a usable archive.
  bool open(ReadAt readAt, uint64_t archiveSize, const ArchiveKey& key);

  // The file at `path` (folders, then the name; any case); false when the
  // archive does not hold it or its data is damaged.
  bool read(const std::vector<std::string>& path, std::vector<uint8_t>& out) const;
  bool read(const FileEntry& entry, std::vector<uint8_t>& out) const;

  const ArchiveTable& table() const { return table_; }

private:
  bool readRange(uint64_t offset, uint64_t size, std::vector<uint8_t>& out) const;

  ReadAt readAt_;
  uint64_t size_ = 0;
  ArchiveKey key_{};
  ArchiveTable table_;
};

// A ReadAt over bytes in memory (which must outlive the reader).
ReadAt memoryReadAt(const std::vector<uint8_t>& bytes);

}  // namespace platform::archive
