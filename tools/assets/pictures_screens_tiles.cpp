// Stage tiles (hai_01 .. hai_06, hai_ex01): 128 tiles of 64 x 64 in the order of
// content/screens/tiles.md. The ground is painted pixel by pixel from noise that
// repeats every 64 pixels, so any two ground tiles join without a seam; borders
// between the two ground kinds run through the middle of cell edges; the second
// and upper layers are vector pieces on a see-through (pure black) background.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "draw.h"
#include "pictures_screens_parts.h"

namespace assets::screens {

using namespace draw;

namespace {

constexpr int kTile = 64;

enum StageLook { Forest, Sea, Desert, Snow, Machine, Sky, Void };

struct StageTiles {
  const char* file;
  StageLook look;
  uint32_t seed;
};
constexpr StageTiles kStages[] = {
    {"hai_01.bmp", Forest, 11}, {"hai_02.bmp", Sea, 22},     {"hai_03.bmp", Desert, 33}, {"hai_04.bmp", Snow, 44},
    {"hai_05.bmp", Machine, 55}, {"hai_06.bmp", Sky, 66}, {"hai_ex01.bmp", Void, 77},
};

double smoothstep(double a, double b, double v) {
  const double t = clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}
// Colour ramp through 2..4 stops at even spacing.
Rgb ramp(std::initializer_list<Rgb> stops, double t) {
  std::vector<Rgb> s(stops);
  t = clamp01(t) * static_cast<double>(s.size() - 1);
  const size_t i = std::min(s.size() - 2, static_cast<size_t>(t));
  return mix(s[i], s[i + 1], t - static_cast<double>(i));
}
// 0 at the tile's edges, 1 from `margin` pixels inwards: variant detail fades out
// before the edge so every variant still joins every other tile.
double interior(double x, double y, double margin = 12) {
  return smoothstep(0, margin, x) * smoothstep(0, margin, kTile - x) * smoothstep(0, margin, y) *
         smoothstep(0, margin, kTile - y);
}
double wave(double x, double y, int fx, int fy, double phase = 0) {
  return std::sin(2 * kPi * (fx * x + fy * y) / kTile + phase);
}
uint32_t hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
  h ^= h >> 15;
  h *= 0xc2b2ae35u;
  return h ^ (h >> 13);
}

// ---------------------------------------------------------------------------
// Ground materials. Each returns an albedo and a height; the painter shades by
// the height's slope with light from the upper left.

struct Ground {
  Rgb color;
  double height;
};

struct GroundParams {
  uint32_t seed;
  uint32_t variant;  // 0 for the base look; other values add interior detail
  double tone;       // brightness factor of the variant
  int frame;         // animation frame (stage 1 water)
};

Ground groundA(StageLook look, double x, double y, const GroundParams& p) {
  const double v = p.variant ? (fbm(x, y, 64, p.seed + p.variant * 31, 3, 16) - 0.5) * interior(x, y) : 0;
  const double n = fbm(x, y, 64, p.seed, 4, 16) + v * 0.6;
  Ground g{};
  switch (look) {
    case Forest: {
      const double blades = periodicNoise(x, y, 2, 64, p.seed + 9);
      const double moss = fbm(x, y, 64, p.seed + 5, 2, 32);
      g.color = ramp({rgb(0x1a3316), rgb(0x2f5a24), rgb(0x5d8a38), rgb(0x9dbb5c)}, n * 0.9 + blades * 0.18);
      g.color = mix(g.color, rgb(0x4a5a2a), smoothstep(0.55, 0.75, moss) * 0.45);
      g.height = n + blades * 0.15;
      break;
    }
    case Sea: {
      const double w = 0.5 + 0.5 * wave(x, y, 2, 1, 5 * n);
      const double w2 = 0.5 + 0.5 * wave(x, y, -1, 2, 4 * n);
      g.color = ramp({rgb(0x08224e), rgb(0x124a8a), rgb(0x2a78b8)}, n * 0.7 + w * 0.2 + w2 * 0.1);
      g.color = mix(g.color, rgb(0xd8f0ff), smoothstep(0.9, 1.0, w * w2 + v * 0.3) * 0.7);
      g.height = w * 0.5 + w2 * 0.3 + n * 0.2;
      break;
    }
    case Desert: {
      const double r = 0.5 + 0.5 * wave(x, y, 3, 2, 3 * n);
      g.color = ramp({rgb(0x94571f), rgb(0xc98a45), rgb(0xf0c27c), rgb(0xfbe2b0)}, n * 0.85 + r * 0.1);
      g.height = n * 0.8 + r * 0.12;
      break;
    }
    case Snow: {
      const double glint = periodicNoise(x, y, 1, 64, p.seed + 3);
      g.color = ramp({rgb(0x8196bb), rgb(0xbfcfe8), rgb(0xeef4ff), rgb(0xffffff)}, n);
      if (glint > 0.985) g.color = rgb(0xffffff);
      g.height = n * 1.3;
      break;
    }
    case Machine: {
      const int px = static_cast<int>(x) / 32, py = static_cast<int>(y) / 32;
      const double lx = x - px * 32, ly = y - py * 32;
      const double panelTone = (hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py) + p.seed) % 3) * 0.05;
      const double brushed = periodicNoise(x, y * 0.1, 2, 64, p.seed + 4) * 0.12;
      g.color = ramp({rgb(0x2e3744), rgb(0x56616f), rgb(0x8e9aa8)}, 0.45 + panelTone + brushed + (n - 0.5) * 0.35);
      const double grime = smoothstep(0.55, 0.8, fbm(x, y, 64, p.seed + 8, 3, 32));
      g.color = mix(g.color, rgb(0x3a3020), grime * 0.35);
      double h = 0.5;
      if (lx < 1.5 || ly < 1.5) {  // panel seams
        g.color = scaled(g.color, 0.45);
        h = 0.2;
      } else if (lx > 30.5 || ly > 30.5) {
        g.color = scaled(g.color, 1.25);
      }
      const double rx = lx - 5, ry = ly - 5;  // a rivet in each panel's corner
      if (rx * rx + ry * ry < 4.5) {
        g.color = mix(rgb(0xb8c4d2), rgb(0x404a58), clamp01((rx + ry + 3) / 6));
        h = 0.8;
      }
      g.height = h;
      break;
    }
    case Sky: {
      const double c = fbm(x, y, 64, p.seed, 4, 32);
      g.color = ramp({rgb(0x3a66aa), rgb(0x6f9ad6), rgb(0xc4dcf6), rgb(0xf4f9ff)}, smoothstep(0.3, 0.8, c + v * 0.4));
      g.height = c * 0.6;
      break;
    }
    case Void: {
      const double neb = fbm(x, y, 64, p.seed + 2, 4, 32);
      g.color = ramp({rgb(0x04020e), rgb(0x120a30), rgb(0x3a1c6a), rgb(0x7a3c9a)}, smoothstep(0.35, 0.95, neb + v));
      const uint32_t cellHash = hash(static_cast<uint32_t>(x / 8) + 77, static_cast<uint32_t>(y / 8) + p.seed);
      if (cellHash % 7 == 0) {  // a star in some 8 x 8 cells
        const double sx = static_cast<int>(x / 8) * 8 + 1.5 + (cellHash >> 8) % 5;
        const double sy = static_cast<int>(y / 8) * 8 + 1.5 + (cellHash >> 12) % 5;
        const double d = std::hypot(x + 0.5 - sx, y + 0.5 - sy);
        g.color = mix(g.color, (cellHash >> 20) % 2 ? rgb(0xcfe8ff) : rgb(0xffe6c0), clamp01(1.2 - d));
      }
      g.height = 0.5;
      break;
    }
  }
  g.color = scaled(g.color, p.tone);
  return g;
}

