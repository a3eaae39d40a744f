#include "sim_run.h"

#include <chrono>
#include <filesystem>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "app/main_loop.h"
#include "app/startup.h"
#include "bot_run.h"
#include "combat/player.h"
#include "combat/run_attempt.h"
#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "enemy/dialogue_table.h"
#include "enemy/messages.h"
#include "from_title.h"
#include "frontend/story_scene.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "run_report.h"
#include "scratch_root.h"
#include "snapshot_bmp.h"
#include "stage/stage_driver.h"
#include "stage/stage_setup.h"
#include "stage/world_hash.h"
#include "stage/world_reset.h"
#include "world/stage_state.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// The run in progress (the hooks are plain function pointers).
const RunOptions* active = nullptr;
RunResult* result = nullptr;
records::ReplayRecord recordedRun;
RunReport report;
bool holdPressed = false;
int32_t effectsInRun = 0;  // the effects option a scripted run plays with

using Clock = std::chrono::steady_clock;
Clock::duration stageTime{};

// The pad bits of the debug lives key (key 7 of the key configuration).
int livesKeyBits() { return active->debugLives ? static_cast<int>(core::keyConfig.masks[7]) : 0; }

// Starting saves (settings, unlocks, key masks, replays) copied into the
// scratch save folder; the originals are never written.
void copySaves(const std::string& from, const std::string& root) {
  if (from.empty()) return;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(from), ec)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(root) / "save" / entry.path().filename(), ec);
  }
}

void beforeUpdate() {
  const int pad = active->playback ? 0 : active->bot ? botPad() : stagePad(active->script, core::frameCounter);
  platform::headless::setPad(pad | livesKeyBits());
  beforeSpawnFrame(active->spawn);
}

// --banner and --dialogue: what a boss shows, on demand, to look at.
void showRequestedMessages() {
  if (active->bannerImage >= 0) {
    enemy::showBanner(0, 0);
    enemy::showBanner(1, active->bannerImage);
    enemy::showBanner(2, active->bannerImage + 1);
    enemy::showBanner(3, 0);
  }
  const enemy::DialogueTable* table = enemy::dialogueTable(core::runState.character);
  if (active->dialogueLine >= 0 && active->dialogueLine < enemy::kDialogueIds && table != nullptr) {
    const bool playerSide = table->entries[active->dialogueLine].faceSide < 0;
    enemy::showDialogue(playerSide ? 608 : -128, active->dialogueLine);
  }
}

void afterUpdate() {
  if (result->updatedFrames == 0) showRequestedMessages();
  ++result->updatedFrames;
  report.observeFrame();
  afterSpawnFrame(active->spawn);
  if (active->snapshotAt > 0 && result->updatedFrames == active->snapshotAt) writeSnapshot(active->snapshotPath);
  // A run also stops where the replay buffer ends: past it nothing is recorded.
  const bool bufferEnd = core::frameCounter >= combat::kReplayFrames - 1;
  if (bufferEnd || (active->maxFrames > 0 && result->updatedFrames >= active->maxFrames)) {
    result->frameLimited = true;
    world::stageRecord.state.stageExit = 1;
    core::runState.runOver = 1;
  }
  // The hash is taken only where someone reads it: the log or the check, the
  // printed frames, and the last frame of each stage (every way a stage ends
  // is known by the end of its last update).
  const bool printed = active->hashEvery > 0 && core::frameCounter % active->hashEvery == 0;
  if (!active->hashAllFrames && !printed && world::stageRecord.state.stageExit == 0) return;
  const FrameHash h{core::frameCounter, stage::stateHash()};
  result->last = h;
  if (active->hashAllFrames) result->hashes.push_back(h);
  if (printed) std::printf("%s\n", formatHashLine(h).c_str());
}

// Presented frames: a dialogue hold in a scripted run is answered by
// releasing and pressing the shot button on alternate frames. The debug lives
// key is let go once its pass has read it (the next update presses it again),
// so a recording, which pauses, and its playback, which never does, gain the
// same lives on the same frames.
void onFrame(int) {
  ++result->drawnFrames;
  if (active->playback) return;
  platform::headless::setPad(platform::padState() & ~livesKeyBits());
  feedMenuFrame(active->script);
  if (core::runState.paused == 1 && world::stageRecord.state.pauseToggle == 0) {
    holdPressed = !holdPressed;
    platform::headless::setPad(holdPressed ? platform::kPadButton1 : 0);
  }
}

// The stage without drawing or pacing: the world alone, frame after frame.
// The held debug lives key adds one life per pass, as the stage driver does.
void updateOnlyStage() {
  while (world::stageRecord.state.stageExit == 0) {
    ++core::runState.runFrameCount;
    stage::updateWorld();
    if (active->debugLives) combat::PlayerPool.lives[combat::kShipSlot] += 1;
  }
}

void timedRunStage() {
  const Clock::time_point start = Clock::now();
  if (active->draw) {
    stage::runStage();
  } else {
    updateOnlyStage();
  }
  stageTime += Clock::now() - start;
}

void setUpStageForRun() {
  enterFirstStage();
  if (active->draw) {
    stage::setUpStage();
  } else {
    stage::prepareStage();
  }
}

