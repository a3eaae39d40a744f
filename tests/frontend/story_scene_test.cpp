// Story scenes: how a script becomes stored lines and pages (damaged scripts
// included), and the scene player's frame loop driven by scripted input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/player.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "frontend/flow_fixture.h"
#include "frontend/story_scene.h"
#include "frontend/story_script.h"
#include "platform/headless.h"

namespace {

using namespace frontend;

// CP932 bytes of UTF-8 lines, each ended by CR LF.
std::string scriptBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += platform::utf8ToCp932(line) + "\r\n";
  return bytes;
}

std::string repeat(const std::string& utf8, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += utf8;
  return s;
}

// Every page the script shows, each as its lines in UTF-8 joined by "|".
std::vector<std::string> pagesOf(const std::string& bytes, StoryScript& script) {
  readStoryScript(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), script);
  std::vector<std::string> pages;
  StoryCursor cursor;
  StoryPage page;
  while (assembleStoryPage(script, cursor, page)) {
    std::string text;
    for (int k = 0; k < page.lineCount; ++k) {
      if (k > 0) text += "|";
      text += platform::cp932ToUtf8(script.lines[page.line[k]]);
    }
    pages.push_back(text);
    cursor.pageStart = cursor.linesConsumed;
    EXPECT_LT(pages.size(), 300u) << "page assembly does not advance";
    if (pages.size() >= 300) break;
  }
  return pages;
}

StoryScript script;  // 66 KB: kept out of the stack

struct PagesCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> pages;
};

TEST(StoryScript, PagesAsTheReaderBuildsThem) {
  const std::string twenty = repeat("あ", 20);
  const PagesCase cases[] = {
      {"two pages, text before #e dropped",
       {"森の国。", "#w", "鉄の船。", "二行目。", "#w", "見えない。", "#e", "読まない。", "#w"},
       {"森の国。", "鉄の船。|二行目。"}},
      {"a script that begins with #e shows nothing", {"#e", "本文。", "#w"}, {}},
      {"five lines complete a page; a #w right after gives an empty page",
       {"一", "二", "三", "四", "五", "#w", "六", "#w", "#e"},
       {"一|二|三|四|五", "", "六"}},
      {"empty lines are shown as empty lines", {"上", "", "下", "#w", "#e"}, {"上||下"}},
      {"unknown tags and picture tags are never shown", {"#x,何か", "#g,data\\pic,1,2;", "文。", "#c", "#w", "#e"},
       {"文。"}},
      {"no #e: the last lines still show, then the scene ends", {"一枚目。", "#w", "最後の行。"},
       {"一枚目。", "最後の行。"}},
      {"no #e after the last page: the scene ends", {"一枚目。", "#w"}, {"一枚目。"}},
      {"a 21st 。 stays on its line", {twenty + "。", "#w", "#e"}, {twenty + "。"}},
      {"a 21st ordinary character opens a new line", {twenty + "い", "#w", "#e"}, {twenty + "|い"}},
      {"a 22nd character always opens a new line", {twenty + "。。", "#w", "#e"}, {twenty + "。|。"}},
  };
  for (const PagesCase& c : cases) {
    EXPECT_EQ(pagesOf(scriptBytes(c.lines), script), c.pages) << c.name;
  }
}

TEST(StoryScript, DamagedScriptsStopWithinTheStore) {
  // One source line of 6000 characters fills all 256 stored lines and stops.
  const std::vector<std::string> pages = pagesOf(scriptBytes({repeat("長", 6000), "#w", "#e"}), script);
  EXPECT_EQ(script.storedCount, kStoryStoredLines);
  EXPECT_EQ(pages.size(), 52u) << "256 lines of text, five to a page, the last page holding one";

  // A tag line longer than 255 bytes keeps its first 255 after the tag.
  pagesOf(scriptBytes({"#x" + std::string(400, 'a'), "後。", "#w", "#e"}), script);
  EXPECT_EQ(script.length[0], kStoryLineBytes);
  EXPECT_EQ(platform::cp932ToUtf8(script.lines[1]), "後。") << "the next line is read where it begins";

  // An odd-length text line shifts the reader; the scene still ends.
  pagesOf("\x82\xa0" "a\r\n#w\r\n#e\r\n", script);
  EXPECT_LE(script.storedCount, kStoryStoredLines);

  // A last byte without its pair, and nothing at all.
  EXPECT_TRUE(pagesOf(std::string("\x82", 1), script).empty());
  EXPECT_TRUE(pagesOf("", script).empty());
}

TEST(StoryScript, PictureCountAndClearFollowThePages) {
  const std::string bytes = scriptBytes({"#g,data\\a,1,2;", "一。", "#w", "#g,data\\b,3,4;", "二。", "#w", "#c",
                                         "#g,data\\c,5,6;", "三。", "#w", "#e"});
  readStoryScript(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), script);
  StoryCursor cursor;
  StoryPage page;
  const int expected[][2] = {{0, 1}, {0, 2}, {2, 3}};  // first shown, count
  for (const auto& e : expected) {
    ASSERT_TRUE(assembleStoryPage(script, cursor, page));
    EXPECT_EQ(cursor.firstShownPicture, e[0]);
    EXPECT_EQ(cursor.pictureCount, e[1]);
    cursor.pageStart = cursor.linesConsumed;
  }
  EXPECT_FALSE(assembleStoryPage(script, cursor, page));
}

