// Integer fixed-point formats, angle tables and the game's random generator.
//
// Everything here is bit-exact between runs and builds: a replay reproduces a
// run from its inputs alone, so positions, angles and random draws must come
// out the same every time.
//
//   Fix10     positions, speeds, accelerations: 1024 = one pixel. x is 0 at the
//             centre of the 640-pixel world, y is 0 at the top, growing down.
//   Fix16     draw scale factors only: 65536 = natural size.
//   Angle1024 1024 steps a turn; 0 right, 256 down, 512 left, 768 up.
#pragma once

#include <cstdint>

namespace core {

using Fix10 = int32_t;
using Fix16 = int32_t;
using Angle1024 = int32_t;

constexpr Fix10 kPx = 1024;  // one pixel
constexpr Fix16 kFix16One = 65536;
// Radians per angle step for every rotated draw (slightly below 2 pi / 1024).
constexpr double kAngleToRadians = 0.006135;

// Amplitude-128 direction tables; entry i holds the value of angle i + 1.
extern int32_t SinTable[1024];
extern int32_t CosTable[1024];
void buildTrigTables();

// The stage-logic frame counter: 32 at the start of every attempt, plus one
// before each updated frame. It indexes the replay input.
extern int32_t frameCounter;

// A Fix10 value in whole pixels, truncated toward zero (-1 -> 0, not -1).
constexpr int32_t toPixel(Fix10 value) { return value / kPx; }

// The angle a reduced into one turn, 0..1023, for every a (-1 -> 1023,
// 1024 -> 0): the modulo taken upward, never negative.
constexpr Angle1024 wrapAngle(int32_t a) { return a & 1023; }
// Signed shortest difference a - b, in -512..512 for angles in 0..1023.
int32_t angleDiff(Angle1024 a, Angle1024 b);
// Direction from point b toward point a.
Angle1024 aimAt(int32_t ax, int32_t ay, int32_t bx, int32_t by);
constexpr int32_t signOf(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// `angle` turned `step` toward `target` the short way round (not at all when
// already on it), reduced into 0..1023.
Angle1024 turnToward(Angle1024 angle, Angle1024 target, int32_t step);
// v limited to lo..hi; hi wins when lo > hi.
constexpr int32_t clampInt(int32_t v, int32_t lo, int32_t hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}
// base to the power n by repeated 32-bit multiplication (wrapping); 1 for n <= 0.
int32_t intPow(int32_t base, int32_t n);

// A fixed permutation of 0..15, a cheap source of variety indexed by frame.
inline constexpr int32_t JitterSequence[16] = {4, 13, 1, 10, 6, 3, 14, 11, 9, 2, 0, 8, 5, 12, 15, 7};
// Any k, negative ones included, picks an entry (k mod 16 taken upward).
constexpr int32_t jitterAt(int32_t k) { return JitterSequence[((k % 16) + 16) % 16]; }

// The game's one random generator.
struct GameRandom {
  uint32_t state = 1;
};
extern GameRandom gameRandomState;
void seedRandom(uint32_t seed);
// Next value, 0..32767.
int32_t gameRandom();

}  // namespace core

