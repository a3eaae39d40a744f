/*
 * Turns a folder into an archive image in two calls. readFolder loads the whole tree into PackNode
 * values and refuses names the game could not look up, names equal apart from case, folder loops
 * and anything that is neither a file nor a folder. buildArchive then lays out a header, a data
 * area of packed or stored files, and one table block of names, file entries and directory
 * entries, and scrambles the whole image with the key. Children are sorted by name bytes, so the
 * same folder gives the same archive.
 */
#include "archive_writer.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/archive_layout.h"

namespace pack {

namespace fs = std::filesystem;
using namespace platform::archive;

namespace {

// A "\\" or "/" that is not the trail byte of a double-byte character would
// split the name when the game looks it up.
bool reachableName(const std::string& name) {
  // After a CP932 lead byte, the next byte is skipped as its trail, so a trail byte equal to '\\'
  // passes while a lone one is refused.
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(name[i]);
    if (isCp932LeadByte(b)) {
      ++i;
    } else if (b == '\\' || b == '/') {
      return false;
    }
  }
  return !name.empty() && name != "." && name != "..";
}

// `ancestors` holds the folders above, to refuse a link back into one of them.
bool readNode(const fs::path& path, PackNode& node, std::vector<fs::path>& ancestors, std::string& error) {
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  // Comparing canonical paths catches a link that leads back into a folder above.
  if (ec || std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end()) {
    error = "folder loop or unreadable folder: " + path.string();
    return false;
  }
  ancestors.push_back(real);
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(path, ec)) entries.push_back(entry.path());
  if (ec) {
    error = "cannot read folder " + path.string() + ": " + ec.message();
    return false;
  }
  // Sorting by name bytes makes the entry order independent of the order the file system lists
  // entries in.
  std::sort(entries.begin(), entries.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  std::set<std::string> seen;
  for (const fs::path& entry : entries) {
    PackNode child;
    child.name = entry.filename().string();
    if (!reachableName(child.name)) {
      error = "name cannot be looked up: " + entry.string();
      return false;
    }
    if (!seen.insert(upperName(child.name)).second) {
      error = "two names differ only in case: " + entry.string();
      return false;
    }
    if (fs::is_directory(entry, ec)) {
      child.directory = true;
      if (!readNode(entry, child, ancestors, error)) return false;
    } else if (fs::is_regular_file(entry, ec)) {
      std::ifstream in(entry, std::ios::binary);
      child.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // is_open is checked after the read, so a file that failed to open is reported here.
      if (!in.is_open() || in.bad()) {
        error = "cannot read " + entry.string();
        return false;
      }
    } else {
      error = "neither a file nor a folder: " + entry.string();
      return false;
    }
    node.children.push_back(std::move(child));
  }
  ancestors.pop_back();
  return true;
}

// The table block under construction.
struct Tables {
  std::vector<uint8_t> names;
  std::vector<FileEntry> files;
  std::vector<DirEntry> dirs;

  uint32_t addName(const std::string& name) {
    // The returned value is the name's byte offset within the name block, which is what file
    // entries store.
    const auto at = static_cast<uint32_t>(names.size());
    appendNameEntry(names, name);
    return at;
  }
};

}  // namespace

bool readFolder(const std::string& folder, PackNode& root, std::string& error) {
  root = PackNode{};
  root.directory = true;
  if (!fs::is_directory(folder)) {
    error = "not a folder: " + folder;
    return false;
  }
  std::vector<fs::path> ancestors;
  return readNode(folder, root, ancestors, error);
}

