// Where the game finds its data and keeps its files: a game folder, an
// installed game writing into the home, the command line's folders, and the
// save folder standing apart from the data.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/harness.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Answers yes for every folder; search() uses it, and tests swap in readOnly or a lambda to steer
// where saves go.
bool writable(const std::string&) { return true; }
bool readOnly(const std::string&) { return false; }

// Lays out a binary folder, an installed data folder and a home under a scratch folder; the binary
// folder has no data until a test adds it.
class GameFoldersTest : public ::testing::Test {
protected:
  testsupport::TempGameFolder scratch;
  std::string root = scratch.path() + "/";
  std::string bin = root + "usr/games/";
  std::string installed = root + "usr/share/games/velmora4/";
  std::string home = root + "home/player";

  void SetUp() override {
    for (const std::string& folder : {bin, installed + "data", home}) fs::create_directories(folder);
  }
  // The save folder is process-wide state set by the last test; clearing it sends save paths back
  // under the game root.
  void TearDown() override { setSaveFolder(""); }

  // No overrides and no XDG value; every folder counts as writable.
  FolderSearch search() const {
    FolderSearch s;
    s.binaryFolder = bin;
    s.installedData = installed;
    s.home = home;
    s.canWrite = writable;
    return s;
  }
};

TEST_F(GameFoldersTest, AGameFolderKeepsItsSavesUnlessItIsReadOnly) {
  // A data folder beside the binary makes it a game folder, which wins over the installed data.
  fs::create_directories(bin + "data");
  FolderSearch s = search();
  GameFolders found = findGameFolders(s);
  EXPECT_EQ(found.data, bin);
  EXPECT_EQ(found.saves, bin + "save");
  EXPECT_FALSE(fs::exists(bin + "save")) << "the first save makes it, as it always did";
  EXPECT_EQ(found.problem + found.warning, "");

  // A read-only game folder whose save folder may be written still keeps it.
  fs::create_directories(bin + "save");
  // Only folders ending in "/save" are writable, so the save folder's own permission decides.
  s.canWrite = [](const std::string& folder) { return folder.ends_with("/save"); };
  EXPECT_EQ(findGameFolders(s).saves, bin + "save");

  // With nothing writable the saves move into the home's user data folder, which findGameFolders
  // creates.
  s.canWrite = readOnly;
  found = findGameFolders(s);
  EXPECT_EQ(found.data, bin) << "the data stays where it is";
  EXPECT_EQ(found.saves, home + "/.local/share/velmora4");
  EXPECT_TRUE(fs::is_directory(found.saves));
}

TEST_F(GameFoldersTest, AnArchivedGameFolderIsAGameFolderToo) {
  // A data.dat archive with no data folder also marks the binary folder as a game folder.
  scratch.write("usr\\games\\data.dat", std::string("archive"));
  EXPECT_EQ(findGameFolders(search()).data, bin);
}

