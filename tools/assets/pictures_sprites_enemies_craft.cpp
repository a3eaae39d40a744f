// The shared touches of the enemy families (accent lights, engine flames, gun
// barrels) and the small craft and emplacements: fighters, gunships, turrets,
// tanks, bunkers, domes, orbs, arms, cannons, chain links, cores, missiles and
// wings.
#include <cmath>

#include "pictures_sprites_enemies.h"

namespace assets::sprites::enemies {

using namespace draw;

namespace {

// Draws one track strip as a rounded slab with crosswise rungs that slide with c.phase, so the
// tread seems to roll. All rungs are collected into one path and stroked once after the loop.
void treads(cairo_t* cr, const Ctx& c, double x, double y, double w, double h) {
  roundRect(cr, x, y, w, h, w * 0.3);
  shadeFill(cr, kDarkHullSteel, x, y, x + w, y + h);
  setColor(cr, kOutline, 0.8);
  cairo_set_line_width(cr, 1.2);
  // Rung spacing is a tenth of the strip height but never under 4 pixels; h = 60 gives step 6, h =
  // 30 gives 4.
  const double step = std::fmax(4.0, h / 10);
  // The offset advances four spacings per unit of phase and wraps within one spacing, so phase 0
  // and phase 0.25 give the same rungs; with step 6 and phase 0.1, off = 2.4.
  const double off = std::fmod(c.phase * step * 4, step);
  // The 2-pixel inset at both ends keeps the rungs off the rounded corners.
  for (double yy = y + off + 2; yy < y + h - 2; yy += step) {
    cairo_move_to(cr, x + 1.5, yy);
    cairo_line_to(cr, x + w - 1.5, yy);
  }
  cairo_stroke(cr);
}

}  // namespace

// Draws a small status lamp from c.accent. The halo has twice the lamp radius and alpha 0.8 when
// on, 0.35 when off. The solid core is lightened when on and darkened when off.
void accentLight(cairo_t* cr, double x, double y, double r, const Ctx& c, bool on) {
  glow(cr, x, y, r * 2.0, c.accent, on ? 0.8 : 0.35);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  setColor(cr, on ? lighten(c.accent, 0.6) : darken(c.accent, 0.3));
  cairo_fill(cr);
}

// Draws an exhaust plume from a nozzle of half-width r at (x, y) to a tip at y + len, so it points
// toward larger y. It is shaded from white at the nozzle through col to transparent at the tip.
void flame(cairo_t* cr, double x, double y, double r, double len, Rgb col) {
  // The halo sits 30% of the way down the plume, and its radius is capped at 0.7 len so short
  // flames stay tight. With r = 5 and len = 20 the radius is min(10.4, 14) = 10.4; with len = 5 it
  // is 3.5.
  glow(cr, x, y + len * 0.3, std::fmin(r * 1.6 + len * 0.12, len * 0.7), col, 0.5);
  cairo_move_to(cr, x - r, y);
  // Two mirrored Bezier curves meet at the tip, giving a teardrop that is 2r wide at the nozzle.
  cairo_curve_to(cr, x - r, y + len * 0.6, x, y + len * 0.8, x, y + len);
  cairo_curve_to(cr, x, y + len * 0.8, x + r, y + len * 0.6, x + r, y);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.4, col.r, col.g, col.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // cairo_set_source keeps its own reference to the pattern, so this reference can be dropped once
  // the fill is done.
  cairo_pattern_destroy(p);
}

// Returns a flame length factor that swings between 0.5 and 1.0 twice per unit of phase. Phase 0
// gives 1.0, and phase 0.25 gives cos(π) = -1, so 0.5.
double flick(const Ctx& c) { return 0.75 + 0.25 * std::cos(c.phase * 2 * M_PI * 2); }


// Draws the small fighter nose up. The engines come first so the wings and hull cover the flame
// roots, then the darker wings, the hull, wing panel lines with tip lamps, and the canopy.
void fighter(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double fl = flick(c);
  flame(cr, cx - W * 0.1, H * 0.86, W * 0.05, H * 0.14 * fl, c.accent);
  flame(cr, cx + W * 0.1, H * 0.86, W * 0.05, H * 0.14 * fl, c.accent);
  const double wing[] = {W * 0.1, H * 0.36, W * 0.47, H * 0.66, W * 0.47, H * 0.76, W * 0.14, H * 0.72};
  mirrorPoly(cr, cx, wing, 4);
  shadeFill(cr, darken(c.body, 0.15), 0, 0, W, H);
  const double hull[] = {0, H * 0.04, W * 0.08, H * 0.22, W * 0.13, H * 0.5, W * 0.16, H * 0.84, W * 0.06, H * 0.9};
  mirrorPoly(cr, cx, hull, 5);
  shadeFill(cr, c.body, cx - W * 0.2, 0, cx + W * 0.2, H);
  for (int s = -1; s <= 1; s += 2) {
    panelLine(cr, c.body, cx + s * W * 0.16, H * 0.5, cx + s * W * 0.42, H * 0.68, 1.5);
    // Both tip lamps light on even frames and dim on odd ones; the + 0.5 keeps them visible on
    // tiny sprites.
    accentLight(cr, cx + s * W * 0.44, H * 0.7, W * 0.025 + 0.5, c, c.frame % 2 == 0);
  }
  ellipse(cr, cx, H * 0.3, W * 0.06, H * 0.1);
  shadeFill(cr, mix(c.accent, kOutline, 0.3), cx - W * 0.06, H * 0.2, cx + W * 0.06, H * 0.4, 1.0);
  highlight(cr, cx - W * 0.02, H * 0.26, W * 0.025, H * 0.04);
}

// Draws the gunship: two engine nacelles that each carry a forward cannon, a central hull with
// four panel lines, and a strip of three lamps. Each later part covers earlier ones. A lamp is
// dark when (frame + i) % 3 == 0, so frame 0 darkens the first lamp and frame 1 the third, and the
// dark lamp walks along the strip.
void gunship(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double fl = flick(c);
  for (int s = -1; s <= 1; s += 2) flame(cr, cx + s * W * 0.3, H * 0.86, W * 0.06, H * 0.14 * fl, c.accent);
  // stubby wings
  const double wing[] = {W * 0.12, H * 0.4, W * 0.48, H * 0.5, W * 0.48, H * 0.62, W * 0.12, H * 0.66};
  mirrorPoly(cr, cx, wing, 4);
  shadeFill(cr, darken(c.body, 0.2), 0, 0, W, H);
  // engine nacelles
  for (int s = -1; s <= 1; s += 2) {
    roundRect(cr, cx + s * W * 0.3 - W * 0.09, H * 0.3, W * 0.18, H * 0.56, W * 0.08);
    shadeFill(cr, kHullSteel, cx + s * W * 0.3 - W * 0.09, H * 0.3, cx + s * W * 0.3 + W * 0.09, H * 0.86);
    // twin cannons forward
    roundRect(cr, cx + s * W * 0.3 - W * 0.025, H * 0.12, W * 0.05, H * 0.2, 1.5);
    shadeFill(cr, kDarkHullSteel, cx + s * W * 0.3 - W * 0.03, 0, cx + s * W * 0.3 + W * 0.03, H, 1.0);
  }
  // central hull
  const double hull[] = {W * 0.08, H * 0.06, W * 0.18, H * 0.2, W * 0.2, H * 0.7, W * 0.12, H * 0.9, 0, H * 0.92};
  mirrorPoly(cr, cx, hull, 5);
  shadeFill(cr, c.body, cx - W * 0.22, 0, cx + W * 0.22, H);
  for (int i = 0; i < 4; ++i) panelLine(cr, c.body, cx - W * 0.16, H * (0.3 + i * 0.12), cx + W * 0.16, H * (0.3 + i * 0.12));
  // glowing window strip
  for (int i = 0; i < 3; ++i) accentLight(cr, cx, H * (0.22 + 0.1 * i), W * 0.025 + 0.6, c, (c.frame + i) % 3 != 0);
}

// Draws a gun barrel bw wide, centred on cx, from y0 to y1, then a wider collar at the y0 end. The
// collar is 1.4 bw across and 12% of the barrel length tall, but at least 3 pixels. A 40-pixel
// barrel gets a 4.8-pixel collar; a 20-pixel barrel gets 3.
void barrelPath(cairo_t* cr, double cx, double y0, double y1, double bw, Rgb body) {
  roundRect(cr, cx - bw / 2, y0, bw, y1 - y0, bw * 0.3);
  shadeFill(cr, body, cx - bw, 0, cx + bw, 0, 1.2);
  roundRect(cr, cx - bw * 0.7, y0, bw * 1.4, std::fmax(3.0, (y1 - y0) * 0.12), 1.5);
  shadeFill(cr, lighten(body, 0.1), cx - bw, 0, cx + bw, 0, 1.0);
}

// Draws a gun emplacement: an octagonal mount, one or two barrels, then a sphere that covers the
// barrel roots, a panel line and a lamp.
void turret(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // r is 0.38 of the smaller side and sizes every part below.
  const double r = std::fmin(W, H) * 0.38;
  // Sprites taller than 1.3 widths move the mount down to leave room for the barrels. W = 40, H =
  // 80 gives r = 15.2 and cy = 80 - 19 = 61; a square sprite keeps cy at H / 2.
  const double cy = H > W * 1.3 ? H - r * 1.25 : H / 2;
  // Odd frames pull the barrel tip back by 0.12 r to show recoil; even frames add nothing.
  const double recoil = (c.frame % 2) * r * 0.12;
  // mount ring
  polygon(cr, cx, cy, r * 1.12, 8, M_PI / 8);
  shadeFill(cr, darken(c.body, 0.35), cx - r, cy - r, cx + r, cy + r);
  // barrel(s)
  const double top = std::fmax(H * 0.03, cy - r * 2.3) + recoil;
  const double bw = r * 0.3;
  // Larger mounts get twin barrels set 0.8 bw either side of centre; smaller ones get a single
  // barrel 1.2 bw wide. A 64-pixel square gives r ≈ 24.3 and two barrels; a 48-pixel square gives
  // r ≈ 18.2 and one.
  if (r > 20) {
    barrelPath(cr, cx - bw * 0.8, top, cy, bw, kHullSteel);
    barrelPath(cr, cx + bw * 0.8, top, cy, bw, kHullSteel);
  } else {
    barrelPath(cr, cx, top, cy, bw * 1.2, kHullSteel);
  }
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
  shadeSphere(cr, c.body, cx, cy, r * 0.82);
  panelLine(cr, c.body, cx - r * 0.6, cy + r * 0.25, cx + r * 0.6, cy + r * 0.25);
  accentLight(cr, cx, cy - r * 0.2, r * 0.16 + 0.6, c, c.frame % 2 == 0);
}

// Draws a single fixed gun: a squat base in the lower third, a barrel running up from 66% to 4% of
// the height, and a muzzle lamp that blinks on even frames.
void barrel(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // The barrel width is the smaller of 0.42 W and 0.2 H, so both tall thin and wide short sprites
  // keep a narrow barrel.
  const double bw = std::fmin(W * 0.42, H * 0.2);
  roundRect(cr, cx - bw * 0.9, H * 0.62, bw * 1.8, H * 0.34, bw * 0.4);
  shadeFill(cr, darken(c.body, 0.2), cx - bw, H * 0.6, cx + bw, H);
  barrelPath(cr, cx, H * 0.04, H * 0.66, bw, c.body);
  accentLight(cr, cx, H * 0.06, bw * 0.25 + 0.5, c, c.frame % 2 == 0);
}

// Draws a tank hull between two rolling treads. With withTurret it adds a barrel and dome. Without
// it, it draws only an outline ring where a separate turret sprite sits.
void tankBody(cairo_t* cr, const Ctx& c, bool withTurret) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double tw = W * 0.2;
  // Each tread is 20% of the width, inset 6% from its side and 8% from the top and bottom.
  treads(cr, c, W * 0.06, H * 0.08, tw, H * 0.84);
  treads(cr, c, W * 0.94 - tw, H * 0.08, tw, H * 0.84);
  const double hull[] = {W * 0.28, H * 0.12, W * 0.33, H * 0.2, W * 0.33, H * 0.86, W * 0.26, H * 0.92};
  mirrorPoly(cr, cx, hull, 4);
  shadeFill(cr, c.body, W * 0.2, 0, W * 0.8, H);
  panelLine(cr, c.body, cx - W * 0.28, H * 0.3, cx + W * 0.28, H * 0.3);
  panelLine(cr, c.body, cx - W * 0.28, H * 0.78, cx + W * 0.28, H * 0.78);
  for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * W * 0.22, H * 0.16, W * 0.03 + 0.5, c, c.frame % 2 == 0);
  if (withTurret) {
    const double r = std::fmin(W, H) * 0.2;
    // The barrel goes in before the dome so the dome hides its root.
    barrelPath(cr, cx, H * 0.01, H * 0.5, r * 0.4, kHullSteel);
    cairo_arc(cr, cx, H * 0.52, r, 0, 2 * M_PI);
    shadeSphere(cr, lighten(c.body, 0.1), cx, H * 0.52, r);
  } else {
    // a turret ring for the separate turret part
    cairo_arc(cr, cx, H * 0.5, std::fmin(W, H) * 0.2, 0, 2 * M_PI);
    setColor(cr, darken(c.body, 0.5));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
}

