// Combat stress benchmark: update and draw time per frame with every object
// pool full (512 enemies, 1024 enemy bullets, 768 effects, 256 items, 128
// player shots) on stage 1, headless, on the real clock. Prints the figures;
// asserts nothing.
//
//   velmora-bench-combat [--no-compare] [frames] [game folder]     (default 300 frames)
//
// Each frame is drawn a second time with the rasteriser's plain loops, to show
// that the fast paths draw the same pixels; --no-compare leaves that out (for
// profiling the fast paths alone).
//
// Goals: under 1 ms per update, so that playback fast-forward (15 of 16 frames
// updated without drawing) really reaches sixteen times speed; at most 4 ms per
// draw. On a shared machine the wall figures swing with the load, so the draw's
// CPU time (all the process's threads) is printed beside them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "combat/bombs.h"
#include "combat/combat_pools.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/run_attempt.h"
#include "combat/sprite_draw.h"
#include "common/cli.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "enemy/enemy_pool.h"
#include "enemy/messages.h"
#include "platform/graphics_reference.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "stage/playfield_draw.h"
#include "stage/stage_setup.h"
#include "stage/world_reset.h"
#include "world/stage_state.h"

#ifndef VELMORA_DEFAULT_GAME_DIR
#define VELMORA_DEFAULT_GAME_DIR "."
#endif