TEST(StoryScript, PictureLines) {
  struct Case {
    const char* line;
    bool ok;
    const char* path;
    int x, y;
  } cases[] = {
      {"#g,data\\st_ivo,496,160;", true, "data\\st_ivo", 496, 160},
      {"#g,data\\p,  12x,7,extra;junk", true, "data\\p", 12, 7},
      {"#g,data\\p,,;", true, "data\\p", 0, 0},
      {"#g,data\\p;", true, "data\\p", 0, 0},
      {"#g,data\\p,1,2", false, "", 0, 0},               // no ";"
      {"#g,,1,2;", false, "", 0, 0},                     // no path
      {"#g,data\\a_very_long_name_here,1,2;", false, "", 0, 0},  // over 31 bytes
      {"#w,data\\p,1,2;", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    StoryPictureLine out;
    EXPECT_EQ(parseStoryPictureLine(c.line, out), c.ok) << c.line;
    EXPECT_STREQ(out.path, c.path) << c.line;
    EXPECT_EQ(out.x, c.x) << c.line;
    EXPECT_EQ(out.y, c.y) << c.line;
  }
}

// The scene player on a script written into the game folder as scene 0.
class StoryScene : public ::testing::Test {
protected:
  void play(const std::vector<std::string>& lines, std::function<int(int)> pad) {
    flow.folder().write("data\\demo_01_01.txt", scriptBytes(lines));
    flow.drive(std::move(pad));
    const int before = platform::headless::framesPresented();
    runStoryScene(0);
    frames = platform::headless::framesPresented() - before;
  }
  flowtest::FlowSession flow;
  int frames = 0;
};

// Shot pressed for one frame every 10 frames, from frame 5 on.
int tapShot(int frame) { return frame % 10 == 5 ? flowtest::kShot : 0; }

TEST_F(StoryScene, ShotTurnsPagesAndTheSceneEndsAtItsEnd) {
  play({"一。", "#w", "二。", "#w", "三。", "#w", "#e"}, tapShot);
  EXPECT_EQ(frames, 25) << "three pages, each turned by the next tap";
  EXPECT_EQ(platform::liveGraphCount(), 0) << "every picture of the scene is released";
}

TEST_F(StoryScene, HeldShotTurnsExactlyOnePagePerPress) {
  // Held from the previous screen (frames 1..5): nothing. Held again over
  // frames 12..30: the first page turns at 12 and the second waits for a
  // release and a new press at 40.
  play({"一。", "#w", "二。", "#w", "#e"},
       [](int f) { return f <= 5 || (f >= 12 && f <= 30) || f == 40 ? flowtest::kShot : 0; });
  EXPECT_EQ(frames, 40);
}

TEST_F(StoryScene, BombSkipsTheRestAndShotWithBombTurnsThePage) {
  play({"一。", "#w", "二。", "#w", "三。", "#w", "#e"},
       [](int f) { return f == 3 ? flowtest::kShot | flowtest::kBomb : f == 6 ? flowtest::kBomb : 0; });
  EXPECT_EQ(frames, 6);
}

TEST_F(StoryScene, DamagedScriptsEndWithoutHanging) {
  // An unknown tag, a picture that does not exist, an over-long line and no
  // "#e": every page that can be shown is shown, then the scene ends.
  flow.source().missing.insert("data\\st_gone.bmp");
  play({"#q,unknown", "#g,data\\st_gone,320,160;", repeat("長", 30), "#w", "最後。"}, tapShot);
  EXPECT_EQ(frames, 15) << "two pages";
  EXPECT_TRUE(platform::headless::messageBoxes().empty()) << "a missing scene picture does not end the game";
}

TEST_F(StoryScene, MissingScriptEndsAtOnceAndTheRunIsUntouched) {
  core::runState.score = 12345;
  core::frameCounter = 77;
  combat::replayInput[77] = 0x5A;
  const core::RunState before = core::runState;
  play({"一。", "#w", "#e"}, tapShot);
  EXPECT_EQ(std::memcmp(&before, &core::runState, sizeof before), 0);
  EXPECT_EQ(core::frameCounter, 77);
  EXPECT_EQ(combat::replayInput[77], 0x5A);

  flow.folder().remove("data\\demo_01_01.txt");
  const int start = platform::headless::framesPresented();
  runStoryScene(0);
  EXPECT_EQ(platform::headless::framesPresented(), start);
  EXPECT_EQ(platform::liveGraphCount(), 0);
}

TEST(StoryScenes, TableOfScripts) {
  EXPECT_STREQ(storySceneScript(0), "data\\demo_01_01.txt");
  EXPECT_STREQ(storySceneScript(2), "data\\demo_02_02.txt");
  EXPECT_STREQ(storySceneScript(4), "data\\demo_03_02.txt");
  EXPECT_STREQ(storySceneScript(5), "data\\demo_01_01.txt");
  EXPECT_STREQ(storySceneScript(-1), "data\\demo_01_01.txt");
}

}  // namespace
