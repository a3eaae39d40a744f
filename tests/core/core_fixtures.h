// Fixtures shared by the runtime-core suites: small BMP and WAV files made on
// the spot, and a resource source that serves a whole game's pictures and
// sounds from memory (with chosen files missing, and every request logged).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/sheet_layout.h"
#include "core/text_draw.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/media_fixtures.h"

namespace corefixtures {

using testsupport::makeBmp;
using testsupport::makeWav;

// Serves every picture of the layout table (at its layout size, in either
// content-mode folder), the four font pictures and, when asked, every sound
// file, all made in memory: the loaders can be tested without the generated
// game data. Paths in `missing` fail; every request is logged in order.
class FixtureGameSource : public platform::ResourceSource {
public:
  explicit FixtureGameSource(bool withSounds = true) : withSounds_(withSounds) { platform::addResourceSource(this); }
  ~FixtureGameSource() override { platform::removeResourceSource(this); }
  FixtureGameSource(const FixtureGameSource&) = delete;
  FixtureGameSource& operator=(const FixtureGameSource&) = delete;

  int read(const char* gamePath, std::vector<uint8_t>& out) override {
    const std::string path = gamePath;
    requests.push_back(path);
    if (missing.count(path)) return -1;
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto cached = cache.find(path);
    if (cached != cache.end()) {
      out = cached->second;
      return 1;
    }
    int w = 0, h = 0;
    if (!pictureSize(path, &w, &h)) {
      if (withSounds_ && path.rfind("sound\\", 0) == 0) {
        out = makeWav();
        return 1;
      }
      return 0;
    }
    out = makeBmp(w, h, pixelAt);
    cache.emplace(path, out);
    return 1;
  }

  // Every served picture pixel is unique within its picture: (x, y) can be
  // read back from the colour, so a test sees where a cut was taken from.
  static uint32_t pixelAt(int x, int y) { return (static_cast<uint32_t>(x) << 11 | static_cast<uint32_t>(y)) + 1; }
  static void originOf(uint32_t colour, int* x, int* y) {
    *x = static_cast<int>((colour - 1) >> 11);
    *y = static_cast<int>((colour - 1) & 0x7FF);
  }

  int firstRequest(const std::string& gamePath) const {
    for (size_t i = 0; i < requests.size(); ++i) {
      if (requests[i] == gamePath) return static_cast<int>(i);
    }
    return -1;
  }
  int requestCount(const std::string& gamePath) const {
    int n = 0;
    for (const std::string& r : requests) n += r == gamePath;
    return n;
  }

  std::set<std::string> missing;
  std::vector<std::string> requests;

private:
  static bool pictureSize(const std::string& path, int* w, int* h) {
    for (const core::FontMetrics& font : core::FontTable) {
      if (path == font.picture) {
        *w = 16 * font.cellW;
        *h = 16 * font.cellH;
        return true;
      }
    }
    const size_t slash = path.find('\\');
    if (slash == std::string::npos) return false;
    const core::layout::SheetLayout* sheet = core::layout::findSheet(path.substr(slash + 1).c_str());
    if (!sheet) return false;
    char mode0[128], mode1[128];
    if (path != core::layout::sheetPath(*sheet, 0, mode0, sizeof mode0) &&
        path != core::layout::sheetPath(*sheet, 1, mode1, sizeof mode1)) {
      return false;
    }
    *w = sheet->width;
    *h = sheet->height;
    return true;
  }

  bool withSounds_;
};

}  // namespace corefixtures
