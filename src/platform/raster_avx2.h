// The rasteriser's pixel runs eight pixels at a time, and a rotated picture's
// row sums four rows at a time, with AVX2, for machines that have it (checked
// once at run time); the plain loops in raster.cpp stay for the others and as
// the reference. Both give exactly the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::raster::avx2 {

bool available();

// How source pixels go into the back buffer: the blend mode (kBlendNone,
// kBlendAlpha, kBlendAdd) with its coverage, the tint, and whether black is
// skipped.
struct PixelMix {
  int mode;
  uint32_t coverage;  // 0..255
  bool tinted, transparent;
  int brightR, brightG, brightB;
};

// A run of n pixels along a row of the back buffer from `dst`, the source
// stepped in 16.16 fixed point from (u, v) by (du, dv) per pixel over a picture
// starting at `base` with `stride` pixels per row. Every (u, v) of the run lies
// inside the picture, and the steps are below 2^24 in size. The function for a
// mix is picked once per picture, as the mix is the same for all its rows.
using SteppedRun = void (*)(uint32_t* dst, const uint32_t* base, size_t stride, int64_t u, int64_t v, int64_t du,
                            int64_t dv, int64_t n, const PixelMix& mix);
SteppedRun steppedRunFor(const PixelMix& mix);
// n pixels from `src` to `dst`, side by side.
void straightRun(uint32_t* dst, const uint32_t* src, int n, const PixelMix& mix);

// What every row of a rotated picture needs (raster.cpp works it out once per
// picture). Screen row py starts at column x1; its pixel k has its centre at
// X = x0 + k, Y = py + 0.5 - y from the picture's centre on screen, and maps
// to the picture's (u, v) = (X duDx + Y duDy + halfW, X dvDx + Y dvDy + halfH).
struct RowPlan {
  int y = 0;                  // the picture's centre row on screen
  int n = 0;                  // pixels from x1 to the right edge of the box
  double x0 = 0.0;            // x1 + 0.5 - the centre column
  double duDx = 0.0, dvDx = 0.0, duDy = 0.0, dvDy = 0.0;
  int halfW = 0, halfH = 0;   // the reference point in the picture
  int w = 0, h = 0;           // the picture's size
  int uFrom = 0, uTo = 0, vFrom = 0, vTo = 0;  // the opaque bounds, before mirroring
  int64_t stepU = 0, stepV = 0;                // 16.16 steps along a row
};

// A row's run: `n` pixels from column x1 + offset of screen row `row`, the
// picture stepped from (u, v), 16.16. No initialisers: a picture's rows are
// kept in a large array on the stack that is filled as they are worked out.
struct RowRun {
  int row, offset;
  int64_t u, v, n;
};

// The runs of `count` rows (rows[]), four at a time, exactly as the one-row
// sums of raster.cpp give them; rows that draw nothing give no run. Returns
// how many runs it wrote to `out` (room for `count`).
int rowRuns(const RowPlan& plan, const int* rows, int count, RowRun* out);

}  // namespace platform::raster::avx2
