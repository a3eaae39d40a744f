/*
 * Checks the fixed-point helpers: sine and cosine tables over a 1024-step turn scaled by 128,
 * angle wrapping, signed differences and stepwise turning, aiming from one point to another, small
 * integer helpers and the seeded random sequence. buildTrigTables must run before the tables are
 * read.
 */
#include <gtest/gtest.h>

#include "core/fixed_math.h"

namespace {

using namespace core;

// Entry i holds angle i + 1, so the quarter turn 256 is found at index 255 (sin 128, cos 0), and
// index 1023 is the full turn (cos 128).
TEST(FixedMath, TrigTablesHoldAngleIPlusOne) {
  buildTrigTables();
  struct Anchor {
    int index, sin, cos;
  };
  for (const Anchor& a : {Anchor{255, 128, 0}, Anchor{511, 0, -128}, Anchor{767, -128, 0}, Anchor{1023, 0, 128}}) {
    EXPECT_EQ(SinTable[a.index], a.sin) << a.index;
    EXPECT_EQ(CosTable[a.index], a.cos) << a.index;
  }
  // The cosine of one step is just under 1, so 128 times it truncates to 127.
  EXPECT_EQ(CosTable[0], 127);
  EXPECT_EQ(SinTable[0], 0);  // sin of one step * 128 = 0.78, truncated
}

TEST(FixedMath, AngleHelpers) {
  struct Wrap {
    int in, out;
  };
  // Every integer lands in one turn, far negatives and the int32 ends included.
  for (const Wrap& w : {Wrap{-1, 1023}, Wrap{1024, 0}, Wrap{-8192, 0}, Wrap{1500, 476}, Wrap{-8193, 1023},
                        Wrap{-100000, 352}, Wrap{INT32_MIN, 0}, Wrap{INT32_MAX, 1023}}) {
    // Wrapping is a true modulo into 0..1023. For example, -100000 + 98 * 1024 = 352 and 1500 -
    // 1024 = 476. INT32_MIN is a multiple of 1024, so it gives 0.
    EXPECT_EQ(wrapAngle(w.in), w.out) << w.in;
  }
  struct Diff {
    int a, b, d;
  };
  // The difference a - b is brought into one turn by adding or subtracting 1024. For example, 10 -
  // 1000 = -990 becomes 34. An exact half turn keeps its sign, giving -512 or 512.
  for (const Diff& d : {Diff{10, 1000, 34}, Diff{1000, 10, -34}, Diff{0, 512, -512}, Diff{512, 0, 512}}) {
    EXPECT_EQ(angleDiff(d.a, d.b), d.d) << d.a << " - " << d.b;
  }
  struct Turn {
    int angle, target, step, out;
  };
  // The short way round, across 0 both ways; no turn when on target; a half turn goes up.
  for (const Turn& t : {Turn{0, 1000, 4, 1020}, Turn{1020, 10, 4, 0}, Turn{100, 100, 5, 100}, Turn{100, 612, 3, 103},
                        Turn{612, 100, 3, 609}, Turn{300, 200, 1, 299}}) {
    // The step follows the sign of the difference from angle to target. For example, 0 toward 1000
    // goes down across 0 to 1020, 100 toward 612 rises to 103, and 612 toward 100 falls to 609.
    EXPECT_EQ(turnToward(t.angle, t.target, t.step), t.out) << t.angle << " toward " << t.target;
  }
}

TEST(FixedMath, AimAt) {
  struct Aim {
    int ax, ay, bx, by, angle;
  };
  // Angles grow clockwise with y pointing down: right is 0, below-right 128, left 512 and
  // above-left 640. Straight below and straight above come out as 255 and 769.
  const Aim cases[] = {
      {1024, 0, 0, 0, 0},        // right
      {1024, 1024, 0, 0, 128},   // below-right
      {-1024, 0, 0, 0, 512},     // left
      {0, 1024, 0, 0, 255},      // straight below, never 256
      {0, -1024, 0, 0, 769},     // straight above, never 768
      {0, 0, 0, 0, 0},           // identical points
      {-1024, -1024, 0, 0, 640}, // above-left
  };
  for (const Aim& a : cases) {
    EXPECT_EQ(aimAt(a.ax, a.ay, a.bx, a.by), a.angle) << a.ax << "," << a.ay;
  }
}

TEST(FixedMath, IntegerHelpers) {
  EXPECT_EQ(signOf(-7), -1);
  EXPECT_EQ(signOf(0), 0);
  EXPECT_EQ(signOf(9), 1);
  // When lo (10) is above hi (0), the result is hi.
  EXPECT_EQ(clampInt(5, 10, 0), 0) << "hi wins when lo > hi";
  EXPECT_EQ(clampInt(-3, 0, 10), 0);
  EXPECT_EQ(intPow(3, 4), 81);
  EXPECT_EQ(intPow(7, 0), 1);
  // A negative exponent returns 1, like exponent 0.
  EXPECT_EQ(intPow(7, -2), 1);
  EXPECT_EQ(intPow(2, 32), 0) << "wraps like 32-bit multiplication";
  EXPECT_EQ(jitterAt(32), 4);
  EXPECT_EQ(jitterAt(33), 13);
  // toPixel divides by 1024 and truncates toward zero. For example, -1025 gives -1 and 2047 gives
  // 1.
  EXPECT_EQ(toPixel(-1), 0) << "truncates toward zero";
  EXPECT_EQ(toPixel(-1025), -1);
  EXPECT_EQ(toPixel(2047), 1);
}

TEST(FixedMath, RandomSequence) {
  // The exact values pin the generator's formula, so any change to it shows here.
  seedRandom(1);
  EXPECT_EQ(gameRandom(), 41);
  EXPECT_EQ(gameRandom(), 18467);
  EXPECT_EQ(gameRandom(), 6334);
  seedRandom(1);
  EXPECT_EQ(gameRandom(), 41) << "re-seeding restarts the sequence";
}

}  // namespace
