// Road tiles of layer 1: a 32-pixel band from the centre towards each listed
// side, painted pixel by pixel with the look's surface (cobbles, planks, slabs,
// a rutted trail, grating, marble) and edge; damaged roads lose patches.
#include <algorithm>
#include <cmath>

#include "pictures_screens_tiles.h"

namespace assets::screens::tiles {

using namespace draw;

namespace {

// Projects the point onto segment AB, clamps the projection to the segment's ends and measures the
// distance to that point. Every segment passed below is 36 long, so the denominator is never zero.
double segmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double t = clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
  return std::hypot(x - ax - vx * t, y - ay - vy * t);
}

// dirs is a bit set of N, S, E and W. Each set bit adds an arm from the centre (32, 32) to 4 px
// past that edge, and the union of the arms is the minimum of their distances. With no bits set
// the result stays 1e9, so roadTile leaves the whole tile transparent.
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
      // Odd rows shift by 4, so joints alternate. cx and cy run −4..4 around each cobble's centre,
      // and e > 3.2 marks the outer 0.8 px as mortar. The hash gives a tone of 0.85, 0.89, …,
      // 1.01. Inside a cobble the brightness is 1 + (−cx − cy) × 0.03, so the upper-left corner
      // (−3, −3) gets ×1.18.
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
      // The grain noise samples x at a fifth of the scale and is seeded per plank, so the grain
      // differs from plank to plank. The plank tone cycles ×0.9, 1.0 and 1.1.
      Rgb c = scaled(ramp({rgb(0x6a4628), rgb(0xb08050)}, n * 0.6 + periodicNoise(x * 0.2, y, 2, 64, seed + plank) * 0.4),
                     0.9 + 0.1 * (plank % 3));
      // The top 1.2 px of each 8-px plank is the dark gap.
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
      // The ruts are added by roadTile, not here.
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
      // The gold inlay is added by roadTile.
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

}  // namespace

// Each pixel is placed by its distance from the nearest arm's centre line. The road is 31 px wide,
// with a half-pixel fade at its outer edge.
void roadTile(Sheet& s, int t, int dirs, bool damaged) {
  const int ox = tileX(t), oy = tileY(t);
  const Rgb edge = materials(s.look).roadEdge;
  forEachPixel(s.canvas, ox, oy, kTile, kTile, [&](int px, int py, double& r, double& g, double& b, double& a) {
    const double x = px - ox + 0.5, y = py - oy + 0.5;
    const double d = roadDistance(dirs, x, y);
    const double half = 15.5;
    // Beyond 16 px the pixel is fully transparent.
    if (d > half + 0.5) {
      a = 0;
      return;
    }
    // Damage cuts holes where the noise passes 0.64, but the central 4 px of each arm are kept.
    if (damaged && fbm(x, y, 64, s.seed + 900, 3, 16) > 0.64 && d > 4) {
      a = 0;
      return;
    }
    Rgb c = roadSurface(s.look, x, y, s.seed);
    if (s.look == Snow) {  // ruts
      // Ruts run along N/S unless the tile also has an E/W arm and the pixel is farther from x =
      // 32 than from y = 32. At a junction each pixel therefore follows the arm it lies in.
      const bool vertical = (dirs & (N | S)) != 0 && !((dirs & (E | W)) != 0 && std::fabs(y - 32) < std::fabs(x - 32));
      const double across = vertical ? std::fabs(x - 32) : std::fabs(y - 32);
      // Ruts are 4 px wide, from 5 to 9 px either side of the centre line.
      if (std::fabs(across - 7) < 2) c = scaled(c, 0.82);
    }
    if (s.look == Sky && std::fabs(d - 10) < 1) c = rgb(0xe2b44c);
    if (s.look == Void) c = mix(c, rgb(0x46e0ff), smoothstep(10, 15, d) * 0.8);
    // The outer 2.5 px are mostly edge colour, and the outermost 0.8 px is the edge at 45 %.
    if (d > half - 2.5) c = mix(c, edge, 0.8);
    if (d > half - 0.8) c = scaled(edge, 0.45);
    // Coverage is 1 up to d = 15 and falls to 0.5 at d = 15.5.
    const double cover = clamp01(half + 0.5 - d);
    r = c.r;
    g = c.g;
    b = c.b;
    a = cover;
  });
}

}  // namespace assets::screens::tiles
