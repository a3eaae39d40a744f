// Portraits: bust drawings of the six player characters and the five boss
// speakers, each with four expressions, built from vector shapes (hair, face,
// eyes, outfit, accessories). face_01.bmp holds the two characters that talk
// (rows 16 and 17 of the message graphic table), face_02.bmp the five bosses
// (rows 32 .. 36); the same drawing serves the selection and story pictures.
#include <cmath>

#include "draw.h"
#include "pictures_screens_parts.h"

namespace assets::screens {

using namespace draw;

namespace {

// Picks the back-hair and front-hair shapes. Bald draws no back hair, and its front hair is a
// scalp shine with grey fringes.
enum class Hair { Short, Spiky, Ponytail, Bob, Long, Bald, Braids };

// Holds every way one portrait differs from another. The flags switch on optional features in
// ears, faceShape, eye, mouth, cheeks, torso and accessories.
struct Look {
  Rgb skin, hair, eye, outfit, trim;
  Hair style;
  bool female;
  bool goggles, eyepatch, visor, crown, beard, android, witchHat, scarf, elfEars, headset, circlet;
  Rgb card;  // background of the portrait card
};

Look lookOf(Person p) {
  // l{} zeroes every colour and flag, so each person sets only what differs from the defaults
  // below. Comma expressions chain several assignments into one statement, and a = b = true sets
  // both.
  Look l{};
  l.skin = rgb(0xf6d2b8);
  l.card = rgb(0x1c3470);
  l.trim = kGold;
  switch (p) {
    case Person::Pelland:
      l.hair = rgb(0xa8482a), l.eye = rgb(0x3a7ae0), l.outfit = rgb(0x1c2e5e), l.style = Hair::Short;
      break;
    case Person::Ivo:
      l.hair = rgb(0x2ab0a8), l.eye = rgb(0xe08a2a), l.outfit = rgb(0x38485a), l.style = Hair::Ponytail;
      l.female = l.goggles = l.scarf = true;
      l.card = rgb(0x1a4a5a);
      break;
    case Person::Brix:
      l.hair = rgb(0xc8742a), l.eye = rgb(0x5a8a3a), l.outfit = rgb(0x5a4a30), l.style = Hair::Spiky;
      l.goggles = true, l.skin = rgb(0xe8b890), l.card = rgb(0x4a3a20);
      break;
    case Person::Solet:
      l.hair = rgb(0xf2cc5a), l.eye = rgb(0x2ab070), l.outfit = rgb(0x2a6a4a), l.style = Hair::Long;
      l.female = l.elfEars = l.circlet = true, l.card = rgb(0x1a4a30);
      break;
    case Person::Tambre:
      l.hair = rgb(0x2a2030), l.eye = rgb(0xc89a3a), l.outfit = rgb(0x6a2a2a), l.style = Hair::Braids;
      l.skin = rgb(0x8a5a3a), l.headset = true, l.card = rgb(0x4a1a1a);
      break;
    case Person::Ewa:
      l.hair = rgb(0xb07ad8), l.eye = rgb(0xe05a8a), l.outfit = rgb(0x3a2a5a), l.style = Hair::Bob;
      l.female = l.witchHat = true, l.card = rgb(0x3a1a5a);
      break;
    case Person::Rosso:
      l.hair = rgb(0xd8341e), l.eye = rgb(0xe0b020), l.outfit = rgb(0x8a1a1a), l.style = Hair::Spiky;
      l.eyepatch = true, l.skin = rgb(0xeec0a0), l.card = rgb(0x5a1010);
      break;
    case Person::Mirene:
      l.hair = rgb(0x7a4ac8), l.eye = rgb(0x8a5af0), l.outfit = rgb(0xe4e8f0), l.style = Hair::Bob;
      l.female = l.visor = true, l.card = rgb(0x2a1a4a), l.trim = rgb(0x46e0ff);
      break;
    case Person::Graus:
      l.hair = rgb(0x9a9a9a), l.eye = rgb(0x6a8aa0), l.outfit = rgb(0x4a5260), l.style = Hair::Bald;
      l.beard = true, l.skin = rgb(0xd8a888), l.card = rgb(0x2a2e36);
      break;
    case Person::Seraph:
      l.hair = rgb(0xd0d8e8), l.eye = rgb(0xffc840), l.outfit = rgb(0xc8d0dc), l.style = Hair::Short;
      l.android = true, l.skin = rgb(0xeef0f4), l.card = rgb(0x202840);
      break;
    case Person::Noctia:
      l.hair = rgb(0xf0f0f8), l.eye = rgb(0xd02a4a), l.outfit = rgb(0x1a1420), l.style = Hair::Long;
      l.female = l.crown = true, l.skin = rgb(0xf8e0d8), l.card = rgb(0x300a20);
      break;
  }
  return l;
}

// The stroke uses up the current path, so each caller builds a fresh path for whatever it draws
// next.
void outline(cairo_t* cr, double w = 1.6) {
  setColor(cr, kNavy);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Fills the current path with a light-from-the-upper-left gradient of `c`.
void litFill(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double lift = 0.35, double drop = 0.55) {
  // The gradient runs from the lifted colour (mixed toward white by lift) at the start point,
  // through c at the middle, to c scaled by drop at the end point. Callers pass a box from upper
  // left to lower right. fill_preserve keeps the path so outline() can stroke the same shape.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  const Rgb hi = mix(c, kWhite, lift), lo = scaled(c, drop);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// A lock of hair: a curved teardrop from the root (rx, ry) to the tip (tx, ty).
void lock(cairo_t* cr, double rx, double ry, double tx, double ty, double width, double bend) {
  // The root is 2 × width across and narrows to the tip. bend shifts the middle control point
  // sideways, curving the lock; a positive bend pushes the middle to the right.
  const double mx = (rx + tx) / 2 + bend, my = (ry + ty) / 2;
  cairo_move_to(cr, rx - width, ry);
  cairo_curve_to(cr, mx - width * 0.8, my, tx - bend * 0.2, ty - 4, tx, ty);
  cairo_curve_to(cr, tx + bend * 0.1, ty - 5, mx + width * 0.7, my, rx + width, ry);
  cairo_close_path(cr);
}

// Draws the hair that lies behind the head, first, so the torso and face cover it. The circle at
// (64, 46) with radius 33 is the back of the head for the styles that have one. new_sub_path keeps
// each arc from being joined to the previous point.
void backHair(cairo_t* cr, const Look& l) {
  cairo_new_path(cr);
  switch (l.style) {
    case Hair::Long:
      cairo_move_to(cr, 64, 12);
      cairo_curve_to(cr, 20, 12, 22, 60, 18, 128);
      cairo_line_to(cr, 110, 128);
      cairo_curve_to(cr, 106, 60, 108, 12, 64, 12);
      break;
    case Hair::Bob:
      cairo_move_to(cr, 64, 13);
      cairo_curve_to(cr, 24, 13, 22, 70, 28, 92);
      cairo_curve_to(cr, 40, 96, 88, 96, 100, 92);
      cairo_curve_to(cr, 106, 70, 104, 13, 64, 13);
      break;
    case Hair::Ponytail:
      cairo_move_to(cr, 80, 22);
      cairo_curve_to(cr, 118, 14, 122, 60, 110, 100);
      cairo_curve_to(cr, 112, 70, 100, 40, 86, 36);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 64, 46, 33, 0, 2 * kPi);
      break;
    case Hair::Braids:
      for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 5; ++k) {
          // Each braid is five beads per side, stepping 1.5 outward and 12 down from (64 ± 34,
          // 66).
          const double x = 64 + side * (34 + k * 1.5), y = 66 + k * 12;
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 6, 0, 2 * kPi);
        }
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 64, 46, 33, 0, 2 * kPi);
      break;
    case Hair::Short:
    case Hair::Spiky:
      cairo_arc(cr, 64, 46, 33, 0, 2 * kPi);
      break;
    case Hair::Bald:
      return;
  }
  // The back hair is darkened to 0.8 of the hair colour so it reads as lying behind the front
  // hair.
  litFill(cr, scaled(l.hair, 0.8), 20, 10, 100, 120, 0.15, 0.45);
  outline(cr);
}

