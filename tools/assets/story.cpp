// Story scene scripts: content/story/<name>.txt (UTF-8) -> data\<name>.txt (CP932, CR LF).
//
// A source line is one of
//   // comment            dropped
//   #w  #e  #c            page end, scene end, clear the pictures
//   #g,data\pic,x,y;      show a picture (path without ".bmp", centre x, y)
//   anything else         a text line; ASCII in it becomes full-width, since the
//                         scene reader takes text two bytes at a time
//
// The scene reader cuts a stored line after 20 characters (21 when the 21st is
// one of 、。！「」…), shows up to five lines a page and drops text that is not
// followed by "#w". The generator refuses sources that would lose or re-flow
// text that way, so every page shows exactly what the source shows. In the
// source every page ends with "#w"; after a page of five lines, which the reader
// turns by itself, the generator leaves that "#w" out.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "core/sheet_layout.h"
#include "generators.h"
#include "story_text.h"

namespace assets {
namespace {

// The scene table: scene 0 the intro, 1 and 2 the mid-game scenes of the first
// two characters, 3 and 4 their epilogues.
constexpr const char* kScenes[] = {"demo_01_01", "demo_02_01", "demo_02_02", "demo_03_01", "demo_03_02"};

constexpr int kStoredLines = 256;      // lines the scene reader keeps
constexpr int kLinesPerPage = 5;
constexpr int kCharsPerLine = 20;      // double-byte characters before a line is cut
constexpr int kPictureLineBytes = 31;  // longest picture line the reader takes
constexpr int kPicturesPerScene = 128;

bool isPunctuationKeptAt21(const std::string& cp932Char) {
  static const char* const kept[] = {"！", "「", "」", "。", "、", "…"};
  for (const char* utf8 : kept) {
    std::string c;
    if (utf8ToCp932(utf8, c) && c == cp932Char) return true;
  }
  return false;
}

// True when the scene reader keeps the whole line on one stored line.
bool fitsOneStoredLine(const std::string& cp932) {
  const int chars = static_cast<int>(cp932.size() / 2);
  if (chars <= kCharsPerLine) return true;
  return chars == kCharsPerLine + 1 && isPunctuationKeptAt21(cp932.substr(cp932.size() - 2));
}

// A picture named by a "#g" line exists when the layout table lists it in the
// data folder or the screen generator has already written it.
bool pictureExists(const GeneratorContext& ctx, const std::string& gamePath) {
  const std::string folder = "data\\";
  if (gamePath.rfind(folder, 0) != 0) return false;
  const std::string file = gamePath.substr(folder.size()) + ".bmp";
  const core::layout::SheetLayout* sheet = core::layout::findSheet(file.c_str());
  if (sheet != nullptr && sheet->folder == core::layout::Folder::Data) return true;
  return std::filesystem::exists(std::filesystem::path(ctx.gameDir) / "data" / file);
}

bool checkPictureLine(const GeneratorContext& ctx, const std::string& path, int number, const std::string& line) {
  if (static_cast<int>(line.size()) > kPictureLineBytes) {
    reportSourceError(path, number, "picture line longer than 31 bytes");
    return false;
  }
  const size_t end = line.find(';');
  const std::vector<std::string> fields = splitFields(line.substr(0, end), ',');
  if (end == std::string::npos || fields.size() != 4) {
    reportSourceError(path, number, "picture line must be #g,data\\name,x,y;");
    return false;
  }
  for (int i = 2; i < 4; ++i) {
    if (fields[i].empty() || fields[i].find_first_not_of("0123456789") != std::string::npos) {
      reportSourceError(path, number, "picture position must be two decimal numbers");
      return false;
    }
  }
  if (!pictureExists(ctx, fields[1])) {
    // Not fatal here: the screen pictures may land after the scripts. The content
    // tests insist that every named picture exists.
    std::fprintf(stderr, "%s:%d: warning: picture %s is not in the layout table\n", path.c_str(), number,
                 fields[1].c_str());
  }
  return true;
}

// Converts one source to the script bytes; false after reporting the first fault.
bool compileScript(const GeneratorContext& ctx, const std::string& path, std::string& script) {
  std::vector<SourceLine> lines;
  if (!readSourceLines(path, lines)) return false;
  script.clear();
  int stored = 0, pageLines = 0, pageText = 0, pictures = 0;
  bool ended = false;
  for (const SourceLine& line : lines) {
    if (line.text.rfind("//", 0) == 0) continue;
    if (ended) {
      if (line.text.empty()) continue;
      reportSourceError(path, line.number, "text after #e is never read");
      return false;
    }
    std::string bytes;
    if (!line.text.empty() && line.text[0] == '#') {
      for (char c : line.text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
          reportSourceError(path, line.number, "tag lines are ASCII");
          return false;
        }
      }
      const std::string tag = line.text.substr(0, 2);
      if (tag == "#g") {
        if (!checkPictureLine(ctx, path, line.number, line.text)) return false;
        if (++pictures > kPicturesPerScene) {
          reportSourceError(path, line.number, "more than 128 pictures in one scene");
          return false;
        }
      } else if (tag == "#w" || tag == "#e") {
        if (tag == "#e" && pageLines > 0) {
          reportSourceError(path, line.number, "text before #e is never shown: end the page with #w first");
          return false;
        }
        if (tag == "#w" && pageText == 0) {
          reportSourceError(path, line.number, "page without text");
          return false;
        }
        // The reader turns a page by itself at its fifth line; a "#w" there
        // would add a page without text.
        const bool pageAlreadyTurned = tag == "#w" && pageLines == kLinesPerPage;
        pageLines = pageText = 0;
        ended = tag == "#e";
        if (pageAlreadyTurned) continue;
      } else if (tag != "#c") {
        reportSourceError(path, line.number, "unknown tag " + tag);
        return false;
      }
      bytes = line.text;
    } else {
      if (!utf8ToCp932(toFullWidth(line.text), bytes) || !isAllDoubleByte(bytes)) {
        reportSourceError(path, line.number, "text must be CP932 double-byte characters");
        return false;
      }
      if (!fitsOneStoredLine(bytes)) {
        reportSourceError(path, line.number, "line longer than 20 characters");
        return false;
      }
      if (++pageLines > kLinesPerPage) {
        reportSourceError(path, line.number, "more than five lines on a page");
        return false;
      }
      if (!bytes.empty()) ++pageText;
    }
    if (++stored > kStoredLines) {
      reportSourceError(path, line.number, "script longer than 256 lines");
      return false;
    }
    script += bytes;
    script += "\r\n";
  }
  if (!ended) {
    reportSourceError(path, static_cast<int>(lines.size()), "script does not end with #e");
    return false;
  }
  return true;
}

}  // namespace

bool generateStoryScripts(const GeneratorContext& ctx) {
  for (const char* scene : kScenes) {
    const std::string source = ctx.contentDir + "/story/" + scene + ".txt";
    std::string script;
    if (!compileScript(ctx, source, script)) return false;
    if (!writeIfChanged(ctx.gameDir + "/data/" + scene + ".txt", script)) return false;
    if (ctx.verbose) std::printf("  data\\%s.txt: %zu bytes\n", scene, script.size());
  }
  return true;
}

}  // namespace assets