bool buildArchive(const PackNode& root, const ArchiveKey& key, std::vector<uint8_t>& out, std::string& error,
                  PackStats* stats, const CompressOptions& options) {
  const uint32_t entrySize = static_cast<uint32_t>(fileEntrySize(kPackVersion));
  PackStats counted;
  std::vector<uint8_t> data;
  Tables t;
  // The root's own entry (no name) comes first; every directory's entries
  // follow one another, directories numbered breadth first.
  t.files.push_back(FileEntry{t.addName(""), kDirectoryAttribute, 0, 0, kNone});
  // The root's entry sits at offset 0, and dirs[0] records that offset with kNone as its parent;
  // each directory's count and first entry are set when it leaves the queue.
  t.dirs.push_back(DirEntry{0, kNone, 0, 0});
  std::deque<std::pair<const PackNode*, size_t>> queue{{&root, 0}};
  while (!queue.empty()) {
    const auto [node, dirIndex] = queue.front();
    queue.pop_front();
    t.dirs[dirIndex].count = static_cast<uint32_t>(node->children.size());
    // Breadth first, a directory's children are appended together when it is dequeued, so they
    // form one run starting at this byte offset: with 16-byte entries and 5 entries so far, it is
    // 80.
    t.dirs[dirIndex].firstEntry = static_cast<uint32_t>(t.files.size()) * entrySize;
    for (const PackNode& child : node->children) {
      FileEntry entry{t.addName(child.name), child.directory ? kDirectoryAttribute : 0x20u, 0, 0, kNone};
      if (child.directory) {
        // The entry points at its DirEntry by byte offset in the directory table; the new DirEntry
        // records this entry's own offset, where it is pushed below, and its parent's offset.
        entry.dataOffset = static_cast<uint32_t>(t.dirs.size() * kDirEntrySize);
        t.dirs.push_back(DirEntry{static_cast<uint32_t>(t.files.size()) * entrySize,
                                  static_cast<uint32_t>(dirIndex * kDirEntrySize), 0, 0});
        queue.emplace_back(&child, t.dirs.size() - 1);
      } else {
        // The check uses the unpacked size, which bounds what is added whether the file ends up
        // packed or stored.
        if (data.size() + child.data.size() > 0xFFFFFFFFu - kHeaderSize) {
          error = "more than 4 GiB of data";
          return false;
        }
        entry.dataOffset = static_cast<uint32_t>(data.size());
        entry.size = static_cast<uint32_t>(child.data.size());
        // prev links in the packer are 32-bit: larger files are stored.
        std::vector<uint8_t> packed;
        if (child.data.size() < (size_t{1} << 31)) packed = compress(child.data.data(), child.data.size(), options);
        // The packed form is kept only when strictly smaller; otherwise the raw bytes go in and
        // packedSize keeps its initial value.
        if (!packed.empty() && packed.size() < child.data.size()) {
          entry.packedSize = static_cast<uint32_t>(packed.size());
          data.insert(data.end(), packed.begin(), packed.end());
          ++counted.packedFiles;
        } else {
          data.insert(data.end(), child.data.begin(), child.data.end());
        }
        ++counted.files;
        counted.inputBytes += child.data.size();
      }
      t.files.push_back(entry);
    }
  }

  // The header's file and directory table offsets count from the start of this block.
  std::vector<uint8_t> block = t.names;
  for (const FileEntry& e : t.files) appendFileEntry(block, e);
  const size_t dirTable = block.size();
  for (const DirEntry& d : t.dirs) appendDirEntry(block, d);
  if (kHeaderSize + data.size() + block.size() > 0xFFFFFFFFu) {
    error = "the archive would exceed 4 GiB";
    return false;
  }
  Header header;
  header.version = kPackVersion;
  header.tableSize = static_cast<uint32_t>(block.size());
  header.dataOffset = static_cast<uint32_t>(kHeaderSize);
  header.tableOffset = static_cast<uint32_t>(kHeaderSize + data.size());
  header.fileTableOffset = static_cast<uint32_t>(t.names.size());
  header.dirTableOffset = static_cast<uint32_t>(dirTable);
  const auto head = encodeHeader(header);
  out.assign(head.begin(), head.end());
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), block.begin(), block.end());
  // The whole image, header included, is scrambled from offset 0.
  scramble(out.data(), out.size(), 0, key);
  counted.archiveBytes = out.size();
  // stats is optional and is written only on success.
  if (stats) *stats = counted;
  return true;
}

}  // namespace pack
