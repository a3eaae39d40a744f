#include "platform/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "platform/raster_avx2.h"

namespace platform::raster {

namespace {

// ---------------------------------------------------------------------------
// Pixel arithmetic

inline uint32_t tint(uint32_t c, const DrawState& d) {
  if (d.brightR == 255 && d.brightG == 255 && d.brightB == 255) return c;
  const uint32_t r = ((c >> 16) & 0xFF) * static_cast<uint32_t>(d.brightR) / 255;
  const uint32_t g = ((c >> 8) & 0xFF) * static_cast<uint32_t>(d.brightG) / 255;
  const uint32_t b = (c & 0xFF) * static_cast<uint32_t>(d.brightB) / 255;
  return (r << 16) | (g << 8) | b;
}

// Mixes `src` into `dst` with coverage `a` (0..255) under the blend mode.
inline uint32_t blend(uint32_t dst, uint32_t src, int mode, uint32_t a) {
  if (mode == kBlendAdd) {
    const uint32_t r = std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + ((src >> 16) & 0xFF) * a / 255);
    const uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + ((src >> 8) & 0xFF) * a / 255);
    const uint32_t b = std::min<uint32_t>(255, (dst & 0xFF) + (src & 0xFF) * a / 255);
    return (r << 16) | (g << 8) | b;
  }
  if (a >= 255) return src;
  const uint32_t ia = 255 - a;
  const uint32_t r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * ia) / 255;
  const uint32_t g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * ia) / 255;
  const uint32_t b = ((src & 0xFF) * a + (dst & 0xFF) * ia) / 255;
  return (r << 16) | (g << 8) | b;
}

// Coverage of the current blend mode (kBlendNone draws fully).
inline uint32_t modeCoverage(const DrawState& d) {
  if (d.blendMode == kBlendNone) return 255;
  return static_cast<uint32_t>(std::clamp(d.blendParam, 0, 255));
}

