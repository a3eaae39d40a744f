// The generated sprite sheets: present in every folder the content option may
// read, 24-bit, large enough for every cut, with ink in every frame and frames
// of animated sets that really differ.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "assets/sprite_bmp.h"
#include "core/sheet_layout.h"

namespace {

using velmora_test::Bmp;

std::vector<std::string> pathsOf(const layout::SheetLayout& sheet) {
  std::vector<std::string> out;
  for (int mode = 0; mode <= 1; ++mode) {
    char path[128];
    std::string p = velmora_test::gameDir() + "/" + layout::sheetPath(sheet, mode, path, sizeof path);
    for (char& ch : p) ch = ch == '\\' ? '/' : ch;
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  return out;
}

class SpritePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (velmora_test::gameDir().empty()) GTEST_SKIP() << "VELMORA_GAME_DIR is not set";
  }
};

TEST_F(SpritePictures, EverySheetIsA24BitBmpCoveringItsCuts) {
  for (const layout::SheetLayout& sheet : layout::spriteSheets()) {
    for (const std::string& path : pathsOf(sheet)) {
      SCOPED_TRACE(path);
      const Bmp bmp = velmora_test::readBmp(path);
      ASSERT_EQ(bmp.bits, 24);
      ASSERT_GT(bmp.width, 0);
      for (const layout::SetCut& c : sheet.sets) {
        const int rows = (c.frames + c.perRow - 1) / c.perRow;
        EXPECT_LE(c.x + std::min(c.frames, c.perRow) * c.w, bmp.width) << "set " << c.set;
        EXPECT_LE(c.y + rows * c.h, bmp.height) << "set " << c.set;
      }
    }
  }
}

TEST_F(SpritePictures, EveryFrameHasInkAndAnimatedSetsAnimate) {
  // Sets whose frames are one picture on purpose: the shot blast (one cell cut
  // eight times).
  const std::set<std::pair<int, int>> stills = {{int(layout::GraphicTable::Shot), 16}};
  for (const layout::SheetLayout& sheet : layout::spriteSheets()) {
    const Bmp bmp = velmora_test::readBmp(pathsOf(sheet).front());
    ASSERT_GT(bmp.width, 0) << sheet.file;
    std::map<std::pair<int, int>, std::set<std::vector<uint8_t>>> looks;
    std::map<std::pair<int, int>, int> counts;
    for (const layout::SetCut& c : sheet.sets) {
      for (int i = 0; i < c.frames; ++i) {
        if (c.w <= 1 || c.h <= 1) continue;  // the deliberately invisible pictures
        const int x = c.x + (i % c.perRow) * c.w, y = c.y + (i / c.perRow) * c.h;
        EXPECT_TRUE(bmp.anyInk(x, y, c.w, c.h)) << sheet.file << " set " << c.set << " frame " << c.firstFrame + i;
        const auto key = std::make_pair(int(c.table), c.set);
        looks[key].insert(bmp.cell(x, y, c.w, c.h));
        ++counts[key];
      }
    }
    for (const auto& [key, n] : counts) {
      if (n < 2 || stills.count(key)) continue;
      EXPECT_GE(looks[key].size(), 2u) << sheet.file << " set " << key.second << " never changes";
    }
  }
}

TEST_F(SpritePictures, BothExplosionGroupsDiffer) {
  const Bmp a = velmora_test::readBmp(velmora_test::gameDir() + "/data/bakuhatu1.bmp");
  const Bmp b = velmora_test::readBmp(velmora_test::gameDir() + "/data/bakuhatu2.bmp");
  ASSERT_GT(a.width, 0);
  ASSERT_EQ(a.width, b.width);
  EXPECT_NE(a.cell(0, 0, 512, 256), b.cell(0, 0, 512, 256));
}

}  // namespace
