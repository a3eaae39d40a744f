/*
 * Reads the UTF-8 sources into numbered lines and provides the steps that turn a text line into
 * checked CP932 bytes: toFullWidth, then utf8ToCp932, then isAllDoubleByte. splitFields cuts comma
 * fields, and reportSourceError prints messages in file:line form. No function keeps state between
 * calls.
 */
#include "story_text.h"

#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace assets {

bool readSourceLines(const std::string& path, std::vector<SourceLine>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "velmora-assets: cannot read %s\n", path.c_str());
    return false;
  }
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (all.rfind("\xEF\xBB\xBF", 0) == 0) all.erase(0, 3);
  lines.clear();
  size_t start = 0;
  int number = 1;
  // A final line end adds no empty line. For "a\nb\n", start reaches the size and the loop stops
  // with two lines; an empty file gives no lines.
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string text = all.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({number++, text});
    start = end + 1;
  }
  return true;
}

bool utf8ToCp932(const std::string& utf8, std::string& cp932) {
  cp932.clear();
  if (utf8.empty()) return true;
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "velmora-assets: this system's iconv has no CP932 converter\n");
    return false;
  }
  std::string in = utf8;
  std::string out(in.size() * 2 + 8, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // Any failure of the single iconv call, even one partway through the input, returns false
  // without a message; only a missing converter is reported.
  if (result == static_cast<size_t>(-1) || inLeft != 0) return false;
  out.resize(out.size() - outLeft);
  cp932 = out;
  return true;
}

std::string toFullWidth(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += "\xE3\x80\x80";  // U+3000 ideographic space
    } else if (byte > ' ' && byte <= '~') {
      // U+FF01 .. U+FF5E, three bytes EF BC xx or EF BD xx.
      const unsigned code = 0xFF01u + (byte - 0x21u);
      // For '!' (0x21) code is 0xFF01, written as EF BC 81; for '~' (0x7E) it is 0xFF5E, written
      // as EF BD 9E.
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += c;
    }
  }
  return out;
}

bool isAllDoubleByte(const std::string& cp932) {
  for (size_t i = 0; i < cp932.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(cp932[i]);
    const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (!isLead || i + 1 >= cp932.size()) return false;
  }
  return true;
}

std::vector<std::string> splitFields(const std::string& text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // Every separator produces a field, so empty fields are kept: "a,,b" gives three fields and an
    // empty text gives one empty field.
    fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return fields;
}

void reportSourceError(const std::string& path, int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, message.c_str());
}

}  // namespace assets
