// Structures of layer 1: a walled enclosure, a bunker or big rock, pillars,
// a monument, crates, a stump, a beacon and wall pieces, in the look's stone;
// and the shaded blobs (stones, rocks, bushes) the decorations share.
#include <algorithm>
#include <cmath>

#include "pictures_screens_tiles.h"

namespace assets::screens::tiles {

using namespace draw;

// The shadow's outline jitters each lobe's radius by 0.8..1.1, drawing exactly `lobes` values from
// rng. The body above it is a regular polygon at 0.97 of the radii with no jitter. The body is
// filled radially from a point at the upper left, light to dark, then outlined in navy.
void shadedBlob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color, Rng& rng, int lobes) {
  cairo_save(cr);
  cairo_new_path(cr);
  // The last point uses k = 1 and no draw, so the count of draws does not depend on the last lobe.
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

// The top face is the rectangle (x, y, w, h). The side face reaches lift below it and 0.4 × lift
// to the right. For example, a lift of 10 moves the bottom down 10 and right 4. The side is drawn
// first so that the top face covers its inner edge.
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
  // A diagonal gradient makes the top lighter toward the upper left.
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

namespace {

void mossOrSnow(cairo_t* cr, StageLook look, double x, double y, double w, double h, Rng& rng) {
  // For other looks it returns before drawing anything from rng, so the numbers drawn after it
  // differ by look.
  if (look != Forest && look != Snow) return;
  const Rgb c = look == Forest ? rgb(0x4f8a30) : rgb(0xf4f9ff);
  // One dot per 6 units of w + h: for example, 92 + 40 gives 22 dots, all within the upper 60 % of
  // the rectangle.
  for (int i = 0; i < static_cast<int>((w + h) / 6); ++i) {
    cairo_arc(cr, x + rng.unit() * w, y + rng.unit() * h * 0.6, rng.range(1.5, 3.5), 0, 2 * kPi);
    setColor(cr, c, 0.9);
    cairo_fill(cr);
  }
}

// A wall run from (x0, y0) to (x1, y1), `thick` wide, broken where `gap` says.
void wallRun(cairo_t* cr, StageLook look, double x0, double y0, double x1, double y1, double thick, Rng& rng) {
  const Materials m = materials(look);
  // The run is horizontal when its x extent is larger. Every call here passes x1 > x0 or y1 > y0.
  const bool horizontal = std::fabs(y1 - y0) < std::fabs(x1 - x0);
  const double len = horizontal ? x1 - x0 : y1 - y0;
  // Blocks are about 16 long, with at least one: 20→84 gives four blocks of 16, each with its own
  // lift of 5..9.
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
  // The shadow disc is offset by (4, 5) toward the lower right.
  cairo_arc(cr, cx + 4, cy + 5, r, 0, 2 * kPi);
  setColor(cr, kNavyDeep, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillRadial(cr, cx - r * 0.4, cy - r * 0.4, r * 1.5, mix(m.stone, kWhite, 0.45), scaled(m.stone, 0.5));
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // The inner ring is darker when broken and lighter when whole. Only a broken pillar gets the
  // crack.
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
  // A glowing cap in m.orb for Machine, Void and Sky.
  if (look == Machine || look == Void || look == Sky) {  // a glowing cap
    cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
    fillRadial(cr, cx, cy, r * 0.3, kWhite, m.orb);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

}  // namespace

// Draws fixed tiles of the sheet. Each composite list names its cells row by row, and the drawing
// coordinates span the whole block. The single props then reuse s.cr() with the at helper. Each
// prop and each wall piece builds its own Rng from s.seed plus a fixed offset, so one can change
// without moving the random values of the others.
void structures(Sheet& s) {
  const StageLook look = s.look;
  const Materials m = materials(look);
  // 3 x 3 walled enclosure with a floor.
  composite(s, {160, 161, 162, 176, 177, 178, 192, 193, 194}, 3, 3, [&](Canvas&, cairo_t* cr) {
    Rng rng(s.seed + 1600);
    // The floor is 136 square, and its joints every 17 px give nine lines from 28 to 164.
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
    // The top wall leaves a gap from 84 to 112, the right wall stops at 104, and the bottom wall
    // ends at 150. The rubble at 150..180 × 110..150 lies in the opening at the lower right.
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
    // Forest, Desert and Sky get a natural boulder with 11 lobes. The other looks get a bunker
    // with a window slit, four corner rivets and two grooves.
    if (look == Forest || look == Desert || look == Sky) {
      shadedBlob(cr, 62, 62, 50, 44, m.boulder, rng, 11);
      mossOrSnow(cr, look, 24, 24, 70, 50, rng);
    } else {
      raisedBox(cr, 16, 14, 92, 88, 14, m.stone, m.stoneDark);
      cairo_rectangle(cr, 32, 30, 60, 14);
      setColor(cr, kNavyDeep);
      cairo_fill(cr);
      cairo_rectangle(cr, 34, 32, 56, 10);
      setColor(cr, m.window, 0.9);
      cairo_fill(cr);
      // The rivets sit at x 24 or 100 and y 22 or 94.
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
  // Saves the state and moves the origin to tile t. Each use is closed by a matching cairo_restore
  // after the prop is drawn.
  const auto at = [&](int t) {
    cairo_save(cr);
    cairo_translate(cr, tileX(t), tileY(t));
  };
  at(165);
  pillar(cr, look, 32, 32, 13, true);
  cairo_restore(cr);
  at(166);  // statue / monument: a stepped base and a figure-like obelisk
  raisedBox(cr, 14, 36, 36, 16, 5, m.stone, m.stoneDark);
  // The obelisk is tinted 50 % toward gold for Sky and 15 % otherwise.
  raisedBox(cr, 22, 12, 20, 28, 8, mix(m.stone, kGold, look == Sky ? 0.5 : 0.15), m.stoneDark);
  cairo_arc(cr, 32, 20, 4, 0, 2 * kPi);
  fillRadial(cr, 32, 20, 4, kWhite, m.orb);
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
  // The glow, radius 10, sits over the top of the pillar.
  cairo_arc(cr, 32, 34, 10, 0, 2 * kPi);
  fillRadial(cr, 32, 34, 10, kWhite, m.lamp, 0.9, 0.0);
  cairo_new_path(cr);
  cairo_restore(cr);
  // Wall pieces.
  {
    // One Rng serves all five wall pieces, so each piece's blocks depend on the draws made by the
    // pieces before it.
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
    // Arms east and south meet at the centre, and the pillar drawn last covers the joint.
    wallRun(cr, look, 32, 32, 64, 32, 16, rng);
    wallRun(cr, look, 32, 32, 32, 64, 16, rng);
    pillar(cr, look, 32, 32, 11, false);
    cairo_restore(cr);
  }
}

}  // namespace assets::screens::tiles