inline void plot(const Target& t, const DrawState& d, int x, int y, uint32_t colour) {
  if (x < d.clipX1 || x >= d.clipX2 || y < d.clipY1 || y >= d.clipY2 || !t.band.has(y)) return;
  uint32_t& dst = t.pixels[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
  dst = blend(dst, tint(colour, d), d.blendMode, modeCoverage(d));
}

// std::floor, std::ceil and std::llround, exactly, for the small values the
// loops below work with, without a library call per row.
inline int floorToInt(double x) {
  const int i = static_cast<int>(x);
  return x < i ? i - 1 : i;
}
inline int ceilToInt(double x) {
  const int i = static_cast<int>(x);
  return x > i ? i + 1 : i;
}
inline int64_t roundHalfAway(double x) {
  const int64_t t = static_cast<int64_t>(x);
  const double f = x - static_cast<double>(t);  // exact: t is x without its fraction
  // Without branches: which way a fraction goes is anyone's guess.
  return t + static_cast<int64_t>(f >= 0.5) - static_cast<int64_t>(f <= -0.5);
}

// ---------------------------------------------------------------------------
// Writers

bool vectorRuns = true;  // see useVectorRuns

// How a source pixel goes into the back buffer. The per-draw choices (blend
// mode, tint, colour key) are template parameters, so the pixel loops below
// carry no branches for them.
template <int Mode, bool Tinted, bool Transparent>
struct PixelWriter {
  uint32_t coverage;
  DrawState draw;
  bool vector;  // the eight-at-a-time runs may be used
  avx2::PixelMix mix() const {
    return {Mode, coverage, Tinted, Transparent, draw.brightR, draw.brightG, draw.brightB};
  }
  void put(uint32_t& dst, uint32_t src) const {
    if (Transparent && src == 0) return;
    if (Tinted) src = tint(src, draw);
    dst = Mode == kBlendNone ? src : blend(dst, src, Mode, coverage);
  }
};

// Calls `f` with the writer for the draw state.
template <class F>
void withWriter(const Target& t, const DrawState& d, bool transparent, F&& f) {
  const uint32_t a = modeCoverage(d);
  const bool tinted = d.brightR != 255 || d.brightG != 255 || d.brightB != 255;
  // Alpha at full strength replaces the pixel, as drawing without blending does.
  const int useMode = d.blendMode == kBlendAlpha && a >= 255 && !t.reference ? kBlendNone : d.blendMode;
  const bool vector = !t.reference && vectorRuns && avx2::available();
  auto pick = [&](auto mode) {
    constexpr int m = decltype(mode)::value;
    if (tinted) {
      if (transparent) {
        f(PixelWriter<m, true, true>{a, d, vector});
      } else {
        f(PixelWriter<m, true, false>{a, d, vector});
      }
    } else if (transparent) {
      f(PixelWriter<m, false, true>{a, d, vector});
    } else {
      f(PixelWriter<m, false, false>{a, d, vector});
    }
  };
  if (useMode == kBlendAlpha) {
    pick(std::integral_constant<int, kBlendAlpha>{});
  } else if (useMode == kBlendAdd) {
    pick(std::integral_constant<int, kBlendAdd>{});
  } else {
    pick(std::integral_constant<int, kBlendNone>{});
  }
}

// ---------------------------------------------------------------------------
// Spans

// Whether p0 + k * dp for k in [0, steps] stays more than a pixel outside [from, to).
bool rowMisses(double p0, double dp, int steps, int from, int to) {
  const double p1 = p0 + steps * dp;
  return std::max(p0, p1) < from - 1.0 || std::min(p0, p1) > to + 1.0;
}

// Narrows [lo, hi) to the steps k for which p0 + k * dp lies in [0, limit).
void narrowSpan(double p0, double dp, double limit, double& lo, double& hi) {
  if (dp == 0.0) {
    if (p0 < 0.0 || p0 >= limit) hi = lo;
    return;
  }
  double k1 = -p0 / dp, k2 = (limit - p0) / dp;
  if (dp < 0.0) std::swap(k1, k2);
  lo = std::max(lo, k1);
  hi = std::min(hi, k2);
}

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows the steps [lo, hi) to those j for which p0 + j * dp lies in
// [from, to): the exact integer form of the per-pixel test.
void narrowSteps(int64_t p0, int64_t dp, int64_t from, int64_t to, int64_t& lo, int64_t& hi) {
  if (dp == 0) {
    if (p0 < from || p0 >= to) hi = lo;
    return;
  }
  if (dp > 0) {
    lo = std::max(lo, floorDiv(from - p0 + dp - 1, dp));
    hi = std::min(hi, floorDiv(to - 1 - p0, dp) + 1);
  } else {
    lo = std::max(lo, floorDiv(p0 - to, -dp) + 1);
    hi = std::min(hi, floorDiv(p0 - from, -dp) + 1);
  }
}

// Where the centre of row py's first pixel falls in the picture, (u0, v0);
// pixel k falls at (u0 + k duDx, v0 + k dvDx).
void rowStart(const avx2::RowPlan& p, int py, double& u0, double& v0) {
  const double Y = py + 0.5 - p.y;
  u0 = p.x0 * p.duDx + Y * p.duDy + p.halfW;
  v0 = p.x0 * p.dvDx + Y * p.dvDy + p.halfH;
}

// The steps [kStart, kEnd) of the row that fall inside the picture, found in
// floating point with a step to spare at the end; false when there are none.
bool rowSpan(const avx2::RowPlan& p, double u0, double v0, int& kStart, int& kEnd) {
  double lo = 0.0, hi = p.n;
  narrowSpan(u0, p.duDx, p.w, lo, hi);
  narrowSpan(v0, p.dvDx, p.h, lo, hi);
  if (!(hi > lo)) return false;
  kStart = std::max(0, floorToInt(lo));
  kEnd = std::min(p.n, ceilToInt(hi) + 1);
  return true;
}

// The plain loops' run of row py: the span and its start in 16.16; each pixel
// is tested on its own when drawn.
bool referenceRowRun(const avx2::RowPlan& p, int py, avx2::RowRun& run) {
  double u0 = 0.0, v0 = 0.0;
  int kStart = 0, kEnd = 0;
  rowStart(p, py, u0, v0);
  if (!rowSpan(p, u0, v0, kStart, kEnd)) return false;
  run = {py, kStart, roundHalfAway((u0 + kStart * p.duDx) * 65536.0), roundHalfAway((v0 + kStart * p.dvDx) * 65536.0),
         kEnd - kStart};
  return true;
}

// The fast loops' run of row py: the plain run narrowed to the steps whose
// (u, v) falls inside the picture, or inside its opaque bounds when black is
// skipped anyway, worked out exactly in integers, so the loops need no tests
// and skip empty margins. avx2::rowRuns gives the same, four rows at a time.
bool fastRowRun(const avx2::RowPlan& p, int py, avx2::RowRun& run) {
  double u0 = 0.0, v0 = 0.0;
  int kStart = 0, kEnd = 0;
  rowStart(p, py, u0, v0);
  // A row that passes more than a pixel clear of the opaque bounds draws
  // nothing (the fixed-point steps stray far less than that).
  if (rowMisses(u0, p.duDx, p.n, p.uFrom, p.uTo) || rowMisses(v0, p.dvDx, p.n, p.vFrom, p.vTo)) return false;
  if (!rowSpan(p, u0, v0, kStart, kEnd)) return false;
  const int64_t u = roundHalfAway((u0 + kStart * p.duDx) * 65536.0);
  const int64_t v = roundHalfAway((v0 + kStart * p.dvDx) * 65536.0);
  int64_t first = 0, last = kEnd - kStart;
  narrowSteps(u, p.stepU, int64_t{p.uFrom} << 16, int64_t{p.uTo} << 16, first, last);
  narrowSteps(v, p.stepV, int64_t{p.vFrom} << 16, int64_t{p.vTo} << 16, first, last);
  if (first >= last) return false;
  run = {py, kStart + static_cast<int>(first), u + first * p.stepU, v + first * p.stepV, last - first};
  return true;
}

inline uint32_t* rowOf(const Target& t, int y) { return t.pixels + static_cast<size_t>(y) * kScreenWidth; }

}  // namespace

