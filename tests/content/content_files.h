// Reading the generated text and map files for the content suites.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/harness.h"

namespace contenttest {

// Bytes of a file in the generated game folder, by game path ("data\\x.txt");
// empty when it is missing.
inline std::string generatedFile(const std::string& gamePath) {
  std::string host = testsupport::generatedGameDir() + "/" + gamePath;
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  std::ifstream in(host, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The repository root: VELMORA_SOURCE_DIR, or else the root this header sits
// in (tests/content/ below it), so the suite also runs where only the game
// folder is passed in.
inline std::string repositoryRoot() {
  const std::string fromEnvironment = testsupport::sourceDir();
  if (!fromEnvironment.empty()) return fromEnvironment;
  const std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/content/"));
}

// Lines of a UTF-8 source under the repository's content folder.
inline std::vector<std::string> sourceLines(const std::string& relative) {
  std::ifstream in(repositoryRoot() + "/content/" + relative);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The CR LF separated lines of a CP932 text file; false when a line ends in
// anything but CR LF (a lone CR or LF, or no line end after the last line).
inline bool splitCrLf(const std::string& bytes, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return false;
    const std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    lines.push_back(line);
    start = end + 2;
  }
  return true;
}

// True when every character of `text` is a well-formed CP932 character: a
// single byte (ASCII or half-width katakana) or a lead byte with a trail byte.
inline bool isCp932(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF)) continue;
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) || i + 1 >= text.size()) return false;
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
  }
  return true;
}

}  // namespace contenttest
