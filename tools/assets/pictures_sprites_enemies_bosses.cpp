// The boss hulls, one look per stage boss: winged, carapace, manta, twin hull,
// spire, seraph and crown.
#include <cmath>

#include "pictures_sprites_enemies.h"

namespace assets::sprites::enemies {

using namespace draw;

namespace {

// Winged boss: a layered hull with armoured shoulders, swept blades, a cannon
// row and glowing cores; the seed varies the silhouette.
void bossWinged(cairo_t* cr, const Ctx& c) {
  // The seed drives the random choices below, so each set using this hull gets its own silhouette,
  // and every frame of that set gets the same one.
  const double W = c.W, H = c.H, cx = W / 2;
  DetailRng rng(c.seed);
  // sweep pushes the blades and spikes down by up to 15% of the height. shoulder sets the shoulder
  // spacing, and spikes draws a count of 2 to 4.
  const double sweep = rng.range(0.0, 0.15);
  const double shoulder = rng.range(0.26, 0.34);
  const int spikes = 2 + int(rng.next() % 3);
  // The flicker value scales the engine flames and the central core from frame to frame.
  const double fl = flick(c);
  // engines at the back
  for (int s = -1; s <= 1; s += 2) flame(cr, cx + s * W * 0.12, H * 0.88, W * 0.035, H * 0.11 * fl, c.accent);
  // outer blades
  const double blade[] = {W * 0.2, H * (0.25 + sweep), W * 0.49, H * (0.45 + sweep), W * 0.47, H * (0.62 + sweep),
                          W * 0.36, H * 0.66, W * 0.2, H * 0.74};
  mirrorPoly(cr, cx, blade, 5);
  shadeFill(cr, darken(c.body, 0.25), 0, 0, W, H, 1.5);
  // Each extra spike row sits 6% of the height lower and reaches 2% of the width further out. For
  // example, with 3 spikes, row 2 starts at H * (0.62 + sweep) and has its tip 0.48 W from the
  // centre.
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
    // shoulder * 0.75 places the shoulders between 0.195 W and 0.255 W from the centre.
    const double sx = cx + s * W * shoulder * 0.75;
    ellipse(cr, sx, H * 0.42, W * 0.13, H * 0.2);
    shadeFill(cr, c.body, sx - W * 0.13, H * 0.22, sx + W * 0.13, H * 0.62, 1.5);
    for (int k = 0; k < 2; ++k) {
      // (k − 0.5) * 0.05 gives offsets of −0.025 W and +0.025 W, making a pair of barrels under
      // each shoulder.
      barrelPath(cr, sx + (k - 0.5) * W * 0.05, H * 0.55, H * 0.9, W * 0.025, kHullSteel);
    }
    // The lights are on only on even frames, so they blink. The extra 0.6 in the radius keeps them
    // visible in small cells.
    accentLight(cr, sx, H * 0.36, W * 0.025 + 0.6, c, c.frame % 2 == 0);
  }
  // central hull
  const double hull[] = {W * 0.06, H * 0.04, W * 0.14, H * 0.16, W * 0.16, H * 0.6, W * 0.1, H * 0.86, 0, H * 0.96};
  mirrorPoly(cr, cx, hull, 5);
  shadeFill(cr, lighten(c.body, 0.05), cx - W * 0.18, 0, cx + W * 0.18, H, 1.5);
  // Five panel lines, spaced 12% of the height apart, from 0.22 H down to 0.70 H.
  for (int i = 0; i < 5; ++i) {
    const double y = H * (0.22 + i * 0.12);
    panelLine(cr, c.body, cx - W * 0.12, y, cx + W * 0.12, y + H * 0.03, 1.2);
  }
  // gold trim and cores
  setColor(cr, kBrightGold, 0.9);
  // The trim line is never thinner than 1 px, however narrow the box is.
  cairo_set_line_width(cr, std::fmax(1.0, W / 160));
  cairo_move_to(cr, cx, H * 0.08);
  cairo_line_to(cr, cx, H * 0.9);
  cairo_stroke(cr);
  // With flick between 0.5 and 1, the core radius stays between 97.5% and 100% of a tenth of the
  // shorter side.
  neonOrb(cr, cx, H * 0.45, std::fmin(W, H) * 0.1 * (0.95 + 0.05 * fl), c.accent, 0.3);
  for (int s = -1; s <= 1; s += 2) neonOrb(cr, cx + s * W * 0.07, H * 0.7, std::fmin(W, H) * 0.045, c.accent, 0.4);
  highlight(cr, cx - W * 0.05, H * 0.2, W * 0.04, H * 0.08, 0.6);
}

// Carapace: the walking fortress of stage 2, a domed shell of overlapping
// plates with a sensor eye and side guns.
void bossCarapace(cairo_t* cr, const Ctx& c) {
  // Nothing here reads the seed, so sets 35, 232, 242 and 133 share one outline. Only their
  // colours and the flicker-driven pulses differ.
  const double W = c.W, H = c.H, cx = W / 2, cy = H * 0.52;
  for (int s = -1; s <= 1; s += 2) {
    // The side guns are drawn before the shell so the shell covers their bases.
    barrelPath(cr, cx + s * W * 0.3, H * 0.06, H * 0.45, W * 0.05, kHullSteel);
    ellipse(cr, cx + s * W * 0.34, H * 0.5, W * 0.13, H * 0.17);
    shadeFill(cr, darken(c.body, 0.15), cx + s * W * 0.34 - W * 0.13, H * 0.33, cx + s * W * 0.34 + W * 0.13, H * 0.67);
  }
  ellipse(cr, cx, cy, W * 0.36, H * 0.42);
  shadeFill(cr, c.body, cx - W * 0.36, cy - H * 0.42, cx + W * 0.36, cy + H * 0.42, 1.8);
  // Each ring is 0.08 W and 0.09 H smaller than the last and shifted 0.04 H down. Ring 3, for
  // example, has radii 0.12 W by 0.15 H, centred 0.12 H below cy.
  for (int i = 1; i <= 3; ++i) {  // plate rings
    ellipse(cr, cx, cy + H * 0.04 * i, W * (0.36 - 0.08 * i), H * (0.42 - 0.09 * i));
    setColor(cr, darken(c.body, 0.5), 0.9);
    cairo_set_line_width(cr, std::fmax(1.2, W / 120));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 6; ++i) {
    // Angles run from 0.15π to 0.85π. Their sines are positive, so all six seams fan out over the
    // lower half of the shell in Cairo's y-down space.
    const double a = M_PI * (0.15 + 0.7 * i / 5.0);
    panelLine(cr, c.body, cx + W * 0.1 * std::cos(a), cy + H * 0.12 * std::sin(a), cx + W * 0.34 * std::cos(a),
              cy + H * 0.4 * std::sin(a), 1.5);
  }
  neonOrb(cr, cx, H * 0.28, W * 0.08 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
  // Both side lights use the same parity, so they blink together.
  for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * W * 0.16, H * 0.62, W * 0.02 + 0.5, c, c.frame % 2 == 0);
  highlight(cr, cx - W * 0.14, cy - H * 0.24, W * 0.1, H * 0.06, 0.5);
}

// Manta: the stage 3 guardian, a broad flat delta with a long tail spine.
void bossManta(cairo_t* cr, const Ctx& c) {
  // The tail spine is drawn first so the delta body covers its root.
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
    // The parity of frame + i staggers the three lights on each side, so neighbouring lights
    // alternate instead of blinking together.
    for (int i = 0; i < 3; ++i) {
      accentLight(cr, cx + s * W * (0.18 + 0.08 * i), H * (0.33 + 0.07 * i), W * 0.015 + 0.6, c, (c.frame + i) % 2 == 0);
    }
  }
  // The raised centre dome is drawn over the delta, and the sensor orb sits near its top.
  ellipse(cr, cx, H * 0.36, W * 0.1, H * 0.2);
  shadeFill(cr, lighten(c.body, 0.15), cx - W * 0.1, H * 0.16, cx + W * 0.1, H * 0.56, 1.2);
  neonOrb(cr, cx, H * 0.3, W * 0.07 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
}

// Twin hull: the stage 4 fortress, two gun hulls bridged by a reactor deck.
void bossTwinHull(cairo_t* cr, const Ctx& c) {
  // The reactor deck is drawn first so both gun hulls overlap its ends.
  const double W = c.W, H = c.H, cx = W / 2;
  roundRect(cr, W * 0.24, H * 0.3, W * 0.52, H * 0.36, W * 0.06);
  shadeFill(cr, darken(c.body, 0.15), W * 0.24, H * 0.3, W * 0.76, H * 0.66, 1.5);
  for (int s = -1; s <= 1; s += 2) {
    // The two hulls are centred 0.3 W either side of the middle.
    const double hx = cx + s * W * 0.3;
    flame(cr, hx, H * 0.9, W * 0.04, H * 0.09 * flick(c), c.accent);
    const double hull[] = {W * 0.03, H * 0.04, W * 0.1, H * 0.16, W * 0.11, H * 0.84, W * 0.07, H * 0.92};
    mirrorPoly(cr, hx, hull, 4);
    shadeFill(cr, c.body, hx - W * 0.12, 0, hx + W * 0.12, H, 1.8);
    // Three gun spheres per hull, at 0.28, 0.48 and 0.68 of the height, each with a light that
    // alternates with its neighbours.
    for (int i = 0; i < 3; ++i) {
      const double y = H * (0.28 + 0.2 * i);
      cairo_arc(cr, hx, y, W * 0.055, 0, 2 * M_PI);
      shadeSphere(cr, kHullSteel, hx, y, W * 0.055, 1.2);
      accentLight(cr, hx, y, W * 0.015 + 0.5, c, (c.frame + i) % 2 == 0);
    }
  }
  // The steel sphere is the housing, and the neon orb drawn over it is the reactor glow.
  cairo_arc(cr, cx, H * 0.48, W * 0.13, 0, 2 * M_PI);
  shadeSphere(cr, kHullSteel, cx, H * 0.48, W * 0.13, 1.5);
  neonOrb(cr, cx, H * 0.48, W * 0.1 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
}

// Spire: the stage 5 lance, tall and narrow with ring collars.
void bossSpire(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // The flame is drawn first so the hull covers its base.
  flame(cr, cx, H * 0.9, W * 0.08, H * 0.09 * flick(c), c.accent);
  const double body[] = {0, H * 0.02, W * 0.12, H * 0.18, W * 0.2, H * 0.5, W * 0.16, H * 0.86, W * 0.08, H * 0.92};
  mirrorPoly(cr, cx, body, 5);
  shadeFill(cr, c.body, 0, 0, W, H, 1.5);
  // The collars get narrower going down: half-widths of 0.42, 0.36 and 0.30 W at heights 0.3, 0.48
  // and 0.66 H. All three are wider than the body, so they stand out from it.
  for (int i = 0; i < 3; ++i) {
    const double y = H * (0.3 + 0.18 * i), rw = W * (0.42 - 0.06 * i);
    ellipse(cr, cx, y, rw, H * 0.035);
    shadeFill(cr, kHullSteel, cx - rw, y - H * 0.04, cx + rw, y + H * 0.04, 1.2);
    // Lights sit at 90% of each collar's half-width, and alternate from one collar to the next.
    for (int s = -1; s <= 1; s += 2) accentLight(cr, cx + s * rw * 0.9, y, W * 0.025 + 0.5, c, (c.frame + i) % 2 == 0);
  }
  neonOrb(cr, cx, H * 0.2, W * 0.12, c.accent, 0.3);
}

// Seraph: the last boss, a bone-white figure of ruined majesty with six
// blade wings and a halo of light.
void bossSeraph(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2;
  // The halo ring and its glow come first so the wings and body are drawn over them.
  cairo_set_line_width(cr, std::fmax(2.0, W / 90));
  setColor(cr, lighten(c.accent, 0.3), 0.9);
  ellipse(cr, cx, H * 0.3, W * 0.2, H * 0.09);
  cairo_stroke(cr);
  glow(cr, cx, H * 0.3, W * 0.2, c.accent, 0.3 + 0.1 * flick(c));
  // Three pairs of wings, angled 0.25π, 0.47π and 0.69π from straight up. For example, the first
  // wing's tip reaches about 0.30 W out and rises to about 0.18 H. The third pair, past a right
  // angle, points downward to about 0.59 H.
  for (int k = 0; k < 3; ++k) {
    for (int sd = -1; sd <= 1; sd += 2) {
      const double a = (0.25 + 0.22 * k) * M_PI * sd;
      const double bx = cx + sd * W * 0.08, by = H * 0.45;
      const double tx = bx + std::sin(a) * W * 0.42, ty = by - std::cos(a) * H * 0.42 * (k == 0 ? 0.9 : 0.6);
      cairo_move_to(cr, bx, by - H * 0.04);
      cairo_curve_to(cr, (bx + tx) / 2, ty, tx, ty, tx, ty);
      cairo_curve_to(cr, tx - sd * W * 0.05, ty + H * 0.1, (bx + tx) / 2, by + H * 0.08, bx, by + H * 0.04);
      cairo_close_path(cr);
      // Each wing pair moves a further 25% of the way from the body colour toward steel, so the
      // pairs read as three layers.
      shadeFill(cr, mix(c.body, kHullSteel, 0.25 * k), 0, 0, W, H, 1.5);
    }
  }
  // The body is drawn after the wings so it covers their roots at the centre.
  const double body[] = {W * 0.05, H * 0.18, W * 0.1, H * 0.3, W * 0.12, H * 0.55, W * 0.07, H * 0.8, 0, H * 0.96};
  mirrorPoly(cr, cx, body, 5);
  shadeFill(cr, c.body, cx - W * 0.12, 0, cx + W * 0.12, H, 1.8);
  ellipse(cr, cx, H * 0.14, W * 0.05, H * 0.08);
  shadeFill(cr, c.body, cx - W * 0.05, H * 0.06, cx + W * 0.05, H * 0.22, 1.5);
  neonOrb(cr, cx, H * 0.45, W * 0.06 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
  // A gold spine runs from below the head down the body. Its width is at least 1 px.
  setColor(cr, kBrightGold, 0.85);
  cairo_set_line_width(cr, std::fmax(1.0, W / 200));
  cairo_move_to(cr, cx, H * 0.22);
  cairo_line_to(cr, cx, H * 0.9);
  cairo_stroke(cr);
}

// Crown: the extra stage's boss, a ring of spires around a jewel.
void bossCrown(cairo_t* cr, const Ctx& c) {
  const double W = c.W, H = c.H, cx = W / 2, cy = H * 0.55;
  // Seven spires at offsets from −3 to +3 times 0.12 W. The tops run from 0.06 H at the centre
  // down to 0.21 H at the outermost pair. Even indices are gold, giving four gold spires and three
  // in the lightened body colour.
  for (int i = 0; i < 7; ++i) {
    const double x = cx + (i - 3) * W * 0.12;
    const double top = H * (0.06 + 0.05 * std::abs(i - 3));
    const double sp[] = {x - W * 0.05, cy, x, top, x + W * 0.05, cy};
    poly(cr, sp, 3);
    shadeFill(cr, i % 2 ? lighten(c.body, 0.1) : kBrightGold, x - W * 0.05, top, x + W * 0.05, cy, 1.5);
  }
  // This band covers the bases of all the spires, which is why the spires are drawn before it.
  ellipse(cr, cx, cy, W * 0.46, H * 0.3);
  shadeFill(cr, c.body, 0, cy - H * 0.3, W, cy + H * 0.3, 1.8);
  ellipse(cr, cx, cy, W * 0.3, H * 0.16);
  shadeFill(cr, darken(c.body, 0.3), W, cy + H * 0.16, 0, cy - H * 0.16, 1.2);
  // Five lights spaced 0.17 W apart along the lower band, each blinking with the parity of frame +
  // i.
  for (int i = 0; i < 5; ++i) accentLight(cr, cx + (i - 2) * W * 0.17, cy + H * 0.2, W * 0.015 + 0.5, c, (c.frame + i) % 2 == 0);
  neonOrb(cr, cx, cy, W * 0.1 * (0.9 + 0.1 * flick(c)), c.accent, 0.3);
}

}  // namespace

// Chooses the hull by set number. Any set not listed, such as 91 and 200 from the art table, gets
// the winged hull.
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

}  // namespace assets::sprites::enemies
