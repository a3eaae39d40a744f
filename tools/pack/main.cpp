// velmora-pack: builds, lists and unpacks the game's resource archives.
//
//   velmora-pack pack FOLDER ARCHIVE [--key KEY]     pack FOLDER's contents into ARCHIVE
//   velmora-pack list ARCHIVE [--key KEY]            one line per entry: size, how stored, path
//   velmora-pack extract ARCHIVE FOLDER [--key KEY]  write every entry under FOLDER
//
// KEY defaults to the key string of this build (VELMORA_ARCHIVE_KEY).
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "platform/archive_reader.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::archive;

// Returns 2 so that a command line matching none of the three forms exits with a status different
// from the 1 of a failed pack, list or extract.
int usage() {
  std::fprintf(stderr,
               "usage: velmora-pack pack FOLDER ARCHIVE [--key KEY]\n"
               "       velmora-pack list ARCHIVE [--key KEY]\n"
               "       velmora-pack extract ARCHIVE FOLDER [--key KEY]\n");
  return 2;
}

// Files are written through the game's crash-safe writer, with `folder` as its
// game folder: "\\" separates, "." and ".." are dropped, so nothing lands
// outside `folder`.
bool writeUnder(const fs::path& folder, const std::string& gamePath, const std::vector<uint8_t>& bytes) {
  // The game root is process-wide state, so it is set again on every call; each write therefore
  // lands under the `folder` of that call, even when calls alternate between folders.
  platform::setGameRoot(fs::absolute(folder).lexically_normal().string());
  return platform::writeFileAtomic(gamePath.c_str(), bytes.data(), bytes.size());
}

int packFolder(const std::string& folder, const std::string& archive, const std::string& key) {
  pack::PackNode root;
  std::string error;
  std::vector<uint8_t> bytes;
  pack::PackStats stats;
  // buildArchive runs only when readFolder succeeded. Both fill the same `error`, so the message
  // printed comes from whichever step failed.
  if (!pack::readFolder(folder, root, error) || !pack::buildArchive(root, deriveKey(key), bytes, error, &stats)) {
    std::fprintf(stderr, "velmora-pack: %s\n", error.c_str());
    return 1;
  }
  const fs::path target = fs::absolute(archive);
  // The archive becomes a single name under its own parent folder, so it goes through the same
  // crash-safe writer as extracted files.
  if (!writeUnder(target.parent_path(), target.filename().string(), bytes)) {
    std::fprintf(stderr, "velmora-pack: cannot write %s\n", archive.c_str());
    return 1;
  }
  // For example, 1000 input bytes and 400 archive bytes print 40.0%. An empty folder has 0 input
  // bytes and prints 0.0%, so there is no division by zero.
  std::printf("%s: %d files (%d packed), %" PRIu64 " -> %" PRIu64 " bytes (%.1f%%)\n", archive.c_str(), stats.files,
              stats.packedFiles, stats.inputBytes, stats.archiveBytes,
              stats.inputBytes ? 100.0 * static_cast<double>(stats.archiveBytes) / static_cast<double>(stats.inputBytes)
                               : 0.0);
  return 0;
}

bool openArchive(const std::string& path, const std::string& key, std::vector<uint8_t>& bytes,
                 ArchiveReader& reader) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves `bytes` empty. The check below prints one message for a missing file, an
  // unreadable one, or one that the reader rejects.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad() || !reader.open(memoryReadAt(bytes), bytes.size(), deriveKey(key))) {
    std::fprintf(stderr, "velmora-pack: %s is missing, damaged or made with another key\n", path.c_str());
    return false;
  }
  return true;
}

int listArchive(const std::string& archive, const std::string& key) {
  std::vector<uint8_t> bytes;
  ArchiveReader reader;
  if (!openArchive(archive, key, bytes, reader)) return 1;
  // Folders print "-" as their size and end in a backslash. Files show whether they were packed
  // (with the packed size) or stored.
  reader.table().forEach([](const std::string& path, const FileEntry& entry) {
    if (entry.isDirectory()) {
      std::printf("%10s  %-16s %s\\\n", "-", "folder", path.c_str());
    } else if (entry.isPacked()) {
      std::printf("%10u  packed %9u %s\n", entry.size, entry.packedSize, path.c_str());
    } else {
      std::printf("%10u  %-16s %s\n", entry.size, "stored", path.c_str());
    }
  });
  return 0;
}

int extractArchive(const std::string& archive, const std::string& folder, const std::string& key) {
  std::vector<uint8_t> bytes;
  ArchiveReader reader;
  if (!openArchive(archive, key, bytes, reader)) return 1;
  int failures = 0;
  reader.table().forEach([&](const std::string& path, const FileEntry& entry) {
    std::vector<uint8_t> data;
    if (entry.isDirectory()) {
      // hostPath maps the game path under the game root, so the root is set to `folder` first.
      // Errors from create_directories are swallowed through `ec`, so a folder that could not be
      // made only shows up when a file under it fails.
      platform::setGameRoot(fs::absolute(folder).lexically_normal().string());
      std::error_code ec;
      fs::create_directories(platform::hostPath(path.c_str()), ec);
    } else if (!reader.read(entry, data) || !writeUnder(folder, path, data)) {
      std::fprintf(stderr, "velmora-pack: cannot extract %s\n", path.c_str());
      ++failures;
    }
  });
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string key = buildKeyString();
  for (int i = 1; i < argc; ++i) {
    // A trailing "--key" with no value stays an ordinary argument. The argument count then matches
    // none of the three forms, and usage is printed.
    if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      key = argv[++i];
    } else {
      args.emplace_back(argv[i]);
    }
  }
  // Each command is chosen by its exact argument count, so an extra or missing operand falls
  // through to usage.
  if (args.size() == 3 && args[0] == "pack") return packFolder(args[1], args[2], key);
  if (args.size() == 2 && args[0] == "list") return listArchive(args[1], key);
  if (args.size() == 3 && args[0] == "extract") return extractArchive(args[1], args[2], key);
  return usage();
}