namespace {

constexpr int32_t px(int32_t pixels) { return pixels * 1024; }

// A field position for object i of n, spread over the visible band and kept
// more than 64 pixels from the ship at (0, 400 px) so nothing hits it.
void spread(int i, int n, int32_t& x, int32_t& y) {
  const int columns = 32;
  const int rows = (n + columns - 1) / columns;
  x = px(-190 + (380 * (i % columns)) / columns);
  y = px(20 + (300 * (i / columns)) / std::max(rows, 1));
}

void fillPools() {
  using namespace combat;
  enemy::resetEnemyPool();
  resetCombatPools();
  enemy::TekiPoolT& t = enemy::TekiPool;
  for (int s = 0; s < core::kTekiCapacity; ++s) {
    enemy::resetEnemy(s);
    t.state[s] = enemy::kEnemyActive;
    t.kind[s] = 0;  // the popcorn flyer, already running: it aims, weaves and fires
    t.phase[s] = 1;
    t.fireTimer[s] = s % 255;
    t.hitClass[s] = 2;
    t.layer[s] = s % 2 == 0 ? 4 : 2;
    t.hp[s] = t.hpMax[s] = 1000000;
    spread(s, core::kTekiCapacity, t.x[s], t.y[s]);
  }
  for (int s = 0; s < core::kTamaCapacity; ++s) {
    int32_t x, y;
    spread(s, core::kTamaCapacity, x, y);
    static const int32_t kinds[] = {0, 4, 5, 8, 17, 18, 19, 21, 22, 24, 26, 28};
    fireBullet(core::wrapAngle(s * 37), x, y, 1, kinds[s % 12], 0, 1);
  }
  for (int i = 0; i < core::kBakuCapacity; ++i) {
    int32_t x, y;
    spread(i, core::kBakuCapacity, x, y);
    spawnEffect(core::wrapAngle(i * 11), 0, x, y, i % 3 == 0 ? 12 : (i % 3 == 1 ? 6 : 7));
  }
  // The last 8 effect slots are never spawned into; fill them by hand.
  for (int s = kEffectSpawnSlots; s < core::kBakuCapacity; ++s) {
    BakuPool.state[s] = 2;
    BakuPool.kind[s] = 7;
    BakuPool.alpha[s] = 255;
    BakuPool.scale[s] = 65536;
  }
  // Coins in the first 240 slots, gauge items in the rest.
  for (int i = 0; i < core::kItemCapacity; ++i) {
    int32_t x, y;
    spread(i, core::kItemCapacity, x, y);
    if (i < kCoinSlots) {
      dropCoin(i, x, y, 10, 65536);
      continue;
    }
    ItemPool.state[i] = 2;
    ItemPool.kind[i] = ItemPool.gfxSet[i] = kItemGauge;
    ItemPool.x[i] = x;
    ItemPool.y[i] = y;
    ItemPool.halfW[i] = ItemPool.halfH[i] = 32;
    ItemPool.scale[i] = 65536;
    ItemPool.alpha[i] = 255;
  }
  for (int i = 0; i < core::kJTamaCapacity; ++i) {
    int32_t x, y;
    spread(i, core::kJTamaCapacity, x, y);
    // Shots in the gaps between the enemies test all 512 and hit none.
    fireShot(ShotSpec{0, 5, 98304, 0, 10, 768, 0, 0}, PlayerPool);
    JTamaPool.x[i] = x + px(6);
    JTamaPool.y[i] = px(360);
  }
}

// Copies of the full pools, restored before every measured frame so each
// frame starts from the same full scene.
struct Scene {
  std::unique_ptr<enemy::TekiPoolT> teki = std::make_unique<enemy::TekiPoolT>();
  std::unique_ptr<combat::TamaPoolT> tama = std::make_unique<combat::TamaPoolT>();
  std::unique_ptr<combat::BakuPoolT> baku = std::make_unique<combat::BakuPoolT>();
  std::unique_ptr<combat::ItemPoolT> item = std::make_unique<combat::ItemPoolT>();
  std::unique_ptr<combat::JTamaPoolT> jtama = std::make_unique<combat::JTamaPoolT>();
  void save() {
    std::memcpy(static_cast<void*>(teki.get()), &enemy::TekiPool, sizeof *teki);
    std::memcpy(static_cast<void*>(tama.get()), &combat::TamaPool, sizeof *tama);
    std::memcpy(static_cast<void*>(baku.get()), &combat::BakuPool, sizeof *baku);
    std::memcpy(static_cast<void*>(item.get()), &combat::ItemPool, sizeof *item);
    std::memcpy(static_cast<void*>(jtama.get()), &combat::JTamaPool, sizeof *jtama);
  }
  void restore() const {
    std::memcpy(static_cast<void*>(&enemy::TekiPool), teki.get(), sizeof *teki);
    std::memcpy(static_cast<void*>(&combat::TamaPool), tama.get(), sizeof *tama);
    std::memcpy(static_cast<void*>(&combat::BakuPool), baku.get(), sizeof *baku);
    std::memcpy(static_cast<void*>(&combat::ItemPool), item.get(), sizeof *item);
    std::memcpy(static_cast<void*>(&combat::JTamaPool), jtama.get(), sizeof *jtama);
  }
};

struct Stat {
  std::vector<double> ms;
  void add(int64_t micros) { ms.push_back(static_cast<double>(micros) / 1000.0); }
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("%-16s mean %7.3f  median %7.3f  p95 %7.3f  max %7.3f ms\n", what, sum / static_cast<double>(ms.size()),
                ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
  }
};

}  // namespace

