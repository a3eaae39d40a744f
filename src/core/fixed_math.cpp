/*
 * Holds the shared trig tables, frame counter and random state, and the integer angle helpers
 * built on them. buildTrigTables must run before anything reads SinTable or CosTable.
 */
#include "core/fixed_math.h"

#include <cmath>

namespace core {

int32_t SinTable[1024];
int32_t CosTable[1024];
int32_t frameCounter = 0;
GameRandom gameRandomState;

void buildTrigTables() {
  // The step is accumulated (not i * step) and added before the first entry,
  // so entry i is angle i + 1; the tables were tuned with exactly this.
  const double step = 0.006135923151542559;
  double a = 0.0;
  for (int i = 0; i < 1024; ++i) {
    a = a + step;
    SinTable[i] = static_cast<int32_t>(std::sin(a) * 128.0);
    CosTable[i] = static_cast<int32_t>(std::cos(a) * 128.0);
  }
}

int32_t angleDiff(Angle1024 a, Angle1024 b) {
  int32_t d = a - b;
  // Example: a 10, b 1000 gives -990, which becomes 34, the short way round.
  if (d > 512) d -= 1024;
  if (d < -512) d += 1024;
  return d;
}

Angle1024 turnToward(Angle1024 angle, Angle1024 target, int32_t step) {
  return wrapAngle(angle + step * signOf(angleDiff(target, angle)));
}

Angle1024 aimAt(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  double dx = static_cast<double>(ax) - static_cast<double>(bx);
  const double dy = static_cast<double>(ay) - static_cast<double>(by);
  // A zero dx becomes 1 so atan never divides by zero. A point one pixel straight below (dy 1024)
  // comes out at 255.
  if (dx == 0.0) dx = 1.0;
  // 162.974661726101 is 512 / pi, turning radians into angle steps.
  int32_t h = static_cast<int32_t>(std::atan(dy / dx) * 162.974661726101);
  if (dx < 0.0) {
    h += 512;
  } else if (dx > 0.0 && dy < 0.0) {
    // atan is negative here. Example: dx 1024 and dy -1024 give -128, plus 1024 is 896.
    h += 1024;
  }
  return wrapAngle(h);
}

int32_t intPow(int32_t base, int32_t n) {
  uint32_t result = 1;
  // Unsigned multiplication makes the wrap defined behaviour.
  for (int32_t i = 0; i < n; ++i) result *= static_cast<uint32_t>(base);
  return static_cast<int32_t>(result);
}

void seedRandom(uint32_t seed) { gameRandomState.state = seed; }

int32_t gameRandom() {
  gameRandomState.state = gameRandomState.state * 214013u + 2531011u;
  // The result is bits 16..30 of the new state, so the low bits with their short cycles never
  // reach callers.
  return static_cast<int32_t>((gameRandomState.state >> 16) & 32767u);
}

}  // namespace core
