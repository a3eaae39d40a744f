// Enemy and boss pictures. Every set is drawn by one of a few families
// (fighter, gunship, turret, tank, bunker, walker parts, boss hulls...) with
// its own palette, so each enemy family reads at a glance while one shading
// recipe keeps the whole cast coherent: crimson, olive and steel hulls, navy
// outlines, glowing accents.
//
// Families draw "nose up" in a canonical box; the set's facing turns the box
// the way the game rotates the sprite (drawAngle 0 = art as drawn; kinds that
// draw at angle + 256 want their nose up, at angle - 256 down, at angle right).
#include <cmath>

#include "draw.h"
#include "pictures_sprites.h"

namespace assets::sprites {
namespace {

using namespace draw;

enum class Fam {
  Fighter, Gunship, Turret, Barrel, Tank, TankHull, Bunker, Dome, Orb, Arm, Cannon, Link, Core, Missile,
  Wing, Boss, Leg, Foot, Rotor, Block, Wreck, Debris, Warship, Section, Thruster, Head, Crawler,
};
enum class Facing { Up, Down, Right };
// How the frames of a set are used: all alive (animated), alive then wrecked
// from frame `wreckFrom` on.
struct EnemyArt {
  int set;
  Fam fam;
  Rgb body, accent;
  Facing facing;
  int wreckFrom;  // first wrecked frame; 99 when none
};

constexpr Rgb kRust{0.62, 0.36, 0.2};
constexpr Rgb kSand{0.72, 0.62, 0.38};
constexpr Rgb kTeal{0.2, 0.55, 0.58};
constexpr Rgb kPlum{0.45, 0.22, 0.5};
constexpr Rgb kDarkSteel{0.3, 0.34, 0.42};
constexpr Rgb kStone{0.56, 0.54, 0.5};
constexpr Rgb kBone{0.85, 0.8, 0.68};

constexpr int N = 99;
const EnemyArt kArt[] = {
    // common sheet
    {0, Fam::Fighter, kCrimson, kYellow, Facing::Up, N},
    {8, Fam::TankHull, kOlive, kOrange, Facing::Right, 2},
    {9, Fam::Turret, kHullSteel, kRed, Facing::Right, N},
    {10, Fam::TankHull, kSand, kOrange, Facing::Down, 2},
    {11, Fam::Bunker, kOlive, kRed, Facing::Down, 2},
    {18, Fam::Dome, kHullSteel, kMagenta, Facing::Down, 4},
    {88, Fam::Gunship, kCrimson, kNeonCyan, Facing::Down, N},
    {89, Fam::Cannon, kHullSteel, kNeonCyan, Facing::Down, N},
    {90, Fam::Turret, kCrimson, kYellow, Facing::Down, N},
    {97, Fam::Gunship, kDarkSteel, kOrange, Facing::Down, N},
    {98, Fam::Arm, kHullSteel, kOrange, Facing::Down, N},
    {99, Fam::Cannon, kCrimson, kOrange, Facing::Down, N},
    {100, Fam::Arm, kCrimson, kNeonCyan, Facing::Down, N},
    {101, Fam::Turret, kDarkSteel, kOrange, Facing::Down, N},
    {480, Fam::Missile, kHullSteel, kOrange, Facing::Right, N},
    {481, Fam::Missile, kCrimson, kYellow, Facing::Right, N},
    {482, Fam::Orb, kDarkSteel, kRed, Facing::Right, N},
    {483, Fam::Missile, kOlive, kGreen, Facing::Right, N},
    {484, Fam::Missile, kPlum, kMagenta, Facing::Right, N},
    {485, Fam::Missile, kDarkSteel, kNeonCyan, Facing::Right, N},
    {486, Fam::Missile, kCoolWhite, kRed, Facing::Right, N},
    // stage 1
    {12, Fam::Crawler, kOlive, kYellow, Facing::Right, N},
    {24, Fam::Tank, kOlive, kOrange, Facing::Up, 2},
    {25, Fam::Bunker, kStone, kRed, Facing::Right, 1},
    {26, Fam::Turret, kHullSteel, kOrange, Facing::Right, 1},
    {91, Fam::Boss, kCrimson, kBrightGold, Facing::Down, N},
    {92, Fam::Turret, kCrimson, kYellow, Facing::Down, N},
    {93, Fam::Arm, kHullSteel, kRed, Facing::Down, N},
    {94, Fam::Arm, kCrimson, kYellow, Facing::Down, N},
    {95, Fam::Cannon, kHullSteel, kOrange, Facing::Down, N},
    {96, Fam::Turret, kHullSteel, kRed, Facing::Down, N},
    {212, Fam::Wreck, kCrimson, kOrange, Facing::Down, N},
    // stage 2
    {13, Fam::Tank, kSand, kOrange, Facing::Right, 1},
    {27, Fam::Bunker, kSand, kRed, Facing::Down, 1},
    {28, Fam::Turret, kHullSteel, kOrange, Facing::Right, N},
    {29, Fam::TankHull, kSand, kYellow, Facing::Right, 1},
    {30, Fam::Turret, kSand, kRed, Facing::Right, N},
    {31, Fam::Barrel, kHullSteel, kOrange, Facing::Right, N},
    {32, Fam::TankHull, kOlive, kYellow, Facing::Right, 1},
    {33, Fam::Turret, kOlive, kRed, Facing::Right, N},
    {34, Fam::Barrel, kHullSteel, kYellow, Facing::Right, N},
    {35, Fam::Boss, kSand, kRed, Facing::Down, 1},
    {36, Fam::Section, kSand, kOrange, Facing::Right, 1},
    {37, Fam::Turret, kDarkSteel, kRed, Facing::Right, N},
    {38, Fam::Barrel, kHullSteel, kRed, Facing::Right, N},
    {39, Fam::Dome, kSand, kOrange, Facing::Right, N},
    {40, Fam::Turret, kHullSteel, kRed, Facing::Right, N},
    {41, Fam::Wreck, kSand, kOrange, Facing::Down, N},
    {42, Fam::Block, kStone, kGreen, Facing::Up, N},
    // stage 3
    {1, Fam::Link, kPlum, kNeonCyan, Facing::Up, N},
    {102, Fam::Gunship, kHullSteel, kViolet, Facing::Down, N},
    {103, Fam::Fighter, kPlum, kNeonCyan, Facing::Up, N},
    {104, Fam::Thruster, kHullSteel, kNeonCyan, Facing::Up, N},
    {105, Fam::Rotor, kHullSteel, kViolet, Facing::Up, N},
    {106, Fam::Orb, kPlum, kNeonCyan, Facing::Up, N},
    {107, Fam::Orb, kHullSteel, kGreen, Facing::Up, N},
    {108, Fam::Turret, kPlum, kNeonCyan, Facing::Up, N},
    {109, Fam::Dome, kHullSteel, kViolet, Facing::Up, N},
    {110, Fam::Boss, kDarkSteel, kViolet, Facing::Down, N},
    {111, Fam::Section, kHullSteel, kViolet, Facing::Down, N},
    {112, Fam::Dome, kHullSteel, kViolet, Facing::Down, N},
    {113, Fam::Dome, kDarkSteel, kNeonCyan, Facing::Down, N},
    {114, Fam::Turret, kHullSteel, kViolet, Facing::Right, N},
    {115, Fam::Head, kPlum, kNeonCyan, Facing::Up, N},
    {116, Fam::Orb, kPlum, kMagenta, Facing::Up, N},
    {117, Fam::Core, kDarkSteel, kMagenta, Facing::Right, N},
    {118, Fam::Rotor, kPlum, kMagenta, Facing::Up, N},
    {119, Fam::Link, kPlum, kMagenta, Facing::Up, N},
    {120, Fam::Wreck, kPlum, kViolet, Facing::Down, N},
    // stage 4
    {3, Fam::Rotor, kCrimson, kYellow, Facing::Up, N},
    {17, Fam::Orb, kCrimson, kYellow, Facing::Up, N},
    {122, Fam::Gunship, kCrimson, kBrightGold, Facing::Down, N},
    {123, Fam::Wing, kCrimson, kBrightGold, Facing::Down, N},
    {124, Fam::Fighter, kCrimson, kNeonCyan, Facing::Up, N},
    {125, Fam::Orb, kCrimson, kNeonCyan, Facing::Up, N},
    {126, Fam::Turret, kCrimson, kYellow, Facing::Up, N},
    {127, Fam::Dome, kCrimson, kYellow, Facing::Up, N},
    {128, Fam::Missile, kCrimson, kYellow, Facing::Up, N},
    {129, Fam::Gunship, kDarkSteel, kRed, Facing::Down, N},
    {130, Fam::Wing, kDarkSteel, kRed, Facing::Down, N},
    {132, Fam::Orb, kDarkSteel, kMagenta, Facing::Up, N},
    {133, Fam::Boss, kCrimson, kBrightGold, Facing::Down, N},
    {134, Fam::Turret, kDarkSteel, kBrightGold, Facing::Down, N},
    // stage 5
    {43, Fam::Boss, kTeal, kOrange, Facing::Down, 1},
    {44, Fam::Section, kTeal, kOrange, Facing::Up, 1},
    {46, Fam::Leg, kTeal, kOrange, Facing::Down, N},
    {47, Fam::Foot, kDarkSteel, kOrange, Facing::Down, N},
    {48, Fam::Arm, kTeal, kYellow, Facing::Down, N},
    {49, Fam::Turret, kDarkSteel, kYellow, Facing::Down, N},
    {50, Fam::Debris, kTeal, kOrange, Facing::Up, N},
    {51, Fam::Gunship, kTeal, kNeonCyan, Facing::Down, N},
    {52, Fam::Gunship, kDarkSteel, kMagenta, Facing::Down, N},
    {53, Fam::Wing, kTeal, kMagenta, Facing::Down, N},
    {54, Fam::Fighter, kTeal, kOrange, Facing::Up, N},
    // stage 6
    {55, Fam::Warship, kDarkSteel, kRed, Facing::Up, N},
    {56, Fam::Section, kDarkSteel, kRed, Facing::Down, N},
    {57, Fam::Section, kHullSteel, kRed, Facing::Down, N},
    {58, Fam::Section, kDarkSteel, kOrange, Facing::Down, N},
    {59, Fam::Turret, kCrimson, kOrange, Facing::Down, N},
    {60, Fam::Cannon, kHullSteel, kRed, Facing::Down, N},
    {61, Fam::Section, kCrimson, kBrightGold, Facing::Down, N},
    {62, Fam::Section, kHullSteel, kOrange, Facing::Down, N},
    {63, Fam::Thruster, kDarkSteel, kNeonCyan, Facing::Down, N},
    {64, Fam::Turret, kHullSteel, kRed, Facing::Down, N},
    {65, Fam::Section, kCrimson, kOrange, Facing::Down, N},
    {66, Fam::Fighter, kDarkSteel, kRed, Facing::Down, N},
    // extra stage
    {14, Fam::Fighter, kViolet, kBrightGold, Facing::Up, N},
    {15, Fam::Gunship, kPlum, kBrightGold, Facing::Down, 1},
    {16, Fam::Bunker, kPlum, kBrightGold, Facing::Down, 1},
    {488, Fam::Gunship, kViolet, kNeonCyan, Facing::Down, N},
    {489, Fam::Orb, kViolet, kBrightGold, Facing::Down, N},
    {490, Fam::Turret, kPlum, kBrightGold, Facing::Down, N},
    {491, Fam::Orb, kPlum, kNeonCyan, Facing::Down, N},
    {492, Fam::Rotor, kViolet, kBrightGold, Facing::Up, N},
    {493, Fam::Missile, kViolet, kBrightGold, Facing::Up, N},
    // boss 1
    {200, Fam::Boss, kCrimson, kBrightGold, Facing::Down, N},
    {201, Fam::Core, kCrimson, kNeonCyan, Facing::Down, N},
    {202, Fam::Section, kHullSteel, kBrightGold, Facing::Down, N},
    {203, Fam::Section, kCrimson, kBrightGold, Facing::Down, N},
    {204, Fam::Turret, kHullSteel, kRed, Facing::Down, N},
    {205, Fam::Cannon, kCrimson, kYellow, Facing::Down, N},
    {206, Fam::Orb, kCrimson, kNeonCyan, Facing::Down, N},
    {207, Fam::Arm, kHullSteel, kBrightGold, Facing::Down, N},
    {208, Fam::Cannon, kHullSteel, kNeonCyan, Facing::Down, N},
    {209, Fam::Leg, kCrimson, kBrightGold, Facing::Down, N},
    {210, Fam::Foot, kHullSteel, kNeonCyan, Facing::Down, N},
    {211, Fam::Core, kHullSteel, kMagenta, Facing::Down, N},
    // boss 2
    {232, Fam::Boss, kOlive, kOrange, Facing::Down, N},
    {233, Fam::Section, kOlive, kYellow, Facing::Down, N},
    {234, Fam::Turret, kDarkSteel, kOrange, Facing::Down, N},
    {235, Fam::Turret, kOlive, kYellow, Facing::Down, N},
    {236, Fam::Leg, kOlive, kOrange, Facing::Down, N},
    {237, Fam::Foot, kDarkSteel, kOrange, Facing::Down, N},
    {238, Fam::Orb, kOlive, kNeonCyan, Facing::Down, N},
    {239, Fam::Cannon, kDarkSteel, kYellow, Facing::Down, N},
    {240, Fam::Orb, kHullSteel, kOrange, Facing::Down, N},
    {242, Fam::Boss, kDarkSteel, kOrange, Facing::Down, N},
    {243, Fam::Section, kDarkSteel, kOrange, Facing::Down, N},
    {244, Fam::Turret, kOlive, kRed, Facing::Down, N},
    // boss 3
    {250, Fam::Boss, kHullSteel, kViolet, Facing::Down, N},
    {251, Fam::Orb, kHullSteel, kViolet, Facing::Down, N},
    {252, Fam::Section, kPlum, kNeonCyan, Facing::Down, N},
    {253, Fam::Link, kHullSteel, kViolet, Facing::Down, N},
    {254, Fam::Core, kPlum, kMagenta, Facing::Down, N},
    {255, Fam::Turret, kPlum, kNeonCyan, Facing::Down, N},
    {256, Fam::Cannon, kHullSteel, kViolet, Facing::Down, N},
    {257, Fam::Link, kPlum, kNeonCyan, Facing::Down, N},
    {258, Fam::Orb, kHullSteel, kNeonCyan, Facing::Down, N},
    {259, Fam::Rotor, kPlum, kViolet, Facing::Down, N},
    {260, Fam::Turret, kHullSteel, kMagenta, Facing::Down, N},
    {261, Fam::Boss, kPlum, kNeonCyan, Facing::Down, N},
    {262, Fam::Section, kHullSteel, kNeonCyan, Facing::Down, N},
    {263, Fam::Turret, kPlum, kMagenta, Facing::Down, N},
    // boss 4
    {270, Fam::Boss, kCrimson, kYellow, Facing::Down, N},
    {271, Fam::Core, kCrimson, kOrange, Facing::Down, N},
    {272, Fam::Orb, kCrimson, kYellow, Facing::Down, N},
    {273, Fam::Arm, kHullSteel, kYellow, Facing::Down, N},
    {274, Fam::Turret, kCrimson, kOrange, Facing::Down, N},
    {275, Fam::Orb, kHullSteel, kRed, Facing::Down, N},
    {276, Fam::Boss, kDarkSteel, kYellow, Facing::Down, N},
    {277, Fam::Section, kCrimson, kYellow, Facing::Down, N},
    {278, Fam::Turret, kDarkSteel, kOrange, Facing::Down, N},
    {279, Fam::Orb, kCrimson, kNeonCyan, Facing::Down, N},
    {280, Fam::Orb, kHullSteel, kYellow, Facing::Down, N},
    {281, Fam::Wing, kCrimson, kYellow, Facing::Down, N},
    {282, Fam::Arm, kCrimson, kOrange, Facing::Down, N},
    {283, Fam::Turret, kHullSteel, kOrange, Facing::Down, N},
    {284, Fam::Core, kDarkSteel, kRed, Facing::Down, N},
    {285, Fam::Link, kCrimson, kOrange, Facing::Down, N},
    {286, Fam::Orb, kCrimson, kRed, Facing::Down, N},
    // boss 5
    {290, Fam::Boss, kTeal, kMagenta, Facing::Down, N},
    {291, Fam::Orb, kTeal, kMagenta, Facing::Down, N},
    {292, Fam::Link, kTeal, kMagenta, Facing::Down, N},
    // boss 6 (the final boss)
    {300, Fam::Boss, kBone, kMagenta, Facing::Down, N},
    {301, Fam::Section, kBone, kMagenta, Facing::Down, N},
    {302, Fam::Core, kDarkSteel, kMagenta, Facing::Down, N},
    {303, Fam::Arm, kBone, kMagenta, Facing::Down, N},
    {304, Fam::Foot, kBone, kMagenta, Facing::Down, N},
    // extra boss
    {494, Fam::Boss, kViolet, kBrightGold, Facing::Down, N},
    {495, Fam::Core, kViolet, kBrightGold, Facing::Down, N},
    {496, Fam::Orb, kViolet, kNeonCyan, Facing::Down, N},
    {497, Fam::Turret, kPlum, kBrightGold, Facing::Down, N},
    {498, Fam::Cannon, kViolet, kBrightGold, Facing::Down, N},
};

const EnemyArt* findArt(int set) {
  for (const EnemyArt& a : kArt) {
    if (a.set == set) return &a;
  }
  return nullptr;
}

// Everything a family needs: canonical box, colours, animation phase 0..1,
// frame index and a per-set seed for detail.
struct Ctx {
  double W, H;
  Rgb body, accent;
  double phase;
  int frame;
  uint32_t seed;
  int set;
};

void accentLight(cairo_t* cr, double x, double y, double r, const Ctx& c, bool on = true) {
  glow(cr, x, y, r * 2.0, c.accent, on ? 0.8 : 0.35);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  setColor(cr, on ? lighten(c.accent, 0.6) : darken(c.accent, 0.3));
  cairo_fill(cr);
}

void flame(cairo_t* cr, double x, double y, double r, double len, Rgb col) {
  glow(cr, x, y + len * 0.3, std::fmin(r * 1.6 + len * 0.12, len * 0.7), col, 0.5);
  cairo_move_to(cr, x - r, y);
  cairo_curve_to(cr, x - r, y + len * 0.6, x, y + len * 0.8, x, y + len);
  cairo_curve_to(cr, x, y + len * 0.8, x + r, y + len * 0.6, x + r, y);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.4, col.r, col.g, col.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

double flick(const Ctx& c) { return 0.75 + 0.25 * std::cos(c.phase * 2 * M_PI * 2); }

// ---- families --------------------------------------------------------------------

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
    accentLight(cr, cx + s * W * 0.44, H * 0.7, W * 0.025 + 0.5, c, c.frame % 2 == 0);
  }
  ellipse(cr, cx, H * 0.3, W * 0.06, H * 0.1);
  shadeFill(cr, mix(c.accent, kOutline, 0.3), cx - W * 0.06, H * 0.2, cx + W * 0.06, H * 0.4, 1.0);
  highlight(cr, cx - W * 0.02, H * 0.26, W * 0.025, H * 0.04);
}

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
    shadeFill(cr, kDarkSteel, cx + s * W * 0.3 - W * 0.03, 0, cx + s * W * 0.3 + W * 0.03, H, 1.0);
  }
  // central hull
  const double hull[] = {W * 0.08, H * 0.06, W * 0.18, H * 0.2, W * 0.2, H * 0.7, W * 0.12, H * 0.9, 0, H * 0.92};
  mirrorPoly(cr, cx, hull, 5);
  shadeFill(cr, c.body, cx - W * 0.22, 0, cx + W * 0.22, H);
  for (int i = 0; i < 4; ++i) panelLine(cr, c.body, cx - W * 0.16, H * (0.3 + i * 0.12), cx + W * 0.16, H * (0.3 + i * 0.12));
  // glowing window strip
  for (int i = 0; i < 3; ++i) accentLight(cr, cx, H * (0.22 + 0.1 * i), W * 0.025 + 0.6, c, (c.frame + i) % 3 != 0);
}

