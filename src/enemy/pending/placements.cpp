// Creation extras of kinds whose own files are not written yet: the
// placements createChild applies after the child table's common rules, and
// the extras applySpawnedKind applies after a spawned kind's row.
//
// Temporary home. Whoever builds one of these kinds moves its block (its
// functions and its registry.add line) into the kind's family file; the
// registry stops the program at start-up if both files register it.
#include "core/fixed_math.h"
#include "enemy/enemy_pool.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

constexpr int32_t kPx = 1024;

// --- Boss parts that start at fixed places ------------------------------------
template <int32_t X, int32_t Y>
void startAt(int s, int, int32_t) {
  TekiPool.x[s] = X * kPx;
  TekiPool.y[s] = Y * kPx;
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(placements) {
  registry.add(kFourthBossDrone, {.asChild = startAt<0, -128>});
  registry.add(kFourthBossCarrier, {.asChild = startAt<200, 640>});
  registry.add(kFourthBossAnchor, {.asChild = startAt<-200, 544>});
}
