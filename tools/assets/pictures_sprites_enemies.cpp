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
#include "pictures_sprites_enemies.h"

namespace assets::sprites {
namespace {

using namespace draw;
using namespace enemies;

// Each value selects one drawing function in drawFamily, and all 27 values have a case there. Tank
// and TankHull share tankBody and differ only in whether a turret is added on top.
enum class Fam {
  Fighter, Gunship, Turret, Barrel, Tank, TankHull, Bunker, Dome, Orb, Arm, Cannon, Link, Core, Missile,
  Wing, Boss, Leg, Foot, Rotor, Block, Wreck, Debris, Warship, Section, Thruster, Head, Crawler,
};
// How drawEnemyFrame turns the canonical nose-up box into the cell. Up leaves it as drawn, Down
// flips it vertically, and Right turns it a quarter turn with width and height swapped.
enum class Facing { Up, Down, Right };
// How the frames of a set are used: all alive (animated), alive then wrecked
// from frame `wreckFrom` on.
struct EnemyArt {
  // Matched against Frame::set by findArt. The search stops at the first match, so a set listed
  // twice would only ever use its first row.
  int set;
  Fam fam;
  // Copied into Ctx, so every family paints with these two colours and no others chosen here.
  Rgb body, accent;
  Facing facing;
  // Frames at or above this index are drawn charred. It also caps the count of alive frames used
  // for the animation phase. For example, set 24 has wreckFrom 2 on a 4-frame sheet: frames 0 and
  // 1 animate with phases 0 and 0.5, and frames 2 and 3 show frame 0's pose with the burnt
  // overlay.
  int wreckFrom;  // first wrecked frame; 99 when none
};

// Sentinel for "never wrecked". A frame is wrecked only when its index reaches 99, so any set with
// fewer frames stays alive throughout.
constexpr int N = 99;
// Grouped by the sheet the sets live on. A set missing from the table is not an error:
// drawEnemyFrame draws it as a steel orb instead.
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
    {97, Fam::Gunship, kDarkHullSteel, kOrange, Facing::Down, N},
    {98, Fam::Arm, kHullSteel, kOrange, Facing::Down, N},
    {99, Fam::Cannon, kCrimson, kOrange, Facing::Down, N},
    {100, Fam::Arm, kCrimson, kNeonCyan, Facing::Down, N},
    {101, Fam::Turret, kDarkHullSteel, kOrange, Facing::Down, N},
    {480, Fam::Missile, kHullSteel, kOrange, Facing::Right, N},
    {481, Fam::Missile, kCrimson, kYellow, Facing::Right, N},
    {482, Fam::Orb, kDarkHullSteel, kRed, Facing::Right, N},
    {483, Fam::Missile, kOlive, kGreen, Facing::Right, N},
    {484, Fam::Missile, kPlum, kMagenta, Facing::Right, N},
    {485, Fam::Missile, kDarkHullSteel, kNeonCyan, Facing::Right, N},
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
    {37, Fam::Turret, kDarkHullSteel, kRed, Facing::Right, N},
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
    {110, Fam::Boss, kDarkHullSteel, kViolet, Facing::Down, N},
    {111, Fam::Section, kHullSteel, kViolet, Facing::Down, N},
    {112, Fam::Dome, kHullSteel, kViolet, Facing::Down, N},
    {113, Fam::Dome, kDarkHullSteel, kNeonCyan, Facing::Down, N},
    {114, Fam::Turret, kHullSteel, kViolet, Facing::Right, N},
    {115, Fam::Head, kPlum, kNeonCyan, Facing::Up, N},
    {116, Fam::Orb, kPlum, kMagenta, Facing::Up, N},
    {117, Fam::Core, kDarkHullSteel, kMagenta, Facing::Right, N},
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
    {129, Fam::Gunship, kDarkHullSteel, kRed, Facing::Down, N},
    {130, Fam::Wing, kDarkHullSteel, kRed, Facing::Down, N},
    {132, Fam::Orb, kDarkHullSteel, kMagenta, Facing::Up, N},
    {133, Fam::Boss, kCrimson, kBrightGold, Facing::Down, N},
    {134, Fam::Turret, kDarkHullSteel, kBrightGold, Facing::Down, N},
    // stage 5
    {43, Fam::Boss, kTeal, kOrange, Facing::Down, 1},
    {44, Fam::Section, kTeal, kOrange, Facing::Up, 1},
    {46, Fam::Leg, kTeal, kOrange, Facing::Down, N},
    {47, Fam::Foot, kDarkHullSteel, kOrange, Facing::Down, N},
    {48, Fam::Arm, kTeal, kYellow, Facing::Down, N},
    {49, Fam::Turret, kDarkHullSteel, kYellow, Facing::Down, N},
    {50, Fam::Debris, kTeal, kOrange, Facing::Up, N},
    {51, Fam::Gunship, kTeal, kNeonCyan, Facing::Down, N},
    {52, Fam::Gunship, kDarkHullSteel, kMagenta, Facing::Down, N},
    {53, Fam::Wing, kTeal, kMagenta, Facing::Down, N},
    {54, Fam::Fighter, kTeal, kOrange, Facing::Up, N},
    // stage 6
    {55, Fam::Warship, kDarkHullSteel, kRed, Facing::Up, N},
    {56, Fam::Section, kDarkHullSteel, kRed, Facing::Down, N},
    {57, Fam::Section, kHullSteel, kRed, Facing::Down, N},
    {58, Fam::Section, kDarkHullSteel, kOrange, Facing::Down, N},
    {59, Fam::Turret, kCrimson, kOrange, Facing::Down, N},
    {60, Fam::Cannon, kHullSteel, kRed, Facing::Down, N},
    {61, Fam::Section, kCrimson, kBrightGold, Facing::Down, N},
    {62, Fam::Section, kHullSteel, kOrange, Facing::Down, N},
    {63, Fam::Thruster, kDarkHullSteel, kNeonCyan, Facing::Down, N},
    {64, Fam::Turret, kHullSteel, kRed, Facing::Down, N},
    {65, Fam::Section, kCrimson, kOrange, Facing::Down, N},
    {66, Fam::Fighter, kDarkHullSteel, kRed, Facing::Down, N},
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
    {234, Fam::Turret, kDarkHullSteel, kOrange, Facing::Down, N},
    {235, Fam::Turret, kOlive, kYellow, Facing::Down, N},
    {236, Fam::Leg, kOlive, kOrange, Facing::Down, N},
    {237, Fam::Foot, kDarkHullSteel, kOrange, Facing::Down, N},
    {238, Fam::Orb, kOlive, kNeonCyan, Facing::Down, N},
    {239, Fam::Cannon, kDarkHullSteel, kYellow, Facing::Down, N},
    {240, Fam::Orb, kHullSteel, kOrange, Facing::Down, N},
    {242, Fam::Boss, kDarkHullSteel, kOrange, Facing::Down, N},
    {243, Fam::Section, kDarkHullSteel, kOrange, Facing::Down, N},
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
    {276, Fam::Boss, kDarkHullSteel, kYellow, Facing::Down, N},
    {277, Fam::Section, kCrimson, kYellow, Facing::Down, N},
    {278, Fam::Turret, kDarkHullSteel, kOrange, Facing::Down, N},
    {279, Fam::Orb, kCrimson, kNeonCyan, Facing::Down, N},
    {280, Fam::Orb, kHullSteel, kYellow, Facing::Down, N},
    {281, Fam::Wing, kCrimson, kYellow, Facing::Down, N},
    {282, Fam::Arm, kCrimson, kOrange, Facing::Down, N},
    {283, Fam::Turret, kHullSteel, kOrange, Facing::Down, N},
    {284, Fam::Core, kDarkHullSteel, kRed, Facing::Down, N},
    {285, Fam::Link, kCrimson, kOrange, Facing::Down, N},
    {286, Fam::Orb, kCrimson, kRed, Facing::Down, N},
    // boss 5
    {290, Fam::Boss, kTeal, kMagenta, Facing::Down, N},
    {291, Fam::Orb, kTeal, kMagenta, Facing::Down, N},
    {292, Fam::Link, kTeal, kMagenta, Facing::Down, N},
    // boss 6 (the final boss)
    {300, Fam::Boss, kBone, kMagenta, Facing::Down, N},
    {301, Fam::Section, kBone, kMagenta, Facing::Down, N},
    {302, Fam::Core, kDarkHullSteel, kMagenta, Facing::Down, N},
    {303, Fam::Arm, kBone, kMagenta, Facing::Down, N},
    {304, Fam::Foot, kBone, kMagenta, Facing::Down, N},
    // extra boss
    {494, Fam::Boss, kViolet, kBrightGold, Facing::Down, N},
    {495, Fam::Core, kViolet, kBrightGold, Facing::Down, N},
    {496, Fam::Orb, kViolet, kNeonCyan, Facing::Down, N},
    {497, Fam::Turret, kPlum, kBrightGold, Facing::Down, N},
    {498, Fam::Cannon, kViolet, kBrightGold, Facing::Down, N},
};

// Linear scan over the table for every frame drawn. The returned pointer refers to static storage,
// so it stays valid after the call; nullptr means the set is not listed.
const EnemyArt* findArt(int set) {
  for (const EnemyArt& a : kArt) {
    if (a.set == set) return &a;
  }
  return nullptr;
}

// Only maps the family to its function. Each function reads its box size, colours, phase, frame
// and seed from `c`, and boss additionally picks its hull from c.set.
void drawFamily(cairo_t* cr, Fam fam, const Ctx& c) {
  switch (fam) {
    case Fam::Fighter: fighter(cr, c); break;
    case Fam::Gunship: gunship(cr, c); break;
    case Fam::Turret: turret(cr, c); break;
    case Fam::Barrel: barrel(cr, c); break;
    // `true` asks tankBody for the turret as well. TankHull below passes `false` for the bare
    // hull.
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
    // boss chooses among the stage hulls by c.set rather than by anything in the table row.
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
  // ATOP paints only where the frame already has coverage and keeps its alpha. The tint, cracks
  // and embers therefore stay inside the sprite's silhouette, and transparent parts of the cell
  // stay transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  // A dark brownish tint at 72% opacity darkens the art while letting some of its shading show
  // through.
  cairo_set_source_rgba(cr, 0.16, 0.12, 0.12, 0.72);
  cairo_paint(cr);
  // Seeded with the set's seed, so the cracks and ember spots are identical on every wrecked frame
  // of a set. Between frames, only the ember brightness changes.
  DetailRng rng(seed);
  setColor(cr, {0.05, 0.04, 0.05}, 0.9);
  // The stroke is at least 1.5 px wide and grows with the cell. For example, w = 100 gives a width
  // of 2.
  cairo_set_line_width(cr, std::fmax(1.5, w / 50));
  // Four cracks. Each starts in the central 40% of the box and takes three random steps of up to
  // ±20% of the box on each axis.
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
  // Three embers. Their brightness alternates with the parity of frame + i, so neighbouring embers
  // swap between 0.9 and 0.5 from one frame to the next. On frame 2, for instance, ember 0 is 0.9
  // and ember 1 is 0.5.
  for (int i = 0; i < 3; ++i) {
    const double x = w * rng.range(0.3, 0.7), y = h * rng.range(0.3, 0.7);
    // Drawn while the ATOP operator is still set. The radius is 12% of the shorter side of the
    // cell.
    glow(cr, x, y, std::fmin(w, h) * 0.12, kOrange, (frame + i) % 2 ? 0.5 : 0.9);
  }
  // Leaves the operator at OVER, the value drawSheet set for the cell.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

// Looks up the set's art, works out whether this frame is wrecked and its animation phase, and
// draws the family into a separate group. Doing this inside a group means the charring overlay's
// ATOP sees only this frame's pixels. The group is then painted into the cell that drawSheet has
// already clipped and translated.
void drawEnemyFrame(cairo_t* cr, const Frame& f) {
  const EnemyArt* art = findArt(f.set);
  // Default look for unlisted sets: a steel orb with cyan accents, facing up, never wrecked.
  const EnemyArt fallback{f.set, Fam::Orb, kHullSteel, kNeonCyan, Facing::Up, N};
  if (!art) art = &fallback;
  const bool wrecked = f.frame >= art->wreckFrom;
  // Computes min(wreckFrom, frames). For a never-wrecked set with 8 frames this gives 8. For set 8
  // (wreckFrom 2) on a 3-frame sheet it gives 2.
  const int aliveFrames = art->wreckFrom < f.frames ? art->wreckFrom : f.frames;
  // Every wrecked frame reuses frame 0's pose, so the charred picture matches the first alive
  // frame.
  const int animFrame = wrecked ? 0 : f.frame;
  // The phase is animFrame / aliveFrames and lies in [0, 1). For example, frame 1 of 2 alive
  // frames gives 0.5; when there are no alive frames the phase is 0, which avoids a division by
  // zero. The seed set * 7919 + 17 depends only on the set, so all frames of one set share the
  // same random detail. For example, set 0 gets seed 17 and set 8 gets 63369.
  Ctx c{f.w, f.h, art->body, art->accent, aliveFrames > 0 ? double(animFrame) / aliveFrames : 0.0, animFrame,
        uint32_t(f.set * 7919 + 17), f.set};
  // Sets with frames of different sizes (119: the shrinking tail) keep their
  // look; the cell size does the rest.
  cairo_push_group(cr);
  // Saved so the facing transform is undone before charOver, which works in plain cell coordinates
  // (f.w, f.h).
  cairo_save(cr);
  switch (art->facing) {
    case Facing::Up: break;
    // After this transform a canonical point at y becomes h − y. For example, art at 0.1h lands at
    // 0.9h, which points the nose down.
    case Facing::Down:  // a vertical flip: symmetric art keeps its left side lit
      cairo_translate(cr, 0, f.h);
      cairo_scale(cr, 1, -1);
      break;
    case Facing::Right:
      // canonical box is (h, w): its top edge becomes the right edge
      cairo_translate(cr, f.w, 0);
      // After the translate and rotate, a canonical point (x, y) lands at (w − y, x). For example,
      // in a 32 x 48 cell the canonical box is 48 x 32, and its nose at (24, 0) ends at (32, 24),
      // the middle of the right edge.
      cairo_rotate(cr, M_PI / 2);
      // Swapping the sizes makes the family fill the rotated box exactly instead of spilling past
      // the cell.
      c.W = f.h;
      c.H = f.w;
      break;
  }
  drawFamily(cr, art->fam, c);
  cairo_restore(cr);
  // Called after the restore, so the charring covers the cell unrotated. It is given f.frame
  // rather than animFrame so that the embers still blink while the pose stays fixed.
  if (wrecked) charOver(cr, f.w, f.h, f.frame, c.seed);
  // Composites the finished frame, art plus any charring, onto the cell in one paint.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace assets::sprites
