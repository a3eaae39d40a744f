#include "enemy/spawn_codes.h"

#include "enemy/kind_ids.h"

namespace enemy {

const SpawnCodeRow SpawnCodeTable[] = {
    {0, 0, 0},       {1, 1, 0},       {2, 3, 0},       {16, 88, 0},     {17, 97, 0},     {19, 103, 128},
    {20, 102, 0},    {21, 110, 128},  {22, 124, 128},  {23, 129, 128},  {32, 91, 0},     {33, 115, 128},
    {34, 122, 128},  {35, 131, 128},  {36, 51, 0},     {37, 52, 0},     {38, 54, 128},   {39, 66, 128},
    {112, 200, 128}, {113, 232, 128}, {114, 250, 128}, {115, 270, 64},  {116, 290, 64},  {117, 300, 64},
    {128, 8, 0},     {129, 10, 0},    {130, 11, 0},    {131, 13, 0},    {132, 14, 0},    {133, 15, 0},
    {134, 16, 0},    {144, 18, 0},    {161, 12, 0},    {162, 24, 0},    {163, 25, 0},    {164, 43, 64},
    {165, 55, 64},   {176, 32, 96},   {177, 29, 96},   {178, 27, 96},   {179, 35, 128},  {180, 42, 128},
};
const int kSpawnCodeRows = sizeof SpawnCodeTable / sizeof SpawnCodeTable[0];

const SpawnCodeRow* findSpawnCode(int32_t code) {
  for (int i = 0; i < kSpawnCodeRows; ++i) {
    if (SpawnCodeTable[i].code == code) return &SpawnCodeTable[i];
  }
  return nullptr;
}

bool spawnCodeMakesEnemy(int32_t code) {
  const SpawnCodeRow* row = findSpawnCode(code);
  return row != nullptr && (row->kind < 14 || row->kind > 16);
}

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
