// Enemy primitives: steering, aiming, orbits, arcs, smoke, bounds and the map.
#include "enemy/enemy_primitives.h"

#include <cmath>
#include <cstdlib>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/save_data.h"
#include "enemy/enemy_pool.h"
#include "world/stage_state.h"

namespace enemy {

using core::CosTable;
using core::SinTable;

// The tick is raised before the test and must exceed n, so the frame advances once every n + 1
// calls: with n 3 the tick runs 1, 2, 3, 4, and on the fourth call the frame moves on and the tick
// returns to 0; n 0 advances the frame on every call.
void tickAnimation(int slot, int32_t n) {
  TekiPoolT& t = TekiPool;
  if (++t.animTick[slot] > n) {
    ++t.animFrame[slot];
    t.animTick[slot] = 0;
  }
}

// The wrap follows the tick on the same call, so with frames 4 a frame that reaches 4 is stored as
// 0 at once and only 0..3 are ever left in animFrame.
void animateFrames(int slot, int32_t n, int32_t frames) {
  tickAnimation(slot, n);
  if (TekiPool.animFrame[slot] >= frames) TekiPool.animFrame[slot] = 0;
}

// Any frame outside first..last snaps to first, including one carried in from an earlier
// animation: with first 4 and last 6, a frame that becomes 7 after the tick is set back to 4.
void animateBetween(int slot, int32_t n, int32_t first, int32_t last) {
  tickAnimation(slot, n);
  if (TekiPool.animFrame[slot] < first || TekiPool.animFrame[slot] > last) TekiPool.animFrame[slot] = first;
}

// The velocity step uses the sign stored by the previous call, so an enemy whose steerX is still 0
// gains nothing on that call; with vx 15, steerX +1, accel 2 and limit 16, the sum 17 is clamped
// to 16.
void steerTowardX(int slot, int32_t targetX, int32_t limit, int32_t accel) {
  TekiPoolT& t = TekiPool;
  t.vx[slot] = core::clampInt(t.vx[slot] + accel * t.steerX[slot], -limit, limit);
  t.steerX[slot] = core::signOf(targetX - t.x[slot]);
}

void steerTowardY(int slot, int32_t targetY, int32_t limit, int32_t accel) {
  TekiPoolT& t = TekiPool;
  t.vy[slot] = core::clampInt(t.vy[slot] + accel * t.steerY[slot], -limit, limit);
  t.steerY[slot] = core::signOf(targetY - t.y[slot]);
}

int32_t aimAtPlayer(const combat::PlayerPoolT& player, int32_t x, int32_t y) {
  return core::aimAt(playerX(player), playerY(player), x, y);
}

// Both points are cut to whole pixels before subtracting, the squares are summed in 64 bits, and
// the test is strict: radius 32 with offsets 20 and 24 gives 400 + 576 = 976 < 1024, near; offsets
// 0 and 32 give exactly 1024, not near.
bool isNearPlayer(const combat::PlayerPoolT& player, int32_t radius, int32_t x, int32_t y) {
  const int64_t dx = core::toPixel(x) - core::toPixel(playerX(player));
  const int64_t dy = core::toPixel(y) - core::toPixel(playerY(player));
  return dx * dx + dy * dy < static_cast<int64_t>(radius) * radius;
}

// Reads the parent's angle and position as they stand at the call; an orbit radius of r table
// units puts the enemy r / 8 pixels from the anchor, so radius 256 is 32 pixels.
void placeOnOrbit(int slot, const Orbit& orbit) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[slot];
  const int32_t k = orbit.side;
  t.angle[slot] = wrapAngle(t.angle2[slot] + orbit.offset);
  t.drawAngle[slot] = wrapAngle(t.angle[slot] - 256);
  const int32_t a = wrapAngle(t.angle[p] - k * orbit.anchorTurn);
  t.anchorX[slot] = t.x[p] + CosTable[a] * orbit.anchorRadius;
  t.anchorY[slot] = t.y[p] + SinTable[a] * orbit.anchorRadius;
  const int32_t b = wrapAngle(t.angle[slot] - k * orbit.turnScale);
  t.x[slot] = t.anchorX[slot] + CosTable[b] * orbit.radius;
  t.y[slot] = t.anchorY[slot] + SinTable[b] * orbit.radius;
}


