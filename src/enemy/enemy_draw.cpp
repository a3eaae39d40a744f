// Drawing of the enemy pool: ground and low enemies under the upper map
// layer, air enemies above it, then the strength gauges of recently hit
// enemies.
#include "combat/scoring.h"
#include "combat/sprite_draw.h"
#include "core/graphics_resources.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "enemy/enemy_pool.h"
#include "platform/platform.h"

namespace enemy {

namespace {

constexpr int32_t kFlashTinted = 61;  // drawn tinted while flash is above this
constexpr int32_t kFlashGauge = 30;   // gauge shown while flash is above this

bool drawable(int s) { return TekiPool.state[s] != kEnemyFree && TekiPool.state[s] != 4; }

void drawEnemySprite(int s, bool tintable) {
  const TekiPoolT& t = TekiPool;
  platform::setDrawBlendMode(platform::kBlendAlpha, t.alpha[s]);
  if (tintable && t.flash[s] > kFlashTinted) platform::setDrawBright(255, 192, 192);
  combat::drawObjectSprite(core::EnemyGraphics, t.x[s], t.y[s], t.gfxSet[s], t.animFrame[s], t.scale[s],
                           t.drawAngle[s], t.mirror[s] != 0);
  platform::setDrawBright(255, 255, 255);
}

// Score and strength gauge of an enemy that was hit recently.
void drawEnemyGauge(int s) {
  const TekiPoolT& t = TekiPool;
  if (t.hp[s] <= 10 || t.hitClass[s] <= 1 || t.state[s] != kEnemyActive) return;
  const int sx = combat::objectScreenX(t.x[s]);
  const int sy = combat::objectScreenY(t.y[s]);
  if (core::saveData.showEnemyScore != 0) {
    core::drawNumberFaded(combat::multipliedScore(t.score[s]), sx, sy - 16, 5, 255, 3);
  }
  if (core::saveData.showEnemyGauge == 0) return;
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
  platform::drawGraph(sx, sy, core::HudGraphics.enemyGaugeFrame, true);
  const int width = t.hp[s] * 64 / (t.hpMax[s] + 1);
  if (width <= 0 || t.hpMax[s] <= 0) return;
  const int f = t.hp[s] * 256 / t.hpMax[s];
  const int red = core::clampInt((255 - f) * 4, 0, 255);
  const int green = core::clampInt(2 * f - 128, 0, 255);
  const platform::GraphHandle bar = platform::derivationGraph(0, 0, width, 4, core::HudGraphics.enemyGaugeBar);
  platform::setDrawBright(red, green, 0);
  platform::drawGraph(sx + 2, sy + 2, bar, true);
  platform::setDrawBright(255, 255, 255);
  // Cut for this frame only, like the status gauges.
  platform::deleteGraph(bar);
}

}  // namespace

void drawEnemies(int pass) {
  const TekiPoolT& t = TekiPool;
  const int capacity = enemyCapacity();
  if (pass == 0) {
    for (int s = 0; s < capacity; ++s) {
      if (drawable(s) && t.layer[s] == 1) drawEnemySprite(s, false);
    }
    for (int s = 0; s < capacity; ++s) {
      if (drawable(s) && (t.layer[s] == 2 || t.layer[s] == 3)) drawEnemySprite(s, true);
    }
  } else {
    for (int s = 0; s < capacity; ++s) {
      if (drawable(s) && t.layer[s] == 4) drawEnemySprite(s, true);
    }
    for (int s = 0; s < capacity; ++s) {
      if (t.state[s] == kEnemyActive && t.flash[s] > kFlashGauge && t.layer[s] > 1) drawEnemyGauge(s);
    }
  }
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
}

}  // namespace enemy
