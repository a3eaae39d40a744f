// Decorations painted over the ground tiles: stones, plants, craters, rubble,
// scorch marks, debris, rune stones and embers on the A ground; lily pads,
// shells, rocks, frozen bubbles and sparks in the B ground.
#include <algorithm>
#include <cmath>

#include "pictures_screens_tiles.h"

namespace assets::screens::tiles {

using namespace draw;

// Draws the crater in three layers inside one save/restore: a radial halo 1.25 times the radius,
// then a bowl of radius r shaded on the diagonal, then a dark pit at 0.45 r. For example, r = 12
// gives a halo out to 15, the bowl to 12 and the pit to 5.4.
void crater(cairo_t* cr, double cx, double cy, double r, Rgb ground) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r * 1.25, 0, 2 * kPi);
  fillRadial(cr, cx, cy, r * 1.25, scaled(ground, 0.7), ground, 0.8, 0);
  // Starts a fresh path so the bowl's circle is not joined to anything left over from the halo
  // fill.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // Inside: the upper-left wall is in shadow, the lower-right wall is lit.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  // The gradient runs from the bowl's upper left to its lower right: 0.35 of the ground colour,
  // then 0.6 at 60 % of the way, then 1.2 at the far corner.
  const Rgb dark = scaled(ground, 0.35), lit = scaled(ground, 1.2);
  cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, scaled(ground, 0.6).r, scaled(ground, 0.6).g, scaled(ground, 0.6).b);
  cairo_pattern_add_color_stop_rgb(p, 1, lit.r, lit.g, lit.b);
  cairo_set_source(cr, p);
  // Keeps the bowl's circle as the path so that the stroke below draws the rim on the same circle.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // The rim is the ground colour mixed 30 % toward white.
  setColor(cr, mix(ground, kWhite, 0.3), 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The stroke above cleared the path, so this arc starts the pit on its own.
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
  setColor(cr, scaled(ground, 0.3), 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Clips to tile t's square and moves the origin to its corner, so every coordinate below is local
// to the tile. Every random choice comes from one Rng built from seed and is drawn in a fixed
// order. Adding, removing or reordering a draw (shadedBlob also draws from rng) changes every
// later value for that seed. The final restore removes both the clip and the translation.
void decorate(Sheet& s, int t, Deco kind, uint32_t seed) {
  cairo_t* cr = s.cr();
  cairo_save(cr);
  cairo_rectangle(cr, tileX(t), tileY(t), kTile, kTile);
  cairo_clip(cr);
  cairo_translate(cr, tileX(t), tileY(t));
  Rng rng(seed);
  const Materials m = materials(s.look);
  switch (kind) {
    case Deco::Stones:
      for (int i = 0; i < 4; ++i) {
        // Centres fall in 16..48 so that most of each blob, with its radius of up to 9, stays
        // inside the clipped tile.
        shadedBlob(cr, rng.range(16, 48), rng.range(16, 48), rng.range(4, 9), rng.range(3, 7), m.pebble, rng);
        // The cap's position is drawn on its own, so it is not tied to the blob it follows.
        if (s.look == Snow) {  // snow caps
          cairo_arc(cr, rng.range(20, 44), rng.range(18, 40), 3, 0, 2 * kPi);
          setColor(cr, kWhite, 0.9);
          cairo_fill(cr);
        }
      }
      break;
    case Deco::Plants:
      // The crack starts at 14..22 on each axis and takes six steps, each adding 2..7 to both x
      // and y, so it always runs toward the lower right. The steps add 12..42, so the end lies at
      // 26..64 and the clip trims anything past the edge.
      if (s.look == Machine) {  // cracks in the plating
        setColor(cr, kNavyDeep, 0.8);
        cairo_set_line_width(cr, 1.3);
        double x = rng.range(14, 22), y = rng.range(14, 22);
        cairo_move_to(cr, x, y);
        for (int i = 0; i < 6; ++i) {
          x += rng.range(2, 7);
          y += rng.range(2, 7);
          cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
      } else if (s.look == Void || s.look == Sky) {  // a comet streak / bird flock
        // Each mark is a small open chevron 8 wide and 2 high whose tip points down.
        for (int i = 0; i < 3; ++i) {
          const double x = rng.range(16, 44), y = rng.range(16, 44);
          cairo_move_to(cr, x - 4, y - 2);
          cairo_line_to(cr, x, y);
          cairo_line_to(cr, x + 4, y - 2);
          setColor(cr, s.look == Void ? kCyan : kNavy, 0.8);
          cairo_set_line_width(cr, 1.2);
          cairo_stroke(cr);
        }
      } else {
        // Two tufts, each of nine curved blades fanned around straight up (−π/2) by up to ±1.2 rad
        // and 6..13 long. The control point is lifted by 2 so the blades bow. Odd blades are 30 %
        // lighter.
        for (int tuft = 0; tuft < 2; ++tuft) {
          const double cx = rng.range(18, 46), cy = rng.range(22, 46);
          for (int i = 0; i < 9; ++i) {
            const double a = -kPi / 2 + rng.range(-1.2, 1.2), len = rng.range(6, 13);
            cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, cx + std::cos(a) * len * 0.5, cy + std::sin(a) * len * 0.5 - 2, cx + std::cos(a) * len,
                           cy + std::sin(a) * len, cx + std::cos(a) * len * 1.1, cy + std::sin(a) * len * 1.05);
            setColor(cr, i % 2 ? mix(m.leaf, kWhite, 0.3) : m.leaf, 0.95);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
          }
          if (s.look == Forest) {  // a few small flowers
            for (int i = 0; i < 3; ++i) {
              // Flowers sit within ±8 across and from 10 above to 2 below the tuft's base,
              // alternating yellow and pink.
              cairo_arc(cr, cx + rng.range(-8, 8), cy + rng.range(-10, 2), 1.6, 0, 2 * kPi);
              setColor(cr, i % 2 ? rgb(0xffe070) : rgb(0xf0a0d0));
              cairo_fill(cr);
            }
          }
        }
      }
      break;
    case Deco::Crater:
      // Radius 11..15, centred, so the halo reaches at most 18.75 from the middle.
      crater(cr, 32, 32, rng.range(11, 15), m.ground);
      break;
    case Deco::Rubble:
      // Each chip has its own save/restore, so its translate and rotate do not pile up on the next
      // one.
      for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(14, 50), rng.range(14, 50));
        cairo_rotate(cr, rng.range(0, kPi));
        const double w = rng.range(4, 9), h = rng.range(3, 6);
        cairo_rectangle(cr, -w / 2, -h / 2, w, h);
        // The gradient runs along the chip's own rotated y axis, so the lighter face turns with
        // the chip.
        fillVertical(cr, -h / 2, h / 2, mix(m.stone, kWhite, 0.3), scaled(m.stone, 0.6));
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      break;
    case Deco::Scorch: {
      // The centre is jittered by up to ±6 around the middle. The 22-radius disc plus rays of up
      // to 24 can reach the tile edge, where the clip trims them.
      const double cx = rng.range(26, 38), cy = rng.range(26, 38);
      cairo_arc(cr, cx, cy, 22, 0, 2 * kPi);
      fillRadial(cr, cx, cy, 22, rgb(0x140c08), rgb(0x201810), 0.85, 0.0);
      // The fill left a path behind or not; either way the rays must not start from the disc's
      // circle.
      cairo_new_path(cr);
      for (int i = 0; i < 10; ++i) {
        const double a = rng.range(0, 2 * kPi), len = rng.range(10, 24);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        setColor(cr, rgb(0x100a06), 0.5);
        cairo_set_line_width(cr, rng.range(1, 3));
        cairo_stroke(cr);
      }
      break;
    }
    case Deco::Debris:
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(16, 48), rng.range(16, 48));
        cairo_rotate(cr, rng.range(0, 2 * kPi));
        cairo_move_to(cr, -8, -2);
        cairo_line_to(cr, 6, -4);
        cairo_line_to(cr, 9, 1);
        cairo_line_to(cr, -5, 4);
        cairo_close_path(cr);
        fillVertical(cr, -4, 4, kSteelLight, kSteelDark);
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      break;
    case Deco::Marker: {
      // A small standing rune stone with a cyan glyph.
      cairo_move_to(cr, 26, 48);
      cairo_line_to(cr, 27, 22);
      cairo_line_to(cr, 32, 16);
      cairo_line_to(cr, 37, 22);
      cairo_line_to(cr, 38, 48);
      cairo_close_path(cr);
      cairo_save(cr);
      cairo_translate(cr, 3, 3);
      setColor(cr, kNavyDeep, 0.4);
      cairo_fill_preserve(cr);
      cairo_restore(cr);
      cairo_new_path(cr);
      // The same five-point outline is traced again, because new_path has just discarded the first
      // one.
      cairo_move_to(cr, 26, 48);
      cairo_line_to(cr, 27, 22);
      cairo_line_to(cr, 32, 16);
      cairo_line_to(cr, 37, 22);
      cairo_line_to(cr, 38, 48);
      cairo_close_path(cr);
      {
        // The gradient runs across the stone's width from x 26 to 38, lighter on the left and
        // darker on the right.
        cairo_pattern_t* p = cairo_pattern_create_linear(26, 0, 38, 0);
        const Rgb l = mix(m.stone, kWhite, 0.3), d = scaled(m.stone, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
      }
      setColor(cr, kNavy);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      // The glyph is a vertical stroke crossed by a short diagonal, both drawn in one glowStroke
      // call.
      cairo_move_to(cr, 32, 25);
      cairo_line_to(cr, 32, 40);
      cairo_move_to(cr, 29, 30);
      cairo_line_to(cr, 35, 34);
      glowStroke(cr, kCyan, 1.2, 0.9);
      break;
    }
    case Deco::Embers:
      // Each ember has a radial glow 2.5 times its core radius, with the core being 1..2.2. The
      // new_path keeps the core's arc from joining the glow's circle.
      for (int i = 0; i < 6; ++i) {
        const double x = rng.range(14, 50), y = rng.range(14, 50), r = rng.range(1, 2.2);
        cairo_arc(cr, x, y, r * 2.5, 0, 2 * kPi);
        fillRadial(cr, x, y, r * 2.5, rgb(0xffa040), rgb(0xff4010), 0.8, 0);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, rgb(0xfff0a0));
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
}

// The stage look picks what is drawn, and kind only picks the variant: 0 gives several small items
// and any other value gives one larger item or an extra piece. The clip, translation and seeded
// Rng work as in decorate.
void decorateB(Sheet& s, int t, int kind, uint32_t seed) {
  cairo_t* cr = s.cr();
  cairo_save(cr);
  cairo_rectangle(cr, tileX(t), tileY(t), kTile, kTile);
  cairo_clip(cr);
  cairo_translate(cr, tileX(t), tileY(t));
  Rng rng(seed);
  switch (s.look) {
    case Forest:  // lily pads
      for (int i = 0; i < (kind == 0 ? 3 : 1); ++i) {
        // When kind is not 0, r is a fixed 11 and no radius is drawn from rng, so the random
        // sequence differs between the two variants.
        const double x = rng.range(18, 46), y = rng.range(18, 46), r = kind == 0 ? rng.range(4, 7) : 11;
        const double a = rng.range(0, 2 * kPi);
        cairo_move_to(cr, x, y);
        // The arc leaves out 0.5 rad starting at a random angle, and close_path joins the ends
        // back to the centre. This cuts the notch of the pad.
        cairo_arc(cr, x, y, r, a + 0.4, a + 2 * kPi - 0.1);
        cairo_close_path(cr);
        fillRadial(cr, x - 2, y - 2, r * 1.4, rgb(0x7ab84a), rgb(0x2a5a20));
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (kind != 0) {
          cairo_arc(cr, x + 3, y - 3, 3, 0, 2 * kPi);
          setColor(cr, rgb(0xffb0d8));
          cairo_fill(cr);
        }
      }
      break;
    case Sea:  // shells, pebbles, a starfish
      for (int i = 0; i < 4; ++i)
        shadedBlob(cr, rng.range(16, 48), rng.range(16, 48), rng.range(2, 4), rng.range(2, 3), rgb(0xfff0e0), rng, 6);
      if (kind != 0) {
        const double x = rng.range(24, 40), y = rng.range(24, 40);
        // Clears the path, so cairo treats the first line_to as a move_to.
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
          // Ten points 36° apart starting straight up, alternating radius 8 and 3, give a
          // five-armed star.
          const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 3 : 8;
          cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        }
        cairo_close_path(cr);
        fillRadial(cr, x - 2, y - 2, 9, rgb(0xffa070), rgb(0xc04020));
        setColor(cr, kNavy);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      break;
    case Desert:
    case Sky:
      // Desert and Sky share one shape: kind 0 gives three 5 × 4 blobs, any other kind gives one
      // 11 × 8 blob. Sky blobs are green and desert blobs are brown.
      for (int i = 0; i < (kind == 0 ? 3 : 1); ++i)
        shadedBlob(cr, rng.range(18, 46), rng.range(18, 46), kind == 0 ? 5 : 11, kind == 0 ? 4 : 8,
                   s.look == Sky ? rgb(0x4a7a30) : rgb(0x8a6a50), rng, 9);
      break;
    case Snow:  // frozen bubbles
      for (int i = 0; i < 6; ++i) {
        // Outlined rings only, radius 1.5..3.5, so the ice shows through.
        cairo_arc(cr, rng.range(14, 50), rng.range(14, 50), rng.range(1.5, 3.5), 0, 2 * kPi);
        setColor(cr, kWhite, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      break;
    case Machine:  // glowing sparks in the coolant
    case Void:
      for (int i = 0; i < 5; ++i) {
        const double x = rng.range(14, 50), y = rng.range(14, 50);
        cairo_arc(cr, x, y, 4, 0, 2 * kPi);
        // Sparks fade from white at the centre to cyan in Void or to pale green in Machine. The
        // new_path drops the arc before the next spark.
        fillRadial(cr, x, y, 4, kWhite, s.look == Void ? kCyan : rgb(0x80ffc0), 0.9, 0);
        cairo_new_path(cr);
      }
      break;
  }
  cairo_restore(cr);
}

}  // namespace assets::screens::tiles
