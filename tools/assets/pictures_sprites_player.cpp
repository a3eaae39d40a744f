// The player's side: the six ships, the option drones and the player shots.
// Ships face up (the game tilts them a little); shots are drawn pointing right,
// because the game rotates them by their flight angle (768 = up).
#include <cmath>

#include "draw.h"
#include "pictures_sprites.h"

namespace assets::sprites {
namespace {

using namespace draw;

struct Engine {
  double x, y, r;
};

struct ShipStyle {
  const double* hull;  // right half of the hull, top to bottom, in cell pixels
  int hullPoints;
  const double* wing;  // right wing plate (drawn under the hull), may be null
  int wingPoints;
  Rgb hullColor, wingColor, trim, canopy, flame;
  double canopyY, canopyRx, canopyRy;
  const Engine* engines;
  int engineCount;
};

// Engine flames flicker through four lengths.
constexpr double kFlicker[4] = {1.0, 0.72, 0.9, 0.6};

void drawFlame(cairo_t* cr, double x, double y, double r, double len, Rgb c) {
  glow(cr, x, y + len * 0.35, r * 2.2 + len * 0.2, c, 0.55);
  cairo_move_to(cr, x - r, y);
  cairo_curve_to(cr, x - r, y + len * 0.5, x - r * 0.2, y + len * 0.8, x, y + len);
  cairo_curve_to(cr, x + r * 0.2, y + len * 0.8, x + r, y + len * 0.5, x + r, y);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void drawShip(cairo_t* cr, const ShipStyle& s, double w, double h, int frame) {
  const double cx = w / 2;
  const double flick = kFlicker[frame & 3];
  for (int i = 0; i < s.engineCount; ++i) {
    const Engine& e = s.engines[i];
    const double len = (h - e.y) * 0.95 * flick;
    drawFlame(cr, cx + e.x, e.y, e.r, len, s.flame);
    if (e.x != 0) drawFlame(cr, cx - e.x, e.y, e.r, len, s.flame);
  }
  if (s.wing) {
    mirrorPoly(cr, cx, s.wing, s.wingPoints);
    shadeFill(cr, s.wingColor, 0, 0, w, h);
  }
  mirrorPoly(cr, cx, s.hull, s.hullPoints);
  shadeFill(cr, s.hullColor, cx - w * 0.3, 0, cx + w * 0.3, h);
  // Centre ridge and trim stripes.
  panelLine(cr, s.hullColor, cx, s.hull[1] + 4, cx, s.canopyY - s.canopyRy);
  setColor(cr, s.trim);
  cairo_set_line_width(cr, std::fmax(1.0, w / 40));
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * s.canopyRx * 1.3, s.canopyY + s.canopyRy * 1.2);
    cairo_line_to(cr, cx + side * s.canopyRx * 2.4, s.canopyY + s.canopyRy * 3.0);
  }
  cairo_stroke(cr);
  // Canopy: a glassy bubble.
  ellipse(cr, cx, s.canopyY, s.canopyRx, s.canopyRy);
  shadeFill(cr, s.canopy, cx - s.canopyRx, s.canopyY - s.canopyRy, cx + s.canopyRx, s.canopyY + s.canopyRy, 1.0);
  highlight(cr, cx - s.canopyRx * 0.3, s.canopyY - s.canopyRy * 0.4, s.canopyRx * 0.45, s.canopyRy * 0.35, 0.9);
  // Running light that blinks with the engine.
  if (frame % 2 == 0) glow(cr, cx, s.hull[1] + 3, w / 16 + 1, s.trim, 0.9);
}

// 0 PELLAND: balanced delta fighter.
constexpr double kHull0[] = {0, 3, 4, 12, 7, 26, 9, 40, 8, 52, 4, 56, 0, 54};
constexpr double kWing0[] = {6, 22, 27, 40, 29, 48, 22, 50, 9, 47};
constexpr Engine kEng0[] = {{5, 54, 3.0}};
// 1 IVO: forward-swept interceptor.
constexpr double kHull1[] = {0, 2, 4, 14, 6, 30, 8, 46, 6, 56, 0, 58};
constexpr double kWing1[] = {5, 32, 27, 18, 30, 24, 12, 46, 7, 50};
constexpr Engine kEng1[] = {{4, 56, 2.6}};
// 2 BRIX: needle dart with canards.
constexpr double kHull2[] = {0, 2, 3, 16, 5, 32, 6, 50, 4, 58, 0, 56};
constexpr double kWing2[] = {4, 14, 10, 20, 10, 24, 5, 26, 5, 36, 14, 50, 14, 56, 5, 56};
constexpr Engine kEng2[] = {{0, 57, 3.0}};
// 3 SOLET: heavy gunship with twin engine pods.
constexpr double kHull3[] = {0, 6, 10, 22, 16, 52, 18, 96, 14, 128, 8, 142, 0, 138};
constexpr double kWing3[] = {14, 50, 44, 70, 60, 96, 62, 118, 50, 128, 36, 120, 16, 118};
constexpr Engine kEng3[] = {{42, 124, 7.0}, {10, 140, 5.0}};
// 4 TAMBRE: stubby armoured bomber.
constexpr double kHull4[] = {0, 6, 6, 14, 9, 30, 10, 48, 7, 58, 0, 56};
constexpr double kWing4[] = {8, 28, 15, 38, 15, 50, 9, 54};
constexpr Engine kEng4[] = {{5, 56, 2.6}};
// 5 EWA: slim racer with split tail.
constexpr double kHull5[] = {0, 4, 3, 14, 5, 30, 5, 44, 9, 58, 4, 54, 0, 50};
constexpr double kWing5[] = {4, 24, 13, 36, 14, 44, 5, 42};
constexpr Engine kEng5[] = {{6, 56, 2.2}};

const ShipStyle kShips[6] = {
    {kHull0, 7, kWing0, 5, kCoolWhite, kNeonCyan, kBrightGold, {0.15, 0.55, 0.95}, kNeonCyan, 24, 4, 7, kEng0, 1},
    {kHull1, 6, kWing1, 5, kCoolWhite, kBrightGold, kNeonCyan, {0.2, 0.5, 0.9}, kOrange, 22, 3.5, 7, kEng1, 1},
    {kHull2, 6, kWing2, 8, {0.7, 0.85, 0.95}, kNeonCyan, kCoolWhite, {0.1, 0.4, 0.8}, kNeonCyan, 22, 3, 6, kEng2, 1},
    {kHull3, 7, kWing3, 7, kCoolWhite, kBrightGold, kNeonCyan, {0.15, 0.55, 0.95}, kNeonCyan, 44, 7, 13, kEng3, 2},
    {kHull4, 6, kWing4, 4, kBrightGold, kOrange, kCoolWhite, {0.2, 0.45, 0.85}, kOrange, 24, 4, 6, kEng4, 1},
    {kHull5, 7, kWing5, 4, kCoolWhite, kMagenta, kNeonCyan, {0.5, 0.25, 0.85}, kMagenta, 24, 3, 6, kEng5, 1},
};

// Option drones: a glossy pod inside a spinning ring of four blades.
void drawOption(cairo_t* cr, int set, int frame, double w, double h) {
  static const Rgb kColors[5] = {kNeonCyan, kNeonCyan, kBrightGold, kMagenta, kGreen};
  const Rgb c = kColors[(set - 8) % 5];
  const double cx = w / 2, cy = h / 2, r = w * 0.42;
  glow(cr, cx, cy, r * 1.15, c, 0.35);
  for (int i = 0; i < 4; ++i) {
    const double a = frame * (M_PI / 8) + i * M_PI / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, a, a + 0.9);
    cairo_arc_negative(cr, cx, cy, r * 0.62, a + 0.9, a);
    cairo_close_path(cr);
    shadeFill(cr, set == 8 ? kHullSteel : lighten(c, 0.2), cx - r, cy - r, cx + r, cy + r, 1.0);
  }
  cairo_arc(cr, cx, cy, r * 0.48, 0, 2 * M_PI);
  shadeSphere(cr, set == 8 ? kCoolWhite : c, cx, cy, r * 0.48, 1.0);
  glow(cr, cx, cy, r * (frame % 2 ? 0.3 : 0.22), set == 8 ? kNeonCyan : kCoolWhite, 0.95);
}

