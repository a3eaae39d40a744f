// Building an archive from a folder: the tree is read from disk in name order,
// every file is packed when that makes it smaller and stored otherwise, and the
// whole archive (version 3) is scrambled with the key. The same folder always
// gives the same bytes: entries are sorted, times are written as zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive_compress.h"
#include "platform/archive_key.h"

namespace pack {

struct PackNode {
  std::string name;  // as written on disk (bytes; CP932 in the game's folders)
  bool directory = false;
  std::vector<uint8_t> data;
  std::vector<PackNode> children;  // sorted by name
};

// Reads `folder` into a tree. False with a message when it cannot be read or
// holds names the game could not tell apart (the same name but for case) or
// could not reach (a "\\" outside a double-byte character).
bool readFolder(const std::string& folder, PackNode& root, std::string& error);

struct PackStats {
  int files = 0;
  int packedFiles = 0;
  uint64_t inputBytes = 0;
  uint64_t archiveBytes = 0;
};

// The archive of `root`'s contents. False with a message when it would not fit
// the format (4 GiB of data).
bool buildArchive(const PackNode& root, const platform::archive::ArchiveKey& key, std::vector<uint8_t>& out,
                  std::string& error, PackStats* stats = nullptr, const CompressOptions& options = {});

}  // namespace pack