TEST_F(GameFoldersTest, AnInstalledGameWritesIntoTheHomeEvenWhenItsDataCouldBeWritten) {
  // Without data beside the binary the installed data is used, and saves go into the home even
  // though writing is allowed.
  const GameFolders found = findGameFolders(search());  // canWrite says yes, as for root
  EXPECT_EQ(found.data, installed);
  EXPECT_EQ(found.saves, home + "/.local/share/velmora4");
  EXPECT_TRUE(fs::is_directory(found.saves)) << "made on the first start";
  // Created for the owner only: read, write and search, nothing for group or others.
  EXPECT_EQ(fs::status(found.saves).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(found.problem + found.warning, "");
}

TEST_F(GameFoldersTest, TheUserDataFolderFollowsXdgDataHomeWhenItIsAbsolute) {
  struct Case {
    std::string xdg, saves;
  };
  // An absolute value, with or without a trailing slash, gives its game subfolder; a relative or
  // empty value falls back to the home's .local/share.
  const Case cases[] = {
      {root + "xdg", root + "xdg/velmora4"},
      {root + "xdg/", root + "xdg/velmora4"},
      {"relative/xdg", home + "/.local/share/velmora4"},
      {"", home + "/.local/share/velmora4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg);
    FolderSearch s = search();
    s.xdgDataHome = c.xdg;
    EXPECT_EQ(findGameFolders(s).saves, c.saves);
    EXPECT_TRUE(fs::is_directory(c.saves));
  }
}

// A missing home, or one that is a file, leaves problem empty and only sets a warning.
TEST_F(GameFoldersTest, WithoutAHomeTheGamePlaysOnWithAWarning) {
  FolderSearch s = search();
  s.home.clear();
  const GameFolders found = findGameFolders(s);
  EXPECT_EQ(found.problem, "");
  EXPECT_NE(found.warning, "");

  s.home = root + "file-not-folder";
  scratch.write("file-not-folder", std::string("x"));
  EXPECT_NE(findGameFolders(s).warning, "");
}

TEST_F(GameFoldersTest, TheCommandLineFoldersWin) {
  fs::create_directories(bin + "data");
  fs::create_directories(root + "other/data");
  FolderSearch s = search();
  s.dataOverride = root + "other";
  s.savesOverride = root + "mine/saves";
  GameFolders found = findGameFolders(s);
  // The data override gets a trailing slash; the saves override is created.
  EXPECT_EQ(found.data, root + "other/");
  EXPECT_EQ(found.saves, root + "mine/saves");
  EXPECT_TRUE(fs::is_directory(found.saves));
  EXPECT_EQ(found.problem, "");

  s.savesOverride.clear();
  EXPECT_EQ(findGameFolders(s).saves, root + "other/save") << "a chosen data folder is a game folder";

  // A data override with nothing in it, or a saves override below a file, is a problem rather than
  // a warning.
  s.dataOverride = root + "nothing-here";
  EXPECT_NE(findGameFolders(s).problem, "");
  s.dataOverride.clear();
  s.savesOverride = root + "file-not-folder/saves";
  scratch.write("file-not-folder", std::string("x"));
  EXPECT_NE(findGameFolders(s).problem, "");
}

TEST_F(GameFoldersTest, SavesGoToTheSaveFolderAndShippedFilesAreReadFromTheData) {
  scratch.write("usr\\share\\games\\velmora4\\save\\replay_00.dat", std::string("shipped"));
  const std::string saves = home + "/saves";
  setGameRoot(installed);
  setSaveFolder(saves);
  EXPECT_EQ(saveFolder(), saves);
  EXPECT_EQ(hostPath("save\\key.dat"), saves + "/key.dat");
  // ".." parts are dropped: save\..\..\etc\passwd stays inside the save folder as etc/passwd.
  EXPECT_EQ(hostPath("save\\..\\..\\etc\\passwd"), saves + "/etc/passwd");
  EXPECT_EQ(hostPath("data\\title.bmp"), installed + "data/title.bmp");

  ASSERT_TRUE(writeFileAtomic("save\\key.dat", "k", 1));
  EXPECT_TRUE(fs::exists(saves + "/key.dat"));
  EXPECT_FALSE(fs::exists(installed + "save/key.dat"));

  std::vector<uint8_t> bytes;
  // With no file of the player's, the shipped one under the data's save folder is read.
  ASSERT_TRUE(readFile("save\\replay_00.dat", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "shipped");
  EXPECT_TRUE(fileExists("save\\replay_00.dat"));
  EXPECT_FALSE(fileExists("save\\missing.dat"));

  ASSERT_TRUE(writeFileAtomic("save\\replay_00.dat", "own", 3));
  ASSERT_TRUE(readFile("save\\replay_00.dat", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "own") << "the player's own file wins";
  fs::remove(saves + "/replay_00.dat");
  // A directory in its place makes readFile fail instead of falling back to the shipped file.
  fs::create_directory(saves + "/replay_00.dat");
  EXPECT_FALSE(readFile("save\\replay_00.dat", bytes)) << "one of the player's that cannot be read stays unread";

  // With no save folder set, save paths resolve under the game root again.
  setSaveFolder("");
  EXPECT_EQ(hostPath("save\\key.dat"), installed + "save/key.dat");
}

}  // namespace
