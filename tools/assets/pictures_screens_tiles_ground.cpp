// The ground of the stage tiles, painted pixel by pixel: two materials per
// look (A, the land; B, water, sand, ice or coolant), each an albedo and a
// height from noise that repeats every 64 pixels, shaded by the height's slope;
// the border between them follows a signed distance through the middle of
// the cell edges, with a treatment of its own per look.
#include <algorithm>
#include <cmath>

#include "pictures_screens_tiles.h"

namespace assets::screens::tiles {

using namespace draw;

namespace {

// Ground materials. Each returns an albedo and a height; the painter shades by
// the height's slope with light from the upper left.

struct Ground {
  // Albedo before slope shading and before p.tone is applied.
  Rgb color;
  // Only differences between neighbouring samples matter, so the absolute level has no effect on
  // the shading.
  double height;
};

// n is the base noise with a period of 64 pixels. When p.variant is not 0, a second field v is
// added. It is seeded from p.seed + variant × 31, centred on 0 and scaled by interior(x, y). Each
// look then builds its colour from ramps over n plus patterns of its own, and p.tone scales the
// result at the end.
Ground groundA(StageLook look, double x, double y, const GroundParams& p) {
  const double v = p.variant ? (fbm(x, y, 64, p.seed + p.variant * 31, 3, 16) - 0.5) * interior(x, y) : 0;
  const double n = fbm(x, y, 64, p.seed, 4, 16) + v * 0.6;
  Ground g{};
  switch (look) {
    case Forest: {
      const double blades = periodicNoise(x, y, 2, 64, p.seed + 9);
      const double moss = fbm(x, y, 64, p.seed + 5, 2, 32);
      g.color = ramp({rgb(0x1a3316), rgb(0x2f5a24), rgb(0x5d8a38), rgb(0x9dbb5c)}, n * 0.9 + blades * 0.18);
      // Moss starts to show where the moss noise passes 0.55 and reaches its full weight of 45 %
      // at 0.75.
      g.color = mix(g.color, rgb(0x4a5a2a), smoothstep(0.55, 0.75, moss) * 0.45);
      g.height = n + blades * 0.15;
      break;
    }
    case Sea: {
      // The phase of both waves is bent by n, so the crests wander. Foam shows only where w × w2 +
      // 0.3 v passes 0.9.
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
      // About the top 1.5 % of the glint noise is forced to pure white.
      if (glint > 0.985) g.color = rgb(0xffffff);
      g.height = n * 1.3;
      break;
    }
    case Machine: {
      // px and py index 32 × 32 panels, and lx and ly give the position inside a panel. The hash
      // gives each panel a tone offset of 0, 0.05 or 0.1. The brushed noise samples y at a tenth
      // of the scale, so it changes slowly along y.
      const int px = static_cast<int>(x) / 32, py = static_cast<int>(y) / 32;
      const double lx = x - px * 32, ly = y - py * 32;
      const double panelTone = (hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py) + p.seed) % 3) * 0.05;
      const double brushed = periodicNoise(x, y * 0.1, 2, 64, p.seed + 4) * 0.12;
      g.color = ramp({rgb(0x2e3744), rgb(0x56616f), rgb(0x8e9aa8)}, 0.45 + panelTone + brushed + (n - 0.5) * 0.35);
      const double grime = smoothstep(0.55, 0.8, fbm(x, y, 64, p.seed + 8, 3, 32));
      g.color = mix(g.color, rgb(0x3a3020), grime * 0.35);
      double h = 0.5;
      // The left and top 1.5 px of each panel are darkened and lowered, and the right and bottom
      // 1.5 px are brightened. With the light at the upper left, this reads as a bevel.
      if (lx < 1.5 || ly < 1.5) {  // panel seams
        g.color = scaled(g.color, 0.45);
        h = 0.2;
      } else if (lx > 30.5 || ly > 30.5) {
        g.color = scaled(g.color, 1.25);
      }
      const double rx = lx - 5, ry = ly - 5;  // a rivet in each panel's corner
      // The rivet is centred at (5, 5) in the panel with radius √4.5 ≈ 2.1. Its colour goes from
      // light to dark along rx + ry. For example, rx = ry = −1.5 gives (−3 + 3) / 6 = 0, the
      // lightest colour.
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
      // Stars use 8 × 8 cells, and only cells whose hash is divisible by 7 get one. Bits 8 and 12
      // of the hash place the star 1.5..5.5 into the cell, and bit 20 picks bluish or warm white.
      const uint32_t cellHash = hash(static_cast<uint32_t>(x / 8) + 77, static_cast<uint32_t>(y / 8) + p.seed);
      if (cellHash % 7 == 0) {  // a star in some 8 x 8 cells
        const double sx = static_cast<int>(x / 8) * 8 + 1.5 + (cellHash >> 8) % 5;
        const double sy = static_cast<int>(y / 8) * 8 + 1.5 + (cellHash >> 12) % 5;
        const double d = std::hypot(x + 0.5 - sx, y + 0.5 - sy);
        // The weight 1.2 − d is full within 0.2 px of the star and zero beyond 1.2 px.
        g.color = mix(g.color, (cellHash >> 20) % 2 ? rgb(0xcfe8ff) : rgb(0xffe6c0), clamp01(1.2 - d));
      }
      g.height = 0.5;
      break;
    }
  }
  g.color = scaled(g.color, p.tone);
  return g;
}