// ---- Player shots -------------------------------------------------------

// A bolt pointing right: glowing streak with a white core.
void bolt(cairo_t* cr, double cx, double cy, double len, double thick, Rgb c, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, len / 2, thick / 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0.35, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// The player's shots keep to pale, nearly white tints: every enemy bullet is a
// saturated neon colour, so a shot never hides a bullet near the ship.
constexpr Rgb kShotIce{0.80, 0.93, 1.00};
constexpr Rgb kShotMint{0.80, 1.00, 0.88};
constexpr Rgb kShotCream{1.00, 0.95, 0.78};
constexpr Rgb kShotLilac{0.90, 0.86, 1.00};
constexpr Rgb kShotPearl{0.93, 0.95, 0.98};

// Frame 0: launch flash; 1..4: flight loop; 5..7: impact fading out.
void drawShot(cairo_t* cr, int set, int frame, double w, double h) {
  static const Rgb kShotColor[12] = {kShotIce,  kShotCream, kShotMint,  kShotIce,   kShotCream, kShotIce,
                                     kShotMint, kShotLilac, kShotCream, kShotPearl, kShotMint,  kShotCream};
  const Rgb c = kShotColor[set % 12];
  const double cx = w / 2, cy = h / 2;
  if (frame >= 5) {  // impact: a ring that widens and thins out (kept bright:
                     // translucent pixels would turn dark on the colour-keyed sheet)
    const double t = (frame - 4) / 3.0;
    glow(cr, cx, cy, w * 0.28 * (1.0 - 0.5 * t), lighten(c, 0.3), 0.9);
    cairo_set_line_width(cr, 3.0 - 2.0 * t);
    setColor(cr, lighten(c, 0.5));
    cairo_arc(cr, cx, cy, w * 0.15 + w * 0.25 * t, 0, 2 * M_PI);
    cairo_stroke(cr);
    return;
  }
  const double pulse = frame == 0 ? 0.7 : 1.0 + 0.12 * ((frame % 2) ? 1 : -1);
  switch (set) {
    case 0:  // option shot: short twin needle
    case 5:  // main needle
    case 1:
      bolt(cr, cx, cy, w * 0.95 * pulse, h * (set == 1 ? 0.35 : 0.28), c, 1.0);
      break;
    case 2:   // charged homing sparks: star-tipped
    case 10:  // EWA's accelerating lance
      bolt(cr, cx, cy, w * 0.8 * pulse, h * 0.5, c, 1.0);
      star(cr, cx + w * 0.12, cy, w * 0.22, w * 0.08, 4, frame * 0.4);
      setColor(cr, kCoolWhite);
      cairo_fill(cr);
      break;
    case 3:  // charged beam segment
      bolt(cr, cx, cy, w * 1.0, h * 0.55 * pulse, c, 1.0);
      bolt(cr, cx, cy, w * 0.9, h * 0.2, kCoolWhite, 1.0);
      break;
    case 4: {  // bomblet shell that shrinks into a blast
      cairo_arc(cr, cx, cy, w * 0.22, 0, 2 * M_PI);
      shadeSphere(cr, kShotCream, cx, cy, w * 0.22, 1.0);
      glow(cr, cx - w * 0.22, cy, w * 0.2 * pulse, kCoolWhite, 0.9);
      break;
    }
    case 6:  // growing plasma orb (round: the game spins it freely)
      neonOrb(cr, cx, cy, w * 0.46 * pulse, c);
      break;
    case 7:  // big slow wave blade
    case 9: {  // spreading charge wave
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, w * 0.3, h * 0.45 * pulse);
      cairo_arc(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
      cairo_arc_negative(cr, -0.45, 0, 0.85, M_PI / 2, -M_PI / 2);
      cairo_close_path(cr);
      cairo_restore(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.2);
      cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, 1);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      break;
    }
    default:  // 8 and 11: spinning shuriken bolt
      glow(cr, cx, cy, w * 0.45, c, 0.6);
      star(cr, cx, cy, w * 0.34 * pulse, w * 0.12, 4, frame * M_PI / 8);
      shadeFill(cr, lighten(c, 0.3), 0, 0, w, h, 1.0);
      break;
  }
}

