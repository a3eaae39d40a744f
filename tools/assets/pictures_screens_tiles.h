// The parts of the stage tile painter, shared by its files: the ground
// (pictures_screens_tiles_ground.cpp), decorations (_decorations), roads
// (_roads), structures and the shaded blobs (_structures), covers and bridges
// (_covers), and the sheet assembly with the small shared maths and the
// materials table (pictures_screens_tiles.cpp).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "canvas.h"
#include "draw.h"

namespace assets::screens::tiles {

using draw::Rgb;

inline constexpr int kTile = 64;

enum StageLook { Forest, Sea, Desert, Snow, Machine, Sky, Void };

// ---- Small shared maths -----------------------------------------------------

double smoothstep(double a, double b, double v);
// Colour ramp through 2..4 stops at even spacing.
Rgb ramp(std::initializer_list<Rgb> stops, double t);
// 0 at the tile's edges, 1 from `margin` pixels inwards: variant detail fades out
// before the edge so every variant still joins every other tile.
double interior(double x, double y, double margin = 12);
double wave(double x, double y, int fx, int fy, double phase = 0);
uint32_t hash(uint32_t a, uint32_t b);

// ---- Ground -------------------------------------------------------------------

struct GroundParams {
  uint32_t seed;
  uint32_t variant;  // 0 for the base look; other values add interior detail
  double tone;       // brightness factor of the variant
  int frame;         // animation frame (stage 1 water)
};

// Shapes of the B region in a tile: signed distance, positive inside B.
enum class Shape { AllA, AllB, Corner, Edge, Concave };
struct ShapeSpec {
  Shape shape;
  bool flipX, flipY;  // mirror the base shape
  bool vertical;      // edges: the border runs north-south (B on the right before flipping)
};

// Paints one ground tile into `c` at (ox, oy); the tile-local coordinates
// (x, y) are taken modulo 64 so the same call also paints larger composites.
void paintGround(Canvas& c, int ox, int oy, int w, int h, StageLook look, const ShapeSpec& shape,
                 const GroundParams& pa, const GroundParams& pb);

// ---- The sheet and its tiles ----------------------------------------------------

struct Sheet {
  Canvas& canvas;
  StageLook look;
  uint32_t seed;
  cairo_t* cr() { return canvas.cr(); }
};

inline int tileX(int t) { return (t % 16) * kTile; }
inline int tileY(int t) { return (t / 16) * kTile; }

GroundParams params(const Sheet& s, uint32_t variant = 0, double tone = 1.0, int frame = 0);
void groundTile(Sheet& s, int t, ShapeSpec shape, uint32_t variant = 0, double tone = 1.0, int frame = 0);
// Draws something over a rows x cols block of tiles: `paint` paints into a
// temporary canvas, which is then cut into the listed tiles (row by row).
void composite(Sheet& s, std::initializer_list<int> tiles, int cols, int rows,
               const std::function<void(Canvas&, cairo_t*)>& paint);

// The colours of a look: its stone, wood and accent, and the colour each
// piece every stage draws takes on it.
struct Materials {
  Rgb stone, stoneDark, accent, wood;
  Rgb ground;                   // the A ground's base colour (craters)
  Rgb roadEdge;                 // kerb of the roads
  Rgb coverLight, coverShade;   // lit and shaded side of the cover puffs
  Rgb coverOutline;             // rim around the covers
  Rgb pebble;                   // the small stones decoration
  Rgb leaf;                     // grass tufts (the looks that grow plants)
  Rgb boulder;                  // the big rock (the looks without a bunker)
  Rgb window;                   // the bunker's lit window
  Rgb lamp;                     // the beacon's light
  Rgb orb;                      // the monument's orb and the pillars' glowing caps
  Rgb sigilRing, sigilCore;     // the sigil plate: ring and floor line; spokes and centre
};
const Materials& materials(StageLook look);

// ---- Decorations ------------------------------------------------------------------

void crater(cairo_t* cr, double cx, double cy, double r, Rgb ground);

// Decoration of A fill tiles; `kind` picks the motif.
enum class Deco { Stones, Plants, Crater, Rubble, Scorch, Debris, Marker, Embers };
void decorate(Sheet& s, int t, Deco kind, uint32_t seed);
// Decoration of B fill tiles.
void decorateB(Sheet& s, int t, int kind, uint32_t seed);

// ---- Layer 1: roads (32 pixels wide, centred) and structures ------------------------

enum Dir { N = 1, S = 2, E = 4, W = 8 };
void roadTile(Sheet& s, int t, int dirs, bool damaged);

// A shaded, outlined blob (stone, rock, bush) with light from the upper left.
void shadedBlob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color, draw::Rng& rng, int lobes = 7);
// Stone (or the stage's material) with a lit top face: used for walls and blocks.
void raisedBox(cairo_t* cr, double x, double y, double w, double h, double lift, Rgb top, Rgb side);
void structures(Sheet& s);

// ---- Layer 2: covers (tree crowns, clouds), bridges, beams, wisps ----------------

void coverBlocks(Sheet& s);
void bridges(Sheet& s);

}  // namespace assets::screens::tiles
