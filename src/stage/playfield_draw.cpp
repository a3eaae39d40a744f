/*
 * Draws one frame of the play field and its heads-up display. The map layers are drawn in between
 * the enemy passes. After them come effects, items, shots, the player and the enemy bullets. The
 * status panel, the optional score table, the video-memory figures, the pause veil and the debug
 * overlay are drawn last. drawPlayField is the only entry point. It works out a camera offset that
 * only this frame's drawing uses, and sets the blend mode back to alpha 255 when it is done.
 */
#include "stage/playfield_draw.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/scoring.h"
#include "combat/sprite_draw.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "platform/platform.h"
#include "world/stage_state.h"

namespace stage {

using core::kPx;

namespace {

using platform::GraphHandle;

// Half-width katakana captions, converted once from their UTF-8 spelling.
struct HudTexts {
  std::string scoreAttack, easy, normal, hard;
  std::string categoryLabels[6];
  std::string statLabels[4];
  std::string continues;
};
const HudTexts& hudTexts() {
  // The lambda runs once, on the first call, so the text conversion is paid for a single time and
  // every later frame reuses the same strings.
  static const HudTexts texts = [] {
    auto c = [](const char* utf8) { return platform::utf8ToCp932(utf8); };
    HudTexts t;
    t.scoreAttack = c("ｽｺｱｱﾀｯｸ");
    t.easy = c("ｶﾝﾀﾝ");
    t.normal = c("ﾌﾂｳ");
    t.hard = c("ﾑｽﾞｶｼｲ");
    const char* categories[6] = {"ｳﾁｺﾐ ", "ｷﾝｶｲ ", "ﾃｷﾊｶｲ", "ｸﾝｼｮｳ", "ﾎﾞﾑ  ", "ｺﾞｳｹｲ"};
    for (int i = 0; i < 6; ++i) t.categoryLabels[i] = c(categories[i]);
    const char* stats[4] = {"ﾂｶｯﾀﾎﾞﾑ", "ｼﾎﾞｳｶｲｽｳ", "ﾎﾞﾑﾎﾞｰﾅｽ", "ﾄｯﾀｶﾆﾉｶｽﾞ"};
    for (int i = 0; i < 4; ++i) t.statLabels[i] = c(stats[i]);
    t.continues = c("ｺﾝﾃｨﾆｭｰ");
    return t;
  }();
  return texts;
}

// Map layer L with its scroll offsets; tile 96 of layers 0 and 1 animates on stage 1.
void drawMapLayer(int layer, int32_t cameraX) {
  const world::StageState& s = world::stageRecord.state;
  const int32_t lx = world::stageRecord.scrollLayers.x[layer];
  const int32_t ly = world::stageRecord.scrollLayers.y[layer];
  const int32_t w = world::stageRecord.values.mapColumns;
  // With 13 columns and no scroll, k0 = (13 - 9) / 2 = 2, so columns 2..10 are drawn. Each
  // scrolled cell moves the window by one column.
  const int32_t k0 = (w - 9) / 2 - (lx + cameraX) / 65536;
  const int32_t q = ly / 65536;
  const bool animate = core::runState.currentStageId == 1 && layer < 2;
  const int baseX = core::toPixel(s.shakeX) + core::toPixel(lx) + world::stageRecord.parallax;
  const int baseY = core::toPixel(s.shakeY) + core::toPixel(ly);
  // Nine rows are drawn, starting q rows above row 0 as the layer's y offset grows.
  for (int32_t r = -q; r <= 8 - q; ++r) {
    if (r < 0 || r >= world::kMapHeightCells) continue;
    for (int32_t k = k0; k <= k0 + 8; ++k) {
      // Only the 16 stored columns hold tiles.
      if (k < 0 || k >= world::kMapWidthCells) continue;
      int32_t tile = world::stageRecord.mapCells[world::mapIndex(k, r, layer)];
      if (tile == world::kNoTile) continue;
      // Cycles through tiles 96..99, one step every 8 frames. At frame 20, 20 / 8 % 4 = 2 gives
      // tile 98.
      if (animate && tile == 96) tile = 96 + (core::frameCounter / 8) % 4;
      // With w = 13, w / 2 = 6, so column k lands at (k - 1) * 64: column 2 at 64 and column 10 at
      // 576.
      platform::drawRotaGraph(baseX + (k - w / 2 + 5) * 64, baseY + 64 * r, 1.0, 0.0, core::TileGraphics[tile], true);
    }
  }
}

void drawPlayerSlot(const combat::PlayerPoolT& p, int slot) {
  // Slots in state 0 are skipped.
  if (p.state[slot] == 0) return;
  platform::setDrawBlendMode(platform::kBlendAlpha, p.alpha[slot]);
  combat::drawObjectSprite(core::ShipGraphics, p.x[slot], p.y[slot], p.gfxSet[slot], p.animFrame[slot], p.scale[slot],
                   p.drawAngle[slot]);
}

void drawInvulnerabilityAura(const combat::PlayerPoolT& p) {
  const int32_t invuln = core::runState.invulnTimer;
  if (invuln <= 0 || core::runState.dyingTimer != 0) return;
  // Opacity is 4 per frame that remains: full from 64 frames up, and 120 at 30 frames. The scale,
  // 1 + invuln / 200, shrinks from 3.1 at 420 frames toward 1.
  platform::setDrawBlendMode(platform::kBlendAdd, std::min(4 * invuln, 255));
  // Frames 8..11 of row 2, one step every 4 frames.
  const GraphHandle aura = combat::tableEntry(core::EffectGraphics, 2, 8 + (core::frameCounter / 4) % 4);
  platform::drawRotaGraph(combat::objectScreenX(p.x[combat::kShipSlot]), combat::objectScreenY(p.y[combat::kShipSlot]), 1.0 + invuln / 200.0, 0.0,
                          aura, true);
}

// A gauge bar: `width` pixels of the 16-pixel-high bar piece, then its frame.
void drawGauge(int width, int barX, int barY, GraphHandle frame, int frameX, int frameY) {
  // A width of 0 or less draws no bar, only the frame.
  if (width > 0) {
    const GraphHandle bar = platform::derivationGraph(0, 0, width, 16, core::HudGraphics.gaugeBar);
    platform::drawGraph(barX, barY, bar, true);
    // Cut for this frame only, so no handle outlives a picture reload.
    platform::deleteGraph(bar);
  }
  platform::drawGraph(frameX, frameY, frame, true);
}

void drawStatus(const combat::PlayerPoolT& p) {
  const core::RunState& r = core::runState;
  const world::StageState& s = world::stageRecord.state;
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
  platform::drawRotaGraph(60, 240, 1.0, 0.0, core::FrameStrips[0], false);
  platform::drawRotaGraph(580, 240, 1.0, 0.0, core::FrameStrips[1], false);

  // Lives: one large icon per ten, then one small icon per unit.
  const int32_t lives = std::max<int32_t>(p.lives[combat::kShipSlot], 0);
  const int32_t tens = lives / 10;
  for (int32_t j = 0; j < tens; ++j) {
    platform::drawRotaGraph(548 + 8 * j, 32, 2.0, 0.0, core::HudGraphics.icons[(core::frameCounter / 4 + j) % 8], true);
  }
  for (int32_t j = 0; j < lives % 10; ++j) {
    platform::drawRotaGraph(548 + 8 * tens + 8 * j, 32, 1.0, 0.0,
                            core::HudGraphics.icons[(core::frameCounter / 4 + 1 + j) % 8], true);
  }
  // Bomb icons are spaced 16 pixels apart and take frames 8..15, starting from the stage's
  // animation phase.
  for (int32_t j = 0; j < r.bombs; ++j) {
    platform::drawRotaGraph(548 + 16 * j, 80, 1.0, 0.0, core::HudGraphics.icons[8 + (s.animPhase + j) % 8], true);
  }

  // The meter maps onto at most 110 pixels: a bomb meter of 64 gives 55, and a graze gauge of 255
  // gives 110.
  drawGauge(r.bombMeter * 110 / 128, 524, 120, core::HudGraphics.bombGaugeFrame, 516, 108);
  drawGauge(r.grazeGauge * 110 / 255, 524, 160, core::HudGraphics.grazeGaugeFrame, 516, 148);

  core::drawNumber(r.score, 16, 24, 10, 0);
  const HudTexts& t = hudTexts();
  // Score attack replaces the difficulty caption. Any difficulty other than 0 or 2 reads as
  // normal.
  if (core::runState.scoreAttackStage != 0) {
    core::drawText(1, 8, 68, t.scoreAttack.c_str());
  } else {
    const std::string& caption = r.difficulty == 0 ? t.easy : (r.difficulty == 2 ? t.hard : t.normal);
    core::drawText(1, 16, 72, caption.c_str());
  }
  // The item icon is 12 + medalChain in row 0 of the item pictures.
  platform::drawRotaGraph(60, 184, 1.0, 0.0, combat::tableEntry(core::ItemGraphics, 0, 12 + r.medalChain), true);
}

void drawScoreTable() {
  const core::RunState& r = core::runState;
  const HudTexts& t = hudTexts();
  // The stage number is clamped to the rows of the score table, so a value out of range still
  // shows the first or last row.
  const int row = std::clamp<int32_t>(r.stageNumber, 0, core::kStageScoreRows - 1);
  const int32_t total = combat::stageScoreTotal(row);
  for (int c = 0; c < 6; ++c) {
    core::drawText(3, 9, 236 + 8 * c, t.categoryLabels[c].c_str());
    // Rows 0..4 are the stage's category scores. The sixth row shows their total.
    core::drawNumber(c < 5 ? core::runState.stageScores[row][c] : total, 48, 232 + 8 * c, 7, 3);
  }
  const int32_t stats[4] = {r.bombsUsedTotal, r.missCount, r.bombBonusCount, r.medalMaxCount};
  for (int i = 0; i < 4; ++i) {
    core::drawText(3, 9, 292 + 8 * i, t.statLabels[i].c_str());
    core::drawNumber(stats[i], 48, 288 + 8 * i, 7, 3);
  }
  core::drawText(3, 9, 332, t.continues.c_str());
  core::drawNumber(r.continuesUsed, 48, 328, 7, 3);
}

void drawVideoMemory() {
  int64_t total = 0;
  int64_t free = 0;
  platform::videoMemory(&total, &free);
  // Amounts are in thousands of bytes: used, free, then total.
  core::drawNumber(static_cast<int>((total - free) / 1000), 48, 392, 6, 0);
  core::drawNumber(static_cast<int>(free / 1000), 48, 408, 6, 0);
  core::drawNumber(static_cast<int>(total / 1000), 48, 424, 6, 0);
}

void drawPauseVeil() {
  const uint32_t colour = platform::getColor(8, 8, 8);
  // Darkens every second screen line. Lines in between are left as they are, so the paused field
  // stays visible.
  for (int y = 0; y < platform::kScreenHeight; y += 2) platform::drawLine(0, y, platform::kScreenWidth, y, colour, 1);
}

void drawDebugOverlay() {
  core::drawText(3, 123, 4, "  No   S   F   MD    X   Y");
  enemy::EnemyDebugRow rows[63];
  // At most 63 enemy rows, 8 pixels apart, from y 8 to 504.
  const int n = enemy::enemyDebugRows(rows, 63);
  for (int i = 0; i < n; ++i) {
    const int y = 8 + 8 * i;
    const enemy::EnemyDebugRow& e = rows[i];
    core::drawNumberFaded(e.slot, 120, y, 3, 200, 3);
    core::drawNumberFaded(e.kind, 144, y, 3, 200, 3);
    core::drawNumberFaded(e.state, 168, y, 3, 200, 3);
    core::drawNumberFaded(e.active, 192, y, 3, 200, 3);
    core::drawNumberFaded(e.x, 222, y, 4, 200, 3);
    core::drawNumberFaded(e.y, 252, y, 4, 200, 3);
    core::drawNumberFaded(e.anchorX, 276, y, 4, 200, 3);
    core::drawNumberFaded(e.anchorY, 300, y, 4, 200, 3);
  }
  const int counts[5] = {enemy::enemiesInUse(), combat::playerShotsInUse(), combat::enemyBulletsInUse(), combat::effectsInUse(),
                         combat::itemsInUse()};
  const char* labels[5] = {"teki", "J_Tama", "Tama", "Baku", "Item"};
  int all = 0;
  for (int i = 0; i < 5; ++i) {
    core::drawText(3, 0, 180 + 8 * i, labels[i]);
    core::drawNumber(counts[i], 0, 176 + 8 * i, 8, 3);
    all += counts[i];
  }
  core::drawText(3, 0, 228, "Zenbu");
  core::drawNumber(all, 0, 224, 8, 3);
  core::drawText(3, 0, 236, "Key");
  // The recorded input for the current frame.
  core::drawNumber(combat::recordedInput(core::frameCounter), 0, 232, 8, 3);
  core::drawText(0, 576, 192, "Get Pts");
  // Walks the score log as a ring, starting at scoreLogIndex. Each entry is drawn 8 pixels above
  // the one before.
  for (int i = 0; i < core::kScoreLogLength; ++i) {
    const int32_t value = core::runState.scoreLog[(core::runState.scoreLogIndex + i) % core::kScoreLogLength];
    core::drawNumber(value, 592, 464 - 8 * i, 5, 3);
  }
}

}  // namespace

void drawPlayField() {
  const combat::PlayerPoolT& p = combat::PlayerPool;
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
  combat::computeParallax();
  // The map follows the ship only until it passes +-(right bound - 200) pixels.
  // The clamp is the view's own: the driver's cameraX, which play may read,
  // is left as the stage tick set it.
  const int32_t limit = (world::stageRecord.values.stageRight - core::runState.fieldWidth / 2) * kPx;
  int32_t cameraX = world::stageRecord.state.cameraX;
  if (p.x[combat::kShipSlot] < -limit) cameraX = limit;
  if (p.x[combat::kShipSlot] > limit) cameraX = -limit;

  drawMapLayer(0, cameraX);
  drawMapLayer(1, cameraX);
  // Ground enemies are drawn between map layers 1 and 2, and air enemies above layer 2.
  enemy::drawEnemies(0);
  drawMapLayer(2, cameraX);
  enemy::drawEnemies(1);
  combat::drawEffects(0);
  combat::drawItems();
  combat::drawPlayerShots();
  for (int o = combat::kFirstOptionSlot; o <= combat::kLastOptionSlot; ++o) drawPlayerSlot(p, o);
  // The ship disappears once the dying timer reaches 30. Its options stay drawn.
  if (core::runState.dyingTimer < 30) drawPlayerSlot(p, combat::kShipSlot);
  drawInvulnerabilityAura(p);
  combat::drawEffects(1);
  // Enemy bullets are drawn after every other object, so nothing covers them.
  combat::drawEnemyBullets();
  enemy::drawMessages();

  drawStatus(p);
  if (core::saveData.showScoreTable != 0) drawScoreTable();
  drawVideoMemory();
  if (world::stageRecord.state.pauseToggle == 1) drawPauseVeil();
  // The debug overlay shows only while debug mode is 1 and pad button 5 is held.
  if (core::debugMode == 1 && (platform::padState() & platform::kPadButton5) != 0) drawDebugOverlay();
  // Later drawing starts again from plain alpha at full opacity, whatever blend the panels left
  // set.
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
}

}  // namespace stage
