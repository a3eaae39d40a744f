#include "replay_check.h"

#include <memory>
#include <vector>

#include "ranking_page.h"
#include "records/replay_file.h"
#include "sim_run.h"

namespace verify {

ReplayCheck checkReplay(const std::string& bytes, const std::string& gameDir) {
  ReplayCheck check;
  auto record = std::make_unique<records::ReplayRecord>();
  // Only a whole file is a replay: a short one would play inputs that were never recorded.
  if (bytes.size() != static_cast<size_t>(records::kReplayFileBytes) ||
      records::decodeReplay(std::vector<uint8_t>(bytes.begin(), bytes.end()), *record) != records::ReplayRead::Ok ||
      record->character < 0 || record->character > 5 || record->difficultyCode < 0 || record->difficultyCode > 8) {
    check.reason = "not a replay file";
    return check;
  }
  check.claimed = record->score;

  sim::RunOptions options;
  options.gameDir = gameDir;
  options.playback = true;
  options.replay = record.get();
  options.draw = false;
  const sim::RunResult run = sim::runSimulation(options);
  if (!run.ok) {
    check.reason = "the replay stops the game (" + run.error + ")";
    return check;
  }
  // Playback that reaches the end of the recorded hour never came to a game over or an all-clear.
  if (run.frameLimited) {
    check.reason = "the replay does not finish";
    return check;
  }
  check.played = true;
  check.scored = run.score;
  check.reason = "the replay scores " + rankd::groupedNumber(run.score);
  if (run.score == record->score) check.verdict = Verdict::Verified;
  return check;
}

}  // namespace verify
