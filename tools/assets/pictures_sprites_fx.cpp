// Enemy bullets, items, explosions and the banner plates. Bullets are neon
// cores with white centres so they read over every terrain; elongated ones
// point right because the game turns them to their flight angle.
#include <cmath>

#include "draw.h"
#include "draw_text.h"
#include "pictures_sprites.h"

namespace assets::sprites {
namespace {

using namespace draw;

// ---- Enemy bullets --------------------------------------------------------------

enum class BulletShape { Orb, Needle, Rice, Star, Shell, Arrow, Shuriken, Diamond, Comet, Drop };

// One row of the bullet table: which shape branch of drawBullet runs, its base colour, and the
// size that every shape scales from.
struct BulletLook {
  BulletShape shape;
  Rgb color;
  double size;  // radius or half length in pixels (cell 32)
};

// Indexed by the bullet set number masked to 0..15, so set 16 would draw like set 0. Each entry's
// size becomes s in drawBullet before the frame pulse is applied.
constexpr BulletLook kBullets[16] = {
    {BulletShape::Orb, kMagenta, 7},      // 0 common aimed shot
    {BulletShape::Needle, kNeonCyan, 13},     // 1 needle (also the re-aimer)
    {BulletShape::Orb, kYellow, 9},       // 2
    {BulletShape::Rice, kOrange, 11},     // 3 rice grain
    {BulletShape::Orb, kGreen, 6},        // 4 small ring bullet
    {BulletShape::Star, kMagenta, 10},    // 5 spinning star
    {BulletShape::Shell, kOrange, 12},    // 6 emitter shells
    {BulletShape::Arrow, kNeonCyan, 11},      // 7 arrowhead
    {BulletShape::Shuriken, kYellow, 10}, // 8 spinning shuriken
    {BulletShape::Orb, kRed, 12},         // 9 large orb
    {BulletShape::Star, kNeonCyan, 7},        // 10 trail sparkle
    {BulletShape::Diamond, kViolet, 10},  // 11 weaver
    {BulletShape::Diamond, kMagenta, 10}, // 12 weaver, other hand
    {BulletShape::Comet, kGreen, 12},     // 13 wanderer
    {BulletShape::Orb, kBlue, 13},        // 14 big blue orb
    {BulletShape::Drop, kOrange, 11},     // 15 fire drop
};

// Frame 0 is the first glimpse (small, white-hot); frames 1..4 pulse.
void drawBullet(cairo_t* cr, int set, int frame, double w, double h) {
  // Masking with 15 keeps any set number inside the 16-entry table instead of reading past it.
  const BulletLook& b = kBullets[set & 15];
  const double cx = w / 2, cy = h / 2;
  // Frame 0 shrinks the bullet to 0.75. Later frames follow 1 + 0.1·sin(frame·π/2): frame 1 gives
  // 1.1, frame 2 gives 1.0, frame 3 gives 0.9 and frame 4 gives 1.0 again. Frames 1..4 therefore
  // loop smoothly.
  const double pulse = frame == 0 ? 0.75 : 1.0 + 0.1 * std::sin(frame * M_PI / 2);
  const double s = b.size * pulse;
  // Only the first glimpse is lightened by 0.4, so the white-hot look lasts a single frame.
  const Rgb c = frame == 0 ? lighten(b.color, 0.4) : b.color;
  switch (b.shape) {
    case BulletShape::Orb:
      // The neon body reaches past the dark outline ring at 0.85·s, so the ring sits inside the
      // glow rather than around it.
      neonOrb(cr, cx, cy, s * 1.35, c, 0.35);
      cairo_set_line_width(cr, 1.0);
      setColor(cr, kOutline, 0.8);
      cairo_arc(cr, cx, cy, s * 0.85, 0, 2 * M_PI);
      cairo_stroke(cr);
      break;
    case BulletShape::Needle:
    case BulletShape::Rice: {
      // A needle is 0.3·s thick and rice is 0.5·s. For set 1 at frame 1, s = 13 × 1.1 = 14.3,
      // which gives a needle 4.29 px thick.
      const double len = s, thick = b.shape == BulletShape::Needle ? s * 0.3 : s * 0.5;
      glow(cr, cx, cy, len * 1.2, c, 0.5);
      ellipse(cr, cx, cy, len, thick);
      // The gradient's white focus is moved 0.2·len toward +x, the nose, because elongated bullets
      // are drawn pointing right.
      cairo_pattern_t* p = cairo_pattern_create_radial(cx + len * 0.2, cy, 0, cx, cy, len);
      cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
      cairo_pattern_add_color_stop_rgb(p, 0.45, lighten(c, 0.3).r, lighten(c, 0.3).g, lighten(c, 0.3).b);
      cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
      cairo_set_source(cr, p);
      // Fill with preserve so the same ellipse path is still there for the outline stroke below.
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
      setColor(cr, kOutline, 0.8);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      break;
    }
    case BulletShape::Star:
      glow(cr, cx, cy, s * 1.4, c, 0.6);
      // Four points with a π/16 turn per frame, so the star appears to spin across the pulse
      // frames.
      star(cr, cx, cy, s, s * 0.42, 4, frame * M_PI / 16);
      shadeFill(cr, lighten(c, 0.35), cx - s, cy - s, cx + s, cy + s, 1.0);
      glow(cr, cx, cy, s * 0.45, kCoolWhite, 1.0);
      break;
    case BulletShape::Shell: {  // armoured shell with a blinking fuse ring
      glow(cr, cx, cy, s * 1.35, c, 0.55);
      cairo_arc(cr, cx, cy, s * 0.8, 0, 2 * M_PI);
      shadeSphere(cr, kHullSteel, cx, cy, s * 0.8, 1.2);
      cairo_set_line_width(cr, 2.5);
      // The fuse ring blinks: it is yellow on odd frames and the bullet colour on even ones.
      setColor(cr, frame % 2 ? kYellow : c);
      // The fuse arc covers 1.4π of the circle. Its start moves 0.8 rad each frame, so the gap
      // travels around the shell.
      cairo_arc(cr, cx, cy, s * 0.55, frame * 0.8, frame * 0.8 + M_PI * 1.4);
      cairo_stroke(cr);
      glow(cr, cx, cy, s * 0.35, kCoolWhite, 1.0);
      break;
    }
    case BulletShape::Arrow: {
      glow(cr, cx, cy, s * 1.3, c, 0.5);
      // Four vertices: the tip at +s, the upper barb, a notch at −0.4·s on the axis, then the
      // lower barb. The notch gives the arrowhead its tail.
      const double pts[] = {cx + s, cy, cx - s * 0.8, cy - s * 0.6, cx - s * 0.4, cy, cx - s * 0.8, cy + s * 0.6};
      poly(cr, pts, 4);
      shadeFill(cr, lighten(c, 0.3), cx - s, cy - s, cx + s, cy + s, 1.0);
      glow(cr, cx + s * 0.1, cy, s * 0.35, kCoolWhite, 1.0);
      break;
    }
    case BulletShape::Shuriken:
      glow(cr, cx, cy, s * 1.4, c, 0.55);
      // Three points turning π/12 per frame, faster than the four-point star.
      star(cr, cx, cy, s, s * 0.3, 3, frame * M_PI / 12);
      shadeFill(cr, lighten(c, 0.2), cx - s, cy - s, cx + s, cy + s, 1.0);
      cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * M_PI);
      setColor(cr, kCoolWhite);
      cairo_fill(cr);
      break;
    case BulletShape::Diamond: {
      glow(cr, cx, cy, s * 1.3, c, 0.55);
      // Horizontal points at ±s and vertical points at ±0.55·s keep the diamond long along the
      // flight axis.
      const double pts[] = {cx + s, cy, cx, cy - s * 0.55, cx - s, cy, cx, cy + s * 0.55};
      poly(cr, pts, 4);
      shadeFill(cr, lighten(c, 0.3), cx - s, cy - s, cx + s, cy + s, 1.0);
      glow(cr, cx, cy, s * 0.35, kCoolWhite, 1.0);
      break;
    }
    case BulletShape::Comet: {
      // The tail triangle runs from the head at +0.5·s back to a point at −1.2·s, trailing behind
      // the flight direction.
      cairo_move_to(cr, cx + s * 0.5, cy - s * 0.45);
      cairo_line_to(cr, cx - s * 1.2, cy);
      cairo_line_to(cr, cx + s * 0.5, cy + s * 0.45);
      cairo_close_path(cr);
      // Only x matters for this linear gradient. It is transparent at the tail's end and 0.9
      // opaque at the head.
      cairo_pattern_t* p = cairo_pattern_create_linear(cx - s * 1.2, 0, cx + s * 0.5, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
      cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.9);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      // The head orb is centred at +0.45·s, so it covers the triangle's wide end.
      neonOrb(cr, cx + s * 0.45, cy, s * 0.75, c, 0.4);
      break;
    }
    case BulletShape::Drop: {
      glow(cr, cx, cy, s * 1.3, c, 0.55);
      // Two Béziers run from the sharp tip at +s to the far end at −s. There each curve's final
      // tangent is vertical, so that end comes out rounded.
      cairo_move_to(cr, cx + s, cy);
      cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.6, cx - s, cy - s * 0.6, cx - s, cy);
      cairo_curve_to(cr, cx - s, cy + s * 0.6, cx + s * 0.2, cy + s * 0.6, cx + s, cy);
      shadeFill(cr, lighten(c, 0.2), cx - s, cy - s, cx + s, cy + s, 1.0);
      // The white glint sits at −0.3·s, inside the rounded end, and is offset from the centre.
      glow(cr, cx - s * 0.3, cy, s * 0.4, kCoolWhite, 1.0);
      break;
    }
  }
}

