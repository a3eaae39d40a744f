#include "platform/raster_avx2.h"

#include <algorithm>
#include <utility>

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


// ---------------------------------------------------------------------------
// Rows of a rotated picture, four at a time, in the lanes of __m256d. Every sum
// is the one-row sum of raster.cpp (fastRowRun) done in the same order with
// the same rounding, so the runs come out identical: the products, quotients,
// floors and comparisons of doubles are exact IEEE operations either way. The
// integer floor divisions are done as floor(a / b) in doubles, which is exact
// for |a| < 2^53 (a quotient that is not whole lies at least 1/b from one,
// further than the division's rounding can move it).

using Lanes = __m256d;

__attribute__((target("avx2"))) inline Lanes splat(double x) { return _mm256_set1_pd(x); }

// lo = max(lo, k1), hi = min(hi, k2) for the axis p0 + k dp inside [0, limit),
// as narrowSpan; `out` gains the lanes a still axis leaves wholly outside.
__attribute__((target("avx2"))) inline void narrowSpanLanes(Lanes p0, double dp, double limit, Lanes& lo, Lanes& hi,
                                                            Lanes& out) {
  if (dp == 0.0) {
    out = _mm256_or_pd(out, _mm256_or_pd(_mm256_cmp_pd(p0, splat(0.0), _CMP_LT_OQ),
                                         _mm256_cmp_pd(p0, splat(limit), _CMP_GE_OQ)));
    return;
  }
  // -p0 / dp and (limit - p0) / dp, as the scalar sums.
  Lanes k1 = _mm256_div_pd(_mm256_xor_pd(p0, splat(-0.0)), splat(dp));
  Lanes k2 = _mm256_div_pd(_mm256_sub_pd(splat(limit), p0), splat(dp));
  if (dp < 0.0) std::swap(k1, k2);
  lo = _mm256_max_pd(lo, k1);
  hi = _mm256_min_pd(hi, k2);
}

// The rounding of roundHalfAway: the whole part, plus or minus one when the
// fraction reaches a half.
__attribute__((target("avx2"))) inline Lanes roundHalfAwayLanes(Lanes x) {
  const Lanes t = _mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  const Lanes f = _mm256_sub_pd(x, t);
  const Lanes up = _mm256_and_pd(_mm256_cmp_pd(f, splat(0.5), _CMP_GE_OQ), splat(1.0));
  const Lanes down = _mm256_and_pd(_mm256_cmp_pd(f, splat(-0.5), _CMP_LE_OQ), splat(1.0));
  return _mm256_sub_pd(_mm256_add_pd(t, up), down);
}

__attribute__((target("avx2"))) inline Lanes floorDivLanes(Lanes a, double b) {
  return _mm256_floor_pd(_mm256_div_pd(a, splat(b)));
}

// narrowSteps for whole numbers held in doubles: first = max(first, ...),
// last = min(last, ...) for the steps j with p0 + j dp in [from, to).
__attribute__((target("avx2"))) inline void narrowStepsLanes(Lanes p0, double dp, double from, double to,
                                                             Lanes& first, Lanes& last) {
  if (dp == 0.0) {
    const Lanes out = _mm256_or_pd(_mm256_cmp_pd(p0, splat(from), _CMP_LT_OQ), _mm256_cmp_pd(p0, splat(to), _CMP_GE_OQ));
    last = _mm256_blendv_pd(last, first, out);
    return;
  }
  if (dp > 0.0) {
    first = _mm256_max_pd(first, floorDivLanes(_mm256_add_pd(_mm256_sub_pd(splat(from), p0), splat(dp - 1.0)), dp));
    last = _mm256_min_pd(last, _mm256_add_pd(floorDivLanes(_mm256_sub_pd(splat(to - 1.0), p0), dp), splat(1.0)));
  } else {
    first = _mm256_max_pd(first, _mm256_add_pd(floorDivLanes(_mm256_sub_pd(p0, splat(to)), -dp), splat(1.0)));
    last = _mm256_min_pd(last, _mm256_add_pd(floorDivLanes(_mm256_sub_pd(p0, splat(from)), -dp), splat(1.0)));
  }
}

// rowMisses: the lanes whose row passes more than a pixel clear of [from, to).
__attribute__((target("avx2"))) inline Lanes rowMissesLanes(Lanes p0, double dp, Lanes steps, int from, int to) {
  const Lanes p1 = _mm256_add_pd(p0, _mm256_mul_pd(steps, splat(dp)));
  const Lanes high = _mm256_max_pd(p0, p1), low = _mm256_min_pd(p0, p1);
  return _mm256_or_pd(_mm256_cmp_pd(high, splat(from - 1.0), _CMP_LT_OQ), _mm256_cmp_pd(low, splat(to + 1.0), _CMP_GT_OQ));
}

