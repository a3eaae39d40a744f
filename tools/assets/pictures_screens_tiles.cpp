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
#include "pictures_screens_tiles.h"

namespace assets::screens {

using namespace draw;

namespace tiles {

// Maps v's position between a and b to 0..1, then applies 3t² − 2t³ so the curve is flat at both
// ends. With a 0, b 12: v 6 gives t 0.5 and a result of 0.5, and v 3 gives t 0.25 and a result of
// 0.15625.
double smoothstep(double a, double b, double v) {
  const double t = clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Scales t over the gaps between stops and mixes the two stops on either side. The index is capped
// at size − 2, so t = 1 blends fully into the last stop instead of reading past the end. With
// three stops, t 0.75 becomes 1.5, which is halfway from stop 1 to stop 2. At least two stops are
// needed.
Rgb ramp(std::initializer_list<Rgb> stops, double t) {
  std::vector<Rgb> s(stops);
  t = clamp01(t) * static_cast<double>(s.size() - 1);
  const size_t i = std::min(s.size() - 2, static_cast<size_t>(t));
  return mix(s[i], s[i + 1], t - static_cast<double>(i));
}

// A product of four smoothsteps, one for the distance to each edge. It is 0 on any edge and 1 only
// at least `margin` px from all four. At x 6, y 32 with margin 12, only the left term is below 1
// (0.5), so the result is 0.5.
double interior(double x, double y, double margin) {
  return smoothstep(0, margin, x) * smoothstep(0, margin, kTile - x) * smoothstep(0, margin, y) *
         smoothstep(0, margin, kTile - y);
}

// fx and fy are whole cycles per tile. Adding 64 to x adds 2π·fx to the angle, so the value
// repeats exactly at each tile boundary. This is what lets ground noise built from these waves
// join across tiles.
double wave(double x, double y, int fx, int fy, double phase) {
  return std::sin(2 * kPi * (fx * x + fy * y) / kTile + phase);
}

// Mixes two 32-bit values into one with multiplies, xors and shifts in wrapping unsigned
// arithmetic. Equal inputs always give equal outputs, so a sheet painted from the same seed comes
// out the same.
uint32_t hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
  h ^= h >> 15;
  h *= 0xc2b2ae35u;
  return h ^ (h >> 13);
}

GroundParams params(const Sheet& s, uint32_t variant, double tone, int frame) {
  return {s.seed, variant, tone, frame};
}

// A and B ground get identical parameters here. The tile is placed on the 16-column grid: t 37 is
// column 5, row 2, so it is painted at (320, 128).
void groundTile(Sheet& s, int t, ShapeSpec shape, uint32_t variant, double tone, int frame) {
  paintGround(s.canvas, tileX(t), tileY(t), kTile, kTile, s.look, shape, params(s, variant, tone, frame),
              params(s, variant, tone, frame));
}

// The block is painted once on a temporary canvas and flushed, then each cell is copied to its
// tile. The i-th listed tile takes column i % cols and row i / cols. For example, in {64, 65, 80,
// 81} with 2 columns, tile 81 is i 3 and takes the cell at (64, 64). The SOURCE operator replaces
// the tile's pixels, including transparency, instead of blending over what was there.
void composite(Sheet& s, std::initializer_list<int> tiles, int cols, int rows,
               const std::function<void(Canvas&, cairo_t*)>& paint) {
  Canvas tmp(cols * kTile, rows * kTile);
  paint(tmp, tmp.cr());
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

namespace {
// In StageLook order.
constexpr Materials kMaterials[] = {
    {.stone = rgb(0x9a9686), .stoneDark = rgb(0x4e5048), .accent = rgb(0x5f8a34), .wood = rgb(0x7a5232),  // Forest
     .ground = rgb(0x3f6a2c), .roadEdge = rgb(0x5a5040), .coverLight = rgb(0x8ccf5a), .coverShade = rgb(0x1a4a1a),
     .coverOutline = rgb(0x0b2010), .pebble = rgb(0x9a9686), .leaf = rgb(0x3e8a2a), .boulder = rgb(0x9a9686),
     .window = rgb(0x5f8a34), .lamp = rgb(0xffb040), .orb = kGold, .sigilRing = kCyan, .sigilCore = kCyan},
    {.stone = rgb(0x8a8f96), .stoneDark = rgb(0x3c4450), .accent = rgb(0x2f8a7a), .wood = rgb(0x8a6440),  // Sea
     .ground = rgb(0x1a5a96), .roadEdge = rgb(0x4a3018), .coverLight = rgb(0xffffff), .coverShade = rgb(0x7a94b8),
     .coverOutline = kNavy, .pebble = rgb(0x8a8f96), .leaf = rgb(0x0a3a3a), .boulder = rgb(0x8a8f96),
     .window = rgb(0x2f8a7a), .lamp = kCyan, .orb = kGold, .sigilRing = kCyan, .sigilCore = kCyan},
    {.stone = rgb(0xd8b27a), .stoneDark = rgb(0x8a5e36), .accent = rgb(0xb84a2a), .wood = rgb(0x8a5a30),  // Desert
     .ground = rgb(0xd8a260), .roadEdge = rgb(0x7a5430), .coverLight = rgb(0xf0d8a8), .coverShade = rgb(0x9a7048),
     .coverOutline = kNavy, .pebble = rgb(0xd8b27a), .leaf = rgb(0x7a6a3a), .boulder = rgb(0xd8b27a),
     .window = rgb(0xb84a2a), .lamp = rgb(0xffb040), .orb = kGold, .sigilRing = kCyan, .sigilCore = kCyan},
    {.stone = rgb(0xa0aec0), .stoneDark = rgb(0x4c5a70), .accent = rgb(0xeaf6ff), .wood = rgb(0x6a5040),  // Snow
     .ground = rgb(0xd8e4f6), .roadEdge = rgb(0x8898b8), .coverLight = rgb(0xffffff), .coverShade = rgb(0x8aa0c8),
     .coverOutline = kNavy, .pebble = rgb(0xa0aec0), .leaf = rgb(0x5a7a8a), .boulder = rgb(0xa0aec0),
     .window = rgb(0xa0e0ff), .lamp = kCyan, .orb = kGold, .sigilRing = kCyan, .sigilCore = kCyan},
    {.stone = rgb(0x8a96a6), .stoneDark = rgb(0x323a48), .accent = rgb(0xe8b820), .wood = rgb(0x5a6470),  // Machine
     .ground = rgb(0x5e6a78), .roadEdge = rgb(0xe8b820), .coverLight = rgb(0xe8eef4), .coverShade = rgb(0x7a8494),
     .coverOutline = kNavy, .pebble = rgb(0x8a96a6), .leaf = rgb(0x3e8a2a), .boulder = rgb(0x8a96a6),
     .window = rgb(0xe8b820), .lamp = kCyan, .orb = kCyan, .sigilRing = rgb(0xe8b820), .sigilCore = kCyan},
    {.stone = rgb(0xe8e4da), .stoneDark = rgb(0x8a8478), .accent = rgb(0xe2b44c), .wood = rgb(0x9a7a50),  // Sky
     .ground = rgb(0x8fb2e0), .roadEdge = rgb(0xe2b44c), .coverLight = rgb(0xffffff), .coverShade = rgb(0x7a9cc8),
     .coverOutline = kNavy, .pebble = rgb(0xf4f8ff), .leaf = rgb(0x3e8a2a), .boulder = rgb(0x8a7a60),
     .window = rgb(0xe2b44c), .lamp = kCyan, .orb = kGold, .sigilRing = kGold, .sigilCore = kGold},
    {.stone = rgb(0x3a3050), .stoneDark = rgb(0x140c24), .accent = rgb(0x46e0ff), .wood = rgb(0x2a2040),  // Void
     .ground = rgb(0x1a0f3a), .roadEdge = rgb(0x46e0ff), .coverLight = rgb(0xd8a8ff), .coverShade = rgb(0x3a1a6a),
     .coverOutline = kNavy, .pebble = rgb(0x3a3050), .leaf = rgb(0x3e8a2a), .boulder = rgb(0x3a3050),
     .window = rgb(0x46e0ff), .lamp = kCyan, .orb = kCyan, .sigilRing = kCyan, .sigilCore = kCyan},
};
// materials() indexes this table by StageLook value, so the rows must follow the enum order. The
// assert fails the build if the table and the enum, ending in Void, differ in length.
static_assert(std::size(kMaterials) == Void + 1, "one row per look");
}  // namespace

const Materials& materials(StageLook look) { return kMaterials[look]; }

}  // namespace tiles

namespace {

using namespace tiles;

struct StageTiles {
  const char* file;
  StageLook look;
  uint32_t seed;
};
// The position in this table is the sheet index that tileSheetFile and paintTileSheet take.
constexpr StageTiles kStages[] = {
    {"hai_01.bmp", Forest, 11}, {"hai_02.bmp", Sea, 22},     {"hai_03.bmp", Desert, 33}, {"hai_04.bmp", Snow, 44},
    {"hai_05.bmp", Machine, 55}, {"hai_06.bmp", Sky, 66}, {"hai_ex01.bmp", Void, 77},
};

// Paints the 128 tiles of one stage's sheet; the tile numbers are those of
// content/screens/tiles.md.
void paintStage(Canvas& canvas, const StageTiles& st) {
  // The order of painting matters because composite replaces whole tiles: first the ground and its
  // variants, then the multi-tile ground features, then layer 1 (roads, structures), then layer 2
  // (covers, bridges).
  Sheet s{canvas, st.look, st.seed};
  const ShapeSpec allA{Shape::AllA, false, false, false}, allB{Shape::AllB, false, false, false};

  // A fills and variants.
  groundTile(s, 0, allA);
  // Each variant number is the tile's own number, with tile 0 as the base look. Decoration seeds
  // come from the stage seed: for seed 11, tiles 4 .. 7 use 77 .. 80.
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
  // Tiles 54 and 55 are darker fills (tone 0.88, 0.82) and 100 .. 103 are brighter (1.08). Tiles
  // 112 .. 119 are darkened to 0.9 and scorched, then odd tiles get embers and even tiles get
  // debris.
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
  // On the sheet, tiles 16 .. 18, 32 .. 34 and 48 .. 50 make a 3 x 3 block (columns 0 .. 2, rows 1
  // .. 3) with full B at 33. The corners and edges are one base shape mirrored by flipX and flipY,
  // and the middle-row edges are set vertical. The concave corners 19, 20, 35 and 36 form a 2 x 2
  // block.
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
    crater(cr, 64, 64, 40, materials(st.look).ground);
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
    glowStroke(cr, m.sigilRing, 1.5, 0.8);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3;
      cairo_move_to(cr, 64 + std::cos(a) * 14, 64 + std::sin(a) * 14);
      cairo_line_to(cr, 64 + std::cos(a) * 36, 64 + std::sin(a) * 36);
    }
    glowStroke(cr, m.sigilCore, 1.2, 0.7);
    cairo_arc(cr, 64, 64, 10, 0, 2 * kPi);
    fillRadial(cr, 64, 64, 10, kWhite, m.sigilCore);
    cairo_new_path(cr);
  });
  // A 256 x 128 block over eight tiles. The 9 x 4 slab grid spans x 14 .. 242 (14 + 8 × 25.5 + 24)
  // and y 14 .. 113, inside the block. Each slab is skipped with probability 0.18, and a glowing
  // line runs across at y 64.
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
    glowStroke(cr, m.sigilRing, 1.2, 0.6);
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

// Stops at the first sheet that fails to paint, leaving the later sheets unpainted, and returns
// false.
bool generateTiles(const GeneratorContext& ctx) {
  for (const StageTiles& st : kStages) {
    if (!paintSheet(ctx, st.file, [&](Canvas& c) { paintStage(c, st); })) return false;
  }
  return true;
}

// Returns nullptr for any index outside the seven entries of kStages.
const char* tileSheetFile(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kStages)) ? kStages[index].file : nullptr;
}

// Paints the sheet into a canvas the caller supplies instead of going through paintSheet. The
// index follows the kStages order.
void paintTileSheet(int index, Canvas& canvas) { paintStage(canvas, kStages[index]); }

}  // namespace assets::screens