// dx and dy are distances in pixels and h is half the chord from P to T; a zero chord is read as h
// 1, and a chord of 192 pixels or more (h >= 96, no shorter than the arc's diameter) gets the
// straight heading theta.
int32_t arcAngle(Point p, Point t, int32_t side) {
  const double dx = (static_cast<double>(t.x) - p.x) / 1024.0;
  const double dy = (static_cast<double>(t.y) - p.y) / 1024.0;
  double h = std::sqrt(dx * dx + dy * dy) / 2.0;
  if (h == 0.0) h = 1.0;
  const int32_t theta = core::aimAt(t.x, t.y, p.x, p.y);
  if (h >= 96.0) return theta;
  // M lies 0.9375 h pixels from P toward T; the arc's centre C 0.9375 E
  // pixels beside M, on the chosen side.
  const int32_t mx = p.x + static_cast<int32_t>(CosTable[theta] * 7.5 * h);
  const int32_t my = p.y + static_cast<int32_t>(SinTable[theta] * 7.5 * h);
  // e is the distance from the chord's midpoint to the arc's centre: P and T 96 pixels apart give
  // h 48 and e = sqrt(9216 - 2304), about 83.1; phi turns a quarter (256) from theta by the sign
  // of side, and the result is the angle from P toward that centre.
  const double e = std::sqrt(std::fabs(96.0 * 96.0 - h * h));
  const int32_t phi = wrapAngle(theta + 256 * side);
  const int32_t cx = mx + static_cast<int32_t>(CosTable[phi] * 7.5 * e);
  const int32_t cy = my + static_cast<int32_t>(SinTable[phi] * 7.5 * e);
  return core::aimAt(cx, cy, p.x, p.y);
}

// period must not be 0; counting from 0 the timer runs 0..period - 1, so with period 255 a value
// of 254 becomes 0.
int32_t tickFireTimer(int slot, int32_t period) {
  return TekiPool.fireTimer[slot] = (TekiPool.fireTimer[slot] + 1) % period;
}

// every must not be 0; period 120, every 10, at 5 and window 40 fire on the values 5, 15, 25 and
// 35, four shots per 120 frames.
bool fireCycle(int slot, int32_t period, int32_t every, int32_t at, int32_t window) {
  const int32_t f = tickFireTimer(slot, period);
  return f % every == at && f < window;
}

// The timer is raised before the test, so from timer 0 a frames of 60 returns true on the 60th
// call; the reset lets the next sub-state count from 0.
bool endPhaseAfter(int slot, int32_t frames) {
  TekiPoolT& t = TekiPool;
  if (++t.timer[slot] < frames) return false;
  ++t.active[slot];
  t.timer[slot] = 0;
  return true;
}

// A timer of 30 gives false on 30 calls and starts on the 31st, when it reaches -1; a timer of 0
// starts on the first call. Without resetTimer the timer stays at -1, and once active is nonzero
// the timer is not touched here.
bool startDelayDone(int slot, bool resetTimer) {
  TekiPoolT& t = TekiPool;
  if (t.active[slot] == 0) {
    if (--t.timer[slot] >= 0) return false;
    t.active[slot] = 1;
    if (resetTimer) t.timer[slot] = 0;
  }
  return true;
}

// With frames 3 the timer runs 1, 2, 3 with false and the fourth call, at 4, starts the enemy; a
// nonzero active returns true at once and leaves the timer alone.
bool waitedFrames(int slot, int32_t frames) {
  TekiPoolT& t = TekiPool;
  if (t.active[slot] != 0) return true;
  if (++t.timer[slot] <= frames) return false;
  t.active[slot] = 1;
  t.timer[slot] = 0;
  return true;
}