void barrelPath(cairo_t* cr, double cx, double y0, double y1, double bw, Rgb body) {
  roundRect(cr, cx - bw / 2, y0, bw, y1 - y0, bw * 0.3);
  shadeFill(cr, body, cx - bw, 0, cx + bw, 0, 1.2);
  roundRect(cr, cx - bw * 0.7, y0, bw * 1.4, std::fmax(3.0, (y1 - y0) * 0.12), 1.5);
  shadeFill(cr, lighten(body, 0.1), cx - bw, 0, cx + bw, 0, 1.0);
}

void turret(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double r = std::fmin(W, H) * 0.38;
  const double cy = H > W * 1.3 ? H - r * 1.25 : H / 2;
  const double recoil = (c.frame % 2) * r * 0.12;
  // mount ring
  polygon(cr, cx, cy, r * 1.12, 8, M_PI / 8);
  shadeFill(cr, darken(c.body, 0.35), cx - r, cy - r, cx + r, cy + r);
  // barrel(s)
  const double top = std::fmax(H * 0.03, cy - r * 2.3) + recoil;
  const double bw = r * 0.3;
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

void barrel(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double bw = std::fmin(W * 0.42, H * 0.2);
  roundRect(cr, cx - bw * 0.9, H * 0.62, bw * 1.8, H * 0.34, bw * 0.4);
  shadeFill(cr, darken(c.body, 0.2), cx - bw, H * 0.6, cx + bw, H);
  barrelPath(cr, cx, H * 0.04, H * 0.66, bw, c.body);
  accentLight(cr, cx, H * 0.06, bw * 0.25 + 0.5, c, c.frame % 2 == 0);
}

void treads(cairo_t* cr, const Ctx& c, double x, double y, double w, double h) {
  roundRect(cr, x, y, w, h, w * 0.3);
  shadeFill(cr, kDarkSteel, x, y, x + w, y + h);
  setColor(cr, kOutline, 0.8);
  cairo_set_line_width(cr, 1.2);
  const double step = std::fmax(4.0, h / 10);
  const double off = std::fmod(c.phase * step * 4, step);
  for (double yy = y + off + 2; yy < y + h - 2; yy += step) {
    cairo_move_to(cr, x + 1.5, yy);
    cairo_line_to(cr, x + w - 1.5, yy);
  }
  cairo_stroke(cr);
}

void tankBody(cairo_t* cr, const Ctx& c, bool withTurret) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double tw = W * 0.2;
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

void bunker(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double m = std::fmin(W, H) * 0.08;
  roundRect(cr, m, m, W - 2 * m, H - 2 * m, m * 1.5);
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  roundRect(cr, m * 2.2, m * 2.2, W - 4.4 * m, H - 4.4 * m, m);
  shadeFill(cr, darken(c.body, 0.15), W, H, 0, 0, 1.0);
  // rivets
  DetailRng rng(c.seed);
  for (int i = 0; i < 4; ++i) {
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
  setColor(cr, c.frame % 2 ? darken(c.accent, 0.2) : c.accent);
  cairo_fill(cr);
  glow(cr, cx, cy, r * 0.6, c.accent, c.frame % 2 ? 0.3 : 0.6);
  (void)rng;
}

void dome(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.44;
  polygon(cr, cx, cy, r, 6, c.phase * M_PI / 3);
  shadeFill(cr, darken(c.body, 0.2), cx - r, cy - r, cx + r, cy + r);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
  shadeSphere(cr, c.body, cx, cy, r * 0.72);
  for (int i = 0; i < 3; ++i) {
    const double a = c.phase * 2 * M_PI + i * 2 * M_PI / 3;
    accentLight(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a), r * 0.1 + 0.5, c, true);
  }
  highlight(cr, cx - r * 0.25, cy - r * 0.3, r * 0.25, r * 0.15);
}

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
  neonOrb(cr, cx, cy + r * 0.05, r * (0.42 + 0.06 * std::sin(c.phase * 2 * M_PI)), eye, 0.3);
  if (c.frame % 2 == 1) {  // odd frames half-close the armour shutters over the eye
    for (int s = -1; s <= 1; s += 2) {
      ellipse(cr, cx, cy + s * r * 0.22, r * 0.5, r * 0.16);
      shadeFill(cr, kHullSteel, cx - r * 0.5, cy - r * 0.4, cx + r * 0.5, cy + r * 0.4, 1.0);
    }
  }
  highlight(cr, cx - r * 0.4, cy - r * 0.5, r * 0.25, r * 0.15);
}