// The runs of four rows; lanes past `count` are left out.
__attribute__((target("avx2"))) int fourRows(const RowPlan& p, const int* rows, int count, RowRun* out) {
  alignas(32) double pyIn[4];
  for (int i = 0; i < 4; ++i) pyIn[i] = rows[i < count ? i : 0];
  const Lanes py = _mm256_load_pd(pyIn);
  // Y = py + 0.5 - y; u0 = x0 duDx + Y duDy + halfW; v0 likewise.
  const Lanes Y = _mm256_sub_pd(_mm256_add_pd(py, splat(0.5)), splat(p.y));
  const Lanes u0 = _mm256_add_pd(_mm256_add_pd(splat(p.x0 * p.duDx), _mm256_mul_pd(Y, splat(p.duDy))), splat(p.halfW));
  const Lanes v0 = _mm256_add_pd(_mm256_add_pd(splat(p.x0 * p.dvDx), _mm256_mul_pd(Y, splat(p.dvDy))), splat(p.halfH));
  const Lanes steps = splat(p.n);
  Lanes skip = _mm256_or_pd(rowMissesLanes(u0, p.duDx, steps, p.uFrom, p.uTo),
                            rowMissesLanes(v0, p.dvDx, steps, p.vFrom, p.vTo));
  // rowSpan.
  Lanes lo = splat(0.0), hi = steps;
  narrowSpanLanes(u0, p.duDx, p.w, lo, hi, skip);
  narrowSpanLanes(v0, p.dvDx, p.h, lo, hi, skip);
  skip = _mm256_or_pd(skip, _mm256_cmp_pd(hi, lo, _CMP_NGT_UQ));
  if (_mm256_movemask_pd(skip) == 0xF) return 0;
  // Lanes being skipped may hold any values from here on; they are dropped.
  const Lanes kStart = _mm256_max_pd(splat(0.0), _mm256_floor_pd(lo));
  const Lanes kEnd = _mm256_min_pd(steps, _mm256_add_pd(_mm256_ceil_pd(hi), splat(1.0)));
  const Lanes u = roundHalfAwayLanes(_mm256_mul_pd(_mm256_add_pd(u0, _mm256_mul_pd(kStart, splat(p.duDx))), splat(65536.0)));
  const Lanes v = roundHalfAwayLanes(_mm256_mul_pd(_mm256_add_pd(v0, _mm256_mul_pd(kStart, splat(p.dvDx))), splat(65536.0)));
  Lanes first = splat(0.0), last = _mm256_sub_pd(kEnd, kStart);
  const double stepU = static_cast<double>(p.stepU), stepV = static_cast<double>(p.stepV);
  narrowStepsLanes(u, stepU, static_cast<double>(int64_t{p.uFrom} << 16), static_cast<double>(int64_t{p.uTo} << 16),
                   first, last);
  narrowStepsLanes(v, stepV, static_cast<double>(int64_t{p.vFrom} << 16), static_cast<double>(int64_t{p.vTo} << 16),
                   first, last);
  skip = _mm256_or_pd(skip, _mm256_cmp_pd(first, last, _CMP_NLT_UQ));
  const int keep = ~_mm256_movemask_pd(skip) & ((1 << count) - 1);
  if (keep == 0) return 0;
  alignas(32) double startOut[4], firstOut[4], lastOut[4], uOut[4], vOut[4];
  _mm256_store_pd(startOut, kStart);
  _mm256_store_pd(firstOut, first);
  _mm256_store_pd(lastOut, last);
  _mm256_store_pd(uOut, u);
  _mm256_store_pd(vOut, v);
  int made = 0;
  for (int i = 0; i < count; ++i) {
    if (!(keep & (1 << i))) continue;
    const auto j = static_cast<int64_t>(firstOut[i]);
    out[made++] = {rows[i], static_cast<int>(startOut[i]) + static_cast<int>(j), static_cast<int64_t>(uOut[i]) + j * p.stepU,
                   static_cast<int64_t>(vOut[i]) + j * p.stepV, static_cast<int64_t>(lastOut[i]) - j};
  }
  return made;
}

}  // namespace

bool available() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

int rowRuns(const RowPlan& plan, const int* rows, int count, RowRun* out) {
  int made = 0;
  for (int i = 0; i < count; i += 4) made += fourRows(plan, rows + i, std::min(4, count - i), out + made);
  return made;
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
int rowRuns(const RowPlan&, const int*, int, RowRun*) { return 0; }
void straightRun(uint32_t*, const uint32_t*, int, const PixelMix&) {}

#endif

}  // namespace platform::raster::avx2
