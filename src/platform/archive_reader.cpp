/*
 * Reads files from a scrambled archive through a read function the caller supplies. open picks
 * whichever key turns the header signature into "DX", unscrambles the table block at its absolute
 * offset and hands it to table_. The read overloads then look up an entry by path, fetch its
 * bytes, unscramble them with the same key and unpack packed files. memoryReadAt captures its
 * vector by reference, so the vector must outlive the returned function.
 */
#include "platform/archive_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/archive_unpack.h"

namespace platform::archive {

bool ArchiveReader::readRange(uint64_t offset, uint64_t size, std::vector<uint8_t>& out) const {
  // Only ranges inside the archive, so no size read from it can make us
  // allocate more than the archive holds.
  out.clear();
  // The bounds check is written so it cannot overflow. With size_ 100, offset 90 and size 20, the
  // test 20 > 10 rejects the range without ever computing offset + size.
  if (offset > size_ || size > size_ - offset) return false;
  // A read function that returns fewer or more bytes than asked also counts as a failure.
  return readAt_(offset, size, out) && out.size() == size;
}

bool ArchiveReader::open(ReadAt readAt, uint64_t archiveSize, const ArchiveKey& key) {
  readAt_ = std::move(readAt);
  size_ = archiveSize;
  std::vector<uint8_t> head;
  if (!readRange(0, kHeaderSize, head)) return false;
  // The key must turn the signature into "DX"; if it does not, the second key.
  for (const ArchiveKey& candidate : {key, secondKey()}) {
    std::vector<uint8_t> plain = head;
    scramble(plain.data(), plain.size(), 0, candidate);
    // Only the signature decides which key is used. If a key matches it but the header or table
    // block then fails, open returns false without trying the other key.
    if (plain[0] != 'D' || plain[1] != 'X') continue;
    key_ = candidate;
    Header header;
    std::vector<uint8_t> block;
    if (!parseHeader(plain.data(), header) || !readRange(header.tableOffset, header.tableSize, block)) return false;
    // The block is unscrambled from tableOffset, because the key position depends on the absolute
    // file offset.
    scramble(block.data(), block.size(), header.tableOffset, key_);
    return table_.load(header, std::move(block), size_);
  }
  return false;
}

bool ArchiveReader::read(const std::vector<std::string>& path, std::vector<uint8_t>& out) const {
  out.clear();
  const std::optional<FileEntry> entry = table_.find(path);
  return entry && read(*entry, out);
}

bool ArchiveReader::read(const FileEntry& entry, std::vector<uint8_t>& out) const {
  out.clear();
  if (entry.isDirectory()) return false;
  const uint64_t at = table_.dataPosition(entry);
  if (!entry.isPacked()) {
    if (!readRange(at, entry.size, out)) return false;
    // A stored file is entry.size bytes at its data position, unscrambled from that same absolute
    // offset.
    scramble(out.data(), out.size(), at, key_);
    return true;
  }
  std::vector<uint8_t> packed;
  if (!readRange(at, entry.packedSize, packed)) return false;
  scramble(packed.data(), packed.size(), at, key_);
  // A packed file reads packedSize bytes, is unscrambled, and is then unpacked, with entry.size
  // passed as the unpacked size.
  return unpack(packed.data(), packed.size(), entry.size, out);
}

ReadAt memoryReadAt(const std::vector<uint8_t>& bytes) {
  return [&bytes](uint64_t offset, uint64_t size, std::vector<uint8_t>& out) {
    // This is the same overflow-safe range check as readRange, applied to the vector's size.
    if (offset > bytes.size() || size > bytes.size() - offset) return false;
    out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return true;
  };
}

}  // namespace platform::archive