void useVectorRuns(bool on) { vectorRuns = on; }

OpaqueBounds findOpaqueBounds(const PixelBlock& block, int x, int y, int w, int h) {
  OpaqueBounds b{true, w, h, -1, -1};
  for (int v = 0; v < h; ++v) {
    const uint32_t* row = block.pixels.data() + static_cast<size_t>(y + v) * static_cast<size_t>(block.w) +
                          static_cast<size_t>(x);
    for (int u = 0; u < w; ++u) {
      if (row[u] == 0) continue;
      b.x1 = std::min(b.x1, u);
      b.x2 = std::max(b.x2, u);
      b.y1 = std::min(b.y1, v);
      b.y2 = std::max(b.y2, v);
    }
  }
  return b;
}

// ---------------------------------------------------------------------------
// Commands

void clear(const Target& t) {
  for (int y = t.band.first(0); y < kScreenHeight; y = t.band.next(y)) std::fill_n(rowOf(t, y), kScreenWidth, 0u);
}

void sprite(const Target& t, const DrawState& d, const Picture& p, int x, int y, bool transparent) {
  // Black is skipped when drawing transparently, so only the opaque bounds count.
  OpaqueBounds b{true, 0, 0, p.w - 1, p.h - 1};
  if (transparent && !t.reference) b = p.opaque;
  const int x1 = std::max(x + b.x1, d.clipX1), y1 = std::max(y + b.y1, d.clipY1);
  const int x2 = std::min(x + b.x2 + 1, d.clipX2), y2 = std::min(y + b.y2 + 1, d.clipY2);
  if (x1 >= x2 || y1 >= y2) return;
  const PixelBlock& block = *p.block;
  withWriter(t, d, transparent, [&](const auto& writer) {
    for (int py = t.band.first(y1); py < y2; py = t.band.next(py)) {
      const uint32_t* src = block.pixels.data() + static_cast<size_t>(p.y + py - y) * static_cast<size_t>(block.w) +
                            static_cast<size_t>(p.x + x1 - x);
      uint32_t* dst = rowOf(t, py) + x1;
      if (writer.vector) {
        avx2::straightRun(dst, src, x2 - x1, writer.mix());
        continue;
      }
      for (int px = x1; px < x2; ++px) writer.put(*dst++, *src++);
    }
  });
}

