// Random folders through the packer and back through both readers: the
// in-memory one and the game's resource lookup. Names mix upper and lower case
// and CP932 double-byte characters (trail bytes that look like a-z or "\\"
// included); there are empty files, empty folders and deep folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::archive;

class RandomFolder {
public:
  explicit RandomFolder(uint32_t seed) : rng_(seed) {}

  // Writes a random tree under `root`: its files ("a\\b" -> bytes) and its
  // empty folders.
  void make(const fs::path& root, archivetest::Files& files, std::set<std::string>& emptyFolders) {
    fill(root, "", 0, files, emptyFolders);
  }

private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

  std::string name() {
    static const char kSingle[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";
    // Double-byte characters: hiragana and katakana, one with a "\\" trail byte
    // (0x83 0x5C) and ones whose trail bytes are a-z.
    static const char* kDouble[] = {"\x82\xA0", "\x83\x5C", "\x83\x61", "\x83\x7A", "\x88\x9F", "\xE0\x40"};
    std::string n;
    const int length = 1 + below(12);
    for (int i = 0; i < length; ++i) {
      if (below(4) == 0) {
        n += kDouble[below(6)];
      } else {
        n += kSingle[below(sizeof kSingle - 1)];
      }
    }
    return n == "." || n == ".." ? n + "x" : n;
  }

  std::vector<uint8_t> content() {
    std::vector<uint8_t> bytes;
    switch (below(4)) {
      case 0: break;  // empty
      case 1:
        for (int i = below(3000); i > 0; --i) bytes.push_back(static_cast<uint8_t>(rng_()));
        break;
      default: {
        // Repetitive: runs and repeated phrases, so the file is packed.
        for (int i = below(40); i > 0; --i) {
          const uint8_t b = static_cast<uint8_t>(rng_());
          bytes.insert(bytes.end(), static_cast<size_t>(1 + below(300)), b);
          if (bytes.size() > 8) bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + below(8));
        }
      }
    }
    return bytes;
  }

  void fill(const fs::path& dir, const std::string& prefix, int depth, archivetest::Files& files,
            std::set<std::string>& emptyFolders) {
    fs::create_directories(dir);
    std::set<std::string> taken;  // the game cannot tell apart names differing in case
    const int entries = depth >= 9 ? 1 : 1 + below(depth == 0 ? 8 : 5);
    for (int i = 0; i < entries; ++i) {
      std::string n = name();
      if (!taken.insert(upperName(n)).second) continue;
      const std::string path = prefix + n;
      // The first entry of a level is a folder, down to nine levels.
      const bool folder = depth < 9 && (i == 0 || below(4) == 0);
      if (folder) {
        fill(dir / n, path + "\\", depth + 1, files, emptyFolders);
        if (fs::is_empty(dir / n)) emptyFolders.insert(path);
      } else {
        files[path] = content();
        std::ofstream(dir / n, std::ios::binary)
            .write(reinterpret_cast<const char*>(files[path].data()), static_cast<std::streamsize>(files[path].size()));
      }
    }
  }

  std::mt19937 rng_;
};

TEST(ArchiveRoundTrip, RandomFoldersComeBackByteForByte) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    testsupport::TempGameFolder source;
    archivetest::Files files;
    std::set<std::string> emptyFolders;
    RandomFolder(seed).make(fs::path(source.path()) / "data", files, emptyFolders);

    pack::PackNode tree;
    std::string error;
    ASSERT_TRUE(pack::readFolder(source.host("data"), tree, error)) << error;
    std::vector<uint8_t> archive;
    ASSERT_TRUE(pack::buildArchive(tree, deriveKey("4817"), archive, error)) << error;
    std::vector<uint8_t> again;
    pack::readFolder(source.host("data"), tree, error);
    pack::buildArchive(tree, deriveKey("4817"), again, error);
    EXPECT_EQ(archive, again) << "packing is not deterministic";

    // The listing holds exactly the files, and every empty folder.
    ArchiveReader reader;
    ASSERT_TRUE(archivetest::opens(archive, reader));
    archivetest::Files listed;
    std::set<std::string> listedFolders;
    reader.table().forEach([&](const std::string& path, const FileEntry& entry) {
      if (entry.isDirectory()) {
        listedFolders.insert(path);
      } else {
        EXPECT_TRUE(reader.read(entry, listed[path])) << path;
      }
    });
    EXPECT_EQ(listed, files);
    for (const std::string& f : emptyFolders) EXPECT_TRUE(listedFolders.count(f)) << f;

    // The game's lookup, with the name in upper case, from "data.dat" alone.
    testsupport::TempGameFolder game;
    game.write("data.dat", archive);
    testsupport::HeadlessSession session(game.path());
    platform::enableArchives("dat", "4817");
    for (const auto& [path, bytes] : files) {
      std::vector<uint8_t> out;
      const std::string gamePath = "data\\" + upperName(path);
      ASSERT_TRUE(platform::readResource(gamePath.c_str(), out)) << path;
      EXPECT_EQ(out, bytes) << path;
    }
  }
}

TEST(ArchiveRoundTrip, ThePackerRefusesNamesTheGameCannotTellApart) {
  testsupport::TempGameFolder source;
  source.write("data\\Title.bmp", "a");
  source.write("data\\title.BMP", "b");
  pack::PackNode tree;
  std::string error;
  EXPECT_FALSE(pack::readFolder(source.host("data"), tree, error));
  EXPECT_NE(error.find("case"), std::string::npos);
}

}  // namespace
