// The air kinds built from several pieces: the spiral carrier (52, 53), the
// ring bomber (88 .. 90), the arm carrier (97 .. 101), the missile cruiser
// (103 .. 105), the rising hull (110 .. 114) and the wing carriers (122, 123,
// 129, 130): how each is put together, pieces dying with their makers for no
// score, the whole group leaving together, shields that fall with a part, and
// the fire schedules of the pieces.
#include <vector>

#include "enemy/enemy_primitives.h"
#include "enemy/kind_ids.h"
#include "enemy_fixture.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

class AirBuildTest : public EnemyWorld {
protected:
  static constexpr int kBody = 200;

  // A spawned `kind` built in slot 200 and held still at (0, y), its pieces
  // in their places about it.
  static void build(int32_t kind, int32_t y = 100 * kPx) {
    placeSpawned(kBody, kind, 0);
    step(2);
    // Twice: pieces below their makers follow them a frame late.
    for (int i = 0; i < 2; ++i) {
      TekiPool.x[kBody] = 0;
      TekiPool.y[kBody] = y;
      TekiPool.vx[kBody] = TekiPool.vy[kBody] = 0;
      TekiPool.steerX[kBody] = TekiPool.steerY[kBody] = 0;
      if (i == 0) step(2);
    }
  }

  static int firstOf(int32_t kind) {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] != enemy::kEnemyFree && TekiPool.kind[s] == kind) return s;
    }
    return -1;
  }

  // Every enemy of `kind` starts sub-state `active` afresh, and every other
  // enemy turns inert (still running, so pieces keep their makers, but silent).
  static void onlyFiring(int32_t kind, int32_t active) {
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      if (TekiPool.state[s] == enemy::kEnemyFree) continue;
      if (TekiPool.kind[s] != kind) {
        TekiPool.kind[s] = kInertKind;
        continue;
      }
      TekiPool.active[s] = active;
      TekiPool.timer[s] = 0;
      TekiPool.fireTimer[s] = 0;
    }
  }

  static int membersOf(int32_t group) {
    int n = 0;
    for (int s = 0; s < enemy::enemyCapacity(); ++s) {
      n += TekiPool.state[s] != enemy::kEnemyFree && TekiPool.group[s] == group ? 1 : 0;
    }
    return n;
  }
};

TEST_F(AirBuildTest, EachBuildHasItsPiecesInTheBodysGroup) {
  struct Case {
    int32_t body;
    std::vector<std::pair<int32_t, int>> pieces;  // kind, count
  };
  const std::vector<Case> cases = {
      {52, {{53, 2}}},
      {88, {{89, 2}, {90, 2}}},
      {97, {{98, 2}, {99, 2}, {100, 2}, {101, 2}}},
      {103, {{104, 1}, {105, 1}}},
      {110, {{111, 2}, {112, 1}, {113, 2}, {114, 9}}},
      {122, {{123, 2}}},
      {129, {{130, 2}}},
  };
  for (const Case& c : cases) {
    SetUp();
    build(c.body);
    int total = 1;
    for (const auto& [kind, count] : c.pieces) {
      EXPECT_EQ(countKind(kind), count) << "kind " << kind << " of " << c.body;
      total += count;
    }
    EXPECT_EQ(membersOf(TekiPool.group[kBody]), total) << "kind " << c.body;
  }
}

TEST_F(AirBuildTest, APieceDiesWithItsMakerAndGivesNoScore) {
  struct Case {
    int32_t body, piece;
  };
  const std::vector<Case> cases = {
      {52, 53},  {88, 89},  {88, 90},  {97, 98},  {97, 99},  {97, 100}, {97, 101}, {103, 104},
      {103, 105}, {110, 111}, {110, 112}, {110, 113}, {110, 114}, {122, 123}, {129, 130},
  };
  for (const Case& c : cases) {
    SetUp();
    build(c.body);
    const int piece = firstOf(c.piece);
    ASSERT_GE(piece, 0) << "kind " << c.piece;
    ASSERT_GT(TekiPool.score[piece], 0);
    enemy::freeEnemy(TekiPool.parent[piece]);  // the maker is gone without a group kill
    step();
    EXPECT_EQ(TekiPool.state[piece], enemy::kEnemyDying) << "kind " << c.piece;
    EXPECT_EQ(TekiPool.score[piece], 0) << "kind " << c.piece;
    EXPECT_EQ(TekiPool.deathTimer[piece], c.piece == enemy::kRingOuterSatellite ? 2 : 0);
  }
}

