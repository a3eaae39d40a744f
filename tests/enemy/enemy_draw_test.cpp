// Enemy drawing: the strength gauges cut their bar for one frame only and
// survive enemies whose maximum is 0.
#include "core/graphics_resources.h"
#include "enemy_fixture.h"
#include "platform/platform.h"

namespace enemytest {
namespace {

using enemy::TekiPool;

using EnemyDrawTest = EnemyWorld;

TEST_F(EnemyDrawTest, GaugesOfRecentlyHitEnemiesLeaveNoPictureBehind) {
  core::HudGraphics.enemyGaugeBar = platform::makeGraph(64, 4);
  core::HudGraphics.enemyGaugeFrame = platform::makeGraph(68, 8);
  core::saveData.showEnemyGauge = 1;
  core::saveData.showEnemyScore = 1;
  for (int s = 0; s < 4; ++s) {
    placeInert(s, (s - 2) * 50 * kPx, 200 * kPx);
    TekiPool.hitClass[s] = 2;
    TekiPool.flash[s] = 50;
    TekiPool.layer[s] = 1 + s;
    TekiPool.hp[s] = 100;
    TekiPool.hpMax[s] = 200;
  }
  TekiPool.hpMax[3] = 0;  // a body whose gauge has no maximum
  const int before = platform::liveGraphCount();
  enemy::drawEnemies(0);
  enemy::drawEnemies(1);
  EXPECT_EQ(platform::liveGraphCount(), before);
  platform::deleteGraph(core::HudGraphics.enemyGaugeBar);
  platform::deleteGraph(core::HudGraphics.enemyGaugeFrame);
  core::HudGraphics.enemyGaugeBar = core::HudGraphics.enemyGaugeFrame = -1;
}

}  // namespace
}  // namespace enemytest
