// The story scripts read as the scene player reads them: two bytes at a time,
// text cut into stored lines of 20 characters (21 with closing punctuation),
// pages of five lines ended by "#w", the scene ended by "#e", pictures loaded
// from "#g" lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "core/sheet_layout.h"

namespace {

using contenttest::generatedFile;

constexpr const char* kScripts[] = {"demo_01_01", "demo_02_01", "demo_02_02", "demo_03_01", "demo_03_02"};

// The six characters that may stand as the 21st of a line, in CP932.
bool keptAt21(unsigned char a, unsigned char b) {
  // Each pair is a lead and a trail byte, matched together against the two bytes the reader just
  // took.
  static const unsigned char kept[][2] = {{0x81, 0x49}, {0x81, 0x75}, {0x81, 0x76},
                                          {0x81, 0x42}, {0x81, 0x41}, {0x81, 0x63}};
  for (const auto& k : kept) {
    if (k[0] == a && k[1] == b) return true;
  }
  return false;
}

// Reads a script into its stored lines as the scene player does.
std::vector<std::string> readStoredLines(const std::string& bytes) {
  std::vector<std::string> stored(256);
  size_t i = 0;
  int line = 0, n = 0;
  // The reader always takes two bytes per step, so a CR LF is seen only when it falls on a step
  // boundary; an odd byte count earlier on a text line would hide it.
  while (i + 1 < bytes.size() && line < 256) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    i += 2;
    if (a == '\r' && b == '\n') {
      ++line;
      n = 0;
    } else if (a == '#') {
      std::string tag = {'#', static_cast<char>(b)};
      while (i < bytes.size() && bytes[i] != '\r' && tag.size() < 255) tag += bytes[i++];
      if (bytes.compare(i, 2, "\r\n") == 0) i += 2;
      // The tag consumes its own CR LF, so it closes the stored line here and the counter moves on
      // in place of the CR LF branch.
      stored[line++] += tag;
      n = 0;
      if (b == 'e') break;
    } else {
      n += 2;
      // n counts bytes on the stored line: the 21st character brings n to 42 and stays only if it
      // is a kept one; any other overflow starts a new line holding this character, n = 2, and
      // with a kept 21st the 22nd (n = 44) wraps.
      if (n > 40 && !(n == 42 && keptAt21(a, b))) {
        ++line;
        n = 2;
      }
      if (line >= 256) break;
      stored[line] += static_cast<char>(a);
      stored[line] += static_cast<char>(b);
    }
  }
  return stored;
}

// A "#g" stored line with the path and centre taken from its second to fourth comma fields.
struct Picture {
  std::string line, path;
  int x = 0, y = 0;
};

struct Page {
  std::vector<std::string> lines;
};

struct Scene {
  std::vector<std::string> stored;
  std::vector<Picture> pictures;
  std::vector<Page> shownPages;
  std::vector<std::string> unshownText;  // text gathered before "#e"
  bool endedByTag = false;
};

int leadingNumber(const std::string& field) {
  size_t i = field.find_first_not_of(' ');
  // Leading spaces are skipped and atoi stops at the first non-digit, so " 320" gives 320 and an
  // empty field 0.
  return i == std::string::npos ? 0 : std::atoi(field.c_str() + i);
}

