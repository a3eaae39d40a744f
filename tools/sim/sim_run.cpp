#include "sim_run.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include "combat/player.h"
#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/main_loop.h"
#include "core/object_pool.h"
#include "core/run_state.h"
#include "core/screens.h"
#include "core/startup.h"
#include "from_title.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "stage/stage_driver.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// The run in progress (the hooks are plain function pointers).
const RunOptions* active = nullptr;
RunResult* result = nullptr;
records::ReplayRecord recordedRun;
bool holdPressed = false;

using Clock = std::chrono::steady_clock;
Clock::duration stageTime{};

// A private game folder: everything of the real one linked in except its save
// folder, which starts empty, so a simulated run never touches the real saves.
class ScratchRoot {
public:
  explicit ScratchRoot(const std::string& gameDir) {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("velmora-sim-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_ / "save");
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(gameDir), ec)) {
      if (entry.path().filename() == "save") continue;
      fs::create_symlink(fs::absolute(entry.path()), path_ / entry.path().filename());
    }
  }
  ~ScratchRoot() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

private:
  fs::path path_;
};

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
  const int pad = active->playback ? 0 : stagePad(active->script, core::frameCounter);
  platform::headless::setPad(pad);
}

// The last presented frame as a 24-bit BMP.
void writeSnapshot(const std::string& path) {
  const std::vector<uint32_t>& pixels = platform::headless::lastFrame();
  const int w = platform::kScreenWidth;
  const int h = platform::kScreenHeight;
  const uint32_t imageBytes = static_cast<uint32_t>(w * 3 * h);
  std::vector<uint8_t> bmp(54 + imageBytes, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, imageBytes);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels.empty() ? 0 : pixels[static_cast<size_t>((h - 1 - y) * w + x)];
      uint8_t* o = &bmp[54 + static_cast<size_t>((y * w + x) * 3)];
      o[0] = static_cast<uint8_t>(p);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p >> 16);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bmp.data(), 1, bmp.size(), f);
  std::fclose(f);
}

void afterUpdate() {
  const FrameHash h{core::frameCounter, combat::stateHash()};
  result->hashes.push_back(h);
  ++result->updatedFrames;
  if (active->hashEvery > 0 && core::frameCounter % active->hashEvery == 0) {
    std::printf("%s\n", formatHashLine(h).c_str());
  }
  if (active->snapshotAt > 0 && result->updatedFrames == active->snapshotAt) writeSnapshot(active->snapshotPath);
  // A run also stops where the replay buffer ends: past it nothing is recorded.
  const bool bufferEnd = core::frameCounter >= combat::kReplayFrames - 1;
  if (bufferEnd || (active->maxFrames > 0 && result->updatedFrames >= active->maxFrames)) {
    stage::stageState.stageExit = 1;
    core::runOver = 1;
  }
}

// Presented frames: a dialogue hold in a scripted run is answered by
// releasing and pressing the shot button on alternate frames.
void onFrame(int) {
  ++result->drawnFrames;
  if (active->playback) return;
  feedMenuFrame(active->script);
  if (core::runState.paused == 1 && stage::stageState.pauseToggle == 0) {
    holdPressed = !holdPressed;
    platform::headless::setPad(holdPressed ? platform::kPadButton1 : 0);
  }
}

// The stage without drawing or pacing: the world alone, frame after frame.
void updateOnlyStage() {
  while (stage::stageState.stageExit == 0) {
    ++core::runFrameCount;
    stage::updateWorld();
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

void startPlayback() {
  const records::ReplayRecord& r = *active->replay;
  std::memcpy(combat::replayInput, r.inputs, sizeof combat::replayInput);
  core::runState.score = 0;
  core::runState.character = r.character;
  core::runState.difficulty = r.difficultyCode;
}

// A whole run through the real screen loop, its screens outside the stages
// answered by the script's settings.
void wholeRun() {
  if (!active->fromTitle) {
    core::loopScreens.title = titleResult;
    core::loopScreens.difficultySelect = difficultyChoice;
    core::loopScreens.characterSelect = characterChoice;
    core::loopScreens.stageSelect = stageChoice;
    core::loopScreens.explanationPages = nothing;
  }
  core::loopScreens.storyScene = noScene;
  core::loopScreens.setUpStage = setUpStageForRun;
  core::loopScreens.runStage = timedRunStage;
  core::loopScreens.continueScreen = giveUp;
  core::loopScreens.results = nothing;
  core::loopScreens.offerRankingEntry = noRanking;
  core::loopScreens.sortRankingTable = noSort;
  core::loopScreens.saveRanking = nothing;
  core::loopScreens.replaySave = noReplaySave;
  if (active->playback) {
    // The title hands over a loaded replay before the run starts.
    core::loopScreens.title = [] {
      startPlayback();
      return 2;
    };
  }
  if (active->fromTitle) startFromTitle(active->script);
  core::runScreenLoopOnce();
  core::useGameScreens();
}

// One stage on its own, from a fresh attempt.
void singleStage() {
  core::resetPool(combat::PlayerPool);
  core::resetForRun();
  int difficulty = active->difficultyCode;
  int character = active->character;
  if (active->playback) {
    startPlayback();
    difficulty = active->replay->difficultyCode;
    character = active->replay->character;
  }
  core::runState.difficulty = difficulty > 2 ? 1 : difficulty;
  core::runState.character = character;
  core::applyCharacter(character);
  core::scoreAttackStage = 0;
  core::currentStageId = active->stage;
  core::replayPlayback = active->playback ? 1 : 0;
  core::runState.creditsLeft = core::runState.creditLimit;
  core::resetForAttempt();
  setUpStageForRun();
  timedRunStage();
  core::releaseStageGraphics();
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
  titlePath = TitlePath{};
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
    if (core::startUp() != 0) throw std::runtime_error("the platform did not start");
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
  r.seconds = std::chrono::duration<double>(stageTime).count();
  if (!options.playback) {
    records::clearReplay(recordedRun);
    std::memcpy(recordedRun.name, "SIM", 4);
    recordedRun.score = core::runState.score;
    recordedRun.character = titlePath.inStage ? titlePath.character : options.character;
    recordedRun.difficultyCode = titlePath.inStage ? titlePath.difficulty : options.difficultyCode;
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
