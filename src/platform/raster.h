// The software rasteriser's pixel loops, apart from the handles and the draw
// queue that feed them. Everything here works only on its arguments, so two
// threads may draw different bands of one back buffer at the same time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform::raster {

// Pixels are 0x00RRGGBB.
struct PixelBlock {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
};

// The smallest rectangle of a picture holding all its non-black pixels, in the
// picture's own coordinates; empty (x1 > x2) for an all-black picture.
struct OpaqueBounds {
  bool known = false;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive
};

// A picture: a rectangle of a pixel block, with its opaque bounds worked out.
struct Picture {
  const PixelBlock* block = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  OpaqueBounds opaque;
};

OpaqueBounds findOpaqueBounds(const PixelBlock& block, int x, int y, int w, int h);

struct DrawState {
  int blendMode = kBlendNone;
  int blendParam = 255;
  int brightR = 255, brightG = 255, brightB = 255;
  int clipX1 = 0, clipY1 = 0, clipX2 = kScreenWidth, clipY2 = kScreenHeight;
};

// The rows one thread draws: those whose (row / kBandRows) % count is index.
// Interleaved strips keep the two halves of a frame's work about equal
// wherever the sprites gather.
struct Band {
  static constexpr int kBandRows = 16;
  int index = 0, count = 1;
  bool has(int row) const { return (row / kBandRows) % count == index; }
  // The first row at or after `row` that is in the band.
  int first(int row) const {
    if (count == 1 || has(row)) return row;
    const int strip = row / kBandRows;
    const int ahead = (index - strip % count + count) % count;
    return (strip + ahead) * kBandRows;
  }
  // The row after `row` (a row of the band) that is in the band.
  int next(int row) const {
    ++row;
    if (count == 1 || row % kBandRows != 0) return row;
    return row + (count - 1) * kBandRows;
  }
};

// Where a command draws: the back buffer, the band, and whether the plain
// reference loops run instead of the fast ones (they must give the same pixels).
struct Target {
  uint32_t* pixels = nullptr;  // kScreenWidth x kScreenHeight
  Band band;
  bool reference = false;
};

// Whether the fast loops may draw eight pixels at a time where the machine can
// (on by default; tests switch it off to compare with the one-pixel loops).
// Not to be switched while a frame is being drawn.
void useVectorRuns(bool on);

void clear(const Target& t);
void sprite(const Target& t, const DrawState& d, const Picture& p, int x, int y, bool transparent);
void rotatedSprite(const Target& t, const DrawState& d, const Picture& p, int x, int y, double scale, double angle,
                   bool transparent, bool mirror);
void box(const Target& t, const DrawState& d, int x1, int y1, int x2, int y2, uint32_t colour, bool filled);
void line(const Target& t, const DrawState& d, int x1, int y1, int x2, int y2, uint32_t colour, int thickness);
// Straight-alpha ARGB pixels (the platform font's output) at (x, y).
void argb(const Target& t, const DrawState& d, const uint32_t* pixels, int w, int h, int pitchPixels, int x, int y);

}  // namespace platform::raster
