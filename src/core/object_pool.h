// The one layout every object pool shares.
//
// A pool is a structure of arrays: 103 fields, each an array of 1024 signed
// 32-bit entries indexed by slot, followed by the capacity (slots in use), a
// spare word, a trail index, two trail rings and one per-slot flag array.
//
// Each pool names its fields in a struct of exactly 103 arrays (for example
// TekiFields), so code reads `TekiPool.x[slot]`; the field's position in that
// struct is its field number, which decides whether resetPool clears it:
// fields 0..50 and 83..94 are cleared, 51..82 (the enemy pool's child table)
// and 95..102 survive.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace core {

constexpr int kPoolFields = 103;
constexpr int kPoolSlots = 1024;
constexpr int kTrailLength = 128;

using PoolColumn = int32_t[kPoolSlots];

// Everything after the 103 fields.
struct PoolExtras {
  int32_t capacity = 0;
  int32_t spare = 0;
  int32_t trailIndex = 0;
  int32_t trailX[kTrailLength] = {};
  int32_t trailY[kTrailLength] = {};
  int32_t flag[kPoolSlots] = {};  // per slot (the enemy bullets' "grazed" flag)
};

// A pool: its named fields followed by the extras.
template <class Fields>
struct ObjectPool : Fields, PoolExtras {
  static_assert(sizeof(Fields) == sizeof(int32_t) * kPoolFields * kPoolSlots,
                "a pool's field struct holds exactly 103 columns of 1024 entries");
  static_assert(std::is_trivially_copyable_v<Fields>);

  // Column by field number, for code that walks fields generically.
  int32_t* column(int number) { return reinterpret_cast<int32_t*>(static_cast<Fields*>(this)) + number * kPoolSlots; }
};

// Field number of a named column, for static checks of a layout.
#define VELMORA_FIELD_NUMBER(Fields, member) (offsetof(Fields, member) / sizeof(::core::PoolColumn))

// Clears a pool for a new stage or run: fields 0..50 and 83..94, the per-slot
// flag, both trail rings, the trail index and the spare word. Fields 51..82,
// 95..102 and the capacity are left as they are.
template <class Fields>
void resetPool(ObjectPool<Fields>& pool) {
  auto* bytes = reinterpret_cast<unsigned char*>(static_cast<Fields*>(&pool));
  constexpr size_t column = sizeof(PoolColumn);
  std::memset(bytes, 0, 51 * column);
  std::memset(bytes + 83 * column, 0, 12 * column);
  std::memset(pool.flag, 0, sizeof pool.flag);
  std::memset(pool.trailX, 0, sizeof pool.trailX);
  std::memset(pool.trailY, 0, sizeof pool.trailY);
  pool.trailIndex = 0;
  pool.spare = 0;
}

}  // namespace core