Scene playScene(const std::string& bytes) {
  Scene scene;
  scene.stored = readStoredLines(bytes);
  for (const std::string& line : scene.stored) {
    if (line.find("#g") == std::string::npos) continue;
    Picture picture;
    picture.line = line;
    std::vector<std::string> fields;
    // Fields come from the text before ';': "#g,data\pic,320,160;" gives path data\pic, x 320, y
    // 160.
    const std::string body = line.substr(0, line.find(';'));
    for (size_t start = 0;;) {
      const size_t comma = body.find(',', start);
      fields.push_back(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // With fewer than four fields the path stays empty, which pictureExists rejects.
    if (fields.size() >= 4) {
      picture.path = fields[1];
      picture.x = leadingNumber(fields[2]);
      picture.y = leadingNumber(fields[3]);
    }
    scene.pictures.push_back(picture);
  }
  size_t next = 0;
  while (next < scene.stored.size()) {
    Page page;
    bool complete = false;
    while (!complete && next < scene.stored.size()) {
      const std::string& line = scene.stored[next++];
      // Lines holding no '#' are text, empty ones included; five of them fill a page, #w closes it
      // early, and any other tag line neither adds nor closes.
      if (line.find('#') == std::string::npos) {
        page.lines.push_back(line);
        complete = page.lines.size() == 5;
      } else if (line.compare(0, 2, "#e") == 0) {
        scene.endedByTag = true;
        // Text gathered on a page not yet closed when #e comes is kept apart from the shown pages.
        scene.unshownText = page.lines;
        return scene;
      } else if (line.compare(0, 2, "#w") == 0) {
        complete = true;
      }
    }
    scene.shownPages.push_back(page);
  }
  // Reached only when no stored line starts with #e; endedByTag then stays false.
  return scene;
}

bool pictureExists(const std::string& gamePath, const core::layout::SheetLayout** sheet) {
  const std::string folder = "data\\";
  if (gamePath.compare(0, folder.size(), folder) != 0) return false;
  const std::string file = gamePath.substr(folder.size()) + ".bmp";
  *sheet = core::layout::findSheet(file.c_str());
  if (*sheet != nullptr && (*sheet)->folder == core::layout::Folder::Data) return true;
  *sheet = nullptr;
  return std::filesystem::exists(testsupport::generatedGameDir() + "/data/" + file);
}

class StoryScript : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    bytes = generatedFile(std::string("data\\") + GetParam() + ".txt");
    ASSERT_FALSE(bytes.empty()) << GetParam() << " was not generated";
  }
  std::string bytes;
};

TEST_P(StoryScript, IsCp932WithCrLfAndDoubleByteTextLines) {
  std::vector<std::string> lines;
  ASSERT_TRUE(contenttest::splitCrLf(bytes, lines)) << "every line ends with CR LF";
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '#') continue;
    EXPECT_EQ(line.size() % 2, 0u) << "odd byte count would shift the reader: " << line;
    EXPECT_TRUE(contenttest::isCp932(line));
    for (size_t i = 0; i < line.size(); i += 2) {
      // Every even offset must hold a lead byte, so each two-byte step the reader takes is one
      // whole character.
      EXPECT_GE(static_cast<unsigned char>(line[i]), 0x81) << "single-byte character in a text line: " << line;
    }
  }
}

TEST_P(StoryScript, EveryPageShowsWhatTheSourceWrote) {
  const Scene scene = playScene(bytes);
  EXPECT_TRUE(scene.endedByTag) << "the scene ends at #e, not by running out of lines";
  EXPECT_TRUE(scene.unshownText.empty()) << "text before #e without #w is never shown";
  ASSERT_FALSE(scene.shownPages.empty());
  for (size_t p = 0; p < scene.shownPages.size(); ++p) {
    bool hasText = false;
    for (const std::string& line : scene.shownPages[p].lines) hasText = hasText || !line.empty();
    EXPECT_TRUE(hasText) << "page " << p << " shows no text";
  }
  // No source line was cut in two: stored lines and physical lines up to #e agree.
  std::vector<std::string> physical;
  ASSERT_TRUE(contenttest::splitCrLf(bytes, physical));
  size_t used = 0;
  while (used < physical.size() && physical[used].compare(0, 2, "#e") != 0) ++used;
  // used is the index of the #e line, or the line count when there is none, and the #e line itself
  // is compared too; one wrapped source line shifts every stored line after it.
  for (size_t i = 0; i <= used && i < physical.size(); ++i) {
    EXPECT_EQ(scene.stored[i], physical[i]) << "line " << i << " was re-flowed by the reader";
  }
}

TEST_P(StoryScript, PicturesExistAndStayAboveTheText) {
  const Scene scene = playScene(bytes);
  EXPECT_LE(scene.pictures.size(), 128u);
  for (const Picture& picture : scene.pictures) {
    EXPECT_LE(picture.line.size(), 31u) << picture.line;
    EXPECT_NE(picture.line.find(';'), std::string::npos) << picture.line;
    const core::layout::SheetLayout* sheet = nullptr;
    EXPECT_TRUE(pictureExists(picture.path, &sheet)) << "the scene would end the game: " << picture.line;
    // Bounds are checked only for pictures whose size the layout table gives.
    if (sheet == nullptr) continue;
    // Centred at (x, y); the text band starts at y 324.
    EXPECT_GE(picture.x - sheet->width / 2, 0) << picture.line;
    EXPECT_LE(picture.x + sheet->width / 2, 640) << picture.line;
    EXPECT_GE(picture.y - sheet->height / 2, 0) << picture.line;
    EXPECT_LE(picture.y + sheet->height / 2, 324) << picture.line;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StoryScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
