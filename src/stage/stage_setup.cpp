#include "stage/stage_setup.h"

#include "combat/player.h"
#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "platform/platform.h"
#include "stage/map_file.h"
#include "stage/world_reset.h"
#include "world/stage_state.h"

namespace stage {

namespace {

constexpr StageEntry kStages[] = {
    {1, "data\\map_01.fmf", {512, 512, 512}},   {2, "data\\map_02.fmf", {384, 384, 384}},
    {3, "data\\map_03.fmf", {256, 512, 384}},   {4, "data\\map_04.fmf", {512, 512, 512}},
    {5, "data\\map_05.fmf", {512, 512, 512}},   {6, "data\\map_06.fmf", {512, 1024, 1600}},
    {11, "data\\map_ex01.fmf", {384, 384, 384}},
};

constexpr int kLoadingFrames = 60;
// The bottom seven and a half rows of the map fill the screen at the start.
constexpr int32_t kScrollStartY = -3670016;

// The map of the last stage that had one: an identifier without an entry
// keeps the previous stage's values, its map included.
const char* currentMapFile = nullptr;

void loadingScreen() {
  // "ﾒﾝ" in half-width katakana.
  static const char kMen[] = "\xD2\xDD";
  for (int frame = 0; frame < kLoadingFrames; ++frame) {
    platform::setDrawBlendMode(platform::kBlendNone, 255);
    platform::drawRotaGraph(320, 240, 1.0, 0.0, core::MenuBackground, false);
    platform::drawRotaGraph(60, 240, 1.0, 0.0, core::FrameStrips[2], false);
    platform::drawRotaGraph(580, 240, 1.0, 0.0, core::FrameStrips[3], false);
    core::drawNumber(core::runState.currentStageId, 224, 128, 2, 2);
    core::drawText(2, 302, 128, kMen);
    core::endFrame();
  }
}

void setStageValues(const StageEntry& entry) {
  world::stageRecord.values.mapColumns = 13;
  world::stageRecord.values.stageLeft = -320;
  world::stageRecord.values.stageRight = 320;
  world::stageRecord.values.stageTop = 0;
  world::stageRecord.values.stageBottom = 480;
  world::stageRecord.values.spawnLayer = entry.stageId == 6 ? 0 : 1;
  for (int i = 0; i < world::kScrollLayersUsed; ++i) {
    world::stageRecord.scrollLayers.x[i] = 0;
    world::stageRecord.scrollLayers.vx[i] = 0;
    world::stageRecord.scrollLayers.y[i] = kScrollStartY;
    world::stageRecord.scrollLayers.vy[i] = 0;
    world::stageRecord.scrollLayers.phase[i] = 0;
    world::stageRecord.scrollLayers.baseSpeed[i] = entry.baseSpeed[i];
  }
  currentMapFile = entry.mapFile;
}

// The run's values that live for one stage only.
void resetStageValues() {
  core::RunState& r = core::runState;
  r.shotCooldown = 0;
  r.shotPhase = 0;
  r.dyingTimer = 0;
  r.invulnTimer = 0;
  r.medalChain = 0;
  r.cancelTimer = 0;
  r.cancelChain = 0;
  r.grazeGauge = 0;
  r.bombMeter = 0;
  r.longestCancelChain = 0;
}

}  // namespace

const StageEntry* findStageEntry(int32_t stageId) {
  for (const StageEntry& entry : kStages) {
    if (entry.stageId == stageId) return &entry;
  }
  return nullptr;
}

void prepareStage() {
  const int32_t id = core::runState.currentStageId;
  core::playMusic(core::stageMusic(id));
  // The pools, the scroll layers, the map, the driver state, the boss state
  // and the random seed; what follows fills them for this stage.
  resetWorld(WorldReset::Stage);
  if (const StageEntry* entry = findStageEntry(id)) {
    setStageValues(*entry);
    core::loadStageSheets(id);
  }
  core::loadEffectGraphics(id <= 4 ? 0 : 1);
  core::loadTileGraphics(id);
  readMapFile(currentMapFile ? currentMapFile : "");
  buildSpawnList();
  core::runState.bombsUsedStage = 0;
  combat::placePlayerForStage(combat::PlayerPool);
  resetStageValues();
  core::runState.difficultyMult = core::runState.difficulty == 0 ? 5 : (core::runState.difficulty == 2 ? 15 : 10);
}

void setUpStage() {
  world::stageRecord.state.screenshotLatch = 0;
  world::stageRecord.state.pauseToggle = 0;
  world::stageRecord.state.pauseKeyDelay = 0;
  loadingScreen();
  prepareStage();
}

}  // namespace stage
