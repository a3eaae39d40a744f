// The generated sprite sheets: present in every folder the content option may
// read, 24-bit, large enough for every cut, with ink in every frame and frames
// of animated sets that really differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "assets/sprite_bmp.h"
#include "core/sheet_layout.h"

namespace {

using velmora_test::Bmp;

std::vector<std::string> pathsOf(const core::layout::SheetLayout& sheet) {
  std::vector<std::string> out;
  for (int mode = 0; mode <= 1; ++mode) {
    char path[128];
    std::string p = velmora_test::gameDir() + "/" + core::layout::sheetPath(sheet, mode, path, sizeof path);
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
  for (const core::layout::SheetLayout& sheet : core::layout::spriteSheets()) {
    for (const std::string& path : pathsOf(sheet)) {
      SCOPED_TRACE(path);
      const Bmp bmp = velmora_test::readBmp(path);
      ASSERT_EQ(bmp.bits, 24);
      ASSERT_GT(bmp.width, 0);
      for (const core::layout::SetCut& c : sheet.sets) {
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
  const std::set<std::pair<int, int>> stills = {{int(core::layout::GraphicTable::Shot), 16}};
  for (const core::layout::SheetLayout& sheet : core::layout::spriteSheets()) {
    const Bmp bmp = velmora_test::readBmp(pathsOf(sheet).front());
    ASSERT_GT(bmp.width, 0) << sheet.file;
    std::map<std::pair<int, int>, std::set<std::vector<uint8_t>>> looks;
    std::map<std::pair<int, int>, int> counts;
    for (const core::layout::SetCut& c : sheet.sets) {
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

// Of a cell's bright pixels, the share that are strongly coloured: saturation
// (strongest - weakest channel) / strongest above 0.3. Pixels darkened toward
// the sheet's black keep their saturation.
double saturatedShare(const Bmp& bmp, int x0, int y0, int w, int h) {
  int bright = 0, saturated = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* p = &bmp.rgb[(size_t(y) * size_t(bmp.width) + size_t(x)) * 3];
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      if (hi < 128) continue;
      ++bright;
      saturated += (hi - lo) * 10 > hi * 3;
    }
  }
  return bright == 0 ? 0.0 : double(saturated) / bright;
}

TEST_F(SpritePictures, PlayerShotsArePaleWhereEnemyBulletsAreVivid) {
  // A shot must never pass for a bullet near the ship: every flight frame of
  // the player's shots is nearly white, every bullet strongly coloured.
  for (const core::layout::SheetLayout& sheet : core::layout::spriteSheets()) {
    const Bmp bmp = velmora_test::readBmp(pathsOf(sheet).front());
    for (const core::layout::SetCut& c : sheet.sets) {
      const bool shot = c.table == core::layout::GraphicTable::Shot && c.set < 16;
      if (!shot && !(c.table == core::layout::GraphicTable::Bullet && c.set < 16)) continue;
      for (int i = 0; i < c.frames; ++i) {
        const int frame = c.firstFrame + i;
        // Shots in flight (frames 1..4); bullets past their white launch frame.
        if (frame < 1 || (shot && frame > 4)) continue;
        const int x = c.x + (i % c.perRow) * c.w, y = c.y + (i / c.perRow) * c.h;
        const double share = saturatedShare(bmp, x, y, c.w, c.h);
        if (shot) {
          EXPECT_LT(share, 0.1) << "shot set " << c.set << " frame " << frame;
        } else {
          EXPECT_GT(share, 0.2) << "bullet set " << c.set << " frame " << frame;
        }
      }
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