constexpr const char* kTool = "velmora-bench-combat";
constexpr const char* kUsage =
    "usage: velmora-bench-combat [--no-compare] [FRAMES [GAME_DIR]]     (default 300 frames, the build's game folder)\n"
    "Update and draw time per frame with every object pool full; prints the figures.\n"
    "--no-compare skips the second drawing of each frame with the plain loops.\n";

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  const bool compare = !(argc > 1 && std::strcmp(argv[1], "--no-compare") == 0);
  if (!compare) {
    --argc;
    ++argv;
  }
  if (argc > 3) cli::fail(kTool, std::string("unexpected argument ") + argv[3]);
  const int frames = argc > 1 ? static_cast<int>(cli::number(kTool, "FRAMES", argv[1], 1, 1000000)) : 300;
  const std::string gameDir = argc > 2 ? argv[2] : VELMORA_DEFAULT_GAME_DIR;
  cli::requireExisting(kTool, gameDir + "/data");
  platform::headless::Options options;
  options.gameRoot = gameDir;
  options.virtualClock = false;
  platform::headless::enable(options);
  if (platform::init() != 0) {
    std::fprintf(stderr, "platform failed to start\n");
    return 1;
  }
  platform::setDrawArea(0, 0, platform::kScreenWidth, platform::kScreenHeight);
  core::buildTrigTables();
  core::setDefaultKeyConfig();
  core::resetSaveData();
  core::runState.fieldWidth = 400;
  core::loadBitmapFonts();
  core::loadCommonGraphics();
  stage::resetWorld(stage::WorldReset::Run);
  combat::PlayerPool.capacity = combat::kLastOptionSlot + 1;
  combat::applyCharacter(0);
  core::runState.currentStageId = 1;
  core::runState.replayPlayback = 1;  // input from the (empty) replay buffer: the ship holds still
  combat::resetForAttempt();
  stage::prepareStage();
  core::runState.stageNumber = 1;

  fillPools();
  Scene scene;
  scene.save();
  std::printf("in use at the start of each frame: %d enemies, %d bullets, %d effects, %d items, %d shots\n",
              enemy::enemiesInUse(), combat::enemyBulletsInUse(), combat::effectsInUse(), combat::itemsInUse(),
              combat::playerShotsInUse());

  Stat update, draw, drawQueue, drawCpu, plainCpu, steps[6];
  constexpr size_t kPixels = platform::kScreenWidth * platform::kScreenHeight;
  std::vector<uint32_t> fastFrame;
  int framesDiffering = 0;
  const char* stepNames[6] = {"  player", "  enemies", "  player shots", "  enemy bullets", "  effects", "  items"};
  for (int f = 0; f < frames; ++f) {
    scene.restore();
    core::runState.invulnTimer = 0;
    core::runState.cancelTimer = 0;
    int64_t t0 = platform::preciseMicros();
    const int64_t start = t0;
    auto lap = [&](int i) {
      const int64_t t1 = platform::preciseMicros();
      steps[i].add(t1 - t0);
      t0 = t1;
    };
    ++core::frameCounter;
    combat::updatePlayer(combat::PlayerPool);
    lap(0);
    enemy::updateEnemies(combat::PlayerPool);
    lap(1);
    combat::updatePlayerShots(combat::PlayerPool);
    lap(2);
    combat::updateEnemyBullets(combat::PlayerPool);
    lap(3);
    combat::updateEffects();
    lap(4);
    combat::updateItems(combat::PlayerPool);
    lap(5);
    update.add(platform::preciseMicros() - start);
    const int64_t d0 = platform::preciseMicros();
    const int64_t c0 = platform::processCpuMicros();
    platform::clearDrawScreen();
    stage::drawPlayField();
    drawQueue.add(platform::preciseMicros() - d0);
    platform::backBuffer();  // the queued commands are drawn here
    draw.add(platform::preciseMicros() - d0);
    drawCpu.add(platform::processCpuMicros() - c0);
    if (!compare) continue;
    fastFrame.assign(platform::backBuffer(), platform::backBuffer() + kPixels);
    // The same frame once more with the rasteriser's plain loops, for comparison.
    platform::internal::useReferenceRaster(true);
    const int64_t p0 = platform::processCpuMicros();
    platform::clearDrawScreen();
    stage::drawPlayField();
    platform::backBuffer();
    plainCpu.add(platform::processCpuMicros() - p0);
    platform::internal::useReferenceRaster(false);
    if (!std::equal(fastFrame.begin(), fastFrame.end(), platform::backBuffer())) ++framesDiffering;
  }
  std::printf("frames measured: %d\n", frames);
  update.print("update");
  for (int i = 0; i < 6; ++i) steps[i].print(stepNames[i]);
  draw.print("draw");
  drawQueue.print("  of which queueing");
  drawCpu.print("draw cpu");
  if (compare) {
    plainCpu.print("  plain loops cpu");
    std::printf("frames where the plain loops drew other pixels: %d\n", framesDiffering);
  }
  platform::shutdown();
  return 0;
}