// Draws a square bunker: an outer slab inset by m, a darker inner panel, four corner rivets, and a
// steel hatch dome with a vision slit that flickers with the frame.
void bunker(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  // m is 8% of the smaller side and sets the insets, the corner radius and the rivet size.
  const double m = std::fmin(W, H) * 0.08;
  roundRect(cr, m, m, W - 2 * m, H - 2 * m, m * 1.5);
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  roundRect(cr, m * 2.2, m * 2.2, W - 4.4 * m, H - 4.4 * m, m);
  // The inner panel passes its shading corners in reverse order compared with the outer slab.
  shadeFill(cr, darken(c.body, 0.15), W, H, 0, 0, 1.0);
  // rivets
  DetailRng rng(c.seed);
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the right column and i / 2 picks the bottom row, so i = 0..3 lands top-left,
    // top-right, bottom-left, bottom-right.
    const double x = i % 2 ? W - m * 1.5 : m * 1.5, y = i / 2 ? H - m * 1.5 : m * 1.5;
    cairo_arc(cr, x, y, m * 0.35 + 0.5, 0, 2 * M_PI);
    setColor(cr, lighten(c.body, 0.4));
    cairo_fill(cr);
  }
  // hatch dome with a vision slit
  const double r = std::fmin(W, H) * 0.22;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, cy, r);
  roundRect(cr, cx - r * 0.6, cy - r * 0.12, r * 1.2, r * 0.24, r * 0.1);
  // Even frames show the slit in full accent with a 0.6 glow; odd frames darken it and drop the
  // glow to 0.3.
  setColor(cr, c.frame % 2 ? darken(c.accent, 0.2) : c.accent);
  cairo_fill(cr);
  glow(cr, cx, cy, r * 0.6, c.accent, c.frame % 2 ? 0.3 : 0.6);
  (void)rng;
}

