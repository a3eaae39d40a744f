/*
 * Maps the spawn code a map cell holds to the enemy kind the spawner makes and the first pool slot
 * it searches, and answers lookups on that table. findSpawnCode is the only reader of the rows: it
 * scans them in order and returns the first row whose code matches. spawnCodeMakesEnemy builds on
 * it, turning down both codes the table lacks and rows that make a kind with no behaviour.
 * isStageBossKind stands apart from the table and tests a kind against the six boss kinds.
 */
#include "enemy/spawn_codes.h"

#include "enemy/kind_ids.h"

namespace enemy {

// clang-format off
const SpawnCodeRow SpawnCodeTable[] = {
    // code  kind                  first slot searched
    {0,      kPopcorn,              0},
    {1,      kSnakeLeader,          0},
    {2,      kCrossShooter,         0},
    {16,     kRingBomber,           0},
    {17,     kArmCarrier,           0},
    {19,     kMissileCruiser,       128},
    {20,     kBombDropper,          0},
    {21,     kRisingHull,           128},
    {22,     kRingHoverGunner,      128},
    {23,     kHeavyWingCarrier,     128},
    {32,     kSpinner,              0},
    {33,     kPodMother,            128},
    {34,     kWingCarrier,          128},
    {35,     kHost,                 128},
    {36,     kSwoopGunship,         0},
    {37,     kSpiralCarrier,        0},
    {38,     kHoverGunner,          128},
    {39,     kFlankGunship,         128},
    {112,    kFirstBoss,            128},
    {113,    kSecondBoss,           128},
    {114,    kThirdBoss,            128},
    {115,    kFourthBoss,           64},
    {116,    kFifthBoss,            64},
    {117,    kFinalBoss,            64},
    {128,    kConvoyVehicle,        0},
    {129,    kParkedVehicle,        0},
    {130,    kGroundBattery,        0},
    {131,    kRoadTank,             0},
    {132,    kNoBehaviour14,        0},
    {133,    kNoBehaviour15,        0},
    {134,    kNoBehaviour16,        0},
    {144,    kLastGaspTurret,       0},
    {161,    kSideTurret,           0},
    {162,    kCreepingFort,         0},
    {163,    kQuadFort,             0},
    {164,    kWalker,               64},
    {165,    kWarship,              64},
    {176,    kTank,                 96},
    {177,    kCannonSite,           96},
    {178,    kBunker,               96},
    {179,    kCrawler,              128},
    {180,    kTankBlock,            128},
};
// clang-format on
const int kSpawnCodeRows = sizeof SpawnCodeTable / sizeof SpawnCodeTable[0];

// A linear scan over the rows, so the first row with a matching code wins if a code were ever
// listed twice.
const SpawnCodeRow* findSpawnCode(int32_t code) {
  for (int i = 0; i < kSpawnCodeRows; ++i) {
    if (SpawnCodeTable[i].code == code) return &SpawnCodeTable[i];
  }
  return nullptr;
}

bool spawnCodeMakesEnemy(int32_t code) {
  const SpawnCodeRow* row = findSpawnCode(code);
  // A range test, so it assumes kNoBehaviour14..kNoBehaviour16 are contiguous kind numbers. Code
  // 132 gives kNoBehaviour14 and false; code 3 has no row, gives nullptr and false; code 0 gives
  // kPopcorn and true.
  return row != nullptr && (row->kind < kNoBehaviour14 || row->kind > kNoBehaviour16);
}

// Takes a kind, not a spawn code, so callers convert codes through findSpawnCode first.
bool isStageBossKind(int32_t kind) {
  switch (kind) {
    case kFirstBoss:
    case kSecondBoss:
    case kThirdBoss:
    case kFourthBoss:
    case kFifthBoss:
    case kFinalBoss:
      return true;
    default:
      return false;
  }
}

}  // namespace enemy
