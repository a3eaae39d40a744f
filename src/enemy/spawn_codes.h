// The spawn code table: the byte a map cell holds -> the enemy kind the
// spawner makes and the first pool slot it searches. Free of the rest of the
// game, so the map compiler checks its maps against the same table.
#pragma once

#include <cstdint>

namespace enemy {

struct SpawnCodeRow {
  int32_t code;
  int32_t kind;
  int32_t firstSlot;  // first slot the spawner searches
};
extern const SpawnCodeRow SpawnCodeTable[];
extern const int kSpawnCodeRows;

// The row of a code, or nullptr for a code the table lacks (the spawner
// makes the popcorn flyer of such a code).
const SpawnCodeRow* findSpawnCode(int32_t code);

// Codes 132..134 make kinds 14..16, which have no behaviour in this game (the
// dispatcher frees them at once): false for them and for codes not in the table.
bool spawnCodeMakesEnemy(int32_t code);

// The six stage bosses (200 first stage .. 300 final), whose death clears a
// stage.
bool isStageBossKind(int32_t kind);

}  // namespace enemy
