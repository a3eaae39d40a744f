// The table block of an archive, checked whole when it is loaded, then searched
// by path. Pure: the caller reads and unscrambles the bytes.
//
// A table is accepted only when every part of it lies where it may: the file
// and directory tables inside the block, every name entry inside the name
// table, every directory reached from the root exactly once (no loops), every
// file entry listed by one directory only, and every file's data inside the
// archive with an unpacked size its packed bytes can produce. Lookups and walks
// can then trust it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive_layout.h"

namespace platform::archive {

class ArchiveTable {
public:
  // `block` is the unscrambled table block; `fileSize` the archive's size.
  // False (and an empty table) when anything is out of range.
  // Directory entries must sit at multiples of 16 in their table and file
  // entries at multiples of their size, as the packer writes them.
  bool load(const Header& header, std::vector<uint8_t> block, uint64_t fileSize);

  // The entry at the end of `components` (folders, then the file name; any
  // case), or nothing. The last component must name a file, not a directory.
  std::optional<FileEntry> find(const std::vector<std::string>& components) const;

  // Every entry, depth first in table order, with its path inside the archive
  // ("folder\\name", as written). Directories come before their contents.
  void forEach(const std::function<void(const std::string& path, const FileEntry& entry)>& visit) const;

  const Header& header() const { return header_; }
  // Absolute offset of a file's data in the archive.
  uint64_t dataPosition(const FileEntry& entry) const { return uint64_t{header_.dataOffset} + entry.dataOffset; }

private:
  bool checkTree(uint64_t fileSize) const;
  bool checkFile(const FileEntry& entry, uint64_t fileSize) const;
  bool nameFits(uint32_t nameOffset) const;
  std::string_view nameOf(const FileEntry& entry) const;
  bool nameMatches(const FileEntry& entry, const SearchForm& form) const;
  DirEntry dirAt(uint32_t offset) const;
  FileEntry entryAt(uint32_t offset) const;

  Header header_;
  std::vector<uint8_t> block_;
};

}  // namespace platform::archive
