/*
 * Provides deterministic randomness and raster textures: xorshift generators, tileable value noise
 * with fractal sums of it, and per-pixel editing of a Canvas image surface. periodicNoise hashes
 * integer lattice points with wrapped coordinates, so the noise repeats across a tile. fbm adds
 * octaves of it together. addGrain edits pixels through forEachPixel, which unpacks and repacks
 * the surface around a callback.
 */
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace assets::draw {

uint32_t Rng::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// The top 24 bits divided by 2^24 give a value in [0, 1).
double Rng::unit() { return (next() >> 8) / 16777216.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * unit(); }
// n of zero or less returns 0. Otherwise the result is next() modulo n, in 0..n−1.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

uint32_t DetailRng::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
double DetailRng::unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
double DetailRng::range(double a, double b) { return a + (b - a) * unit(); }

namespace {
double lattice(int ix, int iy, uint32_t seed) {
  // Mixes the two coordinates and the seed with separate odd multipliers and then xor-shifts.
  // Dividing by 2^24−1 gives a value in [0, 1].
  uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777215.0;
}
// Smoothstep, 3t² − 2t³, which has zero slope at both lattice points.
double smooth(double t) { return t * t * (3 - 2 * t); }
// Wraps negative values too: wrap(−1, 4) is 3.
int wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

double periodicNoise(double x, double y, int cell, int period, uint32_t seed) {
  // There are n lattice cells per tile, so the noise repeats every n·cell pixels, which equals
  // `period` when cell divides it. For example, period 64 with cell 16 gives n=4, and x=64 maps
  // back to lattice column 0.
  const int n = std::max(1, period / cell);
  const double fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = smooth(fx - ix), ty = smooth(fy - iy);
  const double a = lattice(wrap(ix, n), wrap(iy, n), seed), b = lattice(wrap(ix + 1, n), wrap(iy, n), seed);
  const double c = lattice(wrap(ix, n), wrap(iy + 1, n), seed), d = lattice(wrap(ix + 1, n), wrap(iy + 1, n), seed);
  // Bilinear blend of the four corner values, using the smoothed fractions along x and then along
  // y.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int period, uint32_t seed, int octaves, int firstCell) {
  double sum = 0, weight = 0, amp = 1;
  int cell = firstCell;
  // Each octave halves both the cell size and the amplitude and offsets the seed by o·101. The
  // loop stops once the cell drops below 1, and dividing by the summed weights keeps the result in
  // 0..1.
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    sum += amp * periodicNoise(x, y, cell, period, seed + static_cast<uint32_t>(o) * 101u);
    weight += amp;
    amp *= 0.5;
    cell /= 2;
  }
  return sum / weight;
}

void forEachPixel(Canvas& canvas, int x0, int y0, int w, int h,
                  const std::function<void(int, int, double&, double&, double&, double&)>& fn) {
  cairo_surface_t* s = canvas.surface();
  // Flushes pending drawing before the raw bytes are read; mark_dirty at the end tells Cairo the
  // bytes have changed.
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Only pixels inside both the requested box and the canvas are visited.
  for (int y = std::max(0, y0); y < std::min(canvas.height(), y0 + h); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = std::max(0, x0); x < std::min(canvas.width(), x0 + w); ++x) {
      const uint32_t p = row[x];
      // Reads the word as premultiplied ARGB with alpha in the top byte, and divides by alpha so
      // the callback sees straight colour. Fully transparent pixels show as black.
      double a = (p >> 24) / 255.0;
      double r = 0, g = 0, b = 0;
      if (a > 0) {
        r = ((p >> 16) & 255) / 255.0 / a;
        g = ((p >> 8) & 255) / 255.0 / a;
        b = (p & 255) / 255.0 / a;
      }
      fn(x, y, r, g, b, a);
      // The callback's values are clamped, premultiplied again by the clamped alpha and rounded
      // back to bytes.
      a = clamp01(a);
      const auto q = [a](double v) { return static_cast<uint32_t>(std::lround(clamp01(v) * a * 255.0)); };
      row[x] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

void addGrain(Canvas& canvas, int x0, int y0, int w, int h, double amount, uint32_t seed) {
  forEachPixel(canvas, x0, y0, w, h, [&](int x, int y, double& r, double& g, double& b, double& a) {
    // Only almost fully opaque pixels get grain, so soft edges stay smooth.
    if (a < 0.99) return;
    // Each pixel gets one lattice value spread over ±amount/2, added equally to all three
    // channels, which keeps the grain grey.
    const double n = (lattice(x, y, seed) - 0.5) * amount;
    r += n;
    g += n;
    b += n;
  });
}

}  // namespace assets::draw
