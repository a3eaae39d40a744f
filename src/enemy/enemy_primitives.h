// The motion, aiming, animation and orbit primitives the enemy kinds are
// built from, with their exact integer arithmetic, plus the small helpers
// every kind shares (the standard leave test, riding the map scroll, gun
// points, map cells under a point).
//
// Units: positions Fix10, velocities Fix10 per frame, angles 0..1023 with 256
// straight down. A velocity of table value x s moves s / 8 pixels a frame.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"
#include "core/fixed_math.h"

namespace enemy {

struct Point {
  int32_t x, y;
};

using core::turnToward;
using core::wrapAngle;

// animTick += 1; past n, animFrame += 1 and animTick = 0. The caller wraps
// animFrame.
void tickAnimation(int slot, int32_t n);
// tickAnimation(n), with animFrame held to `frames` frames (back to 0).
void animateFrames(int slot, int32_t n, int32_t frames);
// tickAnimation(n) over the frames first..last (a wreck's burning frames).
void animateBetween(int slot, int32_t n, int32_t first, int32_t last);

// vx += accel x steerX, clamped to -limit..limit; then steerX = sign(targetX -
// x). The new direction acts on the next call, so the enemy overshoots and
// oscillates about the target. steerTowardY is the same on vy, steerY, y.
void steerTowardX(int slot, int32_t targetX, int32_t limit, int32_t accel);
void steerTowardY(int slot, int32_t targetY, int32_t limit, int32_t accel);

// The ship's centre.
inline int32_t playerX(const combat::PlayerPoolT& p) { return p.x[combat::kShipSlot]; }
inline int32_t playerY(const combat::PlayerPoolT& p) { return p.y[combat::kShipSlot]; }
// The angle from (x, y) toward the ship.
int32_t aimAtPlayer(const combat::PlayerPoolT& player, int32_t x, int32_t y);
// True while the ship is closer than `radius` pixels to (x, y), measured
// between whole-pixel coordinates.
bool isNearPlayer(const combat::PlayerPoolT& player, int32_t radius, int32_t x, int32_t y);

// Where placeOnOrbit puts an enemy; the fields left out are 0.
struct Orbit {
  int32_t offset = 0;        // angle = angle2 + offset
  int32_t radius = 0;        // table units from the anchor
  int32_t side = 0;          // k: scales both turns (+1, -1, or 0 for none)
  int32_t anchorTurn = 0;    // the anchor lies along parent angle - k x anchorTurn,
  int32_t anchorRadius = 0;  // anchorRadius table units from the parent
  int32_t turnScale = 0;     // the enemy lies along angle - k x turnScale from the anchor
};

// Places an enemy on a circle about an anchor derived from its parent:
// angle = angle2 + offset, drawAngle = angle - 256, then the anchor and the
// enemy's centre as `orbit` says. The caller advances angle2 to make it circle.
void placeOnOrbit(int slot, const Orbit& orbit);
// The heading from P toward T along an arc of radius 96 pixels (the walking
// bosses' legs). `side` picks the bend.
int32_t arcAngle(Point p, Point t, int32_t side);

// Smoke from a wreck (only with the effects option on "ﾊﾃﾞ"; otherwise
// nothing happens and no random number is drawn).
void emitSmoke(int slot);

// The common bound test: more than 256 pixels beyond the left or right bound,
// or more than 128 pixels above the top or below the bottom.
bool outsideStandardBounds(int slot);
// The standard leave: frees the slot when outsideStandardBounds holds; true
// when it did.
bool leaveByStandardBounds(int slot);
// The enemy's centre lies more than `pixels` below the bottom bound (the
// kinds that leave downward by their own limit).
bool belowBottomBy(int slot, int32_t pixels);
// The map layer's movement this frame (the spawn layer's scroll velocity).
int32_t mapScrollVX();
int32_t mapScrollVY();
// Moves the enemy with the map scroll, so it keeps its place on the ground.
void rideMap(int slot);
// x += vx, y += vy.
void moveByVelocity(int slot);
// Puts the enemy's centre at p.
void placeAt(int slot, Point p);
// `a` while (timer div period) is even, `b` while it is odd: the swaying
// targets that switch side or height every `period` frames.
constexpr int32_t alternate(int32_t timer, int32_t period, int32_t a, int32_t b) {
  return (timer / period) % 2 == 0 ? a : b;
}

// The point `units` table steps from (x, y) along angle a (a gun "r pixels
// out" is 8 r units).
Point pointAlong(int32_t x, int32_t y, int32_t a, int32_t units);
// The same from an enemy's centre.
Point gunPoint(int slot, int32_t a, int32_t units);

// The byte of map layer `layer` in the cell under (x, y), found with the
// offsets of scroll layer `layer` (the cell rule of the shot test); 255
// outside the map.
int32_t mapCellAt(int layer, int32_t x, int32_t y);

// fireTimer = (fireTimer + 1) mod period; returns the new value (for kinds
// whose volleys test it in more than one way).
int32_t tickFireTimer(int slot, int32_t period);

// The fire timing idiom: fireTimer = (fireTimer + 1) mod period; true when the
// new value mod `every` equals `at` and is below `window` (kind 0: 255, 8, 0,
// 32 gives four shots every 255 frames).
bool fireCycle(int slot, int32_t period, int32_t every, int32_t at, int32_t window);

// The start-delay idiom: while `active` is 0, timer -= 1, and when it turns
// negative active becomes 1 (and timer 0 when `resetTimer`). True while the
// enemy runs, including the frame it starts.
bool startDelayDone(int slot, bool resetTimer);

// --- The rules the catalogue repeats ------------------------------------------

// A sub-state that lasts `frames` frames ("active 1 (60 frames)"): timer += 1,
// and once it reaches `frames`, active += 1 and timer = 0. True on that frame.
bool endPhaseAfter(int slot, int32_t frames);

// The start delay of a map-placed kind, set at its initialisation: timer =
// (spawnParam div 16) x 30 frames, spawnParam 255 read as 4. startDelayDone
// (slot, true) then counts it down.
void setStartDelay(int slot);

// A child whose parent is no longer running (state 2) starts dying with score
// 0, so it dies with its parent and gives nothing. True when it did; the
// caller then skips the rest of its running frame.
bool diesWithParent(int slot);

// "Leaves at ..., with the group": when `gone` holds, the enemy and every
// member of its group are freed. Returns `gone`.
bool leaveWithGroupWhen(int slot, bool gone);

// The keep-in band: after the frame's steering, steerX = +1 while x is left of
// left + margin pixels and -1 while right of right - margin pixels.
void keepInBand(int slot, int32_t margin);

// A gun at angle a, `pixels` pixels out from the enemy's centre (8 x pixels
// table units; half-pixel distances such as 47.5 use gunPoint with 380 units).
Point gunAt(int slot, int32_t a, int32_t pixels);

// Scattered aim from a muzzle: the aim at the ship + spread x
// jitterAt(frameCounter) - 8 x spread, in 0..1023 (spread 4 for most kinds,
// 8 for kind 29).
int32_t scatteredAim(const combat::PlayerPoolT& player, Point muzzle, int32_t spread = 4);

// "Holds fire within r": true while the ship is within r pixels of the muzzle
// (isNearPlayer), so the shot is skipped.
inline bool holdsFire(const combat::PlayerPoolT& player, int32_t radius, Point muzzle) {
  return isNearPlayer(player, radius, muzzle.x, muzzle.y);
}

// A fan of `count` bullets from `from`, centred on angle `centre`, `step`
// apart (five at -64, -32, 0, 32, 64 is count 5, step 32), forced flag 1.
void fireFan(Point from, int32_t centre, int32_t step, int32_t count, int32_t speed, int32_t bulletKind);

// "Turns toward the player by k": turnToward(angle, aim at the player, k).
void turnTowardPlayer(int slot, const combat::PlayerPoolT& player, int32_t k);

// "Waits through active 0 for n frames" (children): while active is 0 the
// timer counts up, and on the frame after the n-th, active becomes 1 and the
// timer 0. True from that frame on.
bool waitedFrames(int slot, int32_t frames);

// vx, vy = (CosTable, SinTable)[angle] x speed / divisor (truncating).
void setVelocityFromAngle(int slot, int32_t divisor = 1);

// gameRandom() mod n (the draw is made even when n is 0 or less, which gives 0).
int32_t randomMod(int32_t n);

// The effects option is on "ﾊﾃﾞ".
bool lavishEffects();

}  // namespace enemy
