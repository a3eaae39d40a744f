// The game's archive lookup on real files: which folder an archive stands for,
// the archive winning over loose files, no fall-back once an archive is found,
// both keys, and the limit of open archives.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

using archivetest::bytesOf;

class ArchiveSourceTest : public ::testing::Test {
protected:
  ArchiveSourceTest() : session(folder.path()) { platform::enableArchives("dat", "4817"); }

  std::string resource(const char* gamePath) {
    std::vector<uint8_t> out;
    if (!platform::readResource(gamePath, out)) return "<missing>";
    return std::string(out.begin(), out.end());
  }

  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session;
};

TEST_F(ArchiveSourceTest, AnArchiveWinsOverLooseFilesAndHasNoFallBack) {
  folder.write("data.dat", archivetest::packFiles({{"bg_01.bmp", bytesOf("archive")}, {"sub\\x.txt", bytesOf("x")}}));
  folder.write("data\\bg_01.bmp", "loose");
  folder.write("data\\only_loose.txt", "loose");
  folder.write("sound\\a.wav", "loose sound");

  EXPECT_EQ(resource("data\\bg_01.bmp"), "archive");
  EXPECT_EQ(resource("data/BG_01.BMP"), "archive");  // names in any case, either separator
  EXPECT_EQ(resource("data\\.\\sub\\X.TXT"), "x");
  EXPECT_EQ(resource("data\\only_loose.txt"), "<missing>");
  EXPECT_EQ(resource("data\\sub"), "<missing>");
  EXPECT_EQ(resource("sound\\a.wav"), "loose sound");  // no sound.dat: loose files

  platform::disableArchives();
  EXPECT_EQ(resource("data\\bg_01.bmp"), "loose");
}

TEST_F(ArchiveSourceTest, DoubleByteNamesKeepTheirTrailBytes) {
  // 0x83 0x5C is one character whose second byte is "\\": not a separator.
  std::ofstream(folder.path() + "/data/\x83\x5C.txt") << "loose";
  EXPECT_EQ(resource("data\\\x83\x5C.txt"), "loose");
  folder.write("sound.dat", archivetest::packFiles({{"\x83\x5C\\\x83\x61.wav", bytesOf("packed")}}));
  EXPECT_EQ(resource("sound\\\x83\x5C\\\x83\x61.WAV"), "packed");
}

TEST_F(ArchiveSourceTest, AnUnusableArchiveCountsAsAbsent) {
  folder.write("data\\bg_01.bmp", "loose");
  folder.write("data.dat", archivetest::packFiles({{"bg_01.bmp", bytesOf("other key")}}, "9999"));
  EXPECT_EQ(resource("data\\bg_01.bmp"), "loose");
  folder.write("sound.dat", std::string("not an archive at all"));
  folder.write("sound\\a.wav", "loose sound");
  EXPECT_EQ(resource("sound\\a.wav"), "loose sound");
}

TEST_F(ArchiveSourceTest, TheSecondKeyOpensAnArchiveToo) {
  std::vector<uint8_t> bytes;
  std::string error;
  pack::buildArchive(archivetest::treeOf({{"a.txt", bytesOf("second")}}), platform::archive::secondKey(), bytes,
                     error);
  folder.write("data.dat", bytes);
  EXPECT_EQ(resource("data\\a.txt"), "second");
}

TEST_F(ArchiveSourceTest, ShorterFoldersFirstThenTheArchiveUsedLast) {
  // No data.dat: "data\\sub\\x.txt" comes from data\\sub.dat.
  folder.write("data\\sub.dat", archivetest::packFiles({{"x.txt", bytesOf("deep")}}));
  folder.write("data\\top.txt", "loose top");
  EXPECT_EQ(resource("data\\sub\\x.txt"), "deep");
  EXPECT_EQ(resource("data\\top.txt"), "loose top");
  // data.dat now exists, but the archive used last still covers data\\sub.
  folder.write("data.dat", archivetest::packFiles({{"sub\\x.txt", bytesOf("top archive")}}));
  EXPECT_EQ(resource("data\\sub\\x.txt"), "deep");
  EXPECT_EQ(resource("data\\top.txt"), "<missing>");  // data.dat is found, and lacks it
  EXPECT_EQ(resource("data\\sub\\x.txt"), "top archive");
}

TEST_F(ArchiveSourceTest, AtMostTheLimitOfArchivesStayOpen) {
  const int folders = platform::kMaxOpenArchives + 40;
  for (int i = 0; i < folders; ++i) {
    const std::string name = "f" + std::to_string(i);
    folder.write(name + ".dat", archivetest::packFiles({{"n.txt", bytesOf(name)}}));
  }
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < folders; ++i) {
      const std::string name = "f" + std::to_string(i);
      ASSERT_EQ(resource((name + "\\n.txt").c_str()), name);
      ASSERT_LE(platform::openArchiveCount(), platform::kMaxOpenArchives);
    }
  }
}

}  // namespace
