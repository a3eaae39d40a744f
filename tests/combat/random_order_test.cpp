// The order of random draws at every site that draws, pinned at seed 1.
// Replays store nothing but input, so two swapped draws would change every
// replay; and every replay test compares the game with itself, which two
// swapped draws would still pass. Here each value is worked out by hand from
// the generator's sequence at seed 1:
//   41, 18467, 6334, 26500, 19169, 15724, ...
// (entry k is "r[k]" in the comments), and each row also pins how many numbers
// the site draws, through the number that comes next.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "combat/bombs.h"
#include "combat/combat_fixture.h"
#include "combat/screen_shake.h"
#include "enemy/enemy_primitives.h"

namespace {

using combat::BakuPool;
using combattest::px;

struct Check {
  const char* what;
  std::function<int32_t()> actual;
  int32_t expected;
};

struct Site {
  const char* name;
  std::function<void()> trigger;
  std::vector<Check> checks;
  int32_t nextDraw;  // the number drawn right after the site
};

class RandomOrderTest : public combattest::CombatTest {};

TEST_F(RandomOrderTest, EachSiteDrawsItsNumbersInItsOrder) {
  const int32_t shipX = px(20);
  const Site sites[] = {
      {"screen shake",
       [] { combat::startScreenShake(60); },
       {{"shakeX = 1024 + r0 % 1024", [] { return world::stageRecord.state.shakeX; }, 1024 + 41},
        {"shakeY = 1024 + r1 % 1024", [] { return world::stageRecord.state.shakeY; }, 1024 + 35},
        {"shakeVX = 2048 + r2 % 1024", [] { return world::stageRecord.state.shakeVX; }, 2048 + 190},
        {"shakeVY = 2048 + r3 % 1024", [] { return world::stageRecord.state.shakeVY; }, 2048 + 900}},
       19169},
      {"kill spark",
       [] { combat::spawnSpark(px(10), px(20)); },
       {{"kind from r0 % 16 = 9", [] { return BakuPool.kind[0]; }, 7},
        {"angle = 128 + r1 % 256", [] { return BakuPool.angle[0]; }, 128 + 35},
        {"speed = 32 + r2 % 32", [] { return BakuPool.speed[0]; }, 32 + 30}},
       26500},
      {"small burst (scattered bits)",
       [] { combat::spawnBurst(16, px(10), px(20), 0, 0, 1); },
       {{"delay = r0 % 4", [] { return BakuPool.delay[0]; }, 1},
        {"kind = 2 + r1 % 8", [] { return BakuPool.kind[0]; }, 2 + 3},
        {"angle = r2 % 1024", [] { return BakuPool.angle[0]; }, 190},
        {"speed = 32 + r3 % 8", [] { return BakuPool.speed[0]; }, 32 + 4}},
       19169},
      {"kill by a shot: spin, then the burst",
       [] {
         enemy::TekiPool.x[50] = px(10);
         enemy::TekiPool.y[50] = px(20);
         enemy::TekiPool.state[50] = enemy::kEnemyActive;
         combat::killEnemyByShot(50, combat::PlayerPool);
       },
       {{"spin = r0 % 8 - 4", [] { return enemy::TekiPool.spin[50]; }, -3},
        {"ring scale = 65536 + r1", [] { return BakuPool.scale[0]; }, 65536 + 18467},
        {"ring additive = r2 % 2", [] { return BakuPool.additive[0]; }, 0},
        {"ring speed = 16 + (r3 % 16) / 4", [] { return BakuPool.speed[0]; }, 16 + 1}},
       // 1 + 8 ring particles x 3 + 4 scattered x 4 = 41 draws
       23811},
      {"bomb burst",
       [shipX] {
         combat::PlayerPool.x[combat::kShipSlot] = shipX;
         combat::PlayerPool.bombActive[combat::kShipSlot] = 1;
         combat::PlayerPool.bombTimer[combat::kShipSlot] = 5;  // 4 this frame: a burst, no shake
         combat::bombFrame(combat::PlayerPool);
       },
       // Centre x = ship + (r0 % 400 - 200) px, y = (r1 % 480) px; the first
       // ring particle sits at angle 384 from it, 4 x 32 x (cos, sin).
       {{"x", [] { return BakuPool.x[0]; }, px(20) + px(-159) + 128 * -91},
        {"y", [] { return BakuPool.y[0]; }, px(227) + 128 * 89},
        {"scale = 65536 + r2", [] { return BakuPool.scale[0]; }, 65536 + 6334},
        {"additive = r3 % 2", [] { return BakuPool.additive[0]; }, 0},
        {"speed = 32 + (r4 % 32) / 4", [] { return BakuPool.speed[0]; }, 32}},
       // 2 + 16 x 3 + the sound = 51 draws
       27644},
      {"smoke from a wreck",
       [] {
         enemy::TekiPoolT& t = enemy::TekiPool;
         t.state[60] = enemy::kEnemyDying;
         t.x[60] = px(30);
         t.y[60] = px(100);
         t.halfW[60] = t.halfH[60] = 32;
         t.timer[60] = 69;  // 70 this frame, a multiple of r0 % 16 + 1 = 10
         enemy::emitSmoke(60);
       },
       {{"x offset = r1 % 32 - 16", [] { return BakuPool.x[0]; }, px(30) + px(3 - 16)},
        {"y offset = r2 % 32 - 16 - 16", [] { return BakuPool.y[0]; }, px(100) + px(30 - 32)},
        {"angle = 752 + r3 % 32", [] { return BakuPool.angle[0]; }, 752 + 4},
        {"speed = r4 % 8 + 2", [] { return BakuPool.speed[0]; }, 1 + 2}},
       15724},
      {"the player's death burst",
       [] {
         core::runState.dyingTimer = 1;
         core::frameCounter = 34;  // bursts on frames 2 mod 8
         combat::updatePlayer(combat::PlayerPool);
       },
       // speed factor 8 + r0 % 32 = 17, ring count 8 + r1 % 8 = 11, then 8
       // scattered bits after the ring.
       {{"ring scale = 65536 + r2", [] { return BakuPool.scale[0]; }, 65536 + 6334},
        {"ring additive = r3 % 2", [] { return BakuPool.additive[0]; }, 0},
        {"ring speed = 17 + (r4 % 17) / 4", [] { return BakuPool.speed[0]; }, 17 + 2},
        {"ring particles", [] { return combattest::CombatTest::count(BakuPool.kind, 11, 1); }, 11},
        {"first bit's delay = r35 % 4", [] { return BakuPool.delay[11]; }, 0},
        {"first bit's kind = 2 + r36 % 8", [] { return BakuPool.kind[11]; }, 5},
        {"first bit's angle = r37 % 1024", [] { return BakuPool.angle[11]; }, 699},
        {"first bit's speed = 32 + r38 % 8", [] { return BakuPool.speed[11]; }, 35}},
       // 2 + 11 x 3 + 8 x 4 + the sound = 68 draws
       19264},
  };
  for (const Site& site : sites) {
    SCOPED_TRACE(site.name);
    start(1);
    core::seedRandom(1);
    site.trigger();
    for (const Check& c : site.checks) EXPECT_EQ(c.actual(), c.expected) << c.what;
    EXPECT_EQ(core::gameRandom(), site.nextDraw) << "numbers drawn";
  }
}

}  // namespace