// Set 16: the blast of the heavy shell, one picture for all eight frames; the
// game scales and spins it.
void drawBlast(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  glow(cr, cx, cy, w * 0.5, kOrange, 0.9);
  star(cr, cx, cy, w * 0.42, w * 0.2, 8, 0.2);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.42);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.9, 0.4, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.1, 0.8);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  glow(cr, cx, cy, w * 0.2, kCoolWhite, 1.0);
}

}  // namespace

namespace {
// SOLET's cell is 128 x 160: the gunship itself keeps to the middle (a full-cell
// hull would cover a third of the play field) and two escort pods ride beside
// it, bobbing with the animation.
void drawSoletFrame(cairo_t* cr, const Frame& f) {
  const double k = 0.6;
  for (int s = -1; s <= 1; s += 2) {
    const double px = f.w / 2 + s * f.w * 0.36, py = f.h * 0.58 + ((f.frame + (s > 0)) % 2) * 2.0;
    drawFlame(cr, px, py + 9, 3, 12 * kFlicker[f.frame & 3], kNeonCyan);
    ellipse(cr, px, py, 8, 12);
    shadeFill(cr, kBrightGold, px - 8, py - 12, px + 8, py + 12, 1.25);
    glow(cr, px, py - 3, 4, kNeonCyan, 0.9);
  }
  cairo_save(cr);
  cairo_translate(cr, f.w * (1 - k) / 2, f.h * (1 - k) / 2);
  cairo_scale(cr, k, k);
  drawShip(cr, kShips[3], f.w, f.h, f.frame);
  cairo_restore(cr);
}
}  // namespace

void drawShipFrame(cairo_t* cr, const Frame& f) {
  if (f.set == 3) {
    drawSoletFrame(cr, f);
  } else if (f.set >= 0 && f.set < 6) {
    drawShip(cr, kShips[f.set], f.w, f.h, f.frame);
  } else if (f.set >= 8 && f.set <= 12) {
    drawOption(cr, f.set, f.frame, f.w, f.h);
  }
}

void drawShotFrame(cairo_t* cr, const Frame& f) {
  if (f.set == 16) {
    drawBlast(cr, f.w, f.h);
  } else {
    drawShot(cr, f.set, f.frame, f.w, f.h);
  }
}

}  // namespace assets::sprites