void rotatedSprite(const Target& t, const DrawState& d, const Picture& p, int x, int y, double scale, double angle,
                   bool transparent, bool mirror) {
  // The picture's reference point is the corner at (w/2, h/2) (integer halves),
  // the exact centre for even sizes; at scale 1 and no rotation this is a plain
  // blit with its top-left corner at (x - w/2, y - h/2).
  const int halfW = p.w / 2, halfH = p.h / 2;
  if (angle == 0.0 && scale == 1.0 && !mirror) {
    sprite(t, d, p, x - halfW, y - halfH, transparent);
    return;
  }
  const double c = std::cos(angle), s = std::sin(angle);
  // Bounding box of the rotated, scaled picture.
  const double ex = (std::fabs(c) * p.w + std::fabs(s) * p.h) * scale * 0.5 + 2.0;
  const double ey = (std::fabs(s) * p.w + std::fabs(c) * p.h) * scale * 0.5 + 2.0;
  const int x1 = std::max(d.clipX1, static_cast<int>(std::floor(x - ex)));
  const int y1 = std::max(d.clipY1, static_cast<int>(std::floor(y - ey)));
  const int x2 = std::min(d.clipX2, static_cast<int>(std::ceil(x + ex)));
  const int y2 = std::min(d.clipY2, static_cast<int>(std::ceil(y + ey)));
  if (x1 >= x2 || y1 >= y2) return;
  // Inverse mapping: screen offset (X, Y) from the centre -> picture (u, v),
  // stepped along each row in 16.16 fixed point.
  const double inv = 1.0 / scale;
  const double duDx = c * inv, dvDx = -s * inv;
  const double duDy = s * inv, dvDy = c * inv;
  const int64_t stepU = roundHalfAway(duDx * 65536.0), stepV = roundHalfAway(dvDx * 65536.0);
  const int w = p.w, h = p.h;
  const PixelBlock& block = *p.block;
  const uint32_t* base =
      block.pixels.data() + static_cast<size_t>(p.y) * static_cast<size_t>(block.w) + static_cast<size_t>(p.x);
  const size_t stride = static_cast<size_t>(block.w);
  // Black is skipped when drawing transparently, so only the opaque bounds count.
  const OpaqueBounds bounds = transparent ? p.opaque : OpaqueBounds{true, 0, 0, w - 1, h - 1};
  if (bounds.x1 > bounds.x2) return;
  // The opaque bounds as ranges of (u, v) before mirroring.
  const int uFrom = mirror ? w - 1 - bounds.x2 : bounds.x1, uTo = mirror ? w - bounds.x1 : bounds.x2 + 1;
  const int vFrom = bounds.y1, vTo = bounds.y2 + 1;
  const int n = x2 - x1;
  // The fast loops skip the rows above and below the opaque bounds' image on
  // screen (with a margin far wider than the fixed-point steps stray): they
  // would draw nothing there. A point (u, v) of the picture lies on screen row
  // offset Y = scale * (s * (u - w/2) + c * (v - h/2)).
  int rowFrom = y1, rowTo = y2;
  if (!t.reference) {
    double lowest = 0.0, highest = 0.0;
    bool firstCorner = true;
    for (const int cu : {uFrom, uTo}) {
      for (const int cv : {vFrom, vTo}) {
        const double Y = scale * (s * (cu - halfW) + c * (cv - halfH));
        lowest = firstCorner ? Y : std::min(lowest, Y);
        highest = firstCorner ? Y : std::max(highest, Y);
        firstCorner = false;
      }
    }
    rowFrom = std::max(y1, floorToInt(y + lowest - 3.0));
    rowTo = std::min(y2, ceilToInt(y + highest + 3.0));
  }
  const avx2::RowPlan plan{y, n, x1 + 0.5 - x, duDx, dvDx, duDy, dvDy, halfW, halfH, w, h,
                           uFrom, uTo, vFrom, vTo, stepU, stepV};
  // The rows' runs are worked out first and drawn after: the rows' sums do not
  // wait on each other, so the processor overlaps them (or, with AVX2, works
  // out four rows at once).
  std::array<avx2::RowRun, kScreenHeight> runs;
  size_t runCount = 0;
  if (t.reference) {
    for (int py = t.band.first(rowFrom); py < rowTo; py = t.band.next(py)) {
      if (referenceRowRun(plan, py, runs[runCount])) ++runCount;
    }
  } else if (vectorRuns && avx2::available()) {
    std::array<int, kScreenHeight> rows;
    int count = 0;
    for (int py = t.band.first(rowFrom); py < rowTo; py = t.band.next(py)) rows[static_cast<size_t>(count++)] = py;
    runCount = static_cast<size_t>(avx2::rowRuns(plan, rows.data(), count, runs.data()));
  } else {
    for (int py = t.band.first(rowFrom); py < rowTo; py = t.band.next(py)) {
      if (fastRowRun(plan, py, runs[runCount])) ++runCount;
    }
  }
  if (runCount == 0) return;

  withWriter(t, d, transparent, [&](const auto& writer) {
    if (t.reference) {
      for (size_t r = 0; r < runCount; ++r) {
        const avx2::RowRun& run = runs[r];
        uint32_t* dst = rowOf(t, run.row) + x1 + run.offset;
        int64_t u = run.u, v = run.v;
        for (int64_t k = run.n; k > 0; --k, ++dst, u += stepU, v += stepV) {
          // The span is worked out in floating point; the exact test stays here.
          if (u < 0 || v < 0) continue;
          int iu = static_cast<int>(u >> 16);
          const int iv = static_cast<int>(v >> 16);
          if (iu >= w || iv >= h) continue;
          if (mirror) iu = w - 1 - iu;
          writer.put(*dst, base[static_cast<size_t>(iv) * stride + static_cast<size_t>(iu)]);
        }
      }
      return;
    }
    // Mirrored, the column w - 1 - (u >> 16) is (((w << 16) - 1 - u) >> 16):
    // step that instead, so the loops have no choice in them.
    const int64_t su = mirror ? -stepU : stepU;
    const int64_t mirrorBase = (int64_t{w} << 16) - 1;
    const avx2::PixelMix mix = writer.mix();
    const avx2::SteppedRun vectorRun =
        writer.vector && std::abs(stepU) < (int64_t{1} << 24) && std::abs(stepV) < (int64_t{1} << 24)
            ? avx2::steppedRunFor(mix)
            : nullptr;
    for (size_t r = 0; r < runCount; ++r) {
      const avx2::RowRun& run = runs[r];
      uint32_t* dst = rowOf(t, run.row) + x1 + run.offset;
      int64_t u = mirror ? mirrorBase - run.u : run.u;
      if (vectorRun) {
        vectorRun(dst, base, stride, u, run.v, su, stepV, run.n, mix);
        continue;
      }
      int64_t v = run.v;
      for (int64_t k = run.n; k > 0; --k, ++dst, u += su, v += stepV) {
        writer.put(*dst, base[static_cast<size_t>(v >> 16) * stride + static_cast<size_t>(u >> 16)]);
      }
    }
  });
}