// Set 128: a cancelled bullet bursting into a fading ring of light.
// The ring widens and thins and the sparks shrink, all at full brightness (the
// game fades the sprite itself).
void drawVanish(cairo_t* cr, int frame, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  // t reaches 1 at frame 7.
  const double t = frame / 7.0;
  // The central flash shows only while t < 0.6, which is frames 0..4 (4/7 ≈ 0.57), and shrinks as
  // it goes.
  if (t < 0.6) glow(cr, cx, cy, w * 0.2 * (1.0 - t), kCoolWhite, 0.9);
  // The ring thins from 4 px to 0.8 px as its radius grows from 0.1·w to 0.42·w.
  cairo_set_line_width(cr, 4.0 - 3.2 * t);
  setColor(cr, lighten(kNeonCyan, 0.4));
  cairo_arc(cr, cx, cy, w * (0.1 + 0.32 * t), 0, 2 * M_PI);
  cairo_stroke(cr);
  // Six sparks sit 60° apart. The whole set turns by t radians and moves outward with the ring,
  // and each spark shrinks by (1.1 − t).
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 + t;
    const double r = w * (0.12 + 0.3 * t);
    glow(cr, cx + r * std::cos(a), cy + r * std::sin(a), w * 0.07 * (1.1 - t), kYellow, 0.95);
  }
}

