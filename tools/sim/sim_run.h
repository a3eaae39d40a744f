// Runs the real game code headless: a whole run through the screen loop, or
// one stage, fed from an input script or played back from a replay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input_script.h"
#include "records/replay_file.h"
#include "spawn_run.h"

namespace sim {

struct RunOptions {
  std::string gameDir;      // generated game folder (data, sound, up_data02)
  std::string saveDir;      // files copied into the run's empty save folder first (optional)
  bool playback = false;    // true: inputs from `replay`; false: from `script` or the pilot
  bool bot = false;         // the autoplay pilot plays (bot_pilot.h) instead of the script
  int reaction = 0;         // the pilot's reaction time in frames (bot_sight.h)
  InputScript script;
  const records::ReplayRecord* replay = nullptr;
  int difficultyCode = 1;   // script runs: 0..2, or 3..8 score attack on stage code - 2
  int character = 0;
  int stage = 0;            // 0: a whole run; otherwise only this stage identifier
  bool fromTitle = false;   // whole runs: the script drives the title and selection screens too
  bool fastForward = false; // playback: hold the fast-forward key
  bool draw = true;         // false: the world is updated without drawing or pacing
  int64_t maxFrames = 0;    // stop after this many updated frames (0: no limit)
  int hashEvery = 0;        // print the hash when frameCounter is a multiple (0: never)
  bool timeline = false;    // add when each kind was running to the result
  bool hashAllFrames = false;  // keep every frame's hash in the result (hash log, check)
  SpawnPlan spawn;          // spawn runs: one enemy kind alone on `stage`
  bool debugLives = false;  // debug mode on and the lives key held on every updated frame
  int effects = -1;         // script runs: the effects option to play with (-1: the save's)
  int64_t snapshotAt = 0;   // after this many updated frames, save the last presented frame
  std::string snapshotPath; // ... as a BMP file here
  int bannerImage = -1;     // >= 0: after the first updated frame, the boss banners with images N and N + 1
  int dialogueLine = -1;    // >= 0: after the first updated frame, this dialogue line
};

struct FrameHash {
  int32_t frame;  // frameCounter after the update
  uint64_t hash;
};

struct RunResult {
  bool ok = false;
  std::string error;
  std::vector<FrameHash> hashes;  // one per updated frame when hashAllFrames
  FrameHash last{32, 0};          // the last updated frame and its hash
  std::string report;             // the closing "report: ..." line
  std::string timeline;           // "timeline: ..." lines (when asked), then "loss: ..." lines
  bool frameLimited = false;      // stopped by maxFrames or the end of the replay buffer
  int32_t score = 0;
  int64_t updatedFrames = 0;
  int64_t drawnFrames = 0;
  double seconds = 0;             // wall-clock time of the stages
  records::ReplayRecord* recorded = nullptr;  // script runs: the run as a replay
};

// Runs once; the platform is started and shut down inside. Prints the periodic
// hashes to stdout as "frame <n> hash <hex>".
RunResult runSimulation(const RunOptions& options);

// A hash log as written by the simulator (lines "frame <n> hash <hex>").
std::string formatHashLine(const FrameHash& h);
bool parseHashLog(const std::string& text, std::vector<FrameHash>& out);

}  // namespace sim