void arm(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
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
    accentLight(cr, cx, y, jr * 0.3 + 0.5, c, (c.frame + e) % 2 == 0);
  }
}

void cannon(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  roundRect(cr, W * 0.16, H * 0.45, W * 0.68, H * 0.5, W * 0.2);
  shadeFill(cr, c.body, 0, H * 0.4, W, H);
  barrelPath(cr, cx, H * 0.04, H * 0.55, W * 0.26, kHullSteel);
  panelLine(cr, c.body, W * 0.2, H * 0.7, W * 0.8, H * 0.7);
  accentLight(cr, cx, H * 0.8, W * 0.08 + 0.5, c, c.frame % 2 == 0);
  glow(cr, cx, H * 0.05, W * 0.18, c.accent, 0.5);
}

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

void core(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.42;
  for (int i = 0; i < 4; ++i) {  // clamps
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
  const double pulse = 0.55 + 0.08 * std::sin(c.phase * 2 * M_PI);
  polygon(cr, cx, cy, r * pulse, 6, M_PI / 6);
  glow(cr, cx, cy, r * 0.9, c.accent, 0.8);
  polygon(cr, cx, cy, r * pulse, 6, M_PI / 6);
  shadeFill(cr, lighten(c.accent, 0.2), cx - r, cy - r, cx + r, cy + r, 1.0);
  glow(cr, cx - r * 0.1, cy - r * 0.1, r * 0.3, kCoolWhite, 0.9);
}

void missile(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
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

// Winged boss: a layered hull with armoured shoulders, swept blades, a cannon
// row and glowing cores; the seed varies the silhouette.
void bossWinged(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  DetailRng rng(c.seed);
  const double sweep = rng.range(0.0, 0.15);
  const double shoulder = rng.range(0.26, 0.34);
  const int spikes = 2 + int(rng.next() % 3);
  const double fl = flick(c);
  // engines at the back
  for (int s = -1; s <= 1; s += 2) flame(cr, cx + s * W * 0.12, H * 0.88, W * 0.035, H * 0.11 * fl, c.accent);
  // outer blades
  const double blade[] = {W * 0.2, H * (0.25 + sweep), W * 0.49, H * (0.45 + sweep), W * 0.47, H * (0.62 + sweep),
                          W * 0.36, H * 0.66, W * 0.2, H * 0.74};
  mirrorPoly(cr, cx, blade, 5);
  shadeFill(cr, darken(c.body, 0.25), 0, 0, W, H, 1.5);
  for (int i = 0; i < spikes; ++i) {
    for (int s = -1; s <= 1; s += 2) {
      const double y = H * (0.5 + sweep + i * 0.06);
      const double sp[] = {cx + s * W * 0.36, y, cx + s * W * (0.44 + 0.02 * i), y + H * 0.16, cx + s * W * 0.32, y + H * 0.08};
      poly(cr, sp, 3);
      shadeFill(cr, lighten(c.body, 0.1), 0, 0, W, H, 1.0);
    }
  }
  // shoulders
  for (int s = -1; s <= 1; s += 2) {
    const double sx = cx + s * W * shoulder * 0.75;
    ellipse(cr, sx, H * 0.42, W * 0.13, H * 0.2);
    shadeFill(cr, c.body, sx - W * 0.13, H * 0.22, sx + W * 0.13, H * 0.62, 1.5);
    for (int k = 0; k < 2; ++k) {
      barrelPath(cr, sx + (k - 0.5) * W * 0.05, H * 0.55, H * 0.9, W * 0.025, kHullSteel);
    }
    accentLight(cr, sx, H * 0.36, W * 0.025 + 0.6, c, c.frame % 2 == 0);
  }
  // central hull
  const double hull[] = {W * 0.06, H * 0.04, W * 0.14, H * 0.16, W * 0.16, H * 0.6, W * 0.1, H * 0.86, 0, H * 0.96};
  mirrorPoly(cr, cx, hull, 5);
  shadeFill(cr, lighten(c.body, 0.05), cx - W * 0.18, 0, cx + W * 0.18, H, 1.5);
  for (int i = 0; i < 5; ++i) {
    const double y = H * (0.22 + i * 0.12);
    panelLine(cr, c.body, cx - W * 0.12, y, cx + W * 0.12, y + H * 0.03, 1.2);
  }
  // gold trim and cores
  setColor(cr, kBrightGold, 0.9);
  cairo_set_line_width(cr, std::fmax(1.0, W / 160));
  cairo_move_to(cr, cx, H * 0.08);
  cairo_line_to(cr, cx, H * 0.9);
  cairo_stroke(cr);
  neonOrb(cr, cx, H * 0.45, std::fmin(W, H) * 0.1 * (0.95 + 0.05 * fl), c.accent, 0.3);
  for (int s = -1; s <= 1; s += 2) neonOrb(cr, cx + s * W * 0.07, H * 0.7, std::fmin(W, H) * 0.045, c.accent, 0.4);
  highlight(cr, cx - W * 0.05, H * 0.2, W * 0.04, H * 0.08, 0.6);
}

// Carapace: the walking fortress of stage 2, a domed shell of overlapping
// plates with a sensor eye and side guns.
void bossCarapace(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H * 0.52;
  for (int s = -1; s <= 1; s += 2) {
    barrelPath(cr, cx + s * W * 0.3, H * 0.06, H * 0.45, W * 0.05, kHullSteel);
    ellipse(cr, cx + s * W * 0.34, H * 0.5, W * 0.13, H * 0.17);
    shadeFill(cr, darken(c.body, 0.15), cx + s * W * 0.34 - W * 0.13, H * 0.33, cx + s * W * 0.34 + W * 0.13, H * 0.67);
  }
  ellipse(cr, cx, cy, W * 0.36, H * 0.42);
  shadeFill(cr, c.body, cx - W * 0.36, cy - H * 0.42, cx + W * 0.36, cy + H * 0.42, 1.8);
  for (int i = 1; i <= 3; ++i) {  // plate rings
    ellipse(cr, cx, cy + H * 0.04 * i, W * (0.36 - 0.08 * i), H * (0.42 - 0.09 * i));
    setColor(cr, darken(c.body, 0.5), 0.9);
    cairo_set_line_width(cr, std::fmax(1.2, W / 120));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 6; ++i) {
    const double a = M_PI * (0.15 + 0.7 * i / 5.0);
    panelLine(cr, c.body, cx + W * 0.1 * std::cos(a), cy + H * 0.12 * std::sin(a), cx + W * 0.34 * std::cos(a),
              cy + H * 0.4 * std::sin(a), 1.5);
  }
  neonOrb(cr, cx, H * 0.28, W * 0.08 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
  for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * W * 0.16, H * 0.62, W * 0.02 + 0.5, c, c.frame % 2 == 0);
  highlight(cr, cx - W * 0.14, cy - H * 0.24, W * 0.1, H * 0.06, 0.5);
}

// Manta: the stage 3 guardian, a broad flat delta with a long tail spine.
void bossManta(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double tail[] = {W * 0.04, H * 0.6, W * 0.02, H * 0.98};
  mirrorPoly(cr, cx, tail, 2);
  shadeFill(cr, darken(c.body, 0.2), 0, 0, W, H, 1.2);
  const double body[] = {W * 0.08, H * 0.06, W * 0.22, H * 0.2, W * 0.49, H * 0.52, W * 0.44, H * 0.6,
                         W * 0.26, H * 0.56, W * 0.14, H * 0.72, 0, H * 0.76};
  mirrorPoly(cr, cx, body, 7);
  shadeFill(cr, c.body, 0, 0, W, H, 1.8);
  for (int s = -1; s <= 1; s += 2) {
    panelLine(cr, c.body, cx + s * W * 0.1, H * 0.2, cx + s * W * 0.42, H * 0.52, 1.5);
    panelLine(cr, c.body, cx + s * W * 0.06, H * 0.35, cx + s * W * 0.3, H * 0.56, 1.5);
    for (int i = 0; i < 3; ++i) {
      accentLight(cr, cx + s * W * (0.18 + 0.08 * i), H * (0.33 + 0.07 * i), W * 0.015 + 0.6, c, (c.frame + i) % 2 == 0);
    }
  }
  ellipse(cr, cx, H * 0.36, W * 0.1, H * 0.2);
  shadeFill(cr, lighten(c.body, 0.15), cx - W * 0.1, H * 0.16, cx + W * 0.1, H * 0.56, 1.2);
  neonOrb(cr, cx, H * 0.3, W * 0.07 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
}

// Twin hull: the stage 4 fortress, two gun hulls bridged by a reactor deck.
void bossTwinHull(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  roundRect(cr, W * 0.24, H * 0.3, W * 0.52, H * 0.36, W * 0.06);
  shadeFill(cr, darken(c.body, 0.15), W * 0.24, H * 0.3, W * 0.76, H * 0.66, 1.5);
  for (int s = -1; s <= 1; s += 2) {
    const double hx = cx + s * W * 0.3;
    flame(cr, hx, H * 0.9, W * 0.04, H * 0.09 * flick(c), c.accent);
    const double hull[] = {W * 0.03, H * 0.04, W * 0.1, H * 0.16, W * 0.11, H * 0.84, W * 0.07, H * 0.92};
    mirrorPoly(cr, hx, hull, 4);
    shadeFill(cr, c.body, hx - W * 0.12, 0, hx + W * 0.12, H, 1.8);
    for (int i = 0; i < 3; ++i) {
      const double y = H * (0.28 + 0.2 * i);
      cairo_arc(cr, hx, y, W * 0.055, 0, 2 * M_PI);
      shadeSphere(cr, kHullSteel, hx, y, W * 0.055, 1.2);
      accentLight(cr, hx, y, W * 0.015 + 0.5, c, (c.frame + i) % 2 == 0);
    }
  }
  cairo_arc(cr, cx, H * 0.48, W * 0.13, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, H * 0.48, W * 0.13, 1.5);
  neonOrb(cr, cx, H * 0.48, W * 0.1 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
}

// Spire: the stage 5 lance, tall and narrow with ring collars.
void bossSpire(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  flame(cr, cx, H * 0.9, W * 0.08, H * 0.09 * flick(c), c.accent);
  const double body[] = {0, H * 0.02, W * 0.12, H * 0.18, W * 0.2, H * 0.5, W * 0.16, H * 0.86, W * 0.08, H * 0.92};
  mirrorPoly(cr, cx, body, 5);
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  for (int i = 0; i < 3; ++i) {
    const double y = H * (0.3 + 0.18 * i), rw = W * (0.42 - 0.06 * i);
    ellipse(cr, cx, y, rw, H * 0.035);
    shadeFill(cr, kHullSteel, cx - rw, y - H * 0.04, cx + rw, y + H * 0.04, 1.2);
    for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * rw * 0.9, y, W * 0.025 + 0.5, c, (c.frame + i) % 2 == 0);
  }
  neonOrb(cr, cx, H * 0.2, W * 0.12, c.accent, 0.3);
}

// Seraph: the last boss, a bone-white figure of ruined majesty with six
// blade wings and a halo of light.
void bossSeraph(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  cairo_set_line_width(cr, std::fmax(2.0, W / 90));
  setColor(cr, lighten(c.accent, 0.3), 0.9);
  ellipse(cr, cx, H * 0.3, W * 0.2, H * 0.09);
  cairo_stroke(cr);
  glow(cr, cx, H * 0.3, W * 0.2, c.accent, 0.3 + 0.1 * flick(c));
  for (int k = 0; k < 3; ++k) {
    for (int sd = -1; sd <= 1; sd += 2) {
      const double a = (0.25 + 0.22 * k) * M_PI * sd;
      const double bx = cx + sd * W * 0.08, by = H * 0.45;
      const double tx = bx + std::sin(a) * W * 0.42, ty = by - std::cos(a) * H * 0.42 * (k == 0 ? 0.9 : 0.6);
      cairo_move_to(cr, bx, by - H * 0.04);
      cairo_curve_to(cr, (bx + tx) / 2, ty, tx, ty, tx, ty);
      cairo_curve_to(cr, tx - sd * W * 0.05, ty + H * 0.1, (bx + tx) / 2, by + H * 0.08, bx, by + H * 0.04);
      cairo_close_path(cr);
      shadeFill(cr, mix(c.body, kHullSteel, 0.25 * k), 0, 0, W, H, 1.5);
    }
  }
  const double body[] = {W * 0.05, H * 0.18, W * 0.1, H * 0.3, W * 0.12, H * 0.55, W * 0.07, H * 0.8, 0, H * 0.96};
  mirrorPoly(cr, cx, body, 5);
  shadeFill(cr, c.body, cx - W * 0.12, 0, cx + W * 0.12, H, 1.8);
  ellipse(cr, cx, H * 0.14, W * 0.05, H * 0.08);
  shadeFill(cr, c.body, cx - W * 0.05, H * 0.06, cx + W * 0.05, H * 0.22, 1.5);
  neonOrb(cr, cx, H * 0.45, W * 0.06 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
  setColor(cr, kBrightGold, 0.85);
  cairo_set_line_width(cr, std::fmax(1.0, W / 200));
  cairo_move_to(cr, cx, H * 0.22);
  cairo_line_to(cr, cx, H * 0.9);
  cairo_stroke(cr);
}

// Crown: the extra stage's boss, a ring of spires around a jewel.
void bossCrown(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H * 0.55;
  for (int i = 0; i < 7; ++i) {
    const double x = cx + (i - 3) * W * 0.12;
    const double top = H * (0.06 + 0.05 * std::abs(i - 3));
    const double sp[] = {x - W * 0.05, cy, x, top, x + W * 0.05, cy};
    poly(cr, sp, 3);
    shadeFill(cr, i % 2 ? lighten(c.body, 0.1) : kBrightGold, x - W * 0.05, top, x + W * 0.05, cy, 1.5);
  }
  ellipse(cr, cx, cy, W * 0.46, H * 0.3);
  shadeFill(cr, c.body, 0, cy - H * 0.3, W, cy + H * 0.3, 1.8);
  ellipse(cr, cx, cy, W * 0.3, H * 0.16);
  shadeFill(cr, darken(c.body, 0.3), W, cy + H * 0.16, 0, cy - H * 0.16, 1.2);
  for (int i = 0; i < 5; ++i) accentLight(cr, cx + (i - 2) * W * 0.17, cy + H * 0.2, W * 0.015 + 0.5, c, (c.frame + i) % 2 == 0);
  neonOrb(cr, cx, cy, W * 0.1 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
}

void boss(cairo_t* cr, const Ctx& c) {
  switch (c.set) {
    case 35: case 232: case 242: case 133: bossCarapace(cr, c); break;
    case 110: case 250: case 261: bossManta(cr, c); break;
    case 43: case 270: case 276: bossTwinHull(cr, c); break;
    case 290: bossSpire(cr, c); break;
    case 300: bossSeraph(cr, c); break;
    case 494: bossCrown(cr, c); break;
    default: bossWinged(cr, c); break;
  }
}

void leg(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  const double jr = W * 0.28;
  const double thigh[] = {W * 0.3, jr, W * 0.4, H * 0.35, W * 0.28, H * 0.8, W * 0.16, H - jr * 0.8};
  mirrorPoly(cr, cx, thigh, 4);
  shadeFill(cr, c.body, 0, 0, W, H);
  roundRect(cr, cx + W * 0.08, H * 0.2, W * 0.1, H * 0.5, W * 0.04);
  shadeFill(cr, kHullSteel, cx, 0, cx + W * 0.2, 0, 1.0);
  for (int i = 1; i < 5; ++i) panelLine(cr, c.body, cx - W * 0.3, H * i / 5.5, cx + W * 0.3, H * i / 5.5);
  cairo_arc(cr, cx, jr * 1.1, jr, 0, 2 * M_PI);
  shadeSphere(cr, darken(c.body, 0.1), cx, jr * 1.1, jr);
  cairo_arc(cr, cx, H - jr * 0.9, jr * 0.75, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, H - jr * 0.9, jr * 0.75);
  accentLight(cr, cx, jr * 1.1, jr * 0.3, c, c.frame % 2 == 0);
}

void foot(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  for (int i = -1; i <= 1; ++i) {  // three claws pointing forward (up)
    const double x = cx + i * W * 0.26;
    const double claw[] = {x - W * 0.1, H * 0.55, x + i * W * 0.05, H * 0.04, x + W * 0.1, H * 0.55};
    poly(cr, claw, 3);
    shadeFill(cr, lighten(c.body, 0.2), x - W * 0.1, 0, x + W * 0.1, H * 0.6);
  }
  roundRect(cr, W * 0.14, H * 0.42, W * 0.72, H * 0.5, W * 0.2);
  shadeFill(cr, c.body, 0, H * 0.4, W, H);
  cairo_arc(cr, cx, H * 0.68, W * 0.16, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, H * 0.68, W * 0.16);
  accentLight(cr, cx, H * 0.68, W * 0.05 + 0.5, c, c.frame % 2 == 0);
}

void rotor(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.46;
  glow(cr, cx, cy, r, c.accent, 0.25);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * M_PI / 2 + c.phase * M_PI / 2);
    const double blade[] = {-r * 0.14, -r * 0.2, -r * 0.22, -r * 0.95, r * 0.12, -r * 0.98, r * 0.14, -r * 0.2};
    poly(cr, blade, 4);
    shadeFill(cr, c.body, -r, -r, r, r);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, r * 0.34, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, cy, r * 0.34);
  neonOrb(cr, cx, cy, r * 0.24, c.accent, 0.4);
}

// Ancient stone block of the ruins, carved with a glowing rune.
void block(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H;
  DetailRng rng(c.seed);
  for (int gy = 0; gy < 3; ++gy) {
    for (int gx = 0; gx < 3; ++gx) {
      const double x = W * (0.04 + gx * 0.31), y = H * (0.04 + gy * 0.31);
      roundRect(cr, x, y, W * 0.3, H * 0.3, W * 0.03);
      shadeFill(cr, mix(c.body, kSand, rng.range(0, 0.3)), x, y, x + W * 0.3, y + H * 0.3, 1.5);
      panelLine(cr, c.body, x + W * rng.range(0.05, 0.15), y + H * 0.05, x + W * rng.range(0.1, 0.25), y + H * 0.22, 1.2);
      if (rng.unit() < 0.4) {  // moss
        glow(cr, x + W * rng.range(0.05, 0.25), y + H * 0.24, W * 0.07, {0.35, 0.6, 0.2}, 0.8);
      }
    }
  }
  const double cx = W / 2, cy = H / 2, r = W * 0.1;
  glow(cr, cx, cy, r * 2.2, c.accent, 0.55);
  cairo_set_line_width(cr, W / 60 + 1);
  setColor(cr, lighten(c.accent, 0.4));
  polygon(cr, cx, cy, r, 3, -M_PI / 2);
  cairo_move_to(cr, cx, cy - r * 1.5);
  cairo_line_to(cr, cx, cy + r * 1.2);
  cairo_stroke(cr);
}

void wreck(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  DetailRng rng(c.seed);
  for (int i = 0; i < 6; ++i) {
    const double a = rng.range(0, 2 * M_PI), d = std::fmin(W, H) * rng.range(0.05, 0.3);
    const double px = cx + d * std::cos(a), py = cy + d * std::sin(a);
    const double r = std::fmin(W, H) * rng.range(0.12, 0.22);
    double pts[10];
    for (int k = 0; k < 5; ++k) {
      const double b = k * 2 * M_PI / 5 + rng.range(-0.3, 0.3);
      pts[2 * k] = px + r * rng.range(0.6, 1.1) * std::cos(b);
      pts[2 * k + 1] = py + r * rng.range(0.6, 1.1) * std::sin(b);
    }
    poly(cr, pts, 5);
    shadeFill(cr, darken(mix(c.body, {0.25, 0.22, 0.2}, 0.6), 0.2), 0, 0, W, H, 1.2);
  }
  for (int i = 0; i < 3; ++i) {  // embers flicker with the frame
    const double a = rng.range(0, 2 * M_PI), d = std::fmin(W, H) * rng.range(0.0, 0.25);
    const bool on = (c.frame + i) % 2 == 0;
    glow(cr, cx + d * std::cos(a), cy + d * std::sin(a), std::fmin(W, H) * 0.09, kOrange, on ? 0.9 : 0.45);
  }
}

void debrisPiece(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  DetailRng rng(c.seed + uint32_t(c.frame) * 17);
  double pts[12];
  for (int k = 0; k < 6; ++k) {
    const double b = k * M_PI / 3 + rng.range(-0.3, 0.3);
    const double r = std::fmin(W, H) * rng.range(0.18, 0.42);
    pts[2 * k] = cx + r * std::cos(b);
    pts[2 * k + 1] = cy + r * std::sin(b);
  }
  poly(cr, pts, 6);
  shadeFill(cr, c.body, 0, 0, W, H, 1.2);
  panelLine(cr, c.body, pts[0], pts[1], pts[6], pts[7]);
  glow(cr, pts[4], pts[5], std::fmin(W, H) * 0.12, c.accent, 0.8);
}

// Armoured section: plating, vents, a row of lights; used for hull pieces,
// superstructures and the warship's modules.
void section(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  DetailRng rng(c.seed);
  const double bev = std::fmin(W, H) * 0.18;
  const double pts[] = {W * 0.5 - bev, H * 0.02, W * 0.48, bev, W * 0.48, H - bev * 0.7, W * 0.5 - bev * 0.7, H * 0.98};
  mirrorPoly(cr, cx - W * 0.5 + W * 0.5, pts, 4);  // symmetric plate
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  const int plates = 2 + int(H / std::fmax(48.0, W * 0.5));
  for (int i = 1; i < plates; ++i) panelLine(cr, c.body, W * 0.08, H * i / plates, W * 0.92, H * i / plates, 1.5);
  // raised centre block
  roundRect(cr, W * 0.3, H * 0.14, W * 0.4, H * 0.72, std::fmin(W, H) * 0.06);
  shadeFill(cr, lighten(c.body, 0.12), W * 0.3, H * 0.14, W * 0.7, H * 0.86, 1.2);
  // vents
  const int vents = 3 + int(rng.next() % 3);
  for (int i = 0; i < vents; ++i) {
    const double y = H * (0.2 + 0.6 * i / vents);
    for (int s = -1; s <= 1; s += 2) {
      roundRect(cr, cx + s * W * 0.32 - W * 0.06, y, W * 0.12, std::fmax(2.0, H * 0.03), 1);
      setColor(cr, darken(c.body, 0.6));
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 3; ++i) accentLight(cr, cx, H * (0.25 + 0.25 * i), std::fmin(W, H) * 0.03 + 0.6, c, (c.frame + i) % 2 == 0);
}

void thruster(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H;
  const int n = W > H * 1.2 ? 3 : 1;
  const double fl = flick(c);
  for (int i = 0; i < n; ++i) {
    const double x = W * (i + 0.5) / n;
    const double nw = W / n * 0.36;
    flame(cr, x, H * 0.72, nw * 0.8, H * 0.28 * fl, c.accent);
    const double noz[] = {x - nw * 0.7, H * 0.1, x + nw * 0.7, H * 0.1, x + nw, H * 0.74, x - nw, H * 0.74};
    poly(cr, noz, 4);
    shadeFill(cr, c.body, x - nw, 0, x + nw, H);
    ellipse(cr, x, H * 0.74, nw, nw * 0.3);
    setColor(cr, lighten(c.accent, 0.5));
    cairo_fill(cr);
  }
}

// Serpent head of the stage 3 guardian: a horned mechanical dragon.
void head(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  for (int s = -1; s <= 1; s += 2) {  // horns sweeping back
    const double horn[] = {cx + s * W * 0.15, H * 0.35, cx + s * W * 0.46, H * 0.72, cx + s * W * 0.25, H * 0.55};
    poly(cr, horn, 3);
    shadeFill(cr, kBone, 0, 0, W, H);
  }
  const double skull[] = {W * 0.06, H * 0.05, W * 0.16, H * 0.2, W * 0.28, H * 0.55, W * 0.22, H * 0.82, W * 0.1, H * 0.92, 0, H * 0.94};
  mirrorPoly(cr, cx, skull, 6);
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  // jaw plates and eyes
  for (int i = 0; i < 3; ++i) panelLine(cr, c.body, cx - W * (0.1 + i * 0.05), H * (0.3 + i * 0.15), cx + W * (0.1 + i * 0.05), H * (0.3 + i * 0.15), 1.5);
  for (int s = -1; s <= 1; s += 2) {
    const double ex = cx + s * W * 0.13, ey = H * 0.42;
    const double eye[] = {ex - s * W * 0.06, ey - H * 0.02, ex + s * W * 0.07, ey + H * 0.03, ex - s * W * 0.04, ey + H * 0.04};
    poly(cr, eye, 3);
    glow(cr, ex, ey, W * 0.08, c.accent, 0.9);
    poly(cr, eye, 3);
    setColor(cr, lighten(c.accent, 0.5));
    cairo_fill(cr);
  }
  neonOrb(cr, cx, H * 0.68, W * 0.08, c.accent, 0.3);
}

// Ground crawler: a beetle tank scuttling on six legs (art faces right when
// turned; canonical nose up).
void crawler(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  setColor(cr, kOutline);
  cairo_set_line_width(cr, std::fmax(2.0, W / 22));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double y = cy + (i - 1) * H * 0.24;
    const double swing = std::sin(c.phase * 2 * M_PI + i * 2.1) * H * 0.08;
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, cx + s * W * 0.2, y);
      cairo_line_to(cr, cx + s * W * 0.4, y + swing * s - H * 0.04);
      cairo_line_to(cr, cx + s * W * 0.46, y + swing * s + H * 0.06);
    }
  }
  cairo_stroke(cr);
  ellipse(cr, cx, cy + H * 0.05, W * 0.26, H * 0.38);
  shadeFill(cr, c.body, cx - W * 0.26, cy - H * 0.35, cx + W * 0.26, cy + H * 0.45, 1.5);
  panelLine(cr, c.body, cx, cy - H * 0.3, cx, cy + H * 0.42, 1.5);
  ellipse(cr, cx, cy - H * 0.3, W * 0.15, H * 0.12);
  shadeFill(cr, kDarkSteel, cx - W * 0.15, cy - H * 0.42, cx + W * 0.15, cy - H * 0.18, 1.2);
  for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * W * 0.07, cy - H * 0.33, W * 0.03 + 0.5, c, c.frame % 2 == 0);
}

