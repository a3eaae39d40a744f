// The enemy families, shared by the files that draw them: the small craft and
// emplacements with the shared touches (pictures_sprites_enemies_craft.cpp),
// the boss hulls (_bosses) and the pieces of the big enemies and the ruins
// (_pieces). pictures_sprites_enemies.cpp picks the family of each set.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "draw.h"

namespace assets::sprites::enemies {

using draw::Rgb;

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

// Shared touches.
void accentLight(cairo_t* cr, double x, double y, double r, const Ctx& c, bool on = true);
void flame(cairo_t* cr, double x, double y, double r, double len, Rgb col);
double flick(const Ctx& c);  // engine flicker over the animation, 0.5 .. 1
void barrelPath(cairo_t* cr, double cx, double y0, double y1, double bw, Rgb body);

// The families: each draws "nose up" into the box (0, 0)-(c.W, c.H).
void fighter(cairo_t* cr, const Ctx& c);
void gunship(cairo_t* cr, const Ctx& c);
void turret(cairo_t* cr, const Ctx& c);
void barrel(cairo_t* cr, const Ctx& c);
void tankBody(cairo_t* cr, const Ctx& c, bool withTurret);
void bunker(cairo_t* cr, const Ctx& c);
void dome(cairo_t* cr, const Ctx& c);
void orb(cairo_t* cr, const Ctx& c);
void arm(cairo_t* cr, const Ctx& c);
void cannon(cairo_t* cr, const Ctx& c);
void link(cairo_t* cr, const Ctx& c);
void core(cairo_t* cr, const Ctx& c);
void missile(cairo_t* cr, const Ctx& c);
void wing(cairo_t* cr, const Ctx& c);
void boss(cairo_t* cr, const Ctx& c);  // the stage's boss hull, by set
void leg(cairo_t* cr, const Ctx& c);
void foot(cairo_t* cr, const Ctx& c);
void rotor(cairo_t* cr, const Ctx& c);
void block(cairo_t* cr, const Ctx& c);
void wreck(cairo_t* cr, const Ctx& c);
void debrisPiece(cairo_t* cr, const Ctx& c);
void section(cairo_t* cr, const Ctx& c);
void thruster(cairo_t* cr, const Ctx& c);
void head(cairo_t* cr, const Ctx& c);
void crawler(cairo_t* cr, const Ctx& c);
void warship(cairo_t* cr, const Ctx& c);

}  // namespace assets::sprites::enemies
