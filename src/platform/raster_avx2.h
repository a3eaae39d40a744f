// The rasteriser's pixel runs eight pixels at a time with AVX2, for machines
// that have it (checked once at run time); the plain loops in raster.cpp stay
// for the others and as the reference. Both give exactly the same pixels.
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

}  // namespace platform::raster::avx2
