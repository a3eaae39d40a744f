// Small archives made on the spot: a tree of files given by their paths, packed
// with the real packer, and ways to damage the result field by field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "base/bytes.h"
#include "platform/archive_key.h"
#include "platform/archive_layout.h"
#include "platform/archive_reader.h"

namespace archivetest {

using Files = std::map<std::string, std::vector<uint8_t>>;  // "folder\\name" -> bytes

inline std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// "a\\b" split at its separators (never inside a double-byte character).
inline std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < path.size(); ++i) {
    if (platform::archive::isCp932LeadByte(static_cast<uint8_t>(path[i])) && i + 1 < path.size()) {
      parts.back() += path.substr(i++, 2);
    } else if (path[i] == '\\') {
      parts.emplace_back();
    } else {
      parts.back() += path[i];
    }
  }
  return parts;
}

// The tree of `files`.
inline pack::PackNode treeOf(const Files& files) {
  pack::PackNode root;
  root.directory = true;
  for (const auto& [path, bytes] : files) {
    const std::vector<std::string> parts = splitPath(path);
    pack::PackNode* node = &root;
    for (size_t i = 0; i < parts.size(); ++i) {
      const bool folder = i + 1 < parts.size();
      pack::PackNode* child = nullptr;
      for (pack::PackNode& c : node->children) {
        if (c.name == parts[i]) child = &c;
      }
      if (!child) {
        node->children.push_back(pack::PackNode{parts[i], folder, {}, {}});
        child = &node->children.back();
      }
      if (!folder) child->data = bytes;
      node = child;
    }
  }
  return root;
}

inline std::vector<uint8_t> packFiles(const Files& files, const std::string& key = "4817") {
  std::vector<uint8_t> archive;
  std::string error;
  pack::buildArchive(treeOf(files), platform::archive::deriveKey(key), archive, error);
  return archive;
}

// An archive held in memory, unscrambled for editing and scrambled again.
struct PlainArchive {
  explicit PlainArchive(std::vector<uint8_t> scrambledBytes, const std::string& keyString = "4817")
      : bytes(std::move(scrambledBytes)), key(platform::archive::deriveKey(keyString)) {
    platform::archive::scramble(bytes.data(), bytes.size(), 0, this->key);
    platform::archive::parseHeader(bytes.data(), header);
  }
  std::vector<uint8_t> scrambled() const {
    std::vector<uint8_t> out = bytes;
    platform::archive::scramble(out.data(), out.size(), 0, key);
    return out;
  }
  uint8_t* table(size_t offset) { return &bytes[header.tableOffset + offset]; }
  uint8_t* fileEntry(int index) {
    return table(header.fileTableOffset + index * platform::archive::fileEntrySize(header.version));
  }
  uint8_t* dirEntry(int index) { return table(header.dirTableOffset + index * platform::archive::kDirEntrySize); }
  void setU32(uint8_t* at, uint32_t v) { base::writeU32(at, v); }

  std::vector<uint8_t> bytes;
  platform::archive::ArchiveKey key;
  platform::archive::Header header;
};

// Opens archive bytes with the reader, as the game would.
inline bool opens(const std::vector<uint8_t>& bytes, platform::archive::ArchiveReader& reader,
                  const std::string& key = "4817") {
  return reader.open(platform::archive::memoryReadAt(bytes), bytes.size(), platform::archive::deriveKey(key));
}

}  // namespace archivetest