// A spawnParam of 40 gives 2 x 30 = 60 frames, so startDelayDone starts the enemy on its 61st
// call; 255 becomes 4, and 4 / 16 is 0, so such an enemy starts on its first call.
void setStartDelay(int slot) {
  const int32_t param = TekiPool.spawnParam[slot] == 255 ? 4 : TekiPool.spawnParam[slot];
  TekiPool.timer[slot] = (param / 16) * 30;
}

// Only the exact active state keeps the child running: a parent that is free, created or dying all
// make it die. The parent field must name a valid slot.
bool diesWithParent(int slot) {
  TekiPoolT& t = TekiPool;
  if (t.state[t.parent[slot]] == kEnemyActive) return false;
  t.state[slot] = kEnemyDying;
  t.score[slot] = 0;
  return true;
}

bool leaveWithGroupWhen(int slot, bool gone) {
  if (gone) removeGroup(slot);
  return gone;
}

// The pixel bounds are turned into Fix10 in 64 bits; inside the band steerX is left as the
// steering set it.
void keepInBand(int slot, int32_t margin) {
  const world::StageValues& b = world::stageRecord.values;
  const int64_t x = TekiPool.x[slot];
  if (x < (b.stageLeft + margin) * 1024LL) TekiPool.steerX[slot] = 1;
  if (x > (b.stageRight - margin) * 1024LL) TekiPool.steerX[slot] = -1;
}

Point gunAt(int slot, int32_t a, int32_t pixels) { return gunPoint(slot, a, 8 * pixels); }

// The offset is spread x jitter - 8 x spread before wrapping: spread 4 with a jitter of 2 gives 8
// - 32, the aim minus 24.
int32_t scatteredAim(const combat::PlayerPoolT& player, Point muzzle, int32_t spread) {
  const int32_t jitter = core::jitterAt(core::frameCounter);
  return wrapAngle(aimAtPlayer(player, muzzle.x, muzzle.y) + spread * jitter - 8 * spread);
}

void fireFan(Point from, int32_t centre, int32_t step, int32_t count, int32_t speed, int32_t bulletKind) {
  // count / 2 truncates, so odd counts lie evenly about centre and even ones do not: count 4, step
  // 32 about 0 fires at -64, -32, 0 and 32.
  const int32_t first = centre - step * (count / 2);
  for (int32_t i = 0; i < count; ++i) {
    combat::fireBullet(
        {.angle = wrapAngle(first + step * i), .x = from.x, .y = from.y, .speed = speed, .kind = bulletKind});
  }
}

void turnTowardPlayer(int slot, const combat::PlayerPoolT& player, int32_t k) {
  TekiPoolT& t = TekiPool;
  const int32_t aim = aimAtPlayer(player, t.x[slot], t.y[slot]);
  t.angle[slot] = turnToward(t.angle[slot], aim, k);
}

void setVelocityFromAngle(int slot, int32_t divisor) {
  TekiPoolT& t = TekiPool;
  // divisor must not be 0; the division truncates toward zero, so a product of -15 over divisor 8
  // gives -1.
  t.vx[slot] = CosTable[t.angle[slot]] * t.speed[slot] / divisor;
  t.vy[slot] = SinTable[t.angle[slot]] * t.speed[slot] / divisor;
}

bool lavishEffects() { return core::saveData.effectsEnabled != 0; }

int32_t randomMod(int32_t n) {
  // The draw is made before n is checked, so the random sequence advances the same way whatever n
  // is.
  const int32_t r = core::gameRandom();
  return n > 0 ? r % n : 0;
}