// Same scheme as groundA with its own seeds. depth comes from paintGround: 0 at the border, rising
// to 1 at 18 px into B. phase steps a quarter turn per p.frame, so frames 0..3 cycle and frame 4
// matches frame 0. Only Forest and Machine use the phase.
Ground groundB(StageLook look, double x, double y, double depth, const GroundParams& p) {
  const double v = p.variant ? (fbm(x, y, 64, p.seed + p.variant * 37, 3, 16) - 0.5) * interior(x, y) : 0;
  const double n = fbm(x, y, 64, p.seed + 1000, 4, 16) + v * 0.5;
  const double phase = p.frame * kPi / 2;
  Ground g{};
  switch (look) {
    case Forest: {
      const double r1 = wave(x, y, 1, 2, phase + 2 * n), r2 = wave(x, y, -2, 1, -phase + 3 * n);
      // (1 − depth) × 0.5 lightens the water toward the shore.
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
      // cracks is small only near the 0.5 contour of a noise field. Below 0.018 it gives thin
      // lines, which are darkened and lowered by 0.1 so the shading also marks them.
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
      // A narrower band than the desert's (0.012) is whitened rather than darkened.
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
      // The quantised field is flat inside each facet, so the slope is zero there and jumps at the
      // facet edges.
      g.height = f * 2;
      break;
    }
  }
  g.color = scaled(g.color, p.tone);
  return g;
}

// dhx and dhy are forward differences toward the right and downward. When height rises that way,
// the surface faces the upper-left light and gets brighter. For example, strength 6 with dhx =
// 0.02 and dhy = 0.01 gives ×1.18.
Rgb shade(const Ground& g, double dhx, double dhy, double strength) {
  return scaled(g.color, 1 + strength * (dhx + dhy));
}

// The b flag selects material B. A strength of 0 gives flat colour, as for Machine's coolant and
// Void's land. The return of 1 after the switch is reached only for a look not listed.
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

double wobble(double t, uint32_t seed) {
  // 0 at both ends, so borders meet their neighbours at the cell edge's middle.
  const double s = std::sin(kPi * t / kTile);
  // t runs along the edge from 0 to kTile. The squared sine envelope pins the ends, and the sum of
  // a 2-cycle sine (whose phase is shifted by seed % 7 radians) and a 3-cycle sine stays within
  // ±3.6.
  return s * s * (2.2 * std::sin(2 * kPi * t / kTile * 2 + (seed % 7)) + 1.4 * std::sin(2 * kPi * t / kTile * 3));
}

// Corner shape: B in the lower-right quarter (before mirroring), rounded.
double cornerDistance(double x, double y) {
  // Positive inside B. The straight sides are x = 32 and y = 32, joined by an arc of radius 18
  // centred at (50, 50). For example, (40, 60) gives px = 10, py = 0 and 18 − 10 = 8 = x − 32,
  // while the point (32, 32) gives 18 − 25.5 ≈ −7.5, so it lies in A.
  const double r = 18;
  const double px = std::max(32 + r - x, 0.0), py = std::max(32 + r - y, 0.0);
  if (px > 0 || py > 0) return r - std::hypot(px, py);
  return std::min(x - 32, y - 32);
}

double shapeDistance(const ShapeSpec& s, double x, double y, uint32_t seed) {
  // ±100 puts the whole tile far from any border, so only one material is sampled and no border
  // treatment applies.
  if (s.shape == Shape::AllA) return -100;
  if (s.shape == Shape::AllB) return 100;
  // Flipping mirrors the sample point, so one Edge or Corner shape covers all four orientations.
  double u = s.flipX ? kTile - x : x, v = s.flipY ? kTile - y : y;
  switch (s.shape) {
    case Shape::Edge:
      // A vertical edge has B to the right of x = 32 and wobbles along v. A horizontal edge has B
      // below y = 32 and wobbles along u.
      return s.vertical ? u - 32 + wobble(v, seed) : v - 32 + wobble(u, seed);
    case Shape::Corner:
      return cornerDistance(u, v);
    case Shape::Concave:
      // Negating the corner swaps the materials: A fills the rounded lower-right quarter and B the
      // rest.
      return -cornerDistance(u, v);
    default:
      return -100;
  }
}

}  // namespace

// Paints a w × h area one pixel at a time. Local coordinates wrap every kTile, so a wider area
// repeats the same shape. d < 0 is A and d > 0 is B, and both are computed across −1 < d < 1 so
// the two can be blended there. Each material is sampled three times per pixel to get its slope.
// The border wobble is seeded from pa.seed.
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
      // Zero on the A side and at the border, reaching 1 at 18 px into B. The same depth is passed
      // for the neighbour samples, so it changes the colour but not the slope.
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
          // The foam band starts 8..11 px into the land, depending on the noise, and its strength
          // also varies with the noise, from 0.6 to 1.0.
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
          // The lip spans d from −3.5 to 0.5 and shades from light to dark as (d + 3.5) / 4 goes
          // from 0 to 1. Between 3.5 and 10 px into the floor come diagonal bands 6 px on and 6 px
          // off along x + y.
          if (d > -3.5 && d < 0.5) colA = mix(rgb(0xdde6ee), rgb(0x55606c), clamp01((d + 3.5) / 4));
          else if (d <= -3.5 && d > -10) {
            const bool stripe = std::fmod(x + y + 64, 12) < 6;
            colA = stripe ? rgb(0xe8b820) : rgb(0x202634);
          }
          break;
        case Sky:  // island rim: rock edge, shadow cast on the clouds
          // The first 6 px of B are replaced by rock, and the land side darkens by up to 35 %
          // toward the edge.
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
    // Darkens by ×0.6 on the line itself, rising back to ×1 at 1.2 px. The sea side is left
    // unlined so its foam is not cut.
    if (std::fabs(d) < 1.2 && shape.shape != Shape::AllA && shape.shape != Shape::AllB && look != Sea)
      out = scaled(out, 0.6 + 0.4 * std::fabs(d) / 1.2);
    r = out.r;
    g = out.g;
    b = out.b;
    a = 1;
  });
}

}  // namespace assets::screens::tiles