Ground groundB(StageLook look, double x, double y, double depth, const GroundParams& p) {
  const double v = p.variant ? (fbm(x, y, 64, p.seed + p.variant * 37, 3, 16) - 0.5) * interior(x, y) : 0;
  const double n = fbm(x, y, 64, p.seed + 1000, 4, 16) + v * 0.5;
  const double phase = p.frame * kPi / 2;
  Ground g{};
  switch (look) {
    case Forest: {
      const double r1 = wave(x, y, 1, 2, phase + 2 * n), r2 = wave(x, y, -2, 1, -phase + 3 * n);
      g.color = ramp({rgb(0x0a2a44), rgb(0x12506e), rgb(0x2a8aa0)}, n * 0.6 + (1 - depth) * 0.5);
      const double spark = smoothstep(0.82, 0.98, (r1 + r2) * 0.5) * interior(x, y, 8);
      g.color = mix(g.color, rgb(0xbff4ff), spark * 0.75);
      g.height = 0.5 + (r1 + r2) * 0.05;
      break;
    }
    case Sea: {
      const double r = 0.5 + 0.5 * wave(x, y, 1, 3, 4 * n);
      g.color = ramp({rgb(0xb08858), rgb(0xd8b478), rgb(0xf4dca6)}, n * 0.8 + r * 0.2);
      g.color = mix(g.color, rgb(0x8a6a48), (1 - depth) * 0.25);  // wet sand by the water
      g.height = n + r * 0.2;
      break;
    }
    case Desert: {
      const double cracks = std::fabs(fbm(x, y, 64, p.seed + 1400, 3, 16) - 0.5);
      g.color = ramp({rgb(0x4e3426), rgb(0x7e5a40), rgb(0xb48c64), rgb(0xd8b890)}, n);
      if (cracks < 0.018) g.color = scaled(g.color, 0.55);
      g.height = n * 1.4 + (cracks < 0.018 ? -0.1 : 0);
      break;
    }
    case Snow: {
      const double cracks = std::fabs(fbm(x, y, 64, p.seed + 1400, 3, 32) - 0.5);
      const double sheen = 0.5 + 0.5 * wave(x, y, 1, 1, 2 * n);
      g.color = ramp({rgb(0x3a86b8), rgb(0x72bde0), rgb(0xc8eeff)}, n * 0.6 + sheen * 0.3 + (1 - depth) * 0.2);
      if (cracks < 0.012) g.color = mix(g.color, rgb(0xffffff), 0.8);
      g.height = 0.5 + sheen * 0.05;
      break;
    }
    case Machine: {
      const double flow = 0.5 + 0.5 * wave(x, y, 0, 2, 4 * n + phase);
      g.color = ramp({rgb(0x043a2c), rgb(0x0c7a56), rgb(0x38e8a8), rgb(0xd0fff0)}, n * 0.5 + flow * 0.45);
      g.height = 0.5;
      break;
    }
    case Sky: {
      const double grass = fbm(x, y, 64, p.seed + 1200, 3, 8);
      g.color = ramp({rgb(0x2c4a1c), rgb(0x4f7a30), rgb(0x86b450)}, n * 0.7 + grass * 0.3);
      g.height = n + grass * 0.4;
      break;
    }
    case Void: {
      // Crystal facets: the noise quantised into flat planes.
      const double f = std::floor(fbm(x, y, 64, p.seed + 1300, 2, 16) * 7) / 7;
      g.color = ramp({rgb(0x281060), rgb(0x5a34b0), rgb(0xa88cf0), rgb(0xe6dcff)}, f * 0.8 + n * 0.25);
      g.height = f * 2;
      break;
    }
  }
  g.color = scaled(g.color, p.tone);
  return g;
}

Rgb shade(const Ground& g, double dhx, double dhy, double strength) {
  return scaled(g.color, 1 + strength * (dhx + dhy));
}

