// Pieces of the big enemies and of the ruins: walker legs and feet, rotors,
// rune blocks, wrecks and debris, armoured sections, thrusters, the serpent's
// head, the crawler and the warship.
#include <cmath>

#include "pictures_sprites_enemies.h"

namespace assets::sprites::enemies {

using namespace draw;

// Draws a walker leg segment: mirrored thigh plating, a steel piston, four cross lines, a hip ball
// at the top and a smaller steel ball at the bottom. The hip lamp blinks on even frames.
void leg(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // The joint radius is 28% of the width. The hip centre sits at 1.1 jr; the lower ball sits at H
  // - 0.9 jr with radius 0.75 jr.
  const double jr = W * 0.28;
  const double thigh[] = {W * 0.3, jr, W * 0.4, H * 0.35, W * 0.28, H * 0.8, W * 0.16, H - jr * 0.8};
  mirrorPoly(cr, cx, thigh, 4);
  shadeFill(cr, c.body, 0, 0, W, H);
  roundRect(cr, cx + W * 0.08, H * 0.2, W * 0.1, H * 0.5, W * 0.04);
  shadeFill(cr, kHullSteel, cx, 0, cx + W * 0.2, 0, 1.0);
  // Dividing by 5.5 rather than 5 puts the four lines at about 18%, 36%, 55% and 73% of the
  // height, clear of the lower ball.
  for (int i = 1; i < 5; ++i) panelLine(cr, c.body, cx - W * 0.3, H * i / 5.5, cx + W * 0.3, H * i / 5.5);
  cairo_arc(cr, cx, jr * 1.1, jr, 0, 2 * M_PI);
  shadeSphere(cr, darken(c.body, 0.1), cx, jr * 1.1, jr);
  cairo_arc(cr, cx, H - jr * 0.9, jr * 0.75, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, H - jr * 0.9, jr * 0.75);
  accentLight(cr, cx, jr * 1.1, jr * 0.3, c, c.frame % 2 == 0);
}

// Draws a walker foot with three claws pointing up, then a rounded pad over their bases and a
// steel ankle ball with a lamp.
void foot(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  for (int i = -1; i <= 1; ++i) {  // three claws pointing forward (up)
    const double x = cx + i * W * 0.26;
    // The tip shifts by i × 0.05 W, so the outer claws splay outward and the middle one points
    // straight up.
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

// Draws a four-bladed rotor over a faint glow, with a steel hub and a glowing centre.
void rotor(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  const double r = std::fmin(W, H) * 0.46;
  glow(cr, cx, cy, r, c.accent, 0.25);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The blades advance a quarter turn per unit of phase. With four blades 90° apart, that turn
    // brings the picture back to where it started.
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
  // Draws an old stone block carved with a rune. Each of the nine stones takes its tint, crack and
  // moss from rng, seeded with c.seed, in grid order.
  const double W = c.W, H = c.H;
  DetailRng rng(c.seed);
  for (int gy = 0; gy < 3; ++gy) {
    for (int gx = 0; gx < 3; ++gx) {
      // Cells are 0.3 wide on a 0.31 pitch starting at 0.04, so they begin at 4%, 35% and 66% and
      // the last ends at 96%, leaving thin gaps.
      const double x = W * (0.04 + gx * 0.31), y = H * (0.04 + gy * 0.31);
      roundRect(cr, x, y, W * 0.3, H * 0.3, W * 0.03);
      shadeFill(cr, mix(c.body, kSand, rng.range(0, 0.3)), x, y, x + W * 0.3, y + H * 0.3, 1.5);
      panelLine(cr, c.body, x + W * rng.range(0.05, 0.15), y + H * 0.05, x + W * rng.range(0.1, 0.25), y + H * 0.22, 1.2);
      // A stone gets a moss patch only when rng.unit() falls below 0.4.
      if (rng.unit() < 0.4) {  // moss
        glow(cr, x + W * rng.range(0.05, 0.25), y + H * 0.24, W * 0.07, {0.35, 0.6, 0.2}, 0.8);
      }
    }
  }
  // The rune is an upward triangle with a vertical stroke through it, sized by r = 0.1 W and
  // stroked together in one pass.
  const double cx = W / 2, cy = H / 2, r = W * 0.1;
  glow(cr, cx, cy, r * 2.2, c.accent, 0.55);
  cairo_set_line_width(cr, W / 60 + 1);
  setColor(cr, lighten(c.accent, 0.4));
  polygon(cr, cx, cy, r, 3, -M_PI / 2);
  cairo_move_to(cr, cx, cy - r * 1.5);
  cairo_line_to(cr, cx, cy + r * 1.2);
  cairo_stroke(cr);
}

// Draws a burnt wreck: six jagged five-cornered shards scattered around the centre, then three
// ember glows.
void wreck(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  DetailRng rng(c.seed);
  for (int i = 0; i < 6; ++i) {
    // Each shard centre lies up to 30% of the smaller side from the middle at an rng angle. Its
    // corners are then jittered in both angle and radius.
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
  // The embers keep drawing from the same rng after the shards, so their places follow from the
  // shard draws.
  for (int i = 0; i < 3; ++i) {  // embers flicker with the frame
    const double a = rng.range(0, 2 * M_PI), d = std::fmin(W, H) * rng.range(0.0, 0.25);
    const bool on = (c.frame + i) % 2 == 0;
    glow(cr, cx + d * std::cos(a), cy + d * std::sin(a), std::fmin(W, H) * 0.09, kOrange, on ? 0.9 : 0.45);
  }
}

// Draws one tumbling fragment as a jittered hexagon with a crease and an accent glow.
void debrisPiece(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  // Adding frame × 17 to the seed gives each frame its own shape, so playback looks like the piece
  // tumbling.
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
  // The crease runs from vertex 0 to vertex 3, the opposite corner; the glow sits on vertex 2.
  panelLine(cr, c.body, pts[0], pts[1], pts[6], pts[7]);
  glow(cr, pts[4], pts[5], std::fmin(W, H) * 0.12, c.accent, 0.8);
}

// Armoured section: plating, vents, a row of lights; used for hull pieces,
// superstructures and the warship's modules.
void section(cairo_t* cr, const Ctx& c) {
  // Draws an armoured section. The plate count depends on size, the vent count on rng, and three
  // lamps alternate with the frame.
  const double W = c.W, H = c.H, cx = W / 2;
  DetailRng rng(c.seed);
  const double bev = std::fmin(W, H) * 0.18;
  const double pts[] = {W * 0.5 - bev, H * 0.02, W * 0.48, bev, W * 0.48, H - bev * 0.7, W * 0.5 - bev * 0.7, H * 0.98};
  // cx - W * 0.5 + W * 0.5 equals cx, so the plate is mirrored about the middle.
  mirrorPoly(cr, cx - W * 0.5 + W * 0.5, pts, 4);  // symmetric plate
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  // The plate count grows with height. W = 64, H = 160 gives max(48, 32) = 48 and 160 / 48
  // truncates to 3, so 5 plates and 4 seam lines.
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

// Draws engine nozzles. Each plume comes first so the nozzle body covers its root, and a bright
// ellipse marks the mouth.
void thruster(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H;
  // Sprites more than 1.2 times as wide as tall get three nozzles; others get one. W = 90, H = 40
  // gives centres at 15, 45 and 75 with nw = 10.8.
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
  // The horns come first so the skull covers their bases; the jaw lines, eyes and a throat orb
  // follow.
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
    // The eye triangle is laid down again after the glow for its solid fill. Because each point's
    // offset is multiplied by s, the two eyes slant as mirror images.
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
  // Draws the six legs as one round-capped stroke, then the body shell, a centre seam, and a dark
  // head with two lamps that blink on even frames.
  const double W = c.W, H = c.H, cx = W / 2, cy = H / 2;
  setColor(cr, kOutline);
  cairo_set_line_width(cr, std::fmax(2.0, W / 22));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double y = cy + (i - 1) * H * 0.24;
    // Each leg pair swings by up to 8% of the height, 2.1 radians out of step with the next pair.
    const double swing = std::sin(c.phase * 2 * M_PI + i * 2.1) * H * 0.08;
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, cx + s * W * 0.2, y);
      // Multiplying the swing by s moves the left and right legs in opposite directions.
      cairo_line_to(cr, cx + s * W * 0.4, y + swing * s - H * 0.04);
      cairo_line_to(cr, cx + s * W * 0.46, y + swing * s + H * 0.06);
    }
  }
  cairo_stroke(cr);
  ellipse(cr, cx, cy + H * 0.05, W * 0.26, H * 0.38);
  shadeFill(cr, c.body, cx - W * 0.26, cy - H * 0.35, cx + W * 0.26, cy + H * 0.45, 1.5);
  panelLine(cr, c.body, cx, cy - H * 0.3, cx, cy + H * 0.42, 1.5);
  ellipse(cr, cx, cy - H * 0.3, W * 0.15, H * 0.12);
  shadeFill(cr, kDarkHullSteel, cx - W * 0.15, cy - H * 0.42, cx + W * 0.15, cy - H * 0.18, 1.2);
  for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * W * 0.07, cy - H * 0.33, W * 0.03 + 0.5, c, c.frame % 2 == 0);
}

// The great warship: a long armoured hull with deck plating, gun rings and a
// row of engine glows at the stern (its sections are drawn separately).
void warship(cairo_t* cr, const Ctx& c) {
  // Draws the whole warship nose up: five small stern flames, the outer hull, a lighter deck, and
  // 14 seams from 16% to 87.5% of the height. It then adds five gun mounts per side, a gold centre
  // line, and six lamps along it that are always lit.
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
      // The i offset makes neighbouring mount lamps on each side alternate from frame to frame.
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

}  // namespace assets::sprites::enemies
