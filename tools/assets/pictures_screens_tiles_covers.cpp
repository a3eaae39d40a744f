// Layer 2 of the stage tiles: covers (tree crowns, clouds) made of shaded
// puffs, a wisp of mist, bridge decks and beams or pipes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures_screens_tiles.h"

namespace assets::screens::tiles {

using namespace draw;

namespace {

// A cover made of overlapping shaded puffs inside the ellipse (cx, cy, rx, ry).
void puffCover(cairo_t* cr, StageLook look, double cx, double cy, double rx, double ry, uint32_t seed) {
  // The puff count grows with the ellipse's area: rx·ry / 90 + 6. A 90 x 90 cover gets 96 puffs,
  // 60 x 58 gets 44, and 28 x 26 gets 14.
  Rng rng(seed);
  const Materials& m = materials(look);
  const Rgb light = m.coverLight, dark = m.coverShade;
  const int n = static_cast<int>(rx * ry / 90) + 6;
  struct Puff {
    double x, y, r;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < n; ++i) {
    // Taking the square root of a uniform draw spreads the centres evenly over the area instead of
    // bunching them at the middle. Each offset is at most 0.78 × (radius − r) along each axis, so
    // the centres stay more than one puff radius in from the rim. Puff radii are 22% .. 36% of the
    // smaller radius.
    const double a = rng.range(0, 2 * kPi), k = std::sqrt(rng.unit()) * 0.78;
    const double r = std::min(rx, ry) * rng.range(0.22, 0.36);
    puffs.push_back({cx + std::cos(a) * (rx - r) * k, cy + std::sin(a) * (ry - r) * k, r});
  }
  // Sort from the back (upper left) to the front (lower right) so rims overlap well.
  std::sort(puffs.begin(), puffs.end(), [](const Puff& p, const Puff& q) { return p.x + p.y < q.x + q.y; });
  // Outline pass: everything slightly larger in navy.
  for (const Puff& p : puffs) {
    // All outline circles, each 1.5 px larger than its puff, go into one path and are filled once,
    // so they merge into one navy silhouette. After the puffs are painted over it, only a 1.5 px
    // rim shows at the outer edge.
    cairo_arc(cr, p.x, p.y, p.r + 1.5, 0, 2 * kPi);
    cairo_close_path(cr);
  }
  setColor(cr, m.coverOutline);
  cairo_fill(cr);
  for (const Puff& p : puffs) {
    cairo_arc(cr, p.x, p.y, p.r, 0, 2 * kPi);
    // The light spot sits up and to the left of each puff's centre (45% and 50% of its radius), to
    // match the upper-left light used elsewhere.
    fillRadial(cr, p.x - p.r * 0.45, p.y - p.r * 0.5, p.r * 1.55, light, dark);
    cairo_new_path(cr);
    // Angles from −π to 0 point upwards in cairo's y-down space, so the faint clumps sit in each
    // puff's upper half. They draw from the same generator only after every puff is placed, so
    // puff positions are the same on every look.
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

}  // namespace

// Each seed is the sheet seed plus ten times the block's first tile (208 gives 2080). The 3 x 3
// block is 192 x 192, with its ellipse centred at (96, 96).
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
      setColor(cr, materials(look).coverLight);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  });
}

namespace {

// A bridge deck segment along x in a 64 x 64 frame; `end` -1 west end, 0 middle, 1 east end.
void bridgeSegment(cairo_t* cr, StageLook look, int end) {
  const Materials m = materials(look);
  // A west end starts at x 10 and an east end stops at 54, while a middle segment spans all 64 px
  // so that neighbouring segments join. The deck runs from y 18 to 46, and its shadow is offset 4
  // px right and 4 px down.
  const double x0 = end < 0 ? 10 : 0, x1 = end > 0 ? 54 : 64;
  // Shadow under the deck.
  cairo_rectangle(cr, x0 + 4, 22, x1 - x0, 30);
  setColor(cr, kNavyDeep, 0.35);
  cairo_fill(cr);
  const bool wood = look == Forest || look == Sea;
  const bool metal = look == Machine || look == Void;
  // Forest and Sea get wooden decks, Machine and Void get steel, and every other look gets its
  // stone.
  const Rgb deck = wood ? m.wood : (metal ? kSteel : m.stone);
  cairo_rectangle(cr, x0, 18, x1 - x0, 28);
  fillVertical(cr, 18, 46, mix(deck, kWhite, 0.25), scaled(deck, 0.7));
  cairo_new_path(cr);
  if (wood) {
    // Wooden decks get plank lines every 7 px; the others get panel seams every 16 px.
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
    // The abutment is 10 px wide and straddles the deck's end: x 4 .. 14 at the west end, x 50 ..
    // 60 at the east end.
    const double ax = end < 0 ? x0 - 6 : x1 - 4;
    raisedBox(cr, ax, 12, 10, 40, 5, m.stone, m.stoneDark);
  }
}

}  // namespace

void bridges(Sheet& s) {
  const StageLook look = s.look;
  // i − 1 gives −1, 0 and 1, so tiles 243, 244 and 245 are the west end, middle and east end. The
  // vertical tiles 214, 230 and 246 are 16 apart, so they stack down one sheet column.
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
    // Tile 215 is the horizontal beam and 231 the same beam turned a quarter. Machine, Snow and
    // Void get a steel pipe with two collars at x 8 and 40; the other looks get a wooden beam. The
    // shadow is offset 8 px below the beam.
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

}  // namespace assets::screens::tiles
