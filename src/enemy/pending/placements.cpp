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

using core::jitterAt;

constexpr int32_t kPx = 1024;

// --- Chains that count down through their makers' spin: 253, 254, 257 -------
void chainLinkAsChild(int s, int maker, int32_t) { TekiPool.spin[s] = TekiPool.spin[maker] - 1; }

void pillarChainAsChild(int s, int maker, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const int32_t sp = t.spin[maker];
  t.spin[s] = sp - 1;
  t.workF[s] = sp >= 4 ? cidx : t.workF[maker];
}

// --- Boss parts that start at fixed places ------------------------------------
void thirdBossPillarAsChild(int s, int maker, int32_t cidx) {
  TekiPool.x[s] = TekiPool.x[maker] + (512 * cidx - 1792) * kPx;
  TekiPool.y[s] = 640 * kPx;
}

void thirdBossPylonAsChild(int s, int maker, int32_t cidx) {
  TekiPool.x[s] = TekiPool.x[maker] + (256 * cidx - 1408) * kPx;
  TekiPool.y[s] = -128 * kPx;
}

template <int32_t X, int32_t Y>
void startAt(int s, int, int32_t) {
  TekiPool.x[s] = X * kPx;
  TekiPool.y[s] = Y * kPx;
}


}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(placements) {
  registry.add(kThirdBossChain, {.asChild = chainLinkAsChild});
  registry.add(kThirdBossChainGun, {.asChild = chainLinkAsChild});
  registry.add(kThirdBossPillar, {.asChild = thirdBossPillarAsChild});
  registry.add(kThirdBossPillarChain, {.asChild = pillarChainAsChild});
  registry.add(kThirdBossPylon, {.asChild = thirdBossPylonAsChild});
  registry.add(kFourthBossDrone, {.asChild = startAt<0, -128>});
  registry.add(kFourthBossCarrier, {.asChild = startAt<200, 640>});
  registry.add(kFourthBossAnchor, {.asChild = startAt<-200, 544>});
}