// Both ears are drawn from one path, mirrored by side, at x 34 and 94 on the face's edges. An elf
// ear's tip reaches 20 out and up to y 36.
void ears(cairo_t* cr, const Look& l) {
  for (int side = -1; side <= 1; side += 2) {
    const double x = 64 + side * 30;
    cairo_new_path(cr);
    if (l.elfEars) {
      cairo_move_to(cr, x, 56);
      cairo_curve_to(cr, x + side * 10, 50, x + side * 18, 40, x + side * 20, 36);
      cairo_curve_to(cr, x + side * 14, 52, x + side * 10, 66, x, 72);
    } else {
      cairo_move_to(cr, x, 58);
      cairo_curve_to(cr, x + side * 9, 54, x + side * 9, 72, x, 74);
    }
    cairo_close_path(cr);
    litFill(cr, l.skin, x - 10, 50, x + 10, 74, 0.2, 0.75);
    outline(cr, 1.3);
  }
}

// The shoulder width sw moves both outer ends: the left end is at sw - 6 and the right at 134 -
// sw. Three people get sw 2 (from -4 to 132), women 14 (from 8 to 120) and the rest 8. Shapes past
// the 128 box are cut off by the card's clip.
void torso(cairo_t* cr, const Look& l, Person who) {
  // Neck.
  cairo_new_path(cr);
  cairo_rectangle(cr, 54, 84, 20, 22);
  litFill(cr, scaled(l.skin, 0.85), 54, 84, 74, 106);
  outline(cr, 1.2);
  // Shoulders and chest.
  const bool broad = who == Person::Graus || who == Person::Tambre || who == Person::Brix;
  const double sw = broad ? 2 : (l.female ? 14 : 8);
  cairo_new_path(cr);
  cairo_move_to(cr, sw - 6, 130);
  cairo_curve_to(cr, sw, 112, 26, 102, 50, 100);
  cairo_line_to(cr, 78, 100);
  cairo_curve_to(cr, 102, 102, 128 - sw, 112, 134 - sw, 130);
  cairo_close_path(cr);
  litFill(cr, l.outfit, 10, 96, 110, 130, 0.3, 0.5);
  outline(cr);
  // Collar / lapels / details per person.
  cairo_new_path(cr);
  // Every person without a case of their own gets the collar and trim lines. Two people share the
  // armour plates, and one of them gets the lighter colour.
  switch (who) {
    case Person::Graus:
    case Person::Seraph:  // armour plates on the shoulders
      for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 64 + side * 20, 102);
        cairo_curve_to(cr, 64 + side * 42, 96, 64 + side * 58, 106, 64 + side * 62, 124);
        cairo_line_to(cr, 64 + side * 30, 124);
        cairo_close_path(cr);
        litFill(cr, who == Person::Seraph ? rgb(0xe8ecf4) : kSteel, 20, 96, 110, 126, 0.5, 0.45);
        outline(cr);
      }
      break;
    case Person::Rosso:  // open coat with lapels
      cairo_move_to(cr, 50, 100);
      cairo_line_to(cr, 64, 128);
      cairo_line_to(cr, 78, 100);
      cairo_line_to(cr, 70, 100);
      cairo_line_to(cr, 64, 114);
      cairo_line_to(cr, 58, 100);
      cairo_close_path(cr);
      litFill(cr, rgb(0xf0e6d0), 50, 100, 78, 128);
      outline(cr, 1.2);
      break;
    case Person::Noctia:  // high gold collar
      cairo_move_to(cr, 44, 106);
      cairo_curve_to(cr, 46, 90, 52, 86, 54, 84);
      cairo_line_to(cr, 74, 84);
      cairo_curve_to(cr, 76, 86, 82, 90, 84, 106);
      cairo_close_path(cr);
      litFill(cr, kGold, 44, 84, 84, 106, 0.4, 0.5);
      outline(cr, 1.2);
      break;
    default:  // flight suit collar with trim
      cairo_move_to(cr, 48, 104);
      cairo_line_to(cr, 52, 92);
      cairo_line_to(cr, 76, 92);
      cairo_line_to(cr, 80, 104);
      cairo_close_path(cr);
      litFill(cr, scaled(l.outfit, 1.2), 48, 92, 80, 104);
      outline(cr, 1.2);
      cairo_move_to(cr, 30, 112);
      cairo_line_to(cr, 50, 106);
      cairo_move_to(cr, 98, 112);
      cairo_line_to(cr, 78, 106);
      setColor(cr, l.trim);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      break;
  }
  // An emblem on the chest.
  cairo_new_path(cr);
  // A 10 x 12 diamond centred at (64, 118) in the trim colour.
  cairo_move_to(cr, 64, 112);
  cairo_line_to(cr, 69, 118);
  cairo_line_to(cr, 64, 124);
  cairo_line_to(cr, 59, 118);
  cairo_close_path(cr);
  litFill(cr, l.trim, 59, 112, 69, 124, 0.5, 0.6);
  outline(cr, 1);
  if (l.scarf) {
    cairo_new_path(cr);
    // The scarf wraps the neck and has one end hanging to the lower right, down to the box's
    // bottom.
    cairo_move_to(cr, 44, 98);
    cairo_curve_to(cr, 52, 108, 76, 108, 84, 98);
    cairo_curve_to(cr, 86, 104, 84, 110, 80, 112);
    cairo_line_to(cr, 88, 128);
    cairo_line_to(cr, 76, 128);
    cairo_line_to(cr, 72, 112);
    cairo_curve_to(cr, 60, 114, 48, 110, 44, 98);
    cairo_close_path(cr);
    litFill(cr, rgb(0xf08a2a), 44, 96, 88, 128);
    outline(cr, 1.3);
  }
}