double slopeStrength(StageLook look, bool b) {
  switch (look) {
    case Forest: return b ? 1.5 : 6;
    case Sea: return b ? 4 : 3;
    case Desert: return b ? 7 : 5;
    case Snow: return b ? 1 : 6;
    case Machine: return b ? 0 : 1.2;
    case Sky: return b ? 6 : 2;
    case Void: return b ? 3 : 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Shapes of the B region in a tile: signed distance, positive inside B.

enum class Shape { AllA, AllB, Corner, Edge, Concave };

double wobble(double t, uint32_t seed) {
  // 0 at both ends, so borders meet their neighbours at the cell edge's middle.
  const double s = std::sin(kPi * t / kTile);
  return s * s * (2.2 * std::sin(2 * kPi * t / kTile * 2 + (seed % 7)) + 1.4 * std::sin(2 * kPi * t / kTile * 3));
}

// Corner shape: B in the lower-right quarter (before mirroring), rounded.
double cornerDistance(double x, double y) {
  const double r = 18;
  const double px = std::max(32 + r - x, 0.0), py = std::max(32 + r - y, 0.0);
  if (px > 0 || py > 0) return r - std::hypot(px, py);
  return std::min(x - 32, y - 32);
}

struct ShapeSpec {
  Shape shape;
  bool flipX, flipY;  // mirror the base shape
  bool vertical;      // edges: the border runs north-south (B on the right before flipping)
};

double shapeDistance(const ShapeSpec& s, double x, double y, uint32_t seed) {
  if (s.shape == Shape::AllA) return -100;
  if (s.shape == Shape::AllB) return 100;
  double u = s.flipX ? kTile - x : x, v = s.flipY ? kTile - y : y;
  switch (s.shape) {
    case Shape::Edge:
      return s.vertical ? u - 32 + wobble(v, seed) : v - 32 + wobble(u, seed);
    case Shape::Corner:
      return cornerDistance(u, v);
    case Shape::Concave:
      return -cornerDistance(u, v);
    default:
      return -100;
  }
}

// Paints one ground tile into `c` at (ox, oy); the tile-local coordinates
// (x, y) are taken modulo 64 so the same call also paints larger composites.
void paintGround(Canvas& c, int ox, int oy, int w, int h, StageLook look, const ShapeSpec& shape,
                 const GroundParams& pa, const GroundParams& pb) {
  const double sa = slopeStrength(look, false), sb = slopeStrength(look, true);
  forEachPixel(c, ox, oy, w, h, [&](int px, int py, double& r, double& g, double& b, double& a) {
    const double x = std::fmod(px - ox, kTile) + 0.5, y = std::fmod(py - oy, kTile) + 0.5;
    const double d = shapeDistance(shape, x, y, pa.seed);
    Rgb colA{}, colB{};
    if (d < 1) {
      const Ground g0 = groundA(look, x, y, pa);
      const Ground gx = groundA(look, x + 1, y, pa), gy = groundA(look, x, y + 1, pa);
      colA = shade(g0, gx.height - g0.height, gy.height - g0.height, sa);
    }
    if (d > -1) {
      const double depth = smoothstep(0, 18, d);
      const Ground g0 = groundB(look, x, y, depth, pb);
      const Ground gx = groundB(look, x + 1, y, depth, pb), gy = groundB(look, x, y + 1, depth, pb);
      colB = shade(g0, gx.height - g0.height, gy.height - g0.height, sb);
    }
    // Border treatment per stage: banks, foam, cliffs, metal lips.
    if (d > -14 && d < 14 && shape.shape != Shape::AllA && shape.shape != Shape::AllB) {
      const double noise = periodicNoise(x, y, 4, 64, pa.seed + 99);
      switch (look) {
        case Forest:  // muddy bank, bright ripple line on the water
          if (d < 0) colA = mix(colA, rgb(0x3a2e1a), smoothstep(-7, 0, d) * 0.7);
          else colB = mix(colB, rgb(0x9fe6f0), smoothstep(3, 0, std::fabs(d - 2.5)) * 0.5);
          break;
        case Sea:  // foam on the sea side
          if (d < 0) colA = mix(colA, rgb(0xf4fbff), smoothstep(-8 - 3 * noise, -1, d) * (0.6 + 0.4 * noise));
          break;
        case Desert:  // the plateau is raised: shadow below, lit rim
          if (d < 0) colA = scaled(colA, 1 - smoothstep(-9, 0, d) * 0.45);
          else colB = scaled(colB, d < 3 ? 1.35 : 1 - 0.2 * smoothstep(3, 6, d) + 0.2);
          break;
        case Snow:  // frosted rim
          if (d > 0) colB = mix(colB, rgb(0xeafaff), smoothstep(5, 0, d) * 0.8);
          break;
        case Machine:  // steel lip, then hazard stripes on the floor
          if (d > -3.5 && d < 0.5) colA = mix(rgb(0xdde6ee), rgb(0x55606c), clamp01((d + 3.5) / 4));
          else if (d <= -3.5 && d > -10) {
            const bool stripe = std::fmod(x + y + 64, 12) < 6;
            colA = stripe ? rgb(0xe8b820) : rgb(0x202634);
          }
          break;
        case Sky:  // island rim: rock edge, shadow cast on the clouds
          if (d >= 0 && d < 6) colB = ramp({rgb(0x5a4030), rgb(0x8c6a48)}, noise * 0.5 + d / 12);
          if (d < 0) colA = scaled(colA, 1 - smoothstep(-14, 0, d) * 0.35);
          break;
        case Void:  // glowing crystal edge
          if (d > 0) colB = mix(colB, rgb(0x9ff4ff), smoothstep(4, 0, d) * 0.85);
          else colA = mix(colA, rgb(0x46e0ff), smoothstep(-6, 0, d) * 0.35);
          break;
      }
    }
    // Outline of the border line itself.
    Rgb out;
    if (d <= -1) out = colA;
    else if (d >= 1) out = colB;
    else out = mix(colA, colB, (d + 1) / 2);
    if (std::fabs(d) < 1.2 && shape.shape != Shape::AllA && shape.shape != Shape::AllB && look != Sea)
      out = scaled(out, 0.6 + 0.4 * std::fabs(d) / 1.2);
    r = out.r;
    g = out.g;
    b = out.b;
    a = 1;
  });
}

// ---------------------------------------------------------------------------
// The sheet and its tiles.

struct Sheet {
  Canvas& canvas;
  StageLook look;
  uint32_t seed;
  cairo_t* cr() { return canvas.cr(); }
};

int tileX(int t) { return (t % 16) * kTile; }
int tileY(int t) { return (t / 16) * kTile; }

GroundParams params(const Sheet& s, uint32_t variant = 0, double tone = 1.0, int frame = 0) {
  return {s.seed, variant, tone, frame};
}

void groundTile(Sheet& s, int t, ShapeSpec shape, uint32_t variant = 0, double tone = 1.0, int frame = 0) {
  paintGround(s.canvas, tileX(t), tileY(t), kTile, kTile, s.look, shape, params(s, variant, tone, frame),
              params(s, variant, tone, frame));
}

// Draws something over a rows x cols block of tiles: `draw` paints into a
// temporary canvas, which is then cut into the listed tiles (row by row).
void composite(Sheet& s, std::initializer_list<int> tiles, int cols, int rows,
               const std::function<void(Canvas&, cairo_t*)>& draw) {
  Canvas tmp(cols * kTile, rows * kTile);
  draw(tmp, tmp.cr());
  cairo_surface_flush(tmp.surface());
  int i = 0;
  for (int t : tiles) {
    const int cx = (i % cols) * kTile, cy = (i / cols) * kTile;
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, tileX(t), tileY(t), kTile, kTile);
    cairo_set_source_surface(cr, tmp.surface(), tileX(t) - cx, tileY(t) - cy);
    cairo_fill(cr);
    cairo_restore(cr);
    ++i;
  }
}

// Stage materials for vector pieces.
struct Materials {
  Rgb stone, stoneDark, accent, wood, prop;
};
Materials materials(StageLook look) {
  switch (look) {
    case Forest: return {rgb(0x9a9686), rgb(0x4e5048), rgb(0x5f8a34), rgb(0x7a5232), rgb(0xc9b27a)};
    case Sea: return {rgb(0x8a8f96), rgb(0x3c4450), rgb(0x2f8a7a), rgb(0x8a6440), rgb(0xd8c8a0)};
    case Desert: return {rgb(0xd8b27a), rgb(0x8a5e36), rgb(0xb84a2a), rgb(0x8a5a30), rgb(0xe8c890)};
    case Snow: return {rgb(0xa0aec0), rgb(0x4c5a70), rgb(0xeaf6ff), rgb(0x6a5040), rgb(0xc8d8ec)};
    case Machine: return {rgb(0x8a96a6), rgb(0x323a48), rgb(0xe8b820), rgb(0x5a6470), rgb(0x46e0ff)};
    case Sky: return {rgb(0xe8e4da), rgb(0x8a8478), rgb(0xe2b44c), rgb(0x9a7a50), rgb(0xfff0b0)};
    case Void: return {rgb(0x3a3050), rgb(0x140c24), rgb(0x46e0ff), rgb(0x2a2040), rgb(0xb89cff)};
  }
  return {};
}

// A shaded, outlined blob (stone, rock, bush) with light from the upper left.
void shadedBlob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color, Rng& rng, int lobes = 7) {
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = 0; i <= lobes; ++i) {
    const double a = 2 * kPi * i / lobes;
    const double k = (i == lobes) ? 1.0 : rng.range(0.8, 1.1);
    const double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // A soft dark drop shadow first, lower right.
  cairo_save(cr);
  cairo_translate(cr, 2.5, 3);
  setColor(cr, kNavyDeep, 0.35);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  for (int i = 0; i <= lobes; ++i) {
    const double a = 2 * kPi * i / lobes;
    const double x = cx + std::cos(a) * rx * 0.97, y = cy + std::sin(a) * ry * 0.97;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  fillRadial(cr, cx - rx * 0.4, cy - ry * 0.45, std::max(rx, ry) * 1.6, mix(color, kWhite, 0.35), scaled(color, 0.45));
  setColor(cr, kNavy, 0.9);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void crater(cairo_t* cr, double cx, double cy, double r, Rgb ground) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r * 1.25, 0, 2 * kPi);
  fillRadial(cr, cx, cy, r * 1.25, scaled(ground, 0.7), ground, 0.8, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // Inside: the upper-left wall is in shadow, the lower-right wall is lit.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  const Rgb dark = scaled(ground, 0.35), lit = scaled(ground, 1.2);
  cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, scaled(ground, 0.6).r, scaled(ground, 0.6).g, scaled(ground, 0.6).b);
  cairo_pattern_add_color_stop_rgb(p, 1, lit.r, lit.g, lit.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, mix(ground, kWhite, 0.3), 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
  setColor(cr, scaled(ground, 0.3), 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

Rgb baseColorA(StageLook look) {
  switch (look) {
    case Forest: return rgb(0x3f6a2c);
    case Sea: return rgb(0x1a5a96);
    case Desert: return rgb(0xd8a260);
    case Snow: return rgb(0xd8e4f6);
    case Machine: return rgb(0x5e6a78);
    case Sky: return rgb(0x8fb2e0);
    case Void: return rgb(0x1a0f3a);
  }
  return kSteel;
}

// Decoration of A fill tiles; `kind` picks the motif.
enum class Deco { Stones, Plants, Crater, Rubble, Scorch, Debris, Marker, Embers };

void decorate(Sheet& s, int t, Deco kind, uint32_t seed) {
  cairo_t* cr = s.cr();
  cairo_save(cr);
  cairo_rectangle(cr, tileX(t), tileY(t), kTile, kTile);
  cairo_clip(cr);
  cairo_translate(cr, tileX(t), tileY(t));
  Rng rng(seed);
  const Materials m = materials(s.look);
  const Rgb ground = baseColorA(s.look);
  switch (kind) {
    case Deco::Stones:
      for (int i = 0; i < 4; ++i) {
        const Rgb c = s.look == Sky ? rgb(0xf4f8ff) : m.stone;
        shadedBlob(cr, rng.range(16, 48), rng.range(16, 48), rng.range(4, 9), rng.range(3, 7), c, rng);
        if (s.look == Snow) {  // snow caps
          cairo_arc(cr, rng.range(20, 44), rng.range(18, 40), 3, 0, 2 * kPi);
          setColor(cr, kWhite, 0.9);
          cairo_fill(cr);
        }
      }
      break;
    case Deco::Plants:
      if (s.look == Machine) {  // cracks in the plating
        setColor(cr, kNavyDeep, 0.8);
        cairo_set_line_width(cr, 1.3);
        double x = rng.range(14, 22), y = rng.range(14, 22);
        cairo_move_to(cr, x, y);
        for (int i = 0; i < 6; ++i) {
          x += rng.range(2, 7);
          y += rng.range(2, 7);
          cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
      } else if (s.look == Void || s.look == Sky) {  // a comet streak / bird flock
        for (int i = 0; i < 3; ++i) {
          const double x = rng.range(16, 44), y = rng.range(16, 44);
          cairo_move_to(cr, x - 4, y - 2);
          cairo_line_to(cr, x, y);
          cairo_line_to(cr, x + 4, y - 2);
          setColor(cr, s.look == Void ? kCyan : kNavy, 0.8);
          cairo_set_line_width(cr, 1.2);
          cairo_stroke(cr);
        }
      } else {
        const Rgb leaf = s.look == Desert ? rgb(0x7a6a3a) : (s.look == Snow ? rgb(0x5a7a8a) : (s.look == Sea ? rgb(0x0a3a3a) : rgb(0x3e8a2a)));
        for (int tuft = 0; tuft < 2; ++tuft) {
          const double cx = rng.range(18, 46), cy = rng.range(22, 46);
          for (int i = 0; i < 9; ++i) {
            const double a = -kPi / 2 + rng.range(-1.2, 1.2), len = rng.range(6, 13);
            cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, cx + std::cos(a) * len * 0.5, cy + std::sin(a) * len * 0.5 - 2, cx + std::cos(a) * len,
                           cy + std::sin(a) * len, cx + std::cos(a) * len * 1.1, cy + std::sin(a) * len * 1.05);
            setColor(cr, i % 2 ? mix(leaf, kWhite, 0.3) : leaf, 0.95);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
          }
          if (s.look == Forest) {  // a few small flowers
            for (int i = 0; i < 3; ++i) {
              cairo_arc(cr, cx + rng.range(-8, 8), cy + rng.range(-10, 2), 1.6, 0, 2 * kPi);
              setColor(cr, i % 2 ? rgb(0xffe070) : rgb(0xf0a0d0));
              cairo_fill(cr);
            }
          }
        }
      }
      break;
    case Deco::Crater:
      crater(cr, 32, 32, rng.range(11, 15), ground);
      break;
    case Deco::Rubble:
      for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(14, 50), rng.range(14, 50));
        cairo_rotate(cr, rng.range(0, kPi));
        const double w = rng.range(4, 9), h = rng.range(3, 6);
        cairo_rectangle(cr, -w / 2, -h / 2, w, h);
        fillVertical(cr, -h / 2, h / 2, mix(m.stone, kWhite, 0.3), scaled(m.stone, 0.6));
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      break;
    case Deco::Scorch: {
      const double cx = rng.range(26, 38), cy = rng.range(26, 38);
      cairo_arc(cr, cx, cy, 22, 0, 2 * kPi);
      fillRadial(cr, cx, cy, 22, rgb(0x140c08), rgb(0x201810), 0.85, 0.0);
      cairo_new_path(cr);
      for (int i = 0; i < 10; ++i) {
        const double a = rng.range(0, 2 * kPi), len = rng.range(10, 24);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        setColor(cr, rgb(0x100a06), 0.5);
        cairo_set_line_width(cr, rng.range(1, 3));
        cairo_stroke(cr);
      }
      break;
    }
    case Deco::Debris:
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(16, 48), rng.range(16, 48));
        cairo_rotate(cr, rng.range(0, 2 * kPi));
        cairo_move_to(cr, -8, -2);
        cairo_line_to(cr, 6, -4);
        cairo_line_to(cr, 9, 1);
        cairo_line_to(cr, -5, 4);
        cairo_close_path(cr);
        fillVertical(cr, -4, 4, kSteelLight, kSteelDark);
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      break;
    case Deco::Marker: {
      // A small standing rune stone with a cyan glyph.
      cairo_move_to(cr, 26, 48);
      cairo_line_to(cr, 27, 22);
      cairo_line_to(cr, 32, 16);
      cairo_line_to(cr, 37, 22);
      cairo_line_to(cr, 38, 48);
      cairo_close_path(cr);
      cairo_save(cr);
      cairo_translate(cr, 3, 3);
      setColor(cr, kNavyDeep, 0.4);
      cairo_fill_preserve(cr);
      cairo_restore(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, 26, 48);
      cairo_line_to(cr, 27, 22);
      cairo_line_to(cr, 32, 16);
      cairo_line_to(cr, 37, 22);
      cairo_line_to(cr, 38, 48);
      cairo_close_path(cr);
      {
        cairo_pattern_t* p = cairo_pattern_create_linear(26, 0, 38, 0);
        const Rgb l = mix(m.stone, kWhite, 0.3), d = scaled(m.stone, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
      }
      setColor(cr, kNavy);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      cairo_move_to(cr, 32, 25);
      cairo_line_to(cr, 32, 40);
      cairo_move_to(cr, 29, 30);
      cairo_line_to(cr, 35, 34);
      glowStroke(cr, kCyan, 1.2, 0.9);
      break;
    }
    case Deco::Embers:
      for (int i = 0; i < 6; ++i) {
        const double x = rng.range(14, 50), y = rng.range(14, 50), r = rng.range(1, 2.2);
        cairo_arc(cr, x, y, r * 2.5, 0, 2 * kPi);
        fillRadial(cr, x, y, r * 2.5, rgb(0xffa040), rgb(0xff4010), 0.8, 0);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, rgb(0xfff0a0));
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
}

// Decoration of B fill tiles.
void decorateB(Sheet& s, int t, int kind, uint32_t seed) {
  cairo_t* cr = s.cr();
  cairo_save(cr);
  cairo_rectangle(cr, tileX(t), tileY(t), kTile, kTile);
  cairo_clip(cr);
  cairo_translate(cr, tileX(t), tileY(t));
  Rng rng(seed);
  switch (s.look) {
    case Forest:  // lily pads
      for (int i = 0; i < (kind == 0 ? 3 : 1); ++i) {
        const double x = rng.range(18, 46), y = rng.range(18, 46), r = kind == 0 ? rng.range(4, 7) : 11;
        const double a = rng.range(0, 2 * kPi);
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, r, a + 0.4, a + 2 * kPi - 0.1);
        cairo_close_path(cr);
        fillRadial(cr, x - 2, y - 2, r * 1.4, rgb(0x7ab84a), rgb(0x2a5a20));
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (kind != 0) {
          cairo_arc(cr, x + 3, y - 3, 3, 0, 2 * kPi);
          setColor(cr, rgb(0xffb0d8));
          cairo_fill(cr);
        }
      }
      break;
    case Sea:  // shells, pebbles, a starfish
      for (int i = 0; i < 4; ++i)
        shadedBlob(cr, rng.range(16, 48), rng.range(16, 48), rng.range(2, 4), rng.range(2, 3), rgb(0xfff0e0), rng, 6);
      if (kind != 0) {
        const double x = rng.range(24, 40), y = rng.range(24, 40);
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
          const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 3 : 8;
          cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        }
        cairo_close_path(cr);
        fillRadial(cr, x - 2, y - 2, 9, rgb(0xffa070), rgb(0xc04020));
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      break;
    case Desert:
    case Sky:
      for (int i = 0; i < (kind == 0 ? 3 : 1); ++i)
        shadedBlob(cr, rng.range(18, 46), rng.range(18, 46), kind == 0 ? 5 : 11, kind == 0 ? 4 : 8,
                   s.look == Sky ? rgb(0x4a7a30) : rgb(0x8a6a50), rng, 9);
      break;
    case Snow:  // frozen bubbles
      for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, rng.range(14, 50), rng.range(14, 50), rng.range(1.5, 3.5), 0, 2 * kPi);
        setColor(cr, kWhite, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      break;
    case Machine:  // glowing sparks in the coolant
    case Void:
      for (int i = 0; i < 5; ++i) {
        const double x = rng.range(14, 50), y = rng.range(14, 50);
        cairo_arc(cr, x, y, 4, 0, 2 * kPi);
        fillRadial(cr, x, y, 4, kWhite, s.look == Void ? kCyan : rgb(0x80ffc0), 0.9, 0);
        cairo_new_path(cr);
      }
      break;
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Layer 1: roads (32 pixels wide, centred) and structures.

enum Dir { N = 1, S = 2, E = 4, W = 8 };

double segmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double t = clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
  return std::hypot(x - ax - vx * t, y - ay - vy * t);
}

double roadDistance(int dirs, double x, double y) {
  double d = 1e9;
  if (dirs & N) d = std::min(d, segmentDistance(x, y, 32, 32, 32, -4));
  if (dirs & S) d = std::min(d, segmentDistance(x, y, 32, 32, 32, 68));
  if (dirs & E) d = std::min(d, segmentDistance(x, y, 32, 32, 68, 32));
  if (dirs & W) d = std::min(d, segmentDistance(x, y, 32, 32, -4, 32));
  return d;
}

Rgb roadSurface(StageLook look, double x, double y, uint32_t seed) {
  const double n = fbm(x, y, 64, seed + 500, 3, 16);
  switch (look) {
    case Forest: {  // cobbles in offset rows of 8 x 8
      const int row = static_cast<int>(y) / 8;
      const double ox = (row % 2) * 4;
      const double cx = std::fmod(x + ox, 8) - 4, cy = std::fmod(y, 8) - 4;
      const double e = std::max(std::fabs(cx), std::fabs(cy));
      const double tone = 0.85 + 0.2 * ((hash(static_cast<uint32_t>((x + ox) / 8), static_cast<uint32_t>(row)) % 5) / 5.0);
      Rgb c = scaled(ramp({rgb(0x6a6658), rgb(0xa8a290)}, n), tone);
      if (e > 3.2) c = rgb(0x3a3628);
      else c = scaled(c, 1 + (-cx - cy) * 0.03);
      return c;
    }
    case Sea: {  // planks across the pier
      const int plank = static_cast<int>(y) / 8;
      const double ly = std::fmod(y, 8);
      Rgb c = scaled(ramp({rgb(0x6a4628), rgb(0xb08050)}, n * 0.6 + periodicNoise(x * 0.2, y, 2, 64, seed + plank) * 0.4),
                     0.9 + 0.1 * (plank % 3));
      if (ly < 1.2) c = rgb(0x2a1a10);
      return c;
    }
    case Desert: {  // sandstone slabs 16 x 16
      const double lx = std::fmod(x, 16), ly = std::fmod(y, 16);
      Rgb c = ramp({rgb(0xb08050), rgb(0xe0b880)}, n);
      if (lx < 1.2 || ly < 1.2) c = rgb(0x6a4828);
      return c;
    }
    case Snow: {  // packed trail with two ruts
      Rgb c = ramp({rgb(0xa8b8d4), rgb(0xdde8f8)}, n);
      return c;
    }
    case Machine: {  // grating
      const double lx = std::fmod(x, 6), ly = std::fmod(y, 6);
      Rgb c = ramp({rgb(0x3a4250), rgb(0x6a7686)}, n);
      if (lx < 1.5 || ly < 1.5) c = scaled(c, 0.45);
      return c;
    }
    case Sky: {  // marble slabs with a gold inlay in the middle
      const double ly = std::fmod(y, 16);
      Rgb c = ramp({rgb(0xc8c2b4), rgb(0xf6f2ea)}, n);
      if (ly < 1) c = rgb(0x9a9280);
      return c;
    }
    case Void: {
      return ramp({rgb(0x100828), rgb(0x2a1a50)}, n);
    }
  }
  return kSteel;
}

Rgb roadEdge(StageLook look) {
  switch (look) {
    case Forest: return rgb(0x5a5040);
    case Sea: return rgb(0x4a3018);
    case Desert: return rgb(0x7a5430);
    case Snow: return rgb(0x8898b8);
    case Machine: return rgb(0xe8b820);
    case Sky: return rgb(0xe2b44c);
    case Void: return rgb(0x46e0ff);
  }
  return kNavy;
}

void roadTile(Sheet& s, int t, int dirs, bool damaged) {
  const int ox = tileX(t), oy = tileY(t);
  const Rgb edge = roadEdge(s.look);
  forEachPixel(s.canvas, ox, oy, kTile, kTile, [&](int px, int py, double& r, double& g, double& b, double& a) {
    const double x = px - ox + 0.5, y = py - oy + 0.5;
    const double d = roadDistance(dirs, x, y);
    const double half = 15.5;
    if (d > half + 0.5) {
      a = 0;
      return;
    }
    if (damaged && fbm(x, y, 64, s.seed + 900, 3, 16) > 0.64 && d > 4) {
      a = 0;
      return;
    }
    Rgb c = roadSurface(s.look, x, y, s.seed);
    if (s.look == Snow) {  // ruts
      const bool vertical = (dirs & (N | S)) != 0 && !((dirs & (E | W)) != 0 && std::fabs(y - 32) < std::fabs(x - 32));
      const double across = vertical ? std::fabs(x - 32) : std::fabs(y - 32);
      if (std::fabs(across - 7) < 2) c = scaled(c, 0.82);
    }
    if (s.look == Sky && std::fabs(d - 10) < 1) c = rgb(0xe2b44c);
    if (s.look == Void) c = mix(c, rgb(0x46e0ff), smoothstep(10, 15, d) * 0.8);
    if (d > half - 2.5) c = mix(c, edge, 0.8);
    if (d > half - 0.8) c = scaled(edge, 0.45);
    const double cover = clamp01(half + 0.5 - d);
    r = c.r;
    g = c.g;
    b = c.b;
    a = cover;
  });
}

// Stone (or the stage's material) with a lit top face: used for walls and blocks.
void raisedBox(cairo_t* cr, double x, double y, double w, double h, double lift, Rgb top, Rgb side) {
  cairo_save(cr);
  // Side faces below and right (the viewer looks down with light from the upper left).
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x + lift * 0.4, y + h + lift);
  cairo_line_to(cr, x + w + lift * 0.4, y + h + lift);
  cairo_line_to(cr, x + w + lift * 0.4, y + lift);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  setColor(cr, side);
  cairo_fill_preserve(cr);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
  const Rgb hi = mix(top, kWhite, 0.3), lo = scaled(top, 0.75);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, kNavy);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void mossOrSnow(cairo_t* cr, StageLook look, double x, double y, double w, double h, Rng& rng) {
  if (look != Forest && look != Snow) return;
  const Rgb c = look == Forest ? rgb(0x4f8a30) : rgb(0xf4f9ff);
  for (int i = 0; i < static_cast<int>((w + h) / 6); ++i) {
    cairo_arc(cr, x + rng.unit() * w, y + rng.unit() * h * 0.6, rng.range(1.5, 3.5), 0, 2 * kPi);
    setColor(cr, c, 0.9);
    cairo_fill(cr);
  }
}

// A wall run from (x0, y0) to (x1, y1), `thick` wide, broken where `gap` says.
void wallRun(cairo_t* cr, StageLook look, double x0, double y0, double x1, double y1, double thick, Rng& rng) {
  const Materials m = materials(look);
  const bool horizontal = std::fabs(y1 - y0) < std::fabs(x1 - x0);
  const double len = horizontal ? x1 - x0 : y1 - y0;
  const int blocks = std::max(1, static_cast<int>(len / 16));
  for (int i = 0; i < blocks; ++i) {
    const double a = (horizontal ? x0 : y0) + len * i / blocks, b = (horizontal ? x0 : y0) + len * (i + 1) / blocks;
    const double lift = rng.range(5, 9);
    if (horizontal) raisedBox(cr, a, y0 - thick / 2, b - a, thick, lift, m.stone, m.stoneDark);
    else raisedBox(cr, x0 - thick / 2, a, thick, b - a, lift, m.stone, m.stoneDark);
  }
  if (horizontal) mossOrSnow(cr, look, x0, y0 - thick / 2, x1 - x0, thick, rng);
  else mossOrSnow(cr, look, x0 - thick / 2, y0, thick, y1 - y0, rng);
}

void pillar(cairo_t* cr, StageLook look, double cx, double cy, double r, bool broken) {
  const Materials m = materials(look);
  cairo_save(cr);
  cairo_arc(cr, cx + 4, cy + 5, r, 0, 2 * kPi);
  setColor(cr, kNavyDeep, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillRadial(cr, cx - r * 0.4, cy - r * 0.4, r * 1.5, mix(m.stone, kWhite, 0.45), scaled(m.stone, 0.5));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.65, 0, 2 * kPi);
  setColor(cr, scaled(m.stone, broken ? 0.55 : 1.1), 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (broken) {
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.2);
    cairo_line_to(cr, cx, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.4);
    setColor(cr, kNavy, 0.8);
    cairo_stroke(cr);
  }
  if (look == Machine || look == Void || look == Sky) {  // a glowing cap
    cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
    fillRadial(cr, cx, cy, r * 0.3, kWhite, look == Sky ? kGold : kCyan);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

void structures(Sheet& s) {
  const StageLook look = s.look;
  const Materials m = materials(look);
  // 3 x 3 walled enclosure with a floor.
  composite(s, {160, 161, 162, 176, 177, 178, 192, 193, 194}, 3, 3, [&](Canvas&, cairo_t* cr) {
    Rng rng(s.seed + 1600);
    cairo_rectangle(cr, 28, 28, 136, 136);
    const Rgb floor = scaled(m.stone, 0.7);
    fillVertical(cr, 28, 164, mix(floor, kWhite, 0.1), scaled(floor, 0.8));
    cairo_new_path(cr);
    for (int i = 0; i <= 8; ++i) {  // flagstone joints
      setColor(cr, scaled(floor, 0.6), 0.8);
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, 28 + i * 17, 28);
      cairo_line_to(cr, 28 + i * 17, 164);
      cairo_move_to(cr, 28, 28 + i * 17);
      cairo_line_to(cr, 164, 28 + i * 17);
      cairo_stroke(cr);
    }
    wallRun(cr, look, 20, 24, 84, 24, 14, rng);
    wallRun(cr, look, 112, 24, 172, 24, 14, rng);
    wallRun(cr, look, 24, 32, 24, 160, 14, rng);
    wallRun(cr, look, 168, 32, 168, 104, 14, rng);
    wallRun(cr, look, 20, 166, 150, 166, 14, rng);
    pillar(cr, look, 24, 24, 11, false);
    pillar(cr, look, 168, 24, 11, true);
    pillar(cr, look, 24, 166, 11, false);
    pillar(cr, look, 168, 166, 11, false);
    for (int i = 0; i < 6; ++i) shadedBlob(cr, rng.range(150, 180), rng.range(110, 150), 5, 4, m.stone, rng);
  });
  // 2 x 2 block: bunker, housing or big rock.
  composite(s, {163, 164, 179, 180}, 2, 2, [&](Canvas&, cairo_t* cr) {
    Rng rng(s.seed + 1700);
    if (look == Forest || look == Desert || look == Sky) {
      shadedBlob(cr, 62, 62, 50, 44, look == Sky ? rgb(0x8a7a60) : m.stone, rng, 11);
      mossOrSnow(cr, look, 24, 24, 70, 50, rng);
    } else {
      raisedBox(cr, 16, 14, 92, 88, 14, m.stone, m.stoneDark);
      cairo_rectangle(cr, 32, 30, 60, 14);
      setColor(cr, kNavyDeep);
      cairo_fill(cr);
      cairo_rectangle(cr, 34, 32, 56, 10);
      setColor(cr, look == Snow ? rgb(0xa0e0ff) : m.accent, 0.9);
      cairo_fill(cr);
      for (int i = 0; i < 4; ++i) rivet(cr, 24 + (i % 2) * 76, 22 + (i / 2) * 72, 3);
      cairo_move_to(cr, 30, 70);
      cairo_line_to(cr, 94, 70);
      cairo_move_to(cr, 30, 82);
      cairo_line_to(cr, 94, 82);
      setColor(cr, scaled(m.stone, 0.6));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      mossOrSnow(cr, look, 16, 14, 92, 40, rng);
    }
  });
  // Single props.
  cairo_t* cr = s.cr();
  const auto at = [&](int t) {
    cairo_save(cr);
    cairo_translate(cr, tileX(t), tileY(t));
  };
  at(165);
  pillar(cr, look, 32, 32, 13, true);
  cairo_restore(cr);
  at(166);  // statue / monument: a stepped base and a figure-like obelisk
  raisedBox(cr, 14, 36, 36, 16, 5, m.stone, m.stoneDark);
  raisedBox(cr, 22, 12, 20, 28, 8, mix(m.stone, kGold, look == Sky ? 0.5 : 0.15), m.stoneDark);
  cairo_arc(cr, 32, 20, 4, 0, 2 * kPi);
  fillRadial(cr, 32, 20, 4, kWhite, look == Machine || look == Void ? kCyan : kGold);
  cairo_new_path(cr);
  cairo_restore(cr);
  at(181);  // crates / debris pile
  {
    Rng rng(s.seed + 181);
    raisedBox(cr, 12, 22, 22, 20, 6, m.wood, scaled(m.wood, 0.55));
    raisedBox(cr, 30, 30, 20, 18, 6, mix(m.wood, kWhite, 0.1), scaled(m.wood, 0.5));
    raisedBox(cr, 22, 10, 16, 14, 5, m.wood, scaled(m.wood, 0.5));
    mossOrSnow(cr, look, 12, 10, 38, 20, rng);
  }
  cairo_restore(cr);
  at(182);  // small rock / stump
  {
    Rng rng(s.seed + 182);
    if (look == Forest) {
      cairo_arc(cr, 34, 36, 12, 0, 2 * kPi);
      setColor(cr, kNavyDeep, 0.4);
      cairo_fill(cr);
      cairo_arc(cr, 32, 32, 12, 0, 2 * kPi);
      fillRadial(cr, 30, 30, 14, rgb(0xd8b078), rgb(0x7a5030));
      setColor(cr, kNavy);
      cairo_set_line_width(cr, 1.3);
      cairo_stroke(cr);
      for (int i = 1; i <= 3; ++i) {
        cairo_arc(cr, 32, 32, i * 3, 0, 2 * kPi);
        setColor(cr, rgb(0x8a6038), 0.7);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
      }
    } else {
      shadedBlob(cr, 32, 32, 14, 11, m.stone, rng, 8);
      mossOrSnow(cr, look, 20, 22, 24, 12, rng);
    }
  }
  cairo_restore(cr);
  at(183);  // lamp / beacon
  pillar(cr, look, 32, 36, 8, false);
  cairo_arc(cr, 32, 34, 10, 0, 2 * kPi);
  fillRadial(cr, 32, 34, 10, kWhite, look == Forest || look == Desert ? rgb(0xffb040) : kCyan, 0.9, 0.0);
  cairo_new_path(cr);
  cairo_restore(cr);
  // Wall pieces.
  {
    Rng rng(s.seed + 195);
    at(195);
    wallRun(cr, look, 0, 32, 64, 32, 16, rng);
    cairo_restore(cr);
    at(196);
    wallRun(cr, look, 32, 0, 32, 64, 16, rng);
    cairo_restore(cr);
    at(197);
    for (int i = 0; i < 9; ++i) shadedBlob(cr, rng.range(14, 50), rng.range(16, 50), rng.range(4, 9), rng.range(3, 7), m.stone, rng);
    cairo_restore(cr);
    at(198);
    pillar(cr, look, 32, 32, 14, false);
    cairo_restore(cr);
    at(199);
    wallRun(cr, look, 32, 32, 64, 32, 16, rng);
    wallRun(cr, look, 32, 32, 32, 64, 16, rng);
    pillar(cr, look, 32, 32, 11, false);
    cairo_restore(cr);
  }
}

// ---------------------------------------------------------------------------
// Layer 2: covers (tree crowns, clouds), bridges, beams, wisps.

Rgb coverLight(StageLook look) {
  switch (look) {
    case Forest: return rgb(0x8ccf5a);
    case Desert: return rgb(0xf0d8a8);
    case Machine: return rgb(0xe8eef4);
    case Void: return rgb(0xd8a8ff);
    default: return rgb(0xffffff);
  }
}
Rgb coverShade(StageLook look) {
  switch (look) {
    case Forest: return rgb(0x1a4a1a);
    case Desert: return rgb(0x9a7048);
    case Machine: return rgb(0x7a8494);
    case Void: return rgb(0x3a1a6a);
    case Snow: return rgb(0x8aa0c8);
    case Sea: return rgb(0x7a94b8);
    default: return rgb(0x7a9cc8);
  }
}

// A cover made of overlapping shaded puffs inside the ellipse (cx, cy, rx, ry).
void puffCover(cairo_t* cr, StageLook look, double cx, double cy, double rx, double ry, uint32_t seed) {
  Rng rng(seed);
  const Rgb light = coverLight(look), dark = coverShade(look);
  const int n = static_cast<int>(rx * ry / 90) + 6;
  struct Puff {
    double x, y, r;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < n; ++i) {
    const double a = rng.range(0, 2 * kPi), k = std::sqrt(rng.unit()) * 0.78;
    const double r = std::min(rx, ry) * rng.range(0.22, 0.36);
    puffs.push_back({cx + std::cos(a) * (rx - r) * k, cy + std::sin(a) * (ry - r) * k, r});
  }
  // Sort from the back (upper left) to the front (lower right) so rims overlap well.
  std::sort(puffs.begin(), puffs.end(), [](const Puff& p, const Puff& q) { return p.x + p.y < q.x + q.y; });
  // Outline pass: everything slightly larger in navy.
  for (const Puff& p : puffs) {
    cairo_arc(cr, p.x, p.y, p.r + 1.5, 0, 2 * kPi);
    cairo_close_path(cr);
  }
  setColor(cr, look == Forest ? rgb(0x0b2010) : kNavy);
  cairo_fill(cr);
  for (const Puff& p : puffs) {
    cairo_arc(cr, p.x, p.y, p.r, 0, 2 * kPi);
    fillRadial(cr, p.x - p.r * 0.45, p.y - p.r * 0.5, p.r * 1.55, light, dark);
    cairo_new_path(cr);
    if (look == Forest) {  // leaf clumps
      for (int k = 0; k < 5; ++k) {
        const double a = rng.range(-kPi, 0), rr = p.r * rng.range(0.3, 0.7);
        cairo_arc(cr, p.x + std::cos(a) * rr, p.y + std::sin(a) * rr, p.r * 0.28, 0, 2 * kPi);
        setColor(cr, mix(light, kWhite, 0.15), 0.25);
        cairo_fill(cr);
      }
    }
  }
}

void coverBlocks(Sheet& s) {
  const StageLook look = s.look;
  composite(s, {208, 209, 210, 224, 225, 226, 240, 241, 242}, 3, 3,
            [&](Canvas&, cairo_t* cr) { puffCover(cr, look, 96, 96, 90, 90, s.seed + 2080); });
  composite(s, {211, 212, 227, 228}, 2, 2,
            [&](Canvas&, cairo_t* cr) { puffCover(cr, look, 64, 64, 60, 58, s.seed + 2110); });
  composite(s, {213}, 1, 1, [&](Canvas&, cairo_t* cr) { puffCover(cr, look, 32, 32, 28, 26, s.seed + 2130); });
  composite(s, {229}, 1, 1, [&](Canvas&, cairo_t* cr) { puffCover(cr, look, 32, 30, 29, 22, s.seed + 2290); });
  // Wisp: a thin streak of mist.
  composite(s, {247}, 1, 1, [&](Canvas&, cairo_t* cr) {
    Rng rng(s.seed + 2470);
    for (int i = 0; i < 4; ++i) {
      const double y = 18 + i * 8 + rng.range(-2, 2);
      cairo_move_to(cr, 6 + rng.range(0, 8), y);
      cairo_curve_to(cr, 24, y - 6, 40, y + 6, 58 - rng.range(0, 8), y);
      setColor(cr, kNavy);
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
      setColor(cr, coverLight(look));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  });
}

// A bridge deck segment along x in a 64 x 64 frame; `end` -1 west end, 0 middle, 1 east end.
void bridgeSegment(cairo_t* cr, StageLook look, int end) {
  const Materials m = materials(look);
  const double x0 = end < 0 ? 10 : 0, x1 = end > 0 ? 54 : 64;
  // Shadow under the deck.
  cairo_rectangle(cr, x0 + 4, 22, x1 - x0, 30);
  setColor(cr, kNavyDeep, 0.35);
  cairo_fill(cr);
  const bool wood = look == Forest || look == Sea;
  const bool metal = look == Machine || look == Void;
  const Rgb deck = wood ? m.wood : (metal ? kSteel : m.stone);
  cairo_rectangle(cr, x0, 18, x1 - x0, 28);
  fillVertical(cr, 18, 46, mix(deck, kWhite, 0.25), scaled(deck, 0.7));
  cairo_new_path(cr);
  if (wood) {
    for (double x = x0 + 6; x < x1; x += 7) {
      cairo_move_to(cr, x, 19);
      cairo_line_to(cr, x, 45);
    }
    setColor(cr, scaled(deck, 0.45), 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  } else {
    for (double x = x0 + 16; x < x1; x += 16) {
      cairo_move_to(cr, x, 19);
      cairo_line_to(cr, x, 45);
    }
    setColor(cr, scaled(deck, 0.55), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  if (look == Void) {
    cairo_move_to(cr, x0, 32);
    cairo_line_to(cr, x1, 32);
    glowStroke(cr, kCyan, 1.5, 0.9);
  }
  // Railings.
  for (double ry : {17.0, 45.0}) {
    cairo_rectangle(cr, x0, ry - 2, x1 - x0, 4);
    fillVertical(cr, ry - 2, ry + 2, look == Sky ? kGoldLight : mix(deck, kWhite, 0.4), scaled(look == Sky ? kGold : deck, 0.5));
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, x0, 18, x1 - x0, 28);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (end != 0) {  // abutment
    const double ax = end < 0 ? x0 - 6 : x1 - 4;
    raisedBox(cr, ax, 12, 10, 40, 5, m.stone, m.stoneDark);
  }
}

void bridges(Sheet& s) {
  const StageLook look = s.look;
  const int horizontal[3] = {243, 244, 245}, vertical[3] = {214, 230, 246};
  for (int i = 0; i < 3; ++i) {
    composite(s, {horizontal[i]}, 1, 1, [&](Canvas&, cairo_t* cr) { bridgeSegment(cr, look, i - 1); });
    composite(s, {vertical[i]}, 1, 1, [&](Canvas&, cairo_t* cr) {
      // The same deck turned a quarter: north end first.
      cairo_translate(cr, 64, 0);
      cairo_rotate(cr, kPi / 2);
      bridgeSegment(cr, look, i - 1);
    });
  }
  // Beams / pipes.
  for (int i = 0; i < 2; ++i) {
    composite(s, {i == 0 ? 215 : 231}, 1, 1, [&](Canvas&, cairo_t* cr) {
      if (i == 1) {
        cairo_translate(cr, 64, 0);
        cairo_rotate(cr, kPi / 2);
      }
      const Materials m = materials(look);
      const bool pipe = look == Machine || look == Snow || look == Void;
      cairo_rectangle(cr, 0, 30, 64, 14);
      setColor(cr, kNavyDeep, 0.35);
      cairo_fill(cr);
      cairo_rectangle(cr, 0, 22, 64, 16);
      const Rgb c = pipe ? kSteel : m.wood;
      fillVertical(cr, 22, 38, mix(c, kWhite, 0.55), scaled(c, 0.45));
      setColor(cr, kNavy);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      if (pipe) {
        for (double x : {8.0, 40.0}) {
          cairo_rectangle(cr, x, 20, 8, 20);
          fillVertical(cr, 20, 40, kSteelLight, kSteelDark);
          setColor(cr, kNavy);
          cairo_stroke(cr);
        }
      }
    });
  }
}

// ---------------------------------------------------------------------------

void paintStage(Canvas& canvas, const StageTiles& st) {
  Sheet s{canvas, st.look, st.seed};
  const ShapeSpec allA{Shape::AllA, false, false, false}, allB{Shape::AllB, false, false, false};

  // A fills and variants.
  groundTile(s, 0, allA);
  for (int t : {1, 2, 3}) groundTile(s, t, allA, static_cast<uint32_t>(t));
  const Deco decoA[4] = {Deco::Stones, Deco::Plants, Deco::Crater, Deco::Rubble};
  for (int i = 0; i < 4; ++i) {
    groundTile(s, 4 + i, allA, static_cast<uint32_t>(4 + i));
    decorate(s, 4 + i, decoA[i], st.seed * 7 + static_cast<uint32_t>(i));
  }
  const Deco decoMore[3] = {Deco::Scorch, Deco::Debris, Deco::Marker};
  for (int i = 0; i < 3; ++i) {
    groundTile(s, 37 + i, allA, static_cast<uint32_t>(37 + i));
    decorate(s, 37 + i, decoMore[i], st.seed * 11 + static_cast<uint32_t>(i));
  }
  groundTile(s, 54, allA, 54, 0.88);
  groundTile(s, 55, allA, 55, 0.82);
  for (int t = 100; t <= 103; ++t) groundTile(s, t, allA, static_cast<uint32_t>(t), 1.08);
  for (int t = 112; t <= 119; ++t) {
    groundTile(s, t, allA, static_cast<uint32_t>(t), 0.9);
    decorate(s, t, Deco::Scorch, st.seed * 13 + static_cast<uint32_t>(t));
    if (t % 2) decorate(s, t, Deco::Embers, st.seed * 17 + static_cast<uint32_t>(t));
    else decorate(s, t, Deco::Debris, st.seed * 19 + static_cast<uint32_t>(t));
  }

  // The B block and concave corners.
  groundTile(s, 16, {Shape::Corner, false, false, false});
  groundTile(s, 17, {Shape::Edge, false, false, false});
  groundTile(s, 18, {Shape::Corner, true, false, false});
  groundTile(s, 32, {Shape::Edge, false, false, true});
  groundTile(s, 33, allB);
  groundTile(s, 34, {Shape::Edge, true, false, true});
  groundTile(s, 48, {Shape::Corner, false, true, false});
  groundTile(s, 49, {Shape::Edge, false, true, false});
  groundTile(s, 50, {Shape::Corner, true, true, false});
  groundTile(s, 19, {Shape::Concave, false, false, false});
  groundTile(s, 20, {Shape::Concave, true, false, false});
  groundTile(s, 35, {Shape::Concave, false, true, false});
  groundTile(s, 36, {Shape::Concave, true, true, false});
  // B variants.
  groundTile(s, 21, allB, 21);
  for (int t : {22, 23, 51, 52, 53}) groundTile(s, t, allB, static_cast<uint32_t>(t));
  decorateB(s, 22, 0, st.seed + 22);
  decorateB(s, 23, 1, st.seed + 23);
  decorateB(s, 52, 0, st.seed + 52);
  // 96: B fill; on stage 1 the water's four animation frames are 96 .. 99.
  for (int f = 0; f < 4; ++f) groundTile(s, 96 + f, allB, 0, 1.0, st.look == Forest ? f : 0);
  if (st.look != Forest) {
    for (int f = 1; f < 4; ++f) groundTile(s, 96 + f, allB, static_cast<uint32_t>(96 + f));
  }

  // Big ground features.
  composite(s, {64, 65, 80, 81}, 2, 2, [&](Canvas& c, cairo_t* cr) {
    paintGround(c, 0, 0, 128, 128, st.look, allA, params(s, 64), params(s, 64));
    crater(cr, 64, 64, 40, baseColorA(st.look));
    Rng rng(st.seed + 640);
    for (int i = 0; i < 8; ++i) {
      const double a = rng.range(0, 2 * kPi);
      shadedBlob(cr, 64 + std::cos(a) * 52, 64 + std::sin(a) * 50, 5, 4, materials(st.look).stone, rng);
    }
  });
  composite(s, {66, 67, 82, 83}, 2, 2, [&](Canvas& c, cairo_t* cr) {
    paintGround(c, 0, 0, 128, 128, st.look, allA, params(s, 66), params(s, 66));
    const Materials m = materials(st.look);
    // A round plate with an inlaid sigil: stone circle, landing pad or seal.
    cairo_arc(cr, 66, 67, 50, 0, 2 * kPi);
    setColor(cr, kNavyDeep, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, 64, 64, 50, 0, 2 * kPi);
    fillRadial(cr, 50, 50, 80, mix(m.stone, kWhite, 0.3), scaled(m.stone, 0.55));
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 64, 64, 40, 0, 2 * kPi);
    glowStroke(cr, st.look == Sky ? kGold : (st.look == Machine ? m.accent : kCyan), 1.5, 0.8);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3;
      cairo_move_to(cr, 64 + std::cos(a) * 14, 64 + std::sin(a) * 14);
      cairo_line_to(cr, 64 + std::cos(a) * 36, 64 + std::sin(a) * 36);
    }
    glowStroke(cr, st.look == Sky ? kGold : kCyan, 1.2, 0.7);
    cairo_arc(cr, 64, 64, 10, 0, 2 * kPi);
    fillRadial(cr, 64, 64, 10, kWhite, st.look == Sky ? kGold : kCyan);
    cairo_new_path(cr);
  });
  composite(s, {68, 69, 70, 71, 84, 85, 86, 87}, 4, 2, [&](Canvas& c, cairo_t* cr) {
    paintGround(c, 0, 0, 256, 128, st.look, allA, params(s, 68), params(s, 68));
    const Materials m = materials(st.look);
    Rng rng(st.seed + 680);
    // A ruined floor of slabs, some missing.
    for (int gy = 0; gy < 4; ++gy) {
      for (int gx = 0; gx < 9; ++gx) {
        if (rng.unit() < 0.18) continue;
        const double x = 14 + gx * 25.5, y = 14 + gy * 25;
        cairo_rectangle(cr, x + 1, y + 1, 23, 23);
        const Rgb c0 = scaled(m.stone, rng.range(0.75, 1.0));
        fillVertical(cr, y, y + 24, mix(c0, kWhite, 0.2), scaled(c0, 0.7));
        setColor(cr, kNavy, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
    }
    cairo_move_to(cr, 20, 64);
    cairo_line_to(cr, 236, 64);
    glowStroke(cr, st.look == Sky ? kGold : (st.look == Machine ? m.accent : kCyan), 1.2, 0.6);
  });

  // Layer 1.
  roadTile(s, 128, N | S, false);
  roadTile(s, 129, E | W, false);
  roadTile(s, 130, N | S | E | W, false);
  roadTile(s, 131, S | E, false);
  roadTile(s, 132, S | W, false);
  roadTile(s, 133, N | E, false);
  roadTile(s, 134, N | W, false);
  roadTile(s, 135, S, false);
  roadTile(s, 144, N | S | E, false);
  roadTile(s, 145, N | S | W, false);
  roadTile(s, 146, E | W | S, false);
  roadTile(s, 147, E | W | N, false);
  roadTile(s, 148, N, false);
  roadTile(s, 149, N | S, true);
  roadTile(s, 150, E | W, true);
  roadTile(s, 151, E, false);
  roadTile(s, 167, W, false);
  structures(s);

  // Layer 2.
  coverBlocks(s);
  bridges(s);
}

}  // namespace

bool generateTiles(const GeneratorContext& ctx) {
  for (const StageTiles& st : kStages) {
    if (!paintSheet(ctx, st.file, [&](Canvas& c) { paintStage(c, st); })) return false;
  }
  return true;
}

const char* tileSheetFile(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kStages)) ? kStages[index].file : nullptr;
}

void paintTileSheet(int index, Canvas& canvas) { paintStage(canvas, kStages[index]); }

}  // namespace assets::screens