// The great warship: a long armoured hull with deck plating, gun rings and a
// row of engine glows at the stern (its sections are drawn separately).
void warship(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  for (int i = -2; i <= 2; ++i) flame(cr, cx + i * W * 0.1, H * 0.95, W * 0.03, H * 0.05 * flick(c), c.accent);
  const double hull[] = {W * 0.04, H * 0.01, W * 0.2, H * 0.1, W * 0.42, H * 0.3, W * 0.46, H * 0.55,
                         W * 0.44, H * 0.85, W * 0.3, H * 0.96, 0, H * 0.96};
  mirrorPoly(cr, cx, hull, 7);
  shadeFill(cr, c.body, 0, 0, W, H, 2.0);
  const double deck[] = {W * 0.03, H * 0.06, W * 0.14, H * 0.14, W * 0.3, H * 0.32, W * 0.32, H * 0.84, W * 0.2, H * 0.92, 0, H * 0.92};
  mirrorPoly(cr, cx, deck, 6);
  shadeFill(cr, lighten(c.body, 0.1), 0, 0, W, H, 1.5);
  for (int i = 0; i < 14; ++i) {
    const double y = H * (0.16 + i * 0.055);
    panelLine(cr, c.body, cx - W * 0.28, y, cx + W * 0.28, y, 2.0);
  }
  for (int i = 0; i < 5; ++i) {  // gun ring mounts
    for (int s = -1; s <= 1; s += 2) {
      const double x = cx + s * W * 0.34, y = H * (0.38 + i * 0.1);
      cairo_arc(cr, x, y, W * 0.05, 0, 2 * M_PI);
      shadeSphere(cr, kHullSteel, x, y, W * 0.05, 1.5);
      accentLight(cr, x, y, W * 0.012, c, (c.frame + i) % 2 == 0);
    }
  }
  setColor(cr, kBrightGold, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cx, H * 0.05);
  cairo_line_to(cr, cx, H * 0.9);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) accentLight(cr, cx, H * (0.1 + i * 0.14), W * 0.012 + 1, c, true);
}