void faceShape(cairo_t* cr, const Look& l) {
  // jaw widens a man's chin by 2 on each side. The radial gradient centred near (52, 48) lights
  // the face from the upper left.
  const double jaw = l.female ? 0 : 2;
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 46);
  cairo_curve_to(cr, 34, 20, 94, 20, 94, 46);
  cairo_curve_to(cr, 94, 64, 92 + jaw, 74, 80 + jaw, 86);
  cairo_curve_to(cr, 72, 94, 56, 94, 48 - jaw, 86);
  cairo_curve_to(cr, 36 - jaw, 74, 34, 64, 34, 46);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(52, 48, 4, 60, 56, 48);
  const Rgb hi = mix(l.skin, kWhite, 0.25), lo = scaled(l.skin, 0.72);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, l.skin.r, l.skin.g, l.skin.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  outline(cr);
  if (l.android) {  // seams of the mask
    // The mask seams are stroked over the filled face, down the forehead and around both cheeks.
    cairo_move_to(cr, 64, 28);
    cairo_line_to(cr, 64, 52);
    cairo_move_to(cr, 40, 76);
    cairo_curve_to(cr, 50, 80, 52, 70, 56, 90);
    cairo_move_to(cr, 88, 76);
    cairo_curve_to(cr, 78, 80, 76, 70, 72, 90);
    setColor(cr, rgb(0x9aa4b8), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void eye(cairo_t* cr, const Look& l, double cx, double cy, int expr) {
  // Expression 1 narrows the eye and raises the lower lid. Expression 2 narrows it and drops the
  // inner corner by slant. Expression 3 opens it wider with a smaller iris. Men's eyes open 0.85
  // as far. For the left eye (cx 51) dir is 1, so the outer corner ox is 42 and the inner corner
  // ix is 59.
  const double dir = cx < 64 ? 1 : -1;  // toward the nose
  double open = 1.0, lower = 5, slant = 0, irisR = 5.6;
  if (expr == 1) open = 0.72, lower = 3;
  if (expr == 2) open = 0.7, slant = 3;
  if (expr == 3) open = 1.2, irisR = 4.2;
  if (!l.female) open *= 0.85;
  const double ox = cx - dir * 9, ix = cx + dir * 8;
  // The outline is rebuilt on each call, since filling, clipping and stroking each use up the
  // path.
  const auto eyePath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, ox, cy + 1);
    cairo_curve_to(cr, ox + dir * 3, cy - 7 * open, ix - dir * 4, cy - 8 * open + slant, ix, cy + slant * 0.6);
    cairo_curve_to(cr, ix - dir * 4, cy + lower, ox + dir * 4, cy + lower + 1, ox, cy + 1);
    cairo_close_path(cr);
  };
  if (l.android) {  // glowing visor slit instead of an eye
    // An android gets a dark slit lit from inside by a radial glow, clipped to the eye's outline,
    // instead of an iris and pupil.
    eyePath();
    setColor(cr, rgb(0x302010));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_arc(cr, cx, cy, 9, 0, 2 * kPi);
    fillRadial(cr, cx, cy, 9, kWhite, l.eye, 1, expr == 3 ? 0.3 : 0.9);
    cairo_restore(cr);
    cairo_new_path(cr);
    eyePath();
    outline(cr, 1.2);
    return;
  }
  eyePath();
  setColor(cr, rgb(0xfdfcff));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The clip keeps the iris, pupil, lid shadow and highlights inside the eye's outline. The
  // restore after the highlights lifts it before the lashes are drawn.
  cairo_clip(cr);
  // Iris: dark at the top, bright at the bottom, a ring round it.
  const double irx = cx + dir * 0.8, iry = cy + 0.5;
  // Scaling only around the arc makes an ellipse irisR wide and 1.2 × irisR tall. The restore
  // before filling keeps the gradient and the stroke width in unscaled units.
  cairo_save(cr);
  cairo_translate(cr, irx, iry);
  cairo_scale(cr, irisR, irisR * 1.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, iry - irisR * 1.2, 0, iry + irisR * 1.2);
    const Rgb top = scaled(l.eye, 0.35), bottom = mix(l.eye, kWhite, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, l.eye.r, l.eye.g, l.eye.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  }
  setColor(cr, scaled(l.eye, 0.3));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, irx, iry + 0.5);
  cairo_scale(cr, irisR * 0.42, irisR * 0.6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, rgb(0x0a0a1a));
  cairo_fill(cr);
  // Upper-lid shadow across the white.
  cairo_rectangle(cr, cx - 12, cy - 12, 24, 5 + 3 * (1 - open));
  // The shadow is 5 + 3 × (1 - open) tall. A woman's neutral eye (open 1) gets 5; a man's neutral
  // eye (open 0.85) gets 5.45; a woman's wide eye (open 1.2) gets 4.4.
  setColor(cr, kNavy, 0.18);
  cairo_fill(cr);
  // Highlights.
  cairo_arc(cr, irx - dir * 1.5 - 1, iry - 2.6, 1.9, 0, 2 * kPi);
  setColor(cr, kWhite);
  cairo_fill(cr);
  cairo_arc(cr, irx + 1.8, iry + 2.8, 0.9, 0, 2 * kPi);
  setColor(cr, kWhite, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  // Lash line (upper lid), thicker on the outer side; lower lid a thin line.
  cairo_new_path(cr);
  // The lash repeats the upper-lid curve of eyePath, but for women it starts 2.5 further out and
  // 1.5 higher, so the outer end flicks up.
  cairo_move_to(cr, ox - dir * (l.female ? 2.5 : 0.5), cy + (l.female ? -1.5 : 1));
  cairo_curve_to(cr, ox + dir * 3, cy - 7 * open, ix - dir * 4, cy - 8 * open + slant, ix, cy + slant * 0.6);
  setColor(cr, rgb(0x1a1020));
  cairo_set_line_width(cr, l.female ? 2.4 : 1.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, ix - dir * 3, cy + lower - 0.2);
  cairo_curve_to(cr, ix - dir * 6, cy + lower + 0.8, ox + dir * 4, cy + lower + 1, ox + dir * 1, cy + 2);
  setColor(cr, scaled(l.skin, 0.45), 0.9);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void brow(cairo_t* cr, const Look& l, double cx, double cy, int expr) {
  // inner and outer move the two ends of the brow, with positive values moving down. Expression 2
  // drops the inner end 5 and lifts the outer end 2. Expression 3 lifts the inner end 5. The brow
  // sits 11 above the eye's centre.
  const double dir = cx < 64 ? 1 : -1;
  double inner = 0, outer = 0;
  if (expr == 1) inner = -1, outer = -1;
  if (expr == 2) inner = 5, outer = -2;
  if (expr == 3) inner = -5, outer = 1;
  const double y = cy - 11;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - dir * 9, y + outer + 1);
  cairo_curve_to(cr, cx - dir * 3, y - 2.5 + outer * 0.5, cx + dir * 3, y - 2 + inner * 0.6, cx + dir * 8, y + inner);
  // A bald head has a grey brow, darkened like the others.
  setColor(cr, scaled(l.style == Hair::Bald ? rgb(0x8a8a8a) : l.hair, 0.55));
  cairo_set_line_width(cr, l.female ? 1.6 : 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void mouth(cairo_t* cr, const Look& l, int expr) {
  // The mouth is centred at (64, 82). An android gets the same flat line for every expression.
  // Expression 1 is an open mouth with upper teeth and a tongue. Expression 2 is a trapezoid with
  // teeth at top and bottom. Expression 3, or any other number, is a small dark oval.
  const double cx = 64, cy = 82;
  cairo_new_path(cr);
  if (l.android) {
    cairo_move_to(cr, cx - 6, cy);
    cairo_line_to(cr, cx + 6, cy);
    setColor(cr, rgb(0x6a7488));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return;
  }
  const Rgb lip = scaled(l.skin, 0.45);
  switch (expr) {
    case 0:
      cairo_move_to(cr, cx - 5, cy);
      cairo_curve_to(cr, cx - 2, cy + 1.2, cx + 2, cy + 1.2, cx + 5, cy - 0.3);
      setColor(cr, lip);
      cairo_set_line_width(cr, 1.4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      break;
    case 1:
      cairo_move_to(cr, cx - 8, cy - 1.5);
      cairo_curve_to(cr, cx - 3, cy, cx + 3, cy, cx + 8, cy - 1.5);
      cairo_curve_to(cr, cx + 6, cy + 8, cx - 6, cy + 8, cx - 8, cy - 1.5);
      cairo_close_path(cr);
      setColor(cr, rgb(0x7a1a2a));
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip(cr);
      cairo_rectangle(cr, cx - 9, cy - 2, 18, 3);
      setColor(cr, kWhite);
      cairo_fill(cr);
      cairo_arc(cr, cx, cy + 7, 4, 0, 2 * kPi);
      setColor(cr, rgb(0xe86a7a));
      cairo_fill(cr);
      cairo_restore(cr);
      outline(cr, 1.1);
      break;
    case 2:
      cairo_move_to(cr, cx - 8, cy - 1);
      cairo_line_to(cr, cx + 8, cy - 1);
      cairo_line_to(cr, cx + 6, cy + 7);
      cairo_line_to(cr, cx - 6, cy + 7);
      cairo_close_path(cr);
      setColor(cr, rgb(0x5a1020));
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip(cr);
      cairo_rectangle(cr, cx - 9, cy - 2, 18, 3);
      cairo_rectangle(cr, cx - 9, cy + 5.5, 18, 3);
      setColor(cr, kWhite);
      cairo_fill(cr);
      cairo_restore(cr);
      outline(cr, 1.1);
      break;
    default:
      cairo_save(cr);
      cairo_translate(cr, cx, cy + 2);
      cairo_scale(cr, 3, 3.8);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      setColor(cr, rgb(0x5a1020));
      cairo_fill_preserve(cr);
      outline(cr, 1.1);
      break;
  }
}

void frontHair(cairo_t* cr, const Look& l) {
  // Drawn after the face, so the fringe covers the forehead. Bald returns early, after its shine
  // and side fringes, and skips the locks and the shine band.
  cairo_new_path(cr);
  const Rgb dark = scaled(l.hair, 0.55);
  switch (l.style) {
    case Hair::Bald: {
      // Shine on the scalp instead of hair; a grey fringe at the sides.
      cairo_arc(cr, 52, 32, 8, kPi, 1.6 * kPi);
      setColor(cr, kWhite, 0.6);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 64 + side * 33, 44);
        cairo_curve_to(cr, 64 + side * 36, 52, 64 + side * 34, 60, 64 + side * 31, 64);
        cairo_line_to(cr, 64 + side * 30, 48);
        cairo_close_path(cr);
        litFill(cr, l.hair, 30, 40, 98, 64);
        outline(cr, 1.2);
      }
      return;
    }
    case Hair::Spiky:
      cairo_move_to(cr, 30, 50);
      // Nine points sweep the upper half around (64, 46), from angle π to 2π. Odd points reach 46
      // out for the spikes and even points 32, with x stretched by 1.05. For example, i = 4 is
      // straight up at r 32, at (64, 14).
      for (int i = 0; i <= 8; ++i) {
        const double a = kPi + kPi * i / 8;
        const double r = (i % 2) ? 46 : 32;
        cairo_line_to(cr, 64 + std::cos(a) * r * 1.05, 46 + std::sin(a) * r);
      }
      cairo_line_to(cr, 98, 50);
      cairo_curve_to(cr, 90, 36, 76, 34, 66, 44);
      cairo_curve_to(cr, 60, 34, 44, 36, 30, 50);
      cairo_close_path(cr);
      break;
    default:
      // A cap over the crown, then locks falling over the forehead.
      cairo_move_to(cr, 31, 52);
      cairo_curve_to(cr, 26, 12, 102, 12, 97, 52);
      cairo_curve_to(cr, 90, 40, 80, 34, 64, 34);
      cairo_curve_to(cr, 48, 34, 38, 40, 31, 52);
      cairo_close_path(cr);
      break;
  }
  litFill(cr, l.hair, 30, 12, 96, 60, 0.3, 0.55);
  outline(cr);
  if (l.style != Hair::Spiky) {
    // Each row gives the root x and y, the tip x and y, and the bend. The bend is positive on the
    // left and negative on the right, so the locks curve in opposite directions on the two sides
    // of the face.
    const double tips[][5] = {{36, 26, 31, 60, 4},  {44, 20, 40, 55, 3},  {52, 18, 49, 50, 1},
                              {60, 17, 59, 56, 0},  {68, 17, 70, 50, -1}, {76, 19, 80, 55, -3},
                              {84, 22, 90, 52, -4}, {92, 28, 97, 62, -3}};
    for (const auto& t : tips) {
      cairo_new_path(cr);
      lock(cr, t[0], t[1], t[2], t[3], 5.5, t[4]);
      litFill(cr, l.hair, t[0] - 6, t[1], t[2] + 6, t[3], 0.3, 0.6);
      outline(cr, 1.3);
    }
    if (l.style == Hair::Long || l.style == Hair::Bob || l.style == Hair::Ponytail) {
      for (int side = -1; side <= 1; side += 2) {  // side locks along the cheeks
        cairo_new_path(cr);
        // Side locks reach y 88 for long hair and bobs, and only 76 for a ponytail.
        lock(cr, 64 + side * 30, 40, 64 + side * 31, l.style == Hair::Ponytail ? 76 : 88, 4.5, side * 2);
        litFill(cr, l.hair, 30, 40, 98, 90, 0.25, 0.55);
        outline(cr, 1.3);
      }
    }
  }
  // The shine band.
  cairo_new_path(cr);
  // The arc from 1.2π to 1.6π of radius 24 around (62, 48) puts the highlight on the upper left of
  // the hair.
  cairo_arc(cr, 62, 48, 24, 1.2 * kPi, 1.6 * kPi);
  setColor(cr, mix(l.hair, kWhite, 0.65), 0.75);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  (void)dark;
}

// Drawn last, over the face and hair. Each flag is checked on its own so features can combine, and
// those drawn later cover earlier ones.
void accessories(cairo_t* cr, const Look& l) {
  if (l.goggles) {
    // The goggles rest on the forehead: a strap curve with two steel-rimmed lenses at x 50 and 78.
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 36);
    cairo_curve_to(cr, 50, 26, 78, 26, 98, 36);
    setColor(cr, rgb(0x3a2a1a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x : {50.0, 78.0}) {
      cairo_arc(cr, x, 29, 8, 0, 2 * kPi);
      litFill(cr, kSteel, x - 8, 21, x + 8, 37, 0.5, 0.4);
      outline(cr, 1.3);
      cairo_arc(cr, x, 29, 5.5, 0, 2 * kPi);
      fillRadial(cr, x - 2, 27, 7, rgb(0xd8f8ff), rgb(0x2a8ab0));
      outline(cr, 1);
    }
  }
  if (l.eyepatch) {
    // The patch covers (77, 62), the right eye, which drawBust leaves out when eyepatch is set.
    // The scar is on the other cheek.
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 44);
    cairo_line_to(cr, 94, 66);
    setColor(cr, rgb(0x1a1418));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 77, 62);
    cairo_scale(cr, 9, 7.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    litFill(cr, rgb(0x2a2028), 68, 54, 86, 70, 0.3, 0.6);
    outline(cr, 1.2);
    // A scar across the other cheek.
    cairo_move_to(cr, 42, 70);
    cairo_line_to(cr, 50, 76);
    setColor(cr, rgb(0xb05a50));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
  if (l.visor) {
    // The visor is a translucent cyan pane over the right eye's side only, from x 66 to 96.
    cairo_new_path(cr);
    cairo_move_to(cr, 66, 54);
    cairo_line_to(cr, 96, 52);
    cairo_line_to(cr, 94, 68);
    cairo_line_to(cr, 68, 70);
    cairo_close_path(cr);
    setColor(cr, kCyan, 0.35);
    cairo_fill_preserve(cr);
    setColor(cr, kCyan);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 70, 57);
    cairo_line_to(cr, 90, 56);
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  if (l.beard) {
    // Two subpaths, the beard along the jaw and a thin shape just above the mouth, are filled and
    // outlined together in the hair colour. The steel plate on the right jaw is drawn over them.
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 70);
    cairo_curve_to(cr, 42, 86, 48, 102, 64, 106);
    cairo_curve_to(cr, 80, 102, 86, 86, 90, 70);
    cairo_curve_to(cr, 86, 84, 78, 88, 72, 89);
    cairo_curve_to(cr, 70, 86, 58, 86, 56, 89);
    cairo_curve_to(cr, 50, 88, 42, 84, 38, 70);
    cairo_close_path(cr);
    cairo_move_to(cr, 52, 80);
    cairo_curve_to(cr, 58, 76, 70, 76, 76, 80);
    cairo_curve_to(cr, 70, 79, 58, 79, 52, 80);
    cairo_close_path(cr);
    litFill(cr, l.hair, 36, 66, 92, 104, 0.3, 0.5);
    outline(cr, 1.3);
    // Steel jaw plate.
    cairo_new_path(cr);
    cairo_move_to(cr, 80, 70);
    cairo_line_to(cr, 92, 62);
    cairo_line_to(cr, 90, 80);
    cairo_line_to(cr, 80, 88);
    cairo_close_path(cr);
    litFill(cr, kSteel, 80, 62, 92, 88, 0.5, 0.4);
    outline(cr, 1.2);
  }
  if (l.crown) {
    // The crown has five points, the middle one reaching y 0, with a red gem at (64, 16).
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 26);
    cairo_line_to(cr, 42, 6);
    cairo_line_to(cr, 51, 18);
    cairo_line_to(cr, 64, 0);
    cairo_line_to(cr, 77, 18);
    cairo_line_to(cr, 86, 6);
    cairo_line_to(cr, 90, 26);
    cairo_curve_to(cr, 72, 20, 56, 20, 38, 26);
    cairo_close_path(cr);
    litFill(cr, rgb(0xb08a30), 38, 0, 90, 26, 0.45, 0.45);
    outline(cr, 1.3);
    cairo_arc(cr, 64, 16, 3.2, 0, 2 * kPi);
    fillRadial(cr, 63, 15, 4, rgb(0xffa0b0), rgb(0xa01030));
    outline(cr, 1);
  }
  if (l.circlet) {
    cairo_new_path(cr);
    cairo_move_to(cr, 33, 40);
    cairo_curve_to(cr, 50, 30, 78, 30, 95, 40);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 64, 32, 3, 0, 2 * kPi);
    fillRadial(cr, 63, 31, 4, rgb(0xb0ffd8), rgb(0x108a50));
    outline(cr, 1);
  }
  if (l.headset) {
    // The band arcs over the head at radius 36, just outside the back hair's 33. The earpiece sits
    // on the left at x 26 to 35, and a wire runs from it to (52, 84) beside the mouth.
    cairo_new_path(cr);
    cairo_arc(cr, 64, 46, 36, 1.05 * kPi, 1.95 * kPi);
    setColor(cr, rgb(0x2a2e36));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 26, 54, 9, 16);
    litFill(cr, kSteel, 26, 54, 35, 70, 0.4, 0.4);
    outline(cr, 1.2);
    cairo_move_to(cr, 32, 68);
    cairo_curve_to(cr, 34, 80, 42, 84, 52, 84);
    setColor(cr, rgb(0x2a2e36));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  if (l.witchHat) {
    // The brim is an ellipse 96 × 18 centred at (64, 26). The cone leans right, with its tip at
    // (92, -2), above the 128 box.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 64, 26);
    cairo_scale(cr, 48, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    litFill(cr, rgb(0x3a2060), 16, 18, 112, 36, 0.3, 0.5);
    outline(cr, 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 26);
    cairo_curve_to(cr, 50, 14, 60, 0, 92, -2);
    cairo_curve_to(cr, 78, 6, 86, 18, 88, 26);
    cairo_curve_to(cr, 72, 30, 56, 30, 40, 26);
    cairo_close_path(cr);
    litFill(cr, rgb(0x4a2a78), 40, 0, 92, 28, 0.3, 0.5);
    outline(cr, 1.3);
    cairo_move_to(cr, 42, 24);
    cairo_curve_to(cr, 56, 28, 72, 28, 87, 23);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void cheeks(cairo_t* cr, const Look& l, int expr) {
  // Women get blush in every expression. Men get it only in expressions 1 and 3, and androids
  // never. Expression 3 makes it stronger and adds a sweat drop.
  if (l.android || (expr != 1 && expr != 3 && !l.female)) return;
  for (double x : {46.0, 82.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 74);
    cairo_scale(cr, 7, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillRadial(cr, x, 74, 7, rgb(0xff7a8a), rgb(0xff7a8a), expr == 3 ? 0.45 : 0.3, 0);
    cairo_new_path(cr);
  }
  if (expr == 3) {  // sweat drop
    cairo_move_to(cr, 96, 42);
    cairo_curve_to(cr, 92, 50, 93, 55, 97, 55);
    cairo_curve_to(cr, 101, 55, 101, 50, 96, 42);
    fillRadial(cr, 95, 50, 7, kWhite, rgb(0x6ac8ff));
    outline(cr, 1);
  }
}

}  // namespace

// Draws in a 128-unit box scaled to size, back to front: back hair, torso, ears, face, cheeks,
// eyes, brows, nose, mouth, front hair, accessories. Reordering the calls changes which shape
// covers which. The patch leaves out the right eye but keeps both brows.
void drawBust(cairo_t* cr, Person who, int expression, double x, double y, double size) {
  const Look l = lookOf(who);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 128.0, size / 128.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  backHair(cr, l);
  torso(cr, l, who);
  ears(cr, l);
  faceShape(cr, l);
  cheeks(cr, l, expression);
  eye(cr, l, 51, 62, expression);
  if (!l.eyepatch) eye(cr, l, 77, 62, expression);
  brow(cr, l, 51, 62, expression);
  brow(cr, l, 77, 62, expression);
  // Nose: a shadow on the side away from the light.
  cairo_new_path(cr);
  cairo_move_to(cr, 65, 68);
  cairo_line_to(cr, 66.5, 74);
  cairo_line_to(cr, 64, 75);
  setColor(cr, scaled(l.skin, 0.6), 0.9);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  mouth(cr, l, expression);
  frontHair(cr, l);
  accessories(cr, l);
  cairo_restore(cr);
}

// The card's chamfer is 9% of its width. Its outline is filled with the card colour and then used
// as the clip for the speed lines and the bust.
void drawPortraitCard(cairo_t* cr, Person who, int expression, double x, double y, double w, double h) {
  const Look l = lookOf(who);
  cairo_save(cr);
  chamferRect(cr, x + 1, y + 1, w - 2, h - 2, w * 0.09);
  cairo_save(cr);
  fillRadial(cr, x + w * 0.4, y + h * 0.35, w * 0.9, mix(l.card, kWhite, 0.35), scaled(l.card, 0.35));
  cairo_clip(cr);
  // Speed lines behind the figure, brighter for the strong expressions.
  Rng rng(static_cast<uint32_t>(who) * 10 + static_cast<uint32_t>(expression));
  // The seed depends only on the person and the expression, so each card gets the same lines on
  // every run. The 18 lines run from 20% of the card's size out to its full size, radiating from
  // (w/2, 0.45 h). Expression 2 draws them brighter.
  for (int i = 0; i < 18; ++i) {
    const double a = rng.range(0, 2 * kPi);
    cairo_move_to(cr, x + w / 2 + std::cos(a) * w * 0.2, y + h * 0.45 + std::sin(a) * h * 0.2);
    cairo_line_to(cr, x + w / 2 + std::cos(a) * w, y + h * 0.45 + std::sin(a) * h);
    setColor(cr, kWhite, expression == 2 ? 0.12 : 0.05);
    cairo_set_line_width(cr, rng.range(0.5, 2.5));
    cairo_stroke(cr);
  }
  // For a 128 card, s is 140.8, so the bust's box starts about 10 above the card's top and ends
  // about 3 below its bottom. The clip cuts off both overhangs.
  const double s = std::min(w, h) * 1.1;
  drawBust(cr, who, expression, x + (w - s) / 2, y + h - s * 0.98, s);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The gold edge is drawn after the restore, outside the clip, inset 1.5 so the 2.2-wide stroke
  // stays almost entirely on the card.
  chamferRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, w * 0.09);
  goldStroke(cr, 2.2);
  cairo_restore(cr);
}

// Each person takes one 128-high row of a sheet, with expressions 0 to 3 in 128-wide columns, so
// the order in each list fixes the row order. The second sheet is painted only if the first one
// succeeds.
bool generateFaces(const GeneratorContext& ctx) {
  const auto sheet = [&](const char* file, std::initializer_list<Person> people) {
    return paintSheet(ctx, file, [&](Canvas& c) {
      int row = 0;
      for (Person p : people) {
        for (int e = 0; e < 4; ++e) drawPortraitCard(c.cr(), p, e, e * 128, row * 128, 128, 128);
        ++row;
      }
    });
  };
  return sheet("face_01.bmp", {Person::Pelland, Person::Ivo}) &&
         sheet("face_02.bmp", {Person::Rosso, Person::Mirene, Person::Graus, Person::Seraph, Person::Noctia});
}

}  // namespace assets::screens