// ---- Items -------------------------------------------------------------------------

// Pick-up sparkle of frames 8..11 of the small items.
// It flares up and shrinks away rather than fading: a translucent pixel would
// turn into a dark one in the game's colour-keyed pictures.
void sparkle(cairo_t* cr, double cx, double cy, double r, int step, Rgb c) {
  // The flare grows to full size on step 1 and then shrinks. The mask in the next line makes any
  // step wrap onto these four sizes.
  static const double kSize[4] = {0.6, 1.0, 0.75, 0.45};
  const double k = kSize[step & 3];
  glow(cr, cx, cy, r * k, c, 0.9);
  star(cr, cx, cy, r * k, r * 0.12 * k, 4, step * 0.3);
  setColor(cr, kCoolWhite);
  cairo_fill(cr);
}

// Gauge crystal: a gem that turns on its axis (frames 0..7).
void gaugeCrystal(cairo_t* cr, double cx, double cy, double r, int frame) {
  // squeeze follows |cos(frame·π/8)|, mapped to 0.35..1. Frame 0 is full width, frame 4 is
  // narrowest at 0.35, and frame 7 widens back toward frame 0.
  const double squeeze = 0.35 + 0.65 * std::fabs(std::cos(frame * M_PI / 8));
  glow(cr, cx, cy, r * 1.2, kNeonCyan, 0.45);
  // A kite with its top at −r, side points at −0.2·r narrowed by squeeze, and its bottom at +r.
  // The facet line below joins the two side points.
  const double pts[] = {cx, cy - r, cx + r * 0.7 * squeeze, cy - r * 0.2, cx, cy + r,
                        cx - r * 0.7 * squeeze, cy - r * 0.2};
  poly(cr, pts, 4);
  shadeFill(cr, {0.3, 0.75, 1.0}, cx - r, cy - r, cx + r, cy + r, 1.0);
  panelLine(cr, {0.6, 0.9, 1.0}, cx - r * 0.7 * squeeze, cy - r * 0.2, cx + r * 0.7 * squeeze, cy - r * 0.2);
  highlight(cr, cx - r * 0.2 * squeeze, cy - r * 0.45, r * 0.2, r * 0.25, 0.9);
}

// Chain emblem shown on the side panel (frames 12..15 of the crystal set): a
// ring with one to four lit pips.
void chainEmblem(cairo_t* cr, double cx, double cy, double r, int level) {
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
  shadeSphere(cr, {0.35, 0.6, 0.95}, cx, cy, r * 0.8, 1.0);
  for (int i = 0; i < 4; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 2;
    const double px = cx + r * 0.5 * std::cos(a), py = cy + r * 0.5 * std::sin(a);
    if (i <= level) {
      neonOrb(cr, px, py, r * 0.32, kYellow, 0.5);
    } else {
      cairo_arc(cr, px, py, r * 0.12, 0, 2 * M_PI);
      setColor(cr, kOutline);
      cairo_fill(cr);
    }
  }
}