void drawFamily(cairo_t* cr, Fam fam, const Ctx& c) {
  switch (fam) {
    case Fam::Fighter: fighter(cr, c); break;
    case Fam::Gunship: gunship(cr, c); break;
    case Fam::Turret: turret(cr, c); break;
    case Fam::Barrel: barrel(cr, c); break;
    case Fam::Tank: tankBody(cr, c, true); break;
    case Fam::TankHull: tankBody(cr, c, false); break;
    case Fam::Bunker: bunker(cr, c); break;
    case Fam::Dome: dome(cr, c); break;
    case Fam::Orb: orb(cr, c); break;
    case Fam::Arm: arm(cr, c); break;
    case Fam::Cannon: cannon(cr, c); break;
    case Fam::Link: link(cr, c); break;
    case Fam::Core: core(cr, c); break;
    case Fam::Missile: missile(cr, c); break;
    case Fam::Wing: wing(cr, c); break;
    case Fam::Boss: boss(cr, c); break;
    case Fam::Leg: leg(cr, c); break;
    case Fam::Foot: foot(cr, c); break;
    case Fam::Rotor: rotor(cr, c); break;
    case Fam::Block: block(cr, c); break;
    case Fam::Wreck: wreck(cr, c); break;
    case Fam::Debris: debrisPiece(cr, c); break;
    case Fam::Warship: warship(cr, c); break;
    case Fam::Section: section(cr, c); break;
    case Fam::Thruster: thruster(cr, c); break;
    case Fam::Head: head(cr, c); break;
    case Fam::Crawler: crawler(cr, c); break;
  }
}

