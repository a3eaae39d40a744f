#include "platform/raster_avx2.h"

#include "platform/platform.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORA_HAS_AVX2_PATH 1
#include <immintrin.h>
#endif

namespace platform::raster::avx2 {

#ifdef VELMORA_HAS_AVX2_PATH

namespace {

// Each 16-bit lane (at most 255 * 255) divided by 255, exactly:
// (x + 1 + (x >> 8)) >> 8 equals x / 255 for every such x, and never leaves
// 16 bits on the way.
__attribute__((target("avx2"))) inline __m256i over255(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(1));
  x = _mm256_add_epi16(x, _mm256_srli_epi16(x, 8));
  return _mm256_srli_epi16(x, 8);
}

// One half (four pixels) of eight, its bytes widened to 16-bit lanes.
struct Halves {
  __m256i lo, hi;
};
__attribute__((target("avx2"))) inline Halves widen(__m256i p) {
  const __m256i zero = _mm256_setzero_si256();
  return {_mm256_unpacklo_epi8(p, zero), _mm256_unpackhi_epi8(p, zero)};
}
__attribute__((target("avx2"))) inline __m256i narrow(Halves h) { return _mm256_packus_epi16(h.lo, h.hi); }

// The new value of eight back-buffer pixels `d` under eight source pixels `s`.
template <int Mode, bool Tinted>
__attribute__((target("avx2"))) inline __m256i mixEight(__m256i d, __m256i s, __m256i coverage, __m256i rest,
                                                        __m256i bright) {
  if constexpr (Tinted) {
    Halves sh = widen(s);
    sh.lo = over255(_mm256_mullo_epi16(sh.lo, bright));
    sh.hi = over255(_mm256_mullo_epi16(sh.hi, bright));
    s = narrow(sh);
  }
  if constexpr (Mode == kBlendNone) {
    return s;
  } else if constexpr (Mode == kBlendAdd) {
    Halves sh = widen(s);
    sh.lo = over255(_mm256_mullo_epi16(sh.lo, coverage));
    sh.hi = over255(_mm256_mullo_epi16(sh.hi, coverage));
    return _mm256_adds_epu8(d, narrow(sh));  // each channel at most 255
  } else {
    const Halves sh = widen(s), dh = widen(d);
    const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(sh.lo, coverage), _mm256_mullo_epi16(dh.lo, rest));
    const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(sh.hi, coverage), _mm256_mullo_epi16(dh.hi, rest));
    return narrow({over255(lo), over255(hi)});
  }
}

struct Constants {
  __m256i coverage, rest, bright;
};
__attribute__((target("avx2"))) Constants constantsOf(const PixelMix& mix) {
  const short b = static_cast<short>(mix.brightB), g = static_cast<short>(mix.brightG),
              r = static_cast<short>(mix.brightR);
  // Lanes hold B, G, R and the unused top byte of each pixel, in that order.
  return {_mm256_set1_epi16(static_cast<short>(mix.coverage)), _mm256_set1_epi16(static_cast<short>(255 - mix.coverage)),
          _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0)};
}

__attribute__((target("avx2"))) inline __m256i laneMask(int64_t left) {
  const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(left < 8 ? left : 8)), index);
}

// Mixes eight source pixels `s` into the back buffer at `dst`, in the lanes
// of `live` (and only where the source is not black, when drawing
// transparently). Drawing without blending needs no back-buffer pixels.
template <int Mode, bool Tinted, bool Transparent>
__attribute__((target("avx2"))) inline void store(uint32_t* dst, __m256i s, __m256i live, const Constants& k) {
  __m256i write = live;
  if constexpr (Transparent) write = _mm256_andnot_si256(_mm256_cmpeq_epi32(s, _mm256_setzero_si256()), live);
  __m256i d = _mm256_setzero_si256();
  if constexpr (Mode != kBlendNone) d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), live);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), write, mixEight<Mode, Tinted>(d, s, k.coverage, k.rest, k.bright));
}

template <int Mode, bool Tinted, bool Transparent>
__attribute__((target("avx2"))) void stepped(uint32_t* dst, const uint32_t* base, size_t stride, int64_t u, int64_t v,
                                             int64_t du, int64_t dv, int64_t n, const PixelMix& mix) {
  const Constants k = constantsOf(mix);
  const __m256i eight = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // Lane values stay within the picture for the run's pixels; lanes past its
  // end are masked off before they load or store anything.
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                                _mm256_mullo_epi32(eight, _mm256_set1_epi32(static_cast<int>(du))));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                                _mm256_mullo_epi32(eight, _mm256_set1_epi32(static_cast<int>(dv))));
  const __m256i stepU = _mm256_set1_epi32(static_cast<int>(du * 8)), stepV = _mm256_set1_epi32(static_cast<int>(dv * 8));
  const __m256i rowPixels = _mm256_set1_epi32(static_cast<int>(stride));
  for (int64_t left = n; left > 0; left -= 8, dst += 8) {
    const __m256i live = laneMask(left);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), rowPixels), _mm256_srai_epi32(uu, 16));
    const __m256i s =
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(base), at, live, 4);
    store<Mode, Tinted, Transparent>(dst, s, live, k);
    uu = _mm256_add_epi32(uu, stepU);
    vv = _mm256_add_epi32(vv, stepV);
  }
}

template <int Mode, bool Tinted, bool Transparent>
__attribute__((target("avx2"))) void straight(uint32_t* dst, const uint32_t* src, int n, const PixelMix& mix) {
  const Constants k = constantsOf(mix);
  for (int left = n; left > 0; left -= 8, dst += 8, src += 8) {
    const __m256i live = laneMask(left);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), live);
    store<Mode, Tinted, Transparent>(dst, s, live, k);
  }
}

// Calls f.template operator()<Mode, Tinted, Transparent>() for the mix.
template <class F>
void dispatch(const PixelMix& mix, F&& f) {
  auto byTint = [&]<int Mode>() {
    if (mix.tinted) {
      if (mix.transparent) {
        f.template operator()<Mode, true, true>();
      } else {
        f.template operator()<Mode, true, false>();
      }
    } else if (mix.transparent) {
      f.template operator()<Mode, false, true>();
    } else {
      f.template operator()<Mode, false, false>();
    }
  };
  if (mix.mode == kBlendAlpha) {
    byTint.template operator()<kBlendAlpha>();
  } else if (mix.mode == kBlendAdd) {
    byTint.template operator()<kBlendAdd>();
  } else {
    byTint.template operator()<kBlendNone>();
  }
}

}  // namespace

bool available() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

SteppedRun steppedRunFor(const PixelMix& mix) {
  SteppedRun run = nullptr;
  dispatch(mix, [&]<int Mode, bool Tinted, bool Transparent>() { run = &stepped<Mode, Tinted, Transparent>; });
  return run;
}


void straightRun(uint32_t* dst, const uint32_t* src, int n, const PixelMix& mix) {
  dispatch(mix, [&]<int Mode, bool Tinted, bool Transparent>() { straight<Mode, Tinted, Transparent>(dst, src, n, mix); });
}

#else

bool available() { return false; }
SteppedRun steppedRunFor(const PixelMix&) { return nullptr; }
void straightRun(uint32_t*, const uint32_t*, int, const PixelMix&) {}

#endif

}  // namespace platform::raster::avx2