void emitSmoke(int slot) {
  if (!lavishEffects()) return;
  TekiPoolT& t = TekiPool;
  // With effects on, the timer is raised and r drawn on every call, whether or not smoke follows;
  // a puff comes only while the timer is 61..299 and a multiple of r + 1: timer 100 with r 4 gives
  // 100 % 5 == 0, a puff.
  const int32_t timer = ++t.timer[slot];
  const int32_t r = core::gameRandom() % 16;
  if (timer % (r + 1) != 0 || timer <= 60 || timer >= 300) return;
  // Four draws in this order: x offset, y offset, angle, speed.
  const int32_t w = t.halfW[slot];
  const int32_t h = t.halfH[slot];
  // The offsets are in pixels and are scaled by 1024 into Fix10 at the spawn; oy sits 16 pixels
  // further up than ox's pattern, and angles 752..783 lie close to straight up (768, opposite
  // 256).
  const int32_t ox = randomMod(w) - w / 2;
  const int32_t oy = randomMod(h) - h / 2 - 16;
  const int32_t angle = 752 + core::gameRandom() % 32;
  const int32_t speed = core::gameRandom() % 8 + 2;
  combat::spawnEffect(angle, speed, t.x[slot] + ox * 1024, t.y[slot] + oy * 1024, 12);
}

bool outsideStandardBounds(int slot) {
  const world::StageValues& b = world::stageRecord.values;
  const int64_t x = TekiPool.x[slot];
  const int64_t y = TekiPool.y[slot];
  // Bounds are pixels scaled by 1024 in 64 bits, so wide margins cannot overflow the comparison.
  return x < (b.stageLeft - 256) * 1024LL || x > (b.stageRight + 256) * 1024LL ||
         y > (b.stageBottom + 128) * 1024LL || y < (b.stageTop - 128) * 1024LL;
}

bool leaveByStandardBounds(int slot) {
  // On true the slot is already state 0 and group 0, so the caller must end the enemy's frame
  // without touching the slot again.
  if (!outsideStandardBounds(slot)) return false;
  freeEnemy(slot);
  return true;
}

bool belowBottomBy(int slot, int32_t pixels) {
  // Strict: a centre exactly `pixels` below the bottom bound does not count.
  return TekiPool.y[slot] > (world::stageRecord.values.stageBottom + pixels) * 1024LL;
}

int32_t mapScrollVX() { return world::stageRecord.scrollLayers.vx[world::stageRecord.values.spawnLayer]; }
int32_t mapScrollVY() { return world::stageRecord.scrollLayers.vy[world::stageRecord.values.spawnLayer]; }

void rideMap(int slot) {
  // Adds the spawn layer's scroll velocity, read fresh on each call.
  TekiPool.x[slot] += mapScrollVX();
  TekiPool.y[slot] += mapScrollVY();
}

void moveByVelocity(int slot) {
  TekiPool.x[slot] += TekiPool.vx[slot];
  TekiPool.y[slot] += TekiPool.vy[slot];
}

void placeAt(int slot, Point p) {
  TekiPool.x[slot] = p.x;
  TekiPool.y[slot] = p.y;
}

Point pointAlong(int32_t x, int32_t y, int32_t a, int32_t units) {
  // The wrap lets callers pass any angle, so -64 reads the table at 960.
  const int32_t w = wrapAngle(a);
  return {x + CosTable[w] * units, y + SinTable[w] * units};
}

Point gunPoint(int slot, int32_t a, int32_t units) { return pointAlong(TekiPool.x[slot], TekiPool.y[slot], a, units); }

int32_t mapCellAt(int layer, int32_t x, int32_t y) {
  const int64_t lx = world::stageRecord.scrollLayers.x[layer];
  const int64_t ly = world::stageRecord.scrollLayers.y[layer];
  const int64_t columns = world::stageRecord.values.mapColumns;
  // A cell is 65536 Fix10 units, 64 pixels; columns count from the centre column ((columns - 1) /
  // 2) with half a cell added to round: 5 columns, scroll x 0 and x 0 give (131072 + 32768) /
  // 65536 = 2, the middle column.
  const int64_t column = (((columns - 1) / 2) * 65536 - lx + 32768 + x) / 65536;
  const int64_t row = (static_cast<int64_t>(y) - ly + 32768) / 65536;
  // A column or row outside the map's cell bounds returns 255 before any cell is indexed.
  if (column < 0 || column >= world::kMapWidthCells || row < 0 || row >= world::kMapHeightCells) return 255;
  return world::stageRecord.mapCells[world::mapIndex(static_cast<int>(column), static_cast<int>(row), layer)];
}

}  // namespace enemy