// Draws a domed emplacement on a hexagonal base, with three lamps circling the dome.
void dome(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.44;
  // The base turns π/3 per unit of phase. A hexagon looks the same after a sixth of a turn, so the
  // loop shows no jump.
  polygon(cr, cx, cy, r, 6, c.phase * M_PI / 3);
  shadeFill(cr, darken(c.body, 0.2), cx - r, cy - r, cx + r, cy + r);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
  shadeSphere(cr, c.body, cx, cy, r * 0.72);
  for (int i = 0; i < 3; ++i) {
    // The lamps sit 120° apart on a ring of radius 0.45 r and make one full circuit per unit of
    // phase.
    const double a = c.phase * 2 * M_PI + i * 2 * M_PI / 3;
    accentLight(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a), r * 0.1 + 0.5, c, true);
  }
  highlight(cr, cx - r * 0.25, cy - r * 0.3, r * 0.25, r * 0.15);
}

// Draws a floating sensor orb: side fins, a sphere with a steel band round its middle, a pulsing
// eye, and on odd frames two shutters half over the eye.
void orb(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.4;
  // side fins
  for (int s = -1; s <= 1; s += 2) {
    const double fin[] = {cx + s * r * 0.6, cy - r * 0.5, cx + s * r * 1.2, cy - r * 0.1, cx + s * r * 1.2, cy + r * 0.5, cx + s * r * 0.6, cy + r * 0.4};
    poly(cr, fin, 4);
    shadeFill(cr, darken(c.body, 0.2), cx - r, cy - r, cx + r, cy + r);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  shadeSphere(cr, c.body, cx, cy, r);
  ellipse(cr, cx, cy, r, r * 0.28);
  shadeFill(cr, kHullSteel, cx - r, cy - r * 0.3, cx + r, cy + r * 0.3, 1.0);
  // eye that pulses (and for multi-frame orbs changes colour per frame)
  const Rgb eye = c.frame % 3 == 1 ? kNeonCyan : c.frame % 3 == 2 ? kGreen : c.accent;
  // The eye radius swings between 0.36 r and 0.48 r once per unit of phase.
  neonOrb(cr, cx, cy + r * 0.05, r * (0.42 + 0.06 * std::sin(c.phase * 2 * M_PI)), eye, 0.3);
  if (c.frame % 2 == 1) {  // odd frames half-close the armour shutters over the eye
    for (int s = -1; s <= 1; s += 2) {
      ellipse(cr, cx, cy + s * r * 0.22, r * 0.5, r * 0.16);
      shadeFill(cr, kHullSteel, cx - r * 0.5, cy - r * 0.4, cx + r * 0.5, cy + r * 0.4, 1.0);
    }
  }
  highlight(cr, cx - r * 0.4, cy - r * 0.5, r * 0.25, r * 0.15);
}

// Draws a vertical arm segment: a tapering beam, a steel piston down the middle, three cross
// lines, and a ball joint at each end.
void arm(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // The joint radius is the smaller of 0.3 W and 0.12 H; it also sets where the beam ends top and
  // bottom.
  const double jr = std::fmin(W * 0.3, H * 0.12);
  // beam
  const double beam[] = {W * 0.22, jr, W * 0.3, H * 0.3, W * 0.26, H - jr * 1.2, W * 0.14, H - jr * 0.6};
  mirrorPoly(cr, cx, beam, 4);
  shadeFill(cr, c.body, 0, 0, W, H);
  // piston and hydraulic line
  roundRect(cr, cx - W * 0.06, H * 0.25, W * 0.12, H * 0.5, W * 0.05);
  shadeFill(cr, kHullSteel, cx - W * 0.06, 0, cx + W * 0.06, 0, 1.0);
  for (int i = 1; i < 4; ++i) panelLine(cr, c.body, cx - W * 0.24, H * i / 4.0, cx + W * 0.24, H * i / 4.0);
  for (int e = 0; e < 2; ++e) {
    const double y = e ? H - jr * 1.1 : jr * 1.1;
    cairo_arc(cr, cx, y, jr, 0, 2 * M_PI);
    shadeSphere(cr, darken(c.body, 0.1), cx, y, jr);
    // The e offset makes the two joint lamps alternate, so exactly one is lit on any frame.
    accentLight(cr, cx, y, jr * 0.3 + 0.5, c, (c.frame + e) % 2 == 0);
  }
}

// Draws a heavy cannon: a rounded base in the lower half, a wide steel barrel reaching near the
// top edge, and a fixed muzzle glow.
void cannon(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  roundRect(cr, W * 0.16, H * 0.45, W * 0.68, H * 0.5, W * 0.2);
  shadeFill(cr, c.body, 0, H * 0.4, W, H);
  barrelPath(cr, cx, H * 0.04, H * 0.55, W * 0.26, kHullSteel);
  panelLine(cr, c.body, W * 0.2, H * 0.7, W * 0.8, H * 0.7);
  accentLight(cr, cx, H * 0.8, W * 0.08 + 0.5, c, c.frame % 2 == 0);
  glow(cr, cx, H * 0.05, W * 0.18, c.accent, 0.5);
}

// Draws one segment of a chained body: two side fins, an oval shell with a lighter raised top, and
// a glowing centre sized from the smaller of rx and ry.
void link(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double rx = W * 0.36, ry = H * 0.34;
  for (int s = -1; s <= 1; s += 2) {
    const double fin[] = {cx + s * rx * 0.7, cy - ry * 0.4, cx + s * W * 0.49, cy + ry * 0.2, cx + s * rx * 0.8, cy + ry * 0.6};
    poly(cr, fin, 3);
    shadeFill(cr, darken(c.body, 0.2), 0, 0, W, H, 1.0);
  }
  ellipse(cr, cx, cy, rx, ry);
  shadeFill(cr, c.body, cx - rx, cy - ry, cx + rx, cy + ry);
  ellipse(cr, cx, cy - ry * 0.15, rx * 0.6, ry * 0.55);
  shadeFill(cr, lighten(c.body, 0.15), cx - rx, cy - ry, cx + rx, cy + ry, 1.0);
  neonOrb(cr, cx, cy - ry * 0.1, std::fmin(rx, ry) * 0.55, c.accent, 0.35);
}

// Draws a reactor core held by four clamps, with a pulsing hexagonal heart.
void core(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.42;
  for (int i = 0; i < 4; ++i) {  // clamps
    // Each clamp is drawn in a frame turned to 45°, 135°, 225° or 315° around the centre. Save and
    // restore keep that turn from leaking into later drawing.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
    const double cl[] = {-r * 0.25, -r * 1.05, r * 0.25, -r * 1.05, r * 0.18, -r * 0.5, -r * 0.18, -r * 0.5};
    poly(cr, cl, 4);
    shadeFill(cr, c.body, -r, -r, r, r);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
  shadeSphere(cr, darken(c.body, 0.3), cx, cy, r * 0.78);
  // The heart radius swings between 0.47 r and 0.63 r once per unit of phase.
  const double pulse = 0.55 + 0.08 * std::sin(c.phase * 2 * M_PI);
  polygon(cr, cx, cy, r * pulse, 6, M_PI / 6);
  glow(cr, cx, cy, r * 0.9, c.accent, 0.8);
  polygon(cr, cx, cy, r * pulse, 6, M_PI / 6);
  shadeFill(cr, lighten(c.accent, 0.2), cx - r, cy - r, cx + r, cy + r, 1.0);
  glow(cr, cx - r * 0.1, cy - r * 0.1, r * 0.3, kCoolWhite, 0.9);
}

// Draws a missile nose up: the exhaust first, then accent fins, the body, and a warhead glow that
// is brighter on even frames.
void missile(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // The body width is the smaller of 0.24 W and 0.1 H.
  const double bw = std::fmin(W * 0.24, H * 0.1);
  flame(cr, cx, H * 0.82, bw * 0.6, H * 0.18 * flick(c), c.accent);
  for (int s = -1; s <= 1; s += 2) {
    const double fin[] = {cx + s * bw * 0.5, H * 0.6, cx + s * bw * 1.6, H * 0.8, cx + s * bw * 1.6, H * 0.86, cx + s * bw * 0.5, H * 0.82};
    poly(cr, fin, 4);
    shadeFill(cr, c.accent, 0, 0, W, H, 1.0);
  }
  const double body[] = {0, H * 0.1, bw * 0.5, H * 0.24, bw * 0.5, H * 0.84, 0, H * 0.84};
  mirrorPoly(cr, cx, body, 4);
  shadeFill(cr, c.body, cx - bw, 0, cx + bw, 0);
  panelLine(cr, c.body, cx - bw * 0.5, H * 0.3, cx + bw * 0.5, H * 0.3, 1.5);
  glow(cr, cx, H * 0.14, bw * 0.6, c.accent, c.frame % 2 ? 0.5 : 0.9);
}

// Draws a detached wing with an engine pod and a blinking tip lamp. It uses poly rather than
// mirrorPoly, so the seven-point outline is not symmetric.
void wing(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H;
  const double pts[] = {W * 0.3, H * 0.06, W * 0.7, H * 0.2, W * 0.95, H * 0.7, W * 0.9, H * 0.9,
                        W * 0.5, H * 0.8, W * 0.1, H * 0.9, W * 0.06, H * 0.5};
  poly(cr, pts, 7);
  shadeFill(cr, c.body, 0, 0, W, H);
  panelLine(cr, c.body, W * 0.3, H * 0.2, W * 0.5, H * 0.78, 1.5);
  panelLine(cr, c.body, W * 0.55, H * 0.3, W * 0.85, H * 0.75, 1.5);
  roundRect(cr, W * 0.35, H * 0.42, W * 0.3, H * 0.4, W * 0.12);
  shadeFill(cr, kHullSteel, W * 0.35, H * 0.4, W * 0.65, H * 0.8, 1.0);
  flame(cr, W * 0.5, H * 0.82, W * 0.08, H * 0.15 * flick(c), c.accent);
  accentLight(cr, W * 0.88, H * 0.72, std::fmin(W, H) * 0.04 + 0.5, c, c.frame % 2 == 0);
}

}  // namespace assets::sprites::enemies
