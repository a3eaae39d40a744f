/*
 * Validates an archive's unscrambled table block once, at load, so later lookups and walks can
 * index it without bounds checks. load checks that the file and directory tables fit, then
 * checkTree walks every directory from the root at offset 0, checking each name with nameFits and
 * each file's data with checkFile. find follows a path down from the root, and forEach visits
 * every entry depth first. A failed load clears the block, and find and forEach then return
 * nothing.
 */
#include "platform/archive_table.h"

#include <utility>

#include "base/bytes.h"
#include "platform/archive_unpack.h"

namespace platform::archive {

bool ArchiveTable::load(const Header& header, std::vector<uint8_t> block, uint64_t fileSize) {
  header_ = header;
  block_ = std::move(block);
  const uint64_t size = block_.size();
  // Offsets are widened to 64 bits so a sum cannot wrap past the check, and the directory table
  // must hold at least the root entry.
  const bool tablesFit = size == header.tableSize && header.fileTableOffset <= header.dirTableOffset &&
                         uint64_t{header.dirTableOffset} + kDirEntrySize <= size &&
                         uint64_t{header.tableOffset} + size <= fileSize && uint64_t{header.dataOffset} <= fileSize;
  if (!tablesFit || !checkTree(fileSize)) {
    block_.clear();
    return false;
  }
  return true;
}

DirEntry ArchiveTable::dirAt(uint32_t offset) const {
  return parseDirEntry(&block_[header_.dirTableOffset + size_t{offset}]);
}

FileEntry ArchiveTable::entryAt(uint32_t offset) const {
  return parseFileEntry(&block_[header_.fileTableOffset + size_t{offset}], header_.version);
}

bool ArchiveTable::nameFits(uint32_t nameOffset) const {
  // Inside the name table: the head, the search form and a zero-ended name.
  const uint64_t end = header_.fileTableOffset;
  if (nameOffset % 4 != 0 || uint64_t{nameOffset} + 4 > end) return false;
  const uint64_t units = base::readU16(&block_[nameOffset]);
  // Example: offset 8 with 2 units puts the readable name at 8 + 4 + 8 = 20. It must start before
  // the file table and end in a zero there, so the string_view that nameOf builds stays inside the
  // block.
  const uint64_t nameStart = nameOffset + 4 + 4 * units;
  if (units == 0 || nameStart >= end) return false;
  for (uint64_t i = nameStart; i < end; ++i) {
    if (block_[i] == 0) return true;
  }
  return false;
}

bool ArchiveTable::checkFile(const FileEntry& entry, uint64_t fileSize) const {
  // load checked dataOffset <= fileSize first, so this subtraction cannot wrap.
  const uint64_t room = fileSize - header_.dataOffset;
  if (!entry.isPacked()) return uint64_t{entry.dataOffset} + entry.size <= room;
  // Bounding the unpacked size keeps a later unpack from allocating more than its packed bytes can
  // produce.
  return uint64_t{entry.dataOffset} + entry.packedSize <= room && entry.size <= maxUnpackedSize(entry.packedSize);
}

bool ArchiveTable::checkTree(uint64_t fileSize) const {
  const size_t entrySize = fileEntrySize(header_.version);
  const uint64_t fileTableSize = header_.dirTableOffset - header_.fileTableOffset;
  const uint64_t dirTableSize = block_.size() - header_.dirTableOffset;
  // There is one flag per directory slot and per file slot, and a slot reached twice fails the
  // load.
  std::vector<bool> seenDirs(dirTableSize / kDirEntrySize, false);
  std::vector<bool> seenEntries(fileTableSize / entrySize, false);
  std::vector<uint32_t> pending{0};
  while (!pending.empty()) {
    const uint32_t dirOffset = pending.back();
    pending.pop_back();
    // Each directory is reached once: a second visit is a loop or a shared folder.
    if (dirOffset % kDirEntrySize != 0 || dirOffset / kDirEntrySize >= seenDirs.size() ||
        seenDirs[dirOffset / kDirEntrySize]) {
      return false;
    }
    seenDirs[dirOffset / kDirEntrySize] = true;
    const DirEntry dir = dirAt(dirOffset);
    // The run of entries must start on an entry boundary and fit in the file table; the product is
    // computed in 64 bits so a large count cannot wrap.
    if (dir.firstEntry % entrySize != 0 || uint64_t{dir.firstEntry} + uint64_t{dir.count} * entrySize > fileTableSize) {
      return false;
    }
    for (uint32_t i = 0; i < dir.count; ++i) {
      const uint32_t at = dir.firstEntry + i * static_cast<uint32_t>(entrySize);
      if (seenEntries[at / entrySize]) return false;
      seenEntries[at / entrySize] = true;
      const FileEntry entry = entryAt(at);
      if (!nameFits(entry.nameOffset)) return false;
      if (entry.isDirectory()) {
        // A directory's dataOffset is the offset of its DirEntry in the directory table, and it is
        // range-checked when it is popped.
        pending.push_back(entry.dataOffset);
      } else if (!checkFile(entry, fileSize)) {
        return false;
      }
    }
  }
  return true;
}

std::string_view ArchiveTable::nameOf(const FileEntry& entry) const {
  const size_t units = base::readU16(&block_[entry.nameOffset]);
  const char* start = reinterpret_cast<const char*>(&block_[entry.nameOffset + 4 + 4 * units]);
  return std::string_view(start);  // zero-ended inside the name table (checked at load)
}

bool ArchiveTable::nameMatches(const FileEntry& entry, const SearchForm& form) const {
  const uint8_t* name = &block_[entry.nameOffset];
  if (base::readU16(name) != form.units || base::readU16(name + 2) != form.sum) return false;
  return std::equal(form.bytes.begin(), form.bytes.end(), name + 4);
}

std::optional<FileEntry> ArchiveTable::find(const std::vector<std::string>& components) const {
  if (block_.empty() || components.empty()) return std::nullopt;
  const size_t entrySize = fileEntrySize(header_.version);
  uint32_t dirOffset = 0;
  for (size_t c = 0; c < components.size(); ++c) {
    const bool last = c + 1 == components.size();
    const SearchForm form = searchForm(components[c]);
    const DirEntry dir = dirAt(dirOffset);
    std::optional<FileEntry> found;
    for (uint32_t i = 0; i < dir.count && !found; ++i) {
      const FileEntry entry = entryAt(dir.firstEntry + i * static_cast<uint32_t>(entrySize));
      // Only the last component may match a file and only earlier ones a directory; the first
      // match in table order wins.
      if (entry.isDirectory() != last && nameMatches(entry, form)) found = entry;
    }
    if (!found) return std::nullopt;
    if (last) return found;
    dirOffset = found->dataOffset;
  }
  return std::nullopt;
}

void ArchiveTable::forEach(const std::function<void(const std::string& path, const FileEntry& entry)>& visit) const {
  if (block_.empty()) return;
  const size_t entrySize = fileEntrySize(header_.version);
  struct Level {
    DirEntry dir;
    std::string prefix;
    uint32_t next;
  };
  std::vector<Level> stack{{dirAt(0), "", 0}};
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next >= level.dir.count) {
      stack.pop_back();
      continue;
    }
    // The index advances before the visit, so the parent resumes at its next entry. Example: a
    // root holding folder A and then file b yields A, then A's contents as "A\\...", then b.
    const FileEntry entry = entryAt(level.dir.firstEntry + level.next++ * static_cast<uint32_t>(entrySize));
    const std::string path = level.prefix + std::string(nameOf(entry));
    visit(path, entry);
    if (entry.isDirectory()) stack.push_back(Level{dirAt(entry.dataOffset), path + "\\", 0});
  }
}

}  // namespace platform::archive