TEST_F(AirBuildTest, TheWholeGroupLeavesPastTheBodysLimit) {
  struct Case {
    int32_t body, active, x, y;  // pixels, just past the limit
  };
  const std::vector<Case> cases = {
      {52, 1, 0, 740},  {88, 1, 0, -132}, {97, 2, 0, -132}, {103, 2, 580, 100},
      {110, 2, 0, 740}, {122, 2, 452, 100}, {129, 2, 0, -260},
  };
  for (const Case& c : cases) {
    SetUp();
    build(c.body);
    TekiPool.active[kBody] = c.active;
    TekiPool.x[kBody] = c.x * kPx;
    TekiPool.y[kBody] = c.y * kPx;
    const int32_t group = TekiPool.group[kBody];
    step();
    EXPECT_EQ(membersOf(group), 0) << "kind " << c.body;
  }
}

TEST_F(AirBuildTest, ShieldedHullsOpenWhenTheirPartsAreShotOff) {
  build(enemy::kMissileCruiser);
  EXPECT_EQ(TekiPool.hitClass[kBody], 1);
  TekiPool.state[firstOf(enemy::kCruiserRadar)] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(TekiPool.hitClass[kBody], 10);
  EXPECT_EQ(TekiPool.active[kBody], 2);  // backs off, then dives along its heading
  EXPECT_EQ(TekiPool.speed[kBody], -32);

  SetUp();
  build(enemy::kRisingHull);
  const int side = firstOf(enemy::kRisingSideHull);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TekiPool.hitClass[side], 1) << "with " << i << " turrets lost";
    TekiPool.state[enemy::childSlot(side, i)] = enemy::kEnemyDying;
    step();
  }
  EXPECT_EQ(TekiPool.hitClass[side], 2);
  EXPECT_EQ(TekiPool.spin[side], 7);
  EXPECT_EQ(TekiPool.hitClass[kBody], 1);
  TekiPool.state[enemy::childSlot(kBody, 3)] = enemy::kEnemyDying;
  step();
  EXPECT_EQ(TekiPool.hitClass[kBody], 2);
}

TEST_F(AirBuildTest, PiecesFireOnTheirOwnSchedules) {
  struct Case {
    int32_t body, firing, frames, shots;
  };
  // 52: six spiral bullets every 4 frames; 53 (two): three every 14; 122: two every 4;
  // 123 (two): a 5-way fan every 4 frames below 32 of 128; 129: six every 4; 130 (two):
  // three every 8; 89 (two): one every 4 above 64 of 128; 90 (two): one every 4 below 64;
  // 99 (two): one every 16; 100 (two): four every 128; 101 (two): one every 128;
  // 112: an aimed 5-way fan every 64; 114 (nine): six every 160.
  const std::vector<Case> cases = {
      {52, 52, 64, 96},   {52, 53, 56, 24},   {122, 122, 128, 64}, {122, 123, 128, 80},
      {129, 129, 128, 192}, {129, 130, 128, 96}, {88, 89, 128, 30},   {88, 90, 128, 32},
      {97, 99, 128, 16},  {97, 100, 128, 8},  {97, 101, 128, 2},   {110, 112, 128, 10},
      {110, 114, 160, 54},
  };
  for (const Case& c : cases) {
    SetUp();
    combat::PlayerPool.y[combat::kShipSlot] = 470 * kPx;
    build(c.body, 40 * kPx);
    onlyFiring(c.firing, 1);
    const int before = bullets();
    step(c.frames);
    EXPECT_EQ(bullets() - before, c.shots) << "kind " << c.firing;
  }
}

TEST_F(AirBuildTest, TheCruiserLaunchesATougherMissileOnItsRightThanOnItsLeft) {
  build(enemy::kMissileCruiser);
  onlyFiring(enemy::kMissileCruiser, 1);
  TekiPool.fireTimer[kBody] = 127;
  step();
  std::vector<int32_t> hp;
  for (int s = 0; s < enemy::enemyCapacity(); ++s) {
    if (TekiPool.state[s] == enemy::kEnemyFree || TekiPool.kind[s] != enemy::kCruiserMissile) continue;
    hp.push_back(TekiPool.hpMax[s]);
  }
  EXPECT_EQ(hp, (std::vector<int32_t>{90, 50}));
}

}  // namespace
}  // namespace enemytest