void box(const Target& t, const DrawState& d, int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!filled) {
    for (int x = x1; x < x2; ++x) {
      plot(t, d, x, y1, colour);
      if (y2 - 1 > y1) plot(t, d, x, y2 - 1, colour);
    }
    for (int y = y1 + 1; y < y2 - 1; ++y) {
      plot(t, d, x1, y, colour);
      if (x2 - 1 > x1) plot(t, d, x2 - 1, y, colour);
    }
    return;
  }
  const int cx1 = std::max(x1, d.clipX1), cy1 = std::max(y1, d.clipY1);
  const int cx2 = std::min(x2, d.clipX2), cy2 = std::min(y2, d.clipY2);
  for (int y = t.band.first(cy1); y < cy2; y = t.band.next(y)) {
    for (int x = cx1; x < cx2; ++x) plot(t, d, x, y, colour);
  }
}

void line(const Target& t, const DrawState& d, int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  if (thickness <= 1) {
    // Bresenham, end point excluded.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
      plot(t, d, x, y, colour);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
    return;
  }
  // Thick line: every pixel whose centre lies within thickness/2 of the segment,
  // each drawn once so translucent lines stay even.
  const double r = thickness * 0.5;
  const int bx1 = std::max(d.clipX1, static_cast<int>(std::floor(std::min(x1, x2) - r)));
  const int by1 = std::max(d.clipY1, static_cast<int>(std::floor(std::min(y1, y2) - r)));
  const int bx2 = std::min(d.clipX2, static_cast<int>(std::ceil(std::max(x1, x2) + r)) + 1);
  const int by2 = std::min(d.clipY2, static_cast<int>(std::ceil(std::max(y1, y2) + r)) + 1);
  const double vx = x2 - x1, vy = y2 - y1;
  const double len2 = vx * vx + vy * vy;
  for (int py = t.band.first(by1); py < by2; py = t.band.next(py)) {
    for (int px = bx1; px < bx2; ++px) {
      const double wx = px + 0.5 - x1, wy = py + 0.5 - y1;
      double tt = len2 > 0.0 ? (wx * vx + wy * vy) / len2 : 0.0;
      tt = std::clamp(tt, 0.0, 1.0);
      const double ddx = wx - tt * vx, ddy = wy - tt * vy;
      if (ddx * ddx + ddy * ddy <= r * r) plot(t, d, px, py, colour);
    }
  }
}

void argb(const Target& t, const DrawState& d, const uint32_t* pixels, int w, int h, int pitchPixels, int x, int y) {
  const uint32_t modeA = modeCoverage(d);
  const int mode = d.blendMode == kBlendAdd ? kBlendAdd : kBlendAlpha;
  const int xFrom = std::max(x, d.clipX1), xTo = std::min(x + w, d.clipX2);
  for (int py = t.band.first(std::max(y, d.clipY1)); py < std::min(y + h, d.clipY2); py = t.band.next(py)) {
    uint32_t* row = rowOf(t, py);
    for (int px = xFrom; px < xTo; ++px) {
      const uint32_t s =
          pixels[static_cast<size_t>(py - y) * static_cast<size_t>(pitchPixels) + static_cast<size_t>(px - x)];
      const uint32_t a = (s >> 24) * modeA / 255;
      if (a == 0) continue;
      row[px] = blend(row[px], tint(s & 0xFFFFFF, d), mode, a);
    }
  }
}

}  // namespace platform::raster