void goldCoin(cairo_t* cr, double cx, double cy, double r, int frame) {
  // This is unlike the crystal: the coin can narrow to 0.18·r at frame 4, where cos(π/2) is 0.
  const double squeeze = std::fabs(std::cos(frame * M_PI / 8));
  const double rx = r * (0.18 + 0.82 * squeeze);
  glow(cr, cx, cy, r * 1.2, kBrightGold, 0.35);
  ellipse(cr, cx, cy, rx, r);
  shadeFill(cr, kBrightGold, cx - rx, cy - r, cx + rx, cy + r, 1.0);
  // The face ring and star are drawn only when squeeze exceeds 0.4. That means frames 0–2 and 6–7.
  // Frames 3–5, where cos is about 0.38 or less, show the coin edge-on.
  if (squeeze > 0.4) {
    ellipse(cr, cx, cy, rx * 0.62, r * 0.62);
    setColor(cr, darken(kBrightGold, 0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    star(cr, cx, cy, rx * 0.45, rx * 0.2, 5, -M_PI / 2);
    setColor(cr, lighten(kBrightGold, 0.5));
    cairo_fill(cr);
  }
  // The 0.5 px added to the highlight width keeps it visible when rx is at its narrowest.
  highlight(cr, cx - rx * 0.35, cy - r * 0.45, rx * 0.3 + 0.5, r * 0.25, 0.9);
}

// Power capsule: a glowing pill with a "P", turning.
void powerItem(cairo_t* cr, double w, double h, int frame) {
  const double cx = w / 2, cy = h / 2;
  // Frames 4 and up are the pick-up sparkle at step frame − 4. Frames 0..3 are the capsule.
  if (frame >= 4) {
    sparkle(cr, cx, cy, w * 0.45, frame - 4, kOrange);
    return;
  }
  glow(cr, cx, cy, w * 0.45, kOrange, 0.5 + 0.1 * (frame % 2));
  roundRect(cr, cx - w * 0.3, cy - h * 0.2, w * 0.6, h * 0.4, h * 0.2);
  shadeFill(cr, kRed, cx - w * 0.3, cy - h * 0.2, cx + w * 0.3, cy + h * 0.2, 1.5);
  roundRect(cr, cx - w * 0.3, cy - h * 0.2, w * 0.3, h * 0.4, h * 0.2);
  shadeFill(cr, kBrightGold, cx - w * 0.3, cy - h * 0.2, cx, cy + h * 0.2, 0);
  highlight(cr, cx - w * 0.1, cy - h * 0.1, w * 0.2, h * 0.05, 0.8);
  CaptionStyle st{h * 0.34, 1.5, {1, 1, 1}, {1, 0.9, 0.6}};
  // The "P" moves 0.02·w per frame from −1.5 to +1.5 steps across frames 0..3, which makes the
  // capsule look as if it turns.
  drawCaption(cr, FontFile::MplusBlack, "P", cx + w * 0.02 * (frame - 1.5), cy, st);
}

// Medal: its frame is the chain level it was dropped at (0..7): bronze, silver,
// gold, then jewelled grades with more points on the star.
void medal(cairo_t* cr, double w, double h, int level) {
  static const Rgb kGrade[8] = {{0.8, 0.5, 0.25}, {0.8, 0.5, 0.25}, {0.78, 0.8, 0.86}, {0.78, 0.8, 0.86},
                                kBrightGold,            kBrightGold,            {0.6, 0.95, 1.0},  {1.0, 0.6, 0.95}};
  const double cx = w / 2, cy = h * 0.56, r = w * 0.3;
  // Masking with 7 keeps the level inside the eight grades. Pairs of levels share a colour, and
  // only the last two differ from each other.
  const Rgb c = kGrade[level & 7];
  // ribbon
  const double rib[] = {cx - r * 0.7, h * 0.06, cx - r * 0.1, h * 0.06, cx + r * 0.2, cy - r * 0.6, cx - r * 0.4, cy - r * 0.6};
  // The two ribbon halves are drawn first so the disc drawn later covers their lower ends.
  poly(cr, rib, 4);
  shadeFill(cr, kBlue, 0, 0, w, cy, 1.0);
  const double rib2[] = {cx + r * 0.1, h * 0.06, cx + r * 0.7, h * 0.06, cx + r * 0.4, cy - r * 0.6, cx - r * 0.2, cy - r * 0.6};
  poly(cr, rib2, 4);
  shadeFill(cr, kRed, 0, 0, w, cy, 1.0);
  // Glow strength rises 0.05 per level, from 0.4 at level 0 to 0.75 at level 7.
  glow(cr, cx, cy, r * 1.5, c, 0.4 + 0.05 * level);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  shadeSphere(cr, c, cx, cy, r, 1.5);
  // Points grow by one every two levels: 5 at levels 0–1, 6 at 2–3, 7 at 4–5 and 8 at 6–7.
  star(cr, cx, cy, r * 0.7, r * 0.3, 5 + level / 2, -M_PI / 2);
  shadeFill(cr, lighten(c, 0.4), cx - r, cy - r, cx + r, cy + r, 1.0);
  highlight(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.2, 0.9);
}

// ---- Explosions and particles -------------------------------------------------------

Rgb fireColor(int group, double heat) {
  // Group 0: orange fire; group 1: violet-cyan plasma of the later stages.
  const Rgb hot = group ? Rgb{0.85, 0.95, 1.0} : Rgb{1.0, 0.97, 0.8};
  const Rgb mid = group ? Rgb{0.55, 0.45, 1.0} : Rgb{1.0, 0.55, 0.1};
  const Rgb cool = group ? Rgb{0.35, 0.1, 0.5} : Rgb{0.55, 0.12, 0.08};
  // heat is split at 0.5. Above it, the colour blends from mid toward hot by (heat − 0.5)·2, so
  // heat 0.75 gives weight 0.5. Below it, the colour blends from cool toward mid by heat·2. At 0.5
  // the two branches meet at mid.
  return heat > 0.5 ? mix(mid, hot, (heat - 0.5) * 2) : mix(cool, mid, heat * 2);
}

// A fireball over `frames` frames: a white flash with rays, then billowing
// fire lobes behind ragged flame tongues, then smoke that breaks apart around
// dying embers.
void lobe(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer) {
  // The gradient's inner circle is offset up and left by 0.3·r, so each lobe looks lit from the
  // upper left.
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, 1);
  // The lobe stays opaque out to 75 % of its radius and then fades to transparent at the edge, so
  // overlapping lobes blend.
  cairo_pattern_add_color_stop_rgba(p, 0.75, outer.r, outer.g, outer.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void fireball(cairo_t* cr, double w, double h, int frame, int frames, int group, uint32_t seed, bool bright) {
  // The last frame maps to t = 1, so frames must be greater than 1 or this divides by zero.
  const double t = frame / double(frames - 1);
  const double cx = w / 2, cy = h / 2;
  // The radius grows with √t, fast at first: from 0.4 to the full 0.47·w. At t = 0.25 it is
  // already 0.7 of full.
  const double R = w * 0.47 * (0.4 + 0.6 * std::sqrt(t));
  // A fresh generator is built from seed on every call. The number of draws made before each lobe
  // decides where that lobe lands.
  DetailRng rng(seed);
  // Flash frames are those with t < 0.2. With 16 frames that is frames 0–2 (t = frame/15). With 8
  // frames it is 0–1, and with 6 frames only frame 0.
  if (t < 0.2) {  // flash
    const double k = 0.5 + 2.5 * t;
    glow(cr, cx, cy, R * 1.1, fireColor(group, 0.9), 0.9);
    star(cr, cx, cy, R * k * 1.1, R * 0.25, bright ? 10 : 8, seed * 0.37);
    setColor(cr, fireColor(group, 1.0));
    cairo_fill(cr);
    glow(cr, cx, cy, R * 0.6, kCoolWhite, 1.0);
    return;
  }
  // heat falls linearly from 1 at t = 0.2 to 0 at t = 0.8 and is clamped at 0 afterwards. Later
  // frames are pure smoke.
  const double heat = std::fmax(0.0, 1.0 - (t - 0.2) / 0.6);  // 1 hot .. 0 smoke
  const Rgb smoke = group ? Rgb{0.3, 0.25, 0.4} : Rgb{0.3, 0.26, 0.24};
  // ragged flame tongues behind the lobes while it still burns
  if (heat > 0.25) {
    cairo_new_sub_path(cr);
    const int n = 14;
    // 28 vertices alternate: even ones at a random 0.85–1.05·R and odd ones at a fixed 0.6·R.
    // Every angle is jittered by up to ±0.1 rad.
    for (int i = 0; i < n * 2; ++i) {
      const double a = M_PI * i / n + rng.range(-0.1, 0.1);
      const double r = (i % 2 ? 0.6 : rng.range(0.85, 1.05)) * R;
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, fireColor(group, 0.45 + 0.4 * heat));
    cairo_fill(cr);
  }
  const int lobes = 9;
  // The maximum offset of the lobes grows from 0.3·R while hot to 0.65·R as smoke, so the cloud
  // spreads out.
  const double spread = 0.3 + 0.35 * (1.0 - heat);  // smoke drifts apart
  for (int i = 0; i < lobes; ++i) {
    const double a = rng.range(0, 2 * M_PI);
    const double d = R * rng.range(0.05, spread);
    // Once heat reaches 0, the lobes shrink to 85 %, which breaks up the smoke.
    const double r = R * rng.range(0.32, 0.5) * (heat > 0 ? 1.0 : 0.85);
    const double px = cx + d * std::cos(a), py = cy + d * std::sin(a);
    const Rgb inner = heat > 0 ? fireColor(group, std::fmin(1.0, 0.35 + heat * 0.8)) : lighten(smoke, 0.25);
    // Below heat 0.15 the rim blends smoke toward dull fire by heat·3. At 0.15 the weight is 0.45,
    // and it becomes plain smoke at 0.
    const Rgb outer = heat > 0.15 ? fireColor(group, heat * 0.55) : mix(smoke, fireColor(group, 0.3), heat * 3);
    lobe(cr, px, py, r, inner, outer);
  }
  // A white core shows while heat > 0.5, that is t < 0.5. After that, three ember glows scatter
  // inside the smoke.
  if (heat > 0.5) {
    glow(cr, cx, cy, R * 0.5 * heat, kCoolWhite, heat);
  } else {
    for (int i = 0; i < 3; ++i) {  // embers in the smoke
      const double a = rng.range(0, 2 * M_PI), d = R * rng.range(0.1, 0.5);
      glow(cr, cx + d * std::cos(a), cy + d * std::sin(a), R * 0.12, fireColor(group, 0.7), 0.9);
    }
  }
}

void spark(cairo_t* cr, double w, double h, int frame, int frames, Rgb c) {
  // This divides by frames, not frames − 1, so the last frame stops short of t = 1. With 6 frames
  // it reaches 5/6.
  const double t = frame / double(frames);
  const double cx = w / 2, cy = h / 2, r = w * 0.45 * (1.0 - t * 0.6);
  glow(cr, cx, cy, r, c, 1.0 - t * 0.5);
  star(cr, cx, cy, r, r * 0.25, 4, t * M_PI / 2);
  setColor(cr, lighten(c, 0.6), 1.0 - t * 0.4);
  cairo_fill(cr);
}

void debris(cairo_t* cr, double w, double h, int frame, Rgb c, uint32_t seed) {
  DetailRng rng(seed);
  const double cx = w / 2, cy = h / 2;
  // The save/restore pair limits the rotation to the chunk outline. The glow drawn after the
  // restore uses unrotated coordinates.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A quarter turn per frame, so the chunk turns a full circle every four frames.
  cairo_rotate(cr, frame * M_PI / 2);
  double pts[8];
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2 + rng.range(-0.4, 0.4);
    // Each corner gets a random radius and up to ±0.4 rad of angle jitter. The 0.7 factor below
    // flattens the chunk vertically.
    const double r = w * rng.range(0.22, 0.42);
    pts[2 * i] = r * std::cos(a);
    pts[2 * i + 1] = r * std::sin(a) * 0.7;
  }
  poly(cr, pts, 4);
  shadeFill(cr, c, -w / 2, -h / 2, w / 2, h / 2, 1.0);
  cairo_restore(cr);
  // A fixed-place orange glint that alternates between 0.9 and 0.5 strength on odd and even
  // frames.
  glow(cr, cx + w * 0.2, cy, w * 0.18, kOrange, frame % 2 ? 0.9 : 0.5);
}

void smokePuff(cairo_t* cr, double w, double h, int frame, int frames, Rgb c, uint32_t seed) {
  const double t = frame / double(frames - 1);
  DetailRng rng(seed);
  const double cx = w / 2, cy = h / 2;
  // Five overlapping puffs. Their drift from the centre and their size both grow with t, and all
  // of them fade by 0.5 over the animation.
  for (int i = 0; i < 5; ++i) {
    // rng.unit() scales the drift, so a puff can sit anywhere from the centre out to 0.12·w·(1 +
    // t).
    const double a = rng.range(0, 2 * M_PI), d = w * 0.12 * rng.unit() * (1 + t);
    const double r = w * (0.16 + 0.18 * t) * rng.range(0.8, 1.2);
    const double px = cx + d * std::cos(a), py = cy + d * std::sin(a);
    cairo_pattern_t* p = cairo_pattern_create_radial(px - r * 0.3, py - r * 0.4, 0, px, py, r);
    const Rgb hi = lighten(c, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 0.95 - 0.5 * t);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.85 - 0.5 * t);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Bomb plasma (set 13): bright rings of light expanding and breaking up.
void plasmaBurst(cairo_t* cr, double w, double h, int frame, int group) {
  // t reaches 1 at frame 15. Set 10 passes frame·4, so each of its frames moves t forward by 4/15.
  const double t = frame / 15.0;
  const double cx = w / 2, cy = h / 2;
  const Rgb c = group ? kMagenta : kNeonCyan;
  glow(cr, cx, cy, w * (0.25 + 0.25 * t), c, 1.0 - 0.8 * t);
  // The ring width falls from 7 px to 1 px as its radius grows from 0.1·w to 0.44·w.
  cairo_set_line_width(cr, 6.0 * (1.0 - t) + 1.0);
  setColor(cr, lighten(c, 0.6), 1.0 - 0.8 * t);
  cairo_arc(cr, cx, cy, w * (0.1 + 0.34 * t), 0, 2 * M_PI);
  cairo_stroke(cr);
  // The white core shows only for t < 0.5 and shrinks to nothing as t nears 0.5.
  if (t < 0.5) glow(cr, cx, cy, w * 0.2 * (1 - 2 * t), kCoolWhite, 1.0);
}

// Graze flash: a quick white-blue twinkle.
void grazeFlash(cairo_t* cr, double w, double h, int frame) {
  const double t = frame / 5.0, cx = w / 2, cy = h / 2;
  glow(cr, cx, cy, w * 0.5 * (1 - t * 0.5), kNeonCyan, 1.0 - t * 0.7);
  star(cr, cx, cy, w * 0.48 * (1 - t * 0.4), w * 0.08, 4, M_PI / 4 * t);
  setColor(cr, kCoolWhite, 1.0 - t * 0.6);
  cairo_fill(cr);
}

// Invulnerability aura (set 2 frames 8..11): a shimmering shield ring.
void aura(cairo_t* cr, double w, double h, int step) {
  const double cx = w / 2, cy = h / 2;
  cairo_set_line_width(cr, 2.0);
  for (int i = 0; i < 6; ++i) {
    // Six arcs, each π/5 long, spaced π/3 apart, so there are short gaps between them. Each step
    // turns the whole ring by π/12.
    const double a = step * M_PI / 12 + i * M_PI / 3;
    setColor(cr, i % 2 ? kNeonCyan : kCoolWhite, 0.9);
    cairo_arc(cr, cx, cy, w * 0.42, a, a + M_PI / 5);
    cairo_stroke(cr);
  }
  glow(cr, cx, cy, w * 0.46, kNeonCyan, 0.3);
}

// Banner plates of the message sheet.
void banner(cairo_t* cr, int set, double w, double h) {
  // Sets 24, 25 and 26 have their own words. Any other set, including 27, reads BOSS.
  const char* text = set == 24 ? "WARNING" : set == 25 ? "CAUTION" : set == 26 ? "DANGER" : "BOSS";
  // Set 26 is red and set 27 is magenta. Sets 24 and 25 fall through to yellow.
  const Rgb base = set == 26 ? kRed : set == 27 ? kMagenta : kYellow;
  roundRect(cr, 3, h * 0.22, w - 6, h * 0.56, 10);
  shadeFill(cr, darken(base, 0.55), 0, h * 0.22, 0, h * 0.78, 2.0);
  // hazard stripes top and bottom
  cairo_save(cr);
  cairo_rectangle(cr, 6, h * 0.24, w - 12, h * 0.1);
  cairo_rectangle(cr, 6, h * 0.66, w - 12, h * 0.1);
  // The clip limits the paint and stripes to the two thin bands near the top and bottom of the
  // plate.
  cairo_clip(cr);
  setColor(cr, base);
  cairo_paint(cr);
  setColor(cr, kOutline);
  // Slanted bars 9 px wide every 18 px, each leaning 0.6·h across its height. The loop starts at
  // −h so the slant still covers the bands' left edge.
  for (double x = -h; x < w + h; x += 18) {
    cairo_move_to(cr, x, h * 0.8);
    cairo_line_to(cr, x + 9, h * 0.8);
    cairo_line_to(cr, x + 9 + h * 0.6, h * 0.2);
    cairo_line_to(cr, x + h * 0.6, h * 0.2);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // The restore also removes the clip, so the caption can be drawn over the whole plate.
  cairo_restore(cr);
  CaptionStyle st{h * 0.27, 2.0, {1, 1, 1}, lighten(base, 0.2)};
  drawCaption(cr, FontFile::MplusBlack, text, w / 2, h / 2, st);
}

}  // namespace

void drawBulletFrame(cairo_t* cr, const Frame& f) {
  // Set 128 is the cancel burst. Every other set goes to drawBullet, which wraps it into the 16
  // looks.
  if (f.set == 128) {
    drawVanish(cr, f.frame, f.w, f.h);
  } else {
    drawBullet(cr, f.set, f.frame, f.w, f.h);
  }
}

void drawItemFrame(cairo_t* cr, const Frame& f) {
  // r is 0.38 of the cell width. Sparkles and the emblem enlarge it by 1.2.
  const double cx = f.w / 2, cy = f.h / 2, r = f.w * 0.38;
  switch (f.set) {
    case 0:
      // Set 0 frames 0–7 are the turning crystal, 8–11 its sparkle, and 12 and up the chain emblem
      // at level frame − 12. Emblem frames 12–15 light one to four pips.
      if (f.frame < 8) {
        gaugeCrystal(cr, cx, cy, r, f.frame);
      } else if (f.frame < 12) {
        sparkle(cr, cx, cy, r * 1.2, f.frame - 8, kNeonCyan);
      } else {
        chainEmblem(cr, cx, cy, r * 1.2, f.frame - 12);
      }
      break;
    case 1:
      if (f.frame < 8) {
        goldCoin(cr, cx, cy, r, f.frame);
      } else {
        // The % 4 wraps every sparkle frame from 8 on into the four steps.
        sparkle(cr, cx, cy, r * 1.2, (f.frame - 8) % 4, kBrightGold);
      }
      break;
    case 2: powerItem(cr, f.w, f.h, f.frame); break;
    case 3: medal(cr, f.w, f.h, f.frame); break;
    default: break;
  }
}

void drawEffectFrame(cairo_t* cr, const Frame& f) {
  const int g = f.effectGroup;
  // Each set and group gets its own seed. For example, set 6 with group 1 gives 6·131 + 1·7 = 793.
  // Sets 1 and 8 add an extra offset to the seed.
  const uint32_t seed = uint32_t(f.set * 131 + g * 7);
  switch (f.set) {
    // Sets 0, 1, 2 and 6 differ in their frame counts, 16, 16, 6 and 8. That count sets how fast t
    // moves and therefore how many frames the flash gets.
    case 0: fireball(cr, f.w, f.h, f.frame, 16, g, seed, false); break;
    case 1: fireball(cr, f.w, f.h, f.frame, 16, g, seed + 1, true); break;
    case 2:
      // Set 2 splits its frames: 8 and up are the aura at step frame − 8, and lower frames are a
      // short fireball.
      if (f.frame >= 8) {
        aura(cr, f.w, f.h, f.frame - 8);
      } else {
        fireball(cr, f.w, f.h, f.frame, 6, g, seed, false);
      }
      break;
    case 3: spark(cr, f.w, f.h, f.frame, 6, g ? kViolet : kYellow); break;
    case 4: spark(cr, f.w, f.h, f.frame, 6, g ? kNeonCyan : kOrange); break;
    case 5: smokePuff(cr, f.w, f.h, f.frame, 8, {0.45, 0.42, 0.45}, seed); break;
    case 6: fireball(cr, f.w, f.h, f.frame, 8, g, seed, false); break;
    case 7: debris(cr, f.w, f.h, f.frame, kHullSteel, seed); break;
    case 8: debris(cr, f.w, f.h, f.frame, {0.55, 0.35, 0.25}, seed + 3); break;
    case 9: spark(cr, f.w, f.h, f.frame, 6, kBrightGold); break;
    // Set 10 reuses the set 13 burst but moves through it four times faster.
    case 10: plasmaBurst(cr, f.w, f.h, f.frame * 4, g); break;
    case 11: grazeFlash(cr, f.w, f.h, f.frame); break;
    case 12: smokePuff(cr, f.w, f.h, f.frame, 8, {0.32, 0.3, 0.33}, seed); break;
    // Sets 14–23 and anything after 27 draw nothing.
    case 13: plasmaBurst(cr, f.w, f.h, f.frame, g); break;
    case 24: case 25: case 26: case 27: banner(cr, f.set, f.w, f.h); break;
    default: break;
  }
}

}  // namespace assets::sprites