// Burnt-out version of whatever was drawn: charred tint, cracks and embers.
void charOver(cairo_t* cr, double w, double h, int frame, uint32_t seed) {
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, 0.16, 0.12, 0.12, 0.72);
  cairo_paint(cr);
  DetailRng rng(seed);
  setColor(cr, {0.05, 0.04, 0.05}, 0.9);
  cairo_set_line_width(cr, std::fmax(1.5, w / 50));
  for (int i = 0; i < 4; ++i) {
    double x = w * rng.range(0.3, 0.7), y = h * rng.range(0.3, 0.7);
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 3; ++k) {
      x += w * rng.range(-0.2, 0.2);
      y += h * rng.range(-0.2, 0.2);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = w * rng.range(0.3, 0.7), y = h * rng.range(0.3, 0.7);
    glow(cr, x, y, std::fmin(w, h) * 0.12, kOrange, (frame + i) % 2 ? 0.5 : 0.9);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void drawEnemyFrame(cairo_t* cr, const Frame& f) {
  const EnemyArt* art = findArt(f.set);
  const EnemyArt fallback{f.set, Fam::Orb, kHullSteel, kNeonCyan, Facing::Up, N};
  if (!art) art = &fallback;
  const bool wrecked = f.frame >= art->wreckFrom;
  const int aliveFrames = art->wreckFrom < f.frames ? art->wreckFrom : f.frames;
  const int animFrame = wrecked ? 0 : f.frame;
  Ctx c{f.w, f.h, art->body, art->accent, aliveFrames > 0 ? double(animFrame) / aliveFrames : 0.0, animFrame,
        uint32_t(f.set * 7919 + 17), f.set};
  // Sets with frames of different sizes (119: the shrinking tail) keep their
  // look; the cell size does the rest.
  cairo_push_group(cr);
  cairo_save(cr);
  switch (art->facing) {
    case Facing::Up: break;
    case Facing::Down:  // a vertical flip: symmetric art keeps its left side lit
      cairo_translate(cr, 0, f.h);
      cairo_scale(cr, 1, -1);
      break;
    case Facing::Right:
      // canonical box is (h, w): its top edge becomes the right edge
      cairo_translate(cr, f.w, 0);
      cairo_rotate(cr, M_PI / 2);
      c.W = f.h;
      c.H = f.w;
      break;
  }
  drawFamily(cr, art->fam, c);
  cairo_restore(cr);
  if (wrecked) charOver(cr, f.w, f.h, f.frame, c.seed);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace assets::sprites
