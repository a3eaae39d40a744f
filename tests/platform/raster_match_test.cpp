// The fast sprite paths (one pixel at a time, and eight at a time where the
// machine can), drawn by two threads in strips, against the plain per-pixel
// loops drawn by one thread: every scene must come out identical to the last
// bit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics_reference.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/media_fixtures.h"

namespace {

using namespace platform;

// A 24 x 20 sprite: a black margin of uneven width round a disc with a black
// hole, so the opaque bounds are smaller than the picture and not centred.
uint32_t spritePixel(int x, int y) {
  const int dx = x - 13, dy = y - 9;
  const int d2 = dx * dx + dy * dy;
  if (d2 > 64 || d2 < 4) return 0;
  return 0x203040u + static_cast<uint32_t>(x * 9) * 0x10000u + static_cast<uint32_t>(y * 10) * 0x100u;
}

struct Draw {
  int x, y;
  double scale, angle;
  bool transparent, mirror;
  int mode, param;
  int bright;  // the same value for red and green, blue at 255
};

// Rotations through every quadrant and exact right angles, shrinking and
// growing, mirrored, opaque and transparent draws, every blend mode, tint, and
// pictures cut by the clip area and the screen edges.
const Draw kDraws[] = {
    {100, 100, 1.0, 0.0, true, false, kBlendNone, 255, 255},
    {150, 100, 1.0, 0.0, true, true, kBlendAlpha, 255, 255},
    {200, 100, 1.0, 0.5236, true, false, kBlendAlpha, 255, 255},
    {250, 100, 1.37, -2.1, true, true, kBlendAlpha, 128, 255},
    {300, 100, 2.0, 1.5708, true, false, kBlendAdd, 255, 255},
    {350, 100, 0.5, 3.14159, false, false, kBlendNone, 255, 255},
    {400, 100, 3.0, 0.006135, true, false, kBlendAdd, 200, 128},
    {450, 100, 1.0, 4.712389, false, true, kBlendAlpha, 90, 255},
    {500, 100, 0.75, 0.7854, true, true, kBlendNone, 255, 64},
    {0, 0, 2.5, 1.0, true, false, kBlendAlpha, 255, 255},
    {639, 479, 2.5, 2.0, true, false, kBlendAlpha, 255, 255},
    {-10, 240, 1.5, 0.3, true, false, kBlendAdd, 255, 255},
    {120, 300, 1.9, 5.5, false, false, kBlendAlpha, 255, 200},
    {520, 300, 1.0, 0.0, false, true, kBlendAdd, 255, 255},
};

// Many more draws for the rows' spans and the rows skipped above and below a
// picture: a fixed pseudo-random spread of positions, scales and angles, with
// angles a hair off the right angles and off zero, where a row's span is
// nearly the whole screen or nothing.
std::vector<Draw> sweepDraws() {
  std::vector<Draw> draws;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  const double kNearlyRight[] = {0.0, 1e-13, -1e-9, 1.5707963267948966 + 1e-12, 3.141592653589793 - 1e-10, 4.71238898038469};
  for (int i = 0; i < 240; ++i) {
    Draw d{};
    d.x = static_cast<int>(next(680)) - 20;
    d.y = static_cast<int>(next(520)) - 20;
    d.scale = 0.25 + next(1000) / 250.0;
    d.angle = i % 4 == 0 ? kNearlyRight[next(6)] : next(100000) / 100000.0 * 6.283185307179586 - 3.0;
    d.transparent = next(4) != 0;
    d.mirror = next(3) == 0;
    d.mode = static_cast<int>(next(3));
    d.param = 40 + static_cast<int>(next(216));
    d.bright = next(3) == 0 ? 100 : 255;
    draws.push_back(d);
  }
  return draws;
}

enum class Path { Plain, OnePixel, Vector };

std::vector<uint32_t> drawScene(GraphHandle sprite, GraphHandle cut, GraphHandle black, Path path,
                                const std::vector<Draw>& draws) {
  internal::useReferenceRaster(path == Path::Plain);
  internal::useVectorRuns(path == Path::Vector);
  internal::useDrawThreads(path == Path::Plain ? 1 : 2);
  setDrawArea(0, 0, kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; y += 8) drawBox(0, y, kScreenWidth, y + 8, getColor(y / 2, 255 - y / 2, 90), true);
  for (const GraphHandle picture : {sprite, cut, black}) {
    for (int clipped = 0; clipped < 2; ++clipped) {
      setDrawArea(clipped ? 130 : 0, clipped ? 95 : 0, clipped ? 470 : kScreenWidth, clipped ? 330 : kScreenHeight);
      for (const Draw& d : draws) {
        setDrawBlendMode(d.mode, d.param);
        setDrawBright(d.bright, d.bright, 255);
        drawRotaGraph(d.x, d.y + 60 * clipped, d.scale, d.angle, picture, d.transparent, d.mirror);
      }
    }
  }
  setDrawBlendMode(kBlendNone, 255);
  setDrawBright(255, 255, 255);
  setDrawArea(0, 0, kScreenWidth, kScreenHeight);
  internal::useReferenceRaster(false);
  std::vector<uint32_t> pixels(backBuffer(), backBuffer() + kScreenWidth * kScreenHeight);
  internal::useVectorRuns(true);
  internal::useDrawThreads(2);
  return pixels;
}

TEST(RasterMatch, FastPathsDrawExactlyWhatThePlainLoopsDraw) {
  testsupport::TempGameFolder folder;
  folder.write("data\\sprite.bmp", testsupport::makeBmp(24, 20, spritePixel));
  folder.write("data\\black.bmp", testsupport::makeBmp(6, 6, [](int, int) { return 0u; }));
  testsupport::HeadlessSession session(folder.path());
  const GraphHandle sprite = loadGraph("data\\sprite.bmp");
  const GraphHandle black = loadGraph("data\\black.bmp");
  ASSERT_GE(sprite, 0);
  ASSERT_GE(black, 0);
  // A cut whose opaque part touches its own left and top edges.
  const GraphHandle cut = derivationGraph(7, 3, 15, 13, sprite);
  ASSERT_GE(cut, 0);

  const std::vector<Draw> chosen(std::begin(kDraws), std::end(kDraws));
  for (const auto& [name, draws] : {std::pair<const char*, std::vector<Draw>>{"chosen draws", chosen},
                                    std::pair<const char*, std::vector<Draw>>{"sweep", sweepDraws()}}) {
    const std::vector<uint32_t> reference = drawScene(sprite, cut, black, Path::Plain, draws);
    for (const Path path : {Path::OnePixel, Path::Vector}) {
      const std::vector<uint32_t> fast = drawScene(sprite, cut, black, path, draws);
      int differing = 0, firstAt = -1;
      for (size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] == fast[i]) continue;
        if (firstAt < 0) firstAt = static_cast<int>(i);
        ++differing;
      }
      EXPECT_EQ(differing, 0) << name << ", " << (path == Path::Vector ? "eight at a time" : "one pixel at a time")
                              << ": first at x " << firstAt % kScreenWidth << " y " << firstAt / kScreenWidth;
    }
    // The scene really drew sprites, not only the background.
    clearDrawScreen();
    const std::vector<uint32_t> background = drawScene(-1, -1, -1, Path::Plain, draws);
    EXPECT_NE(background, reference) << name;
  }
}

}  // namespace