int titleResult() { return active->playback ? 2 : 1; }
int difficultyChoice() { return active->difficultyCode >= 3 ? 3 : active->difficultyCode; }
int characterChoice() { return active->character; }
int stageChoice() { return active->difficultyCode >= 3 ? active->difficultyCode - 2 : 1; }
void nothing() {}
void noScene(int) {}
int giveUp() { return 2; }
void noRanking(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void noSort(int32_t) {}
int noReplaySave() { return 0; }

void startPlayback() { records::startPlayback(*active->replay); }

// A whole run through the real screen loop, its screens outside the stages
// answered by the script's settings.
void wholeRun() {
  if (!active->fromTitle) {
    app::loopScreens.title = titleResult;
    app::loopScreens.difficultySelect = difficultyChoice;
    app::loopScreens.characterSelect = characterChoice;
    app::loopScreens.stageSelect = stageChoice;
    app::loopScreens.explanationPages = nothing;
  }
  frontend::storyScene = noScene;
  app::loopScreens.setUpStage = setUpStageForRun;
  app::loopScreens.runStage = timedRunStage;
  app::loopScreens.continueScreen = giveUp;
  app::loopScreens.results = nothing;
  app::loopScreens.offerRankingEntry = noRanking;
  app::loopScreens.sortRankingTable = noSort;
  app::loopScreens.saveRanking = nothing;
  app::loopScreens.replaySave = noReplaySave;
  if (active->playback) {
    // The title hands over a loaded replay before the run starts.
    app::loopScreens.title = [] {
      startPlayback();
      return 2;
    };
  }
  if (active->fromTitle) startFromTitle(active->script);
  app::runScreenLoopOnce();
  app::useGameScreens();
}

// One stage on its own, from a fresh attempt.
void singleStage() {
  stage::resetWorld(stage::WorldReset::Run);
  int difficulty = active->difficultyCode;
  int character = active->character;
  if (active->playback) {
    startPlayback();
    difficulty = active->replay->difficultyCode;
    character = active->replay->character;
  }
  core::runState.difficulty = difficulty > 2 ? 1 : difficulty;
  core::runState.character = character;
  combat::applyCharacter(character);
  core::runState.scoreAttackStage = 0;
  core::runState.currentStageId = active->stage;
  core::runState.replayPlayback = active->playback ? 1 : 0;
  core::runState.creditsLeft = core::runState.creditLimit;
  combat::resetForAttempt();
  setUpStageForRun();
  if (active->spawn.kind >= 0) placeSpawnEntry(active->spawn);
  timedRunStage();
  core::releaseStageGraphics();
  records::finishPlayback();
}

}  // namespace

std::string formatHashLine(const FrameHash& h) {
  char line[64];
  std::snprintf(line, sizeof line, "frame %" PRId32 " hash %016" PRIx64, h.frame, h.hash);
  return line;
}

bool parseHashLog(const std::string& text, std::vector<FrameHash>& out) {
  out.clear();
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    int32_t frame = 0;
    uint64_t hash = 0;
    if (line.empty()) continue;
    if (std::sscanf(line.c_str(), "frame %" SCNd32 " hash %" SCNx64, &frame, &hash) != 2) continue;
    out.push_back({frame, hash});
  }
  return !out.empty();
}

RunResult runSimulation(const RunOptions& options) {
  RunResult r;
  active = &options;
  result = &r;
  stageTime = {};
  holdPressed = false;
  report = RunReport();
  titlePath = TitlePath{};
  if (options.bot) startBotRun(options.reaction);
  ScratchRoot root(options.gameDir);
  copySaves(options.saveDir, root.path());
  platform::headless::Options h;
  h.gameRoot = root.path();
  platform::headless::enable(h);
  platform::headless::reset();
  platform::headless::setFrameHook(onFrame);
  stage::beforeWorldUpdate = beforeUpdate;
  stage::afterWorldUpdate = afterUpdate;
  try {
    if (app::startUp() != 0) throw std::runtime_error("the platform did not start");
    core::debugMode = options.debugLives ? 1 : 0;
    if (!options.playback && options.effects >= 0) core::saveData.effectsEnabled = options.effects;
    effectsInRun = core::saveData.effectsEnabled;
    if (options.playback && options.fastForward) platform::headless::setKey(platform::kKeyQ, true);
    if (options.stage > 0) {
      singleStage();
    } else {
      wholeRun();
    }
    r.ok = true;
  } catch (const platform::headless::ProgramExit& e) {
    r.error = "the game ended the program (exit code " + std::to_string(e.code) + ")";
    for (const auto& box : platform::headless::messageBoxes()) {
      r.error += "; message \"" + platform::cp932ToUtf8(box.text) + "\" (" + platform::cp932ToUtf8(box.caption) + ")";
    }
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  r.score = core::runState.score;
  r.report = report.line(r.score);
  if (options.timeline) r.timeline = report.timeline();
  if (options.bot) {
    r.timeline += report.losses();
    r.report += " " + report.outcome(r.frameLimited);
  }
  if (options.fromTitle) r.report += " " + titlePathText();
  core::debugMode = 0;
  r.seconds = std::chrono::duration<double>(stageTime).count();
  if (!options.playback) {
    records::clearReplay(recordedRun);
    std::memcpy(recordedRun.name, "SIM", 4);
    recordedRun.score = core::runState.score;
    recordedRun.character = titlePath.inStage ? titlePath.character : options.character;
    recordedRun.difficultyCode = titlePath.inStage ? titlePath.difficulty : options.difficultyCode;
    recordedRun.reservedA = records::effectsField(effectsInRun);
    const platform::DateTime today = platform::localDateTime();
    recordedRun.year = today.year;
    recordedRun.month = today.month;
    recordedRun.day = today.day;
    std::memcpy(recordedRun.inputs, combat::replayInput, sizeof recordedRun.inputs);
    r.recorded = &recordedRun;
  }
  stage::beforeWorldUpdate = nullptr;
  stage::afterWorldUpdate = nullptr;
  platform::headless::reset();
  active = nullptr;
  result = nullptr;
  return r;
}

}  // namespace sim
