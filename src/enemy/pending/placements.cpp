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

using core::CosTable;
using core::jitterAt;
using core::SinTable;

constexpr int32_t kPx = 1024;

// --- Mid-boss 35 --------------------------------------------------------------
void childIndexInWorkB(int s, int, int32_t cidx) { TekiPool.workB[s] = cidx; }  // 38

void crawlerSideGunAsChild(int s, int, int32_t cidx) { TekiPool.anchorY[s] = (64 * cidx - 64) * kPx; }

// --- Walking legs: 46 (hip of 45) and 236 (hip of 241), cidx 0..3 -------------
constexpr int32_t kLegAnchorAngle46[4] = {192, -192, 320, -320};
constexpr int32_t kLegAnchorAngle236[4] = {128, -128, 416, -416};
constexpr int32_t kLegSwing[4] = {200, -200, 300, -300};
constexpr int32_t kLegArcSide[4] = {1, -1, -1, 1};

// A leg piece's aux point lies 480 table units along its vertical heading.
void setLegAuxPoint(int s) {
  TekiPoolT& t = TekiPool;
  t.auxX[s] = t.x[s];
  t.auxY[s] = t.y[s] + SinTable[t.angle[s]] * 480;
}

void placeLegRoot(int s, int32_t cidx, bool walker) {
  TekiPoolT& t = TekiPool;
  const int i = ((cidx % 4) + 4) % 4;
  t.childIndex[s] = cidx % 2;
  t.phase[s] = 1;
  t.spin[s] = cidx;
  setLegAuxPoint(s);
  t.auxAngle[s] = walker ? 6 : 10;
  t.workE[s] = walker ? 512 : 480;
  t.anchorX[s] = walker ? kLegAnchorAngle46[i] : kLegAnchorAngle236[i];
  t.workD[s] = kLegSwing[i];
  t.workC[s] = kLegArcSide[i];
}

void placeFoot(int s, int maker, bool walker) {
  TekiPoolT& t = TekiPool;
  const int32_t leg = t.spin[maker];
  t.phase[s] = 1;
  setLegAuxPoint(s);
  t.auxAngle[s] = walker ? 6 : 10;
  t.spin[s] = leg;
  t.anchorX[s] = 0;
  t.workC[s] = 0;
  t.workE[s] = 0;
  t.workD[s] = (leg == 0 || leg == 3) ? -230 : 230;
  t.childIndex[s] = 0;
}

void walkerLegAsChild(int s, int, int32_t cidx) { placeLegRoot(s, cidx, true); }
void secondBossLegAsChild(int s, int, int32_t cidx) { placeLegRoot(s, cidx, false); }
void walkerFootAsChild(int s, int maker, int32_t) { placeFoot(s, maker, true); }
void secondBossFootAsChild(int s, int maker, int32_t) { placeFoot(s, maker, false); }

// --- 50: debris of the walker -------------------------------------------------
void walkerDebrisAsChild(int s, int maker, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const int32_t j = jitterAt(cidx);
  const int32_t back = core::wrapAngle(t.angle[maker] + 512);
  // 128 pixels behind the maker's heading, spread by j along the piece's own angle.
  t.x[s] = t.x[maker] + CosTable[back] * kPx + j * CosTable[t.angle[s]] * 10;
  t.y[s] = t.y[maker] + SinTable[back] * kPx + j * SinTable[t.angle[s]] * 10;
  t.speed[s] = j / 4 + 4;
  t.spin[s] = 4 * j + 180;
  t.animFrame[s] = j % 4;
}

// --- Chains that count down through their makers' spin: 253, 254, 257, 292 --
void chainLinkAsChild(int s, int maker, int32_t) { TekiPool.spin[s] = TekiPool.spin[maker] - 1; }

void pillarChainAsChild(int s, int maker, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const int32_t sp = t.spin[maker];
  t.spin[s] = sp - 1;
  t.workF[s] = sp >= 4 ? cidx : t.workF[maker];
}

void ringLinkAsChild(int s, int maker, int32_t) {
  TekiPoolT& t = TekiPool;
  t.spin[s] = t.spin[maker] - 1;
  t.angle[s] = core::wrapAngle((t.spin[s] + 8) * 32);
  t.fireTimer[s] = 16 * t.spin[s];
  t.workB[s] = 0;
}

// --- Boss parts that start at fixed places ------------------------------------
void secondBossOrbGunAsChild(int s, int, int32_t cidx) {
  if (cidx < 1 || cidx > 4) return;
  TekiPoolT& t = TekiPool;
  t.phase[s] = 50 * cidx + 306;
  t.workA[s] = 160 * cidx + 380;
  t.workB[s] = 32 * cidx + 224;
  t.workC[s] = cidx;
}

void thirdBossPillarAsChild(int s, int maker, int32_t cidx) {
  TekiPool.x[s] = TekiPool.x[maker] + (512 * cidx - 1792) * kPx;
  TekiPool.y[s] = 640 * kPx;
}

void thirdBossPylonAsChild(int s, int maker, int32_t cidx) {
  TekiPool.x[s] = TekiPool.x[maker] + (256 * cidx - 1408) * kPx;
  TekiPool.y[s] = -128 * kPx;
}

void fifthBossRingAsChild(int s, int, int32_t) { TekiPool.spin[s] = 10; }

void finalBossMinionAsChild(int s, int, int32_t cidx) {
  const int32_t fc = core::frameCounter;
  TekiPool.anchorX[s] = (jitterAt(fc / 13 + cidx) + 10 * cidx - 28) * 8 * kPx;
  TekiPool.anchorY[s] = (jitterAt(fc / 19 + cidx) + 40) * 4 * kPx;
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(placements) {
  registry.add(kCrawlerBarrel, {.asChild = childIndexInWorkB});
  registry.add(kCrawlerSideGun, {.asChild = crawlerSideGunAsChild});
  registry.add(kWalkerLeg, {.asChild = walkerLegAsChild});
  registry.add(kWalkerFoot, {.asChild = walkerFootAsChild});
  registry.add(kWalkerDebris, {.asChild = walkerDebrisAsChild});
  registry.add(kSecondBossLeg, {.asChild = secondBossLegAsChild});
  registry.add(kSecondBossFoot, {.asChild = secondBossFootAsChild});
  registry.add(kSecondBossOrbGun, {.asChild = secondBossOrbGunAsChild});
  registry.add(kThirdBossChain, {.asChild = chainLinkAsChild});
  registry.add(kThirdBossChainGun, {.asChild = chainLinkAsChild});
  registry.add(kThirdBossPillar, {.asChild = thirdBossPillarAsChild});
  registry.add(kThirdBossPillarChain, {.asChild = pillarChainAsChild});
  registry.add(kThirdBossPylon, {.asChild = thirdBossPylonAsChild});
  registry.add(kFifthBossRing, {.asChild = fifthBossRingAsChild});
  registry.add(kFifthBossRingLink, {.asChild = ringLinkAsChild});
  registry.add(kFinalBossMinion, {.asChild = finalBossMinionAsChild});
}
