/*
 * Fills every column of a pool with a per-field value and sets a few other members to non-zero
 * values. It then checks which of them core::resetPool zeroes and which it keeps. A second test
 * checks that the player pool's fields lie inside a cleared range.
 */
#include <gtest/gtest.h>

#include "combat/player_pool.h"
#include "core/object_pool.h"

namespace {

struct NumberedFields {
  core::PoolColumn field[core::kPoolFields];
};

TEST(ObjectPool, ResetClearsOnlyItsRanges) {
  static core::ObjectPool<NumberedFields> pool;
  for (int f = 0; f < core::kPoolFields; ++f) {
    for (int slot = 0; slot < core::kPoolSlots; ++slot) pool.field[f][slot] = f + 1;
  }
  pool.capacity = 512;
  pool.spare = 9;
  pool.trailIndex = 5;
  pool.trailX[127] = 3;
  pool.trailY[0] = 4;
  pool.flag[1023] = 1;
  core::resetPool(pool);
  for (int f = 0; f < core::kPoolFields; ++f) {
    // Only fields 0 through 50 and 83 through 94 are zeroed; field 60, for example, keeps the 61
    // it was filled with.
    const bool cleared = f <= 50 || (f >= 83 && f <= 94);
    EXPECT_EQ(pool.field[f][0], cleared ? 0 : f + 1) << "field " << f;
    EXPECT_EQ(pool.field[f][1023], cleared ? 0 : f + 1) << "field " << f;
    EXPECT_EQ(pool.column(f)[7], pool.field[f][7]);
  }
  EXPECT_EQ(pool.capacity, 512);
  EXPECT_EQ(pool.spare, 0);
  EXPECT_EQ(pool.trailIndex, 0);
  EXPECT_EQ(pool.trailX[127], 0);
  EXPECT_EQ(pool.trailY[0], 0);
  EXPECT_EQ(pool.flag[1023], 0);
}

TEST(ObjectPool, PlayerFieldsAreClearedByReset) {
  // Lives and the character values must be cleared with the player pool.
  EXPECT_LE(VELMORA_FIELD_NUMBER(combat::PlayerFields, speed), 50u);
  combat::PlayerPool.lives[0] = 3;
  core::resetPool(combat::PlayerPool);
  EXPECT_EQ(combat::PlayerPool.lives[0], 0);
}

}  // namespace
